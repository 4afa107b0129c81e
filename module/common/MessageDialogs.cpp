/*
 * Thin wrappers over TfrmMessage::Execute. Each uses the OK button alone except AskYesNo, and they
 * differ only in icon, buttons and title.
 */
#include "module/common/MessageDialogs.h"

#include "module/common/Message/UnitMessage.h"

void ShowInfo(const QString& text) {
    TfrmMessage::Execute(text, TfrmMessage::OkOnly, 0, TfrmMessage::DefaultOk, {}, TfrmMessage::NoIcon);
}

void ShowWarning(const QString& text) {
    TfrmMessage::Execute(text, TfrmMessage::OkOnly, 0, TfrmMessage::DefaultOk, {}, TfrmMessage::WarningIcon);
}

void ShowError(const QString& text) {
    TfrmMessage::Execute(text, TfrmMessage::OkOnly, 0, TfrmMessage::DefaultOk, {}, TfrmMessage::ErrorIcon);
}

bool AskYesNo(const QString& text, int defaultButton, const QString& title) {
    return TfrmMessage::Execute(text, TfrmMessage::YesNo, 0, defaultButton, {}, TfrmMessage::NoIcon, title) ==
           TfrmMessage::ResultYes;
}

// Example: "ORA-20001: not found*x" has its colon at 9 and its star at 20, so " not found" is
// shown, leading space kept. When there is no colon, or the colon comes after the star, the text
// is cut from the start.
int ShowDatabaseError(const QString& message, const QString& detail) {
    QString shown = message;
    const int star = message.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        const int colon = message.indexOf(QLatin1Char(':'));
        const int from = colon >= 0 && colon < star ? colon + 1 : 0;
        shown = message.mid(from, star - from);
    }
    TfrmMessage::Execute(shown, TfrmMessage::OkOnly, 0, TfrmMessage::DefaultOk,
                         message + QStringLiteral("\r\n") + detail, TfrmMessage::ErrorIcon);
    return 0;
}
