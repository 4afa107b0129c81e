#pragma once

#include <functional>

class TBaseDLLForm;

// Shows a form as a modal dialog: its creation steps, then start (the
// form's first queries) under the module guard, then the modal seam.
// Answers true when the user confirmed; false after a failed start (already
// shown by the guard) or a cancel.
bool ExecStartedForm(TBaseDLLForm& form, const std::function<void()>& start);
