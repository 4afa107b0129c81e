/*
 * Turns the text of a pricing form's doctor box into an employee number through
 * OrderingDoctorNumber, warning the user and putting the focus back on the box when the text
 * matches nobody.
 */
#include "module/charging/PricingCommon/DoctorBox.h"

#include "module/charging/PricingCommon/PricingDefaults.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/UnitBaseDLLForm.h"

std::optional<qint64> OrderingDoctorOfBox(TInputEditBDE& box, TBaseDLLForm& form) {
    const QString doctor = box.text().trimmed();
    // An empty box gives 0 rather than nothing, so callers can tell "no doctor" apart from
    // "unknown doctor".
    if (doctor.isEmpty()) return 0;
    const std::optional<qint64> number = OrderingDoctorNumber(doctor);
    if (!number) {
        ShowWarning(QStringLiteral("开单医生[%1]不存在，请重新选择！").arg(doctor));
        FocusControl(form, &box);
    }
    return number;
}
