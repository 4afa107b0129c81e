#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

// One function right of the host for a control of one form class.
struct TgtGNMKKJ {
    QString ControlName;
    QString Text1;
    QString Text2;
    QString Text3;
    std::uint8_t Visible = 1;
    std::uint8_t Enabled = 1;
};

// The rows of the current host record for this form class (case ignored), in
// row order.
std::vector<TgtGNMKKJ> FunctionRightsFor(const QString& formClass);

// Applies the rights of formClass to the components of form, in row order, so
// that of two rows for one control the last wins. Per row, the first
// component of that name (case ignored): a widget takes Visible and Enabled
// (a tab page shows or hides its tab); an action likewise; a grid column takes
// Visible, and the search goes on to further components of the name.
void ApplyFunctionRights(QWidget& form, const QString& formClass);
