#pragma once

#include <QString>

class QWidget;

// The workstation's required-field check. The file "ssmzsetfocus.INI" beside
// the host program maps, in the section form.objectName() + "OBJECT-CAPTION",
// upper-case control names to captions and, in the section
// form.objectName() + "EMPTY", captions to "N" when the control must not be
// empty (default "Y"). Every line edit (code-search edits included) and
// combo box of the form, in the order of its children, whose caption is
// marked "N" and whose trimmed text is empty, is listed as " " + caption,
// joined by ","; the first of them gets the focus when enabled. Empty when
// all are filled or the file is missing.
QString CheckRequiredInputs(QWidget& form);
