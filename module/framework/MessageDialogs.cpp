/*
 * Thin wrappers that map each kind of message or question onto one TfrmMessage::Execute call with
 * a fixed button set and icon, plus input wrappers over TfrmInputBox. Every message passes
 * scroll-bar mode 0, so no scroll bars and wrapped lines. The question helpers compare the
 * returned Result code against one answer, so any other way of closing counts as the negative
 * answer.
 */
#include "module/framework/MessageDialogs.h"

#include "module/framework/InputBox/UnitInputBox.h"
#include "module/framework/Log/WriteLog.h"
#include "module/framework/Message/UnitMessage.h"

namespace {

void showMessage(const QString& text, const QString& detail, int icon, const QString& title) {
    // Plain messages are always OK-only with OK as default, so Escape closes them.
    TfrmMessage::Execute(text, TfrmMessage::OkOnly, 0, TfrmMessage::DefaultOk, detail, icon, title);
}

}  // namespace

void ShowInfo(const QString& text, const QString& title) { showMessage(text, {}, TfrmMessage::NoIcon, title); }

void ShowWarning(const QString& text, const QString& title) {
    showMessage(text, {}, TfrmMessage::WarningIcon, title);
}

void ShowError(const QString& text, const QString& title) { showMessage(text, {}, TfrmMessage::ErrorIcon, title); }

void ShowInfoDetail(const QString& text, const QString& detail, const QString& title) {
    showMessage(text, detail, TfrmMessage::NoIcon, title);
}

void ShowWarningDetail(const QString& text, const QString& detail, const QString& title) {
    showMessage(text, detail, TfrmMessage::WarningIcon, title);
}

void ShowErrorDetail(const QString& text, const QString& detail, const QString& title) {
    showMessage(text, detail, TfrmMessage::ErrorIcon, title);
}

bool ConfirmOkCancel(const QString& text, int defaultButton, const QString& title) {
    // Escape is swallowed for OkCancel; a close through reject yields ResultCancel and so false.
    return TfrmMessage::Execute(text, TfrmMessage::OkCancel, 0, defaultButton, {}, TfrmMessage::NoIcon, title) ==
           TfrmMessage::ResultOk;
}

bool ConfirmOkCancelWarning(const QString& text, int defaultButton, const QString& title) {
    return TfrmMessage::Execute(text, TfrmMessage::OkCancel, 0, defaultButton, {}, TfrmMessage::WarningIcon,
                                title) == TfrmMessage::ResultOk;
}

bool AskYesNo(const QString& text, int defaultButton, const QString& title) {
    // A close through reject on YesNo yields ResultNo, so false.
    return AskYesNoResult(text, defaultButton, title) == TfrmMessage::ResultYes;
}

int AskYesNoResult(const QString& text, int defaultButton, const QString& title) {
    // The default of 3 in the header is DefaultYes.
    return TfrmMessage::Execute(text, TfrmMessage::YesNo, 0, defaultButton, {}, TfrmMessage::NoIcon, title);
}

void ShowByKind(const QString& text, int kind) {
    if (kind == 0)
        ShowWarning(text);
    else if (kind == 1)
        ShowError(text);
    else
        ShowInfo(text);
}

void ShowOrLog(const QString& text, const QString& mode) {
    // The match is exact, so " 0" or "00" does nothing.
    if (mode == QLatin1String("0"))
        ShowWarning(text);
    else if (mode == QLatin1String("1"))
        WriteLog(text);
}

int ShowDatabaseError(const QString& message, const QString& detail) {
    QString shown = message;
    const int star = message.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        // A colon after the star is no code prefix; the text then starts at the beginning.
        const int colon = message.indexOf(QLatin1Char(':'));
        // Examples: "E:bad*x" shows "bad"; "bad*x:y" shows "bad" because the colon follows the
        // star; "a:b:c*" shows "b:c" since only the first colon counts.
        const int from = colon >= 0 && colon < star ? colon + 1 : 0;
        shown = message.mid(from, star - from);
    }
    // The empty title falls back to the error icon's "错误"; the full original message stays
    // reachable behind the detail button.
    showMessage(shown, message + QStringLiteral("\r\n") + detail, TfrmMessage::ErrorIcon, {});
    // The answer is always 0, whatever the user does.
    return 0;
}

QString InputText(const QString& hint, const QString& caption, const QString& defaultText) {
    return TfrmInputBox::ExecuteText(hint, caption, defaultText);
}

QString InputChoice(const QString& hint, const QString& caption, const QString& choices, const QString& delimiter) {
    return TfrmInputBox::ExecuteChoice(hint, caption, choices, delimiter);
}
