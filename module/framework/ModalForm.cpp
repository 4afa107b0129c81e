/*
 * Runs a form's initialization, then its start routine under RunGuarded, and opens the form
 * modally only when that start succeeded, so a failed start never shows it.
 */
#include "module/framework/ModalForm.h"

#include "module/framework/ModuleGuard.h"
#include "module/framework/UnitBaseDLLForm.h"
#include "platform/ui/ModalSeam.h"

bool ExecStartedForm(TBaseDLLForm& form, const std::function<void()>& start) {
    form.InitializeForm();
    if (!RunGuarded(start)) return false;
    return platform::ui::execModal(form) == QDialog::Accepted;
}
