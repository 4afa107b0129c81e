#pragma once

#include <QApplication>

// Widgets need an application object; the platform suite has no main of its
// own, so the first widget test makes one that lives for the whole run.
inline void EnsureWidgetApplication() {
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
