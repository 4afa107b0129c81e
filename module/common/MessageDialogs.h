#pragma once

#include <QString>

// The module's message dialogs (TfrmMessage), every one modal through the
// modal seam. Titles follow the icon unless a title is given.
void ShowInfo(const QString& text);
void ShowWarning(const QString& text);
void ShowError(const QString& text);

// Yes/No question; true when Yes. defaultButton as TfrmMessage::DefaultButton.
bool AskYesNo(const QString& text, int defaultButton = 3, const QString& title = {});

// A failure of a statement or stored procedure: when the message holds a
// "*", only the text between its first ":" and first "*" is shown; the
// detail panel holds the message, a line break and the detail. Answers 0.
int ShowDatabaseError(const QString& message, const QString& detail);
