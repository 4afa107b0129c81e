#pragma once

#include <QString>

// The module's message and input dialogs (TfrmMessage, TfrmInputBox), every
// one modal through the modal seam. Message titles follow the icon ("提示",
// "警告", "错误") unless a title is given. defaultButton values are those of
// TfrmMessage::DefaultButton.

void ShowInfo(const QString& text, const QString& title = {});
void ShowWarning(const QString& text, const QString& title = {});
void ShowError(const QString& text, const QString& title = {});

// The same with a detail text behind the "详情>>" button.
void ShowInfoDetail(const QString& text, const QString& detail, const QString& title = {});
void ShowWarningDetail(const QString& text, const QString& detail, const QString& title = {});
void ShowErrorDetail(const QString& text, const QString& detail, const QString& title = {});

// OK/Cancel question, without or with the warning icon; true when OK.
bool ConfirmOkCancel(const QString& text, int defaultButton = 0, const QString& title = {});
bool ConfirmOkCancelWarning(const QString& text, int defaultButton = 0, const QString& title = {});

// Yes/No question; true when Yes.
bool AskYesNo(const QString& text, int defaultButton = 3, const QString& title = {});
// Yes/No question answering the button code (TfrmMessage::ResultYes or
// ResultNo; ResultNo also when closed otherwise).
int AskYesNoResult(const QString& text, int defaultButton = 3, const QString& title = {});

// kind 0 a warning, 1 an error, anything else an information.
void ShowByKind(const QString& text, int kind);

// mode "0" shows a warning, "1" writes the text to the log, anything else
// does nothing.
void ShowOrLog(const QString& text, const QString& mode);

// A failure of a statement or stored procedure: when the message holds a
// "*", only the text between its first ":" and first "*" is shown; the
// detail panel holds the message, a line break and the detail. Answers 0.
int ShowDatabaseError(const QString& message, const QString& detail);

// Asks for a line of text (at most 400 characters) under hint; the trimmed
// text on OK, empty on Cancel. An empty caption means "输入框".
QString InputText(const QString& hint, const QString& caption = {}, const QString& defaultText = {});

// Asks for one of the choices (cut at delimiter, each trimmed) from a
// drop-down list; the trimmed choice on OK, empty on Cancel.
QString InputChoice(const QString& hint, const QString& caption, const QString& choices,
                    const QString& delimiter);
