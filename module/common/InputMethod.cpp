/*
 * Guesses whether key presses are going to an input method: a visible input panel counts,
 * otherwise a configured QT_IM_MODULE with a Chinese, Japanese or Korean input locale.
 */
#include "module/common/InputMethod.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

bool IsImeActive() {
    QInputMethod* inputMethod = QGuiApplication::inputMethod();
    if (inputMethod == nullptr) return false;
    if (inputMethod->isVisible()) return true;
    if (qEnvironmentVariableIsEmpty("QT_IM_MODULE")) return false;
    const QLocale::Language language = inputMethod->locale().language();
    return language == QLocale::Chinese || language == QLocale::Japanese || language == QLocale::Korean;
}
