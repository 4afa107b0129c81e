#pragma once

class QWidget;

// Gives every code-search edit of a form the session's search settings (row
// limit, match mode, search field) and the input-edit colour
// XT_INPUTEDITCOLOR; run when the form is created.
void ApplySearchSettings(QWidget& form);
