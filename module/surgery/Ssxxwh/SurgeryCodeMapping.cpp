/*
 * Builds a modal dialog that shows a surgery name read-only and lets the user pick a surgery code
 * from a search field. OK passes the stored item code and the chosen CM3000 value to
 * MapSurgeryCode, and the dialog closes only when that write succeeds. MapSurgeryCodeDialog runs
 * the dialog through the modal seam and reports whether it ended accepted.
 */
#include "module/surgery/Ssxxwh/SurgeryCodeMapping.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/GuardedConnect.h"
#include "module/surgery/Ssxxwh/WorkbenchWriting.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/ModalSeam.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::addCaptioned;
using platform::ui::named;
using platform::ui::newLineEdit;

// itemCode is kept for btnOKClick. The surgery name is only displayed, in a read-only field.
TfrmSS_SSDYCM::TfrmSS_SSDYCM(qint64 itemCode, const QString& surgeryName, QWidget* parent)
    : QDialog(parent), itemCode_(itemCode) {
    setObjectName(QStringLiteral("frmSS_SSDYCM"));
    setWindowTitle(QStringLiteral("对应手术码"));
    edtSSMC00 = newLineEdit(this, QStringLiteral("edtSSMC00"), true);
    edtSSMC00->setText(surgeryName);
    edtCM3000 = named(new TInputEditBDE(this), QStringLiteral("edtCM3000"));
    // UseSurgeryCodeSearch sets the editor up as the code search that btnOKClick later reads
    // through ChosenValue.
    UseSurgeryCodeSearch(*edtCM3000);
    btnOK = named(new QPushButton(QStringLiteral("确定"), this), QStringLiteral("btnOK"));
    btnCancel = named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("btnCancel"));
    // As the default button, Enter in the fields triggers OK.
    btnOK->setDefault(true);
    ConnectGuarded(btnOK, &QPushButton::clicked, this, &TfrmSS_SSDYCM::btnOKClick);
    // Cancel rejects directly and writes nothing.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    addCaptioned(*grid, 0, 0, QStringLiteral("手术名称"), edtSSMC00);
    addCaptioned(*grid, 1, 0, QStringLiteral("手术码"), edtCM3000);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);
    resize(420, 150);
}

void TfrmSS_SSDYCM::btnOKClick() {
    const writing::Outcome outcome = MapSurgeryCode(itemCode_, edtCM3000->ChosenValue(QStringLiteral("CM3000")));
    // A refused outcome is shown and the dialog stays open for another choice. accept is reached
    // only after a successful write.
    if (!outcome.ok) {
        writing::Show(outcome);
        return;
    }
    accept();
}

bool MapSurgeryCodeDialog(QWidget* parent, qint64 itemCode, const QString& surgeryName) {
    TfrmSS_SSDYCM dialog(itemCode, surgeryName, parent);
    // True only when btnOKClick reached accept. Cancel or closing the window gives false.
    return platform::ui::execModal(dialog) == QDialog::Accepted;
}
