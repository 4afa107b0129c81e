#pragma once

#include "module/common/WebViewer/TfrmCommonHTMLZSY.h"
#include "platform/ui/ModalScript.h"

#include <QDialog>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

#include <unistd.h>

// The browser engine will not start as root with its sandbox on. The tests
// run as root in CI and show only pages they wrote themselves, so there the
// sandbox is switched off before the first page is created.
inline void AllowWebEngineAsRoot() {
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// The value of a script run on the page now shown, as text; "<no answer>"
// when the engine did not answer within ten seconds.
inline QString Evaluate(QWebEngineView& view, const QString& script) {
    // Shared with the callback, which may still come after the wait gave up.
    auto answer = std::make_shared<std::optional<QString>>();
    view.page()->runJavaScript(script, [answer](const QVariant& value) { *answer = value.toString(); });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, 10000)) return QStringLiteral("<no answer>");
    return **answer;
}

// The scroll state of the page shown: the body's scroll, then the document's overflow.
inline QString ScrollState(QWebEngineView& view) {
    return Evaluate(view, QStringLiteral("String(document.body ? document.body.scroll : 'no body') + '/'"
                                         " + document.documentElement.style.overflow"));
}

// The caption of a viewer shown through the modal seam, and the value of a
// script on the page it showed.
struct ViewerShown {
    QString title;
    QString value;
};

// A modal step for the web page viewer: waits until its page is shown,
// reads it into shown and closes the viewer.
inline platform::ui::ModalScript::Step ReadViewer(const QString& script, ViewerShown& shown) {
    return [script, &shown](QDialog& dialog) {
        auto& viewer = dynamic_cast<TfrmCommonHTMLZSY&>(dialog);
        QSignalSpy pages(&viewer, &TfrmCommonHTMLZSY::pageShown);
        shown.title = viewer.windowTitle();
        shown.value = pages.wait(10000) ? Evaluate(*viewer.wbHTML, script) : QStringLiteral("<page not shown>");
        dialog.reject();
    };
}
