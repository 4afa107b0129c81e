/*
 * A modal dialog that asks for the certificate kind and number before a narcotic prescription. OK
 * validates through CheckNarcoticCertificate and closes the dialog only when the check passes;
 * otherwise it shows the check and puts focus back on the number. AskNarcoticCertificate runs the
 * dialog and, once accepted, writes the certificate for the patient.
 */
#include "module/charging/Sscfhj/UnitSS_DMQR00.h"

#include "module/charging/Sscfhj/NarcoticCertificate.h"
#include "module/charging/Sscfhj/NarcoticDialogs.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/ModalSeam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::addCaptioned;
using platform::ui::named;

TfrmSS_DMQR00::TfrmSS_DMQR00(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSS_DMQR00"));
    setWindowTitle(QStringLiteral("毒麻药品确认"));
    cmbKind = platform::ui::newComboBox(this, QStringLiteral("cmbKind"), NarcoticCertificateKinds());
    edtNumber = platform::ui::newLineEdit(this, QStringLiteral("edtNumber"));
    // Thirty characters, the length noted for the BRZJBH column.
    edtNumber->setMaxLength(30);  // BM_BRXXB0.BRZJBH
    btnOK = named(new QPushButton(QStringLiteral("确定(&A)"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    btnOK->setDefault(true);

    auto* fields = new QGridLayout;
    addCaptioned(*fields, 0, 0, QStringLiteral("证件类型"), cmbKind);
    addCaptioned(*fields, 1, 0, QStringLiteral("身份证号"), edtNumber);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addLayout(buttons);
    resize(320, 120);

    // OK goes through confirm(), so a failed check leaves the dialog open.
    connect(btnOK, &QPushButton::clicked, this, [this] { confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSS_DMQR00::confirm() {
    const writing::Check check = CheckNarcoticCertificate(cmbKind->currentText(), edtNumber->text());
    if (check.ok()) {
        accept();
        return;
    }
    writing::Show(check);
    edtNumber->setFocus();
}

writing::Check AskNarcoticCertificate(qint64 patientId, QWidget* parent) {
    TfrmSS_DMQR00 dialog(parent);
    // Cancelling returns an Info check without a message, and nothing is written.
    if (platform::ui::execModal(dialog) != QDialog::Accepted) return {writing::Check::Info};
    return WriteNarcoticCertificate(patientId, dialog.cmbKind->currentText(), dialog.edtNumber->text(), true);
}
