#pragma once

#include <QtGlobal>

#include <optional>

class TBaseDLLForm;
class TInputEditBDE;

// The employee the pricing forms' doctor box names ("name/code", see
// OrderingDoctorNumber): 0 when the box is empty; nothing when it names
// nobody, after telling the user so with the focus on the box.
std::optional<qint64> OrderingDoctorOfBox(TInputEditBDE& box, TBaseDLLForm& form);
