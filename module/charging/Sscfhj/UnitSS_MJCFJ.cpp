/*
 * Edits and prints the narcotic and first-class psychotropic prescription sheet of one
 * prescription. OpenNarcoticSheet runs CheckNarcoticSheet and builds the dialog only when the
 * check passes. ExecStartedForm then calls Start, which loads the stored sheet into shown_ and the
 * editors. User edits set modified_, and Entered lays the editors over shown_ to build what save
 * writes. Only a successful save clears modified_, and both print and reject read that flag to
 * decide whether a save must come first.
 */
#include "module/charging/Sscfhj/UnitSS_MJCFJ.h"

#include "module/charging/Sscfhj/NarcoticDialogs.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModalForm.h"
#include "module/framework/ModuleState.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::addCaptioned;
using platform::ui::named;
using platform::ui::newComboBox;
using platform::ui::newLineEdit;

TfrmSS_MJCFJ::TfrmSS_MJCFJ(QWidget* parent) : TBaseDLLForm(parent) {
    setWindowTitle(QStringLiteral("麻醉和第一类精神药品处方笺"));
    QWidget* panel = pnlBaseFormContainer;
    edtName = newLineEdit(panel, QStringLiteral("edtName"), true);
    edtAdmission = newLineEdit(panel, QStringLiteral("edtAdmission"), true);
    edtBed = newLineEdit(panel, QStringLiteral("edtBed"));
    edtDiagnosis = newLineEdit(panel, QStringLiteral("edtDiagnosis"));
    edtCertificate = newLineEdit(panel, QStringLiteral("edtCertificate"));
    edtProxyName = newLineEdit(panel, QStringLiteral("edtProxyName"));
    edtProxyIdNumber = newLineEdit(panel, QStringLiteral("edtProxyIdNumber"));
    edtProxyTelephone = newLineEdit(panel, QStringLiteral("edtProxyTelephone"));
    cmbProxySex =
        newComboBox(panel, QStringLiteral("cmbProxySex"), {QString(), QStringLiteral("男"), QStringLiteral("女")});
    edtProxyAddress = newLineEdit(panel, QStringLiteral("edtProxyAddress"));
    // The widths of SS_MJCFJ0's columns.
    const struct {
        QLineEdit* edit;
        int length;
    } lengths[] = {{edtBed, 10},           {edtDiagnosis, 100},     {edtCertificate, 18},  {edtProxyName, 30},
                   {edtProxyIdNumber, 18}, {edtProxyTelephone, 20}, {edtProxyAddress, 100}};
    // QLineEdit::setMaxLength also cuts text that is already set, so neither a stored nor a typed
    // value exceeds its column: an 18-character limit keeps the first 18 characters of a
    // 20-character certificate number.
    for (const auto& [edit, length] : lengths) edit->setMaxLength(length);

    btnSave = named(new QPushButton(QStringLiteral("保存(&S)"), panel), "btnSave");
    btnPrint = named(new QPushButton(QStringLiteral("打印(&P)"), panel), "btnPrint");
    btnRemainder = named(new QPushButton(QStringLiteral("残余量打印"), panel), "btnRemainder");
    btnExit = named(new QPushButton(QStringLiteral("退出(&X)"), panel), "btnExit");

    auto* fields = new QGridLayout;
    addCaptioned(*fields, 0, 0, QStringLiteral("姓名"), edtName);
    addCaptioned(*fields, 0, 2, QStringLiteral("住院号"), edtAdmission);
    addCaptioned(*fields, 1, 0, QStringLiteral("床号"), edtBed);
    addCaptioned(*fields, 1, 2, QStringLiteral("病人证件编号"), edtCertificate);
    addCaptioned(*fields, 2, 0, QStringLiteral("诊断"), edtDiagnosis, 3);
    addCaptioned(*fields, 3, 0, QStringLiteral("代办人姓名"), edtProxyName);
    addCaptioned(*fields, 3, 2, QStringLiteral("代办人性别"), cmbProxySex);
    addCaptioned(*fields, 4, 0, QStringLiteral("代办人身份证"), edtProxyIdNumber);
    addCaptioned(*fields, 4, 2, QStringLiteral("代办人电话"), edtProxyTelephone);
    addCaptioned(*fields, 5, 0, QStringLiteral("代办人地址"), edtProxyAddress, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {btnSave, btnPrint, btnRemainder, btnExit}) {
        // With autoDefault off, pressing Enter in an editor does not click whichever button would
        // otherwise become the default, such as save or exit.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* root = new QVBoxLayout(panel);
    root->addLayout(fields);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(560, 280);

    for (QLineEdit* edit :
         {edtBed, edtDiagnosis, edtCertificate, edtProxyName, edtProxyIdNumber, edtProxyTelephone, edtProxyAddress})
        connect(edit, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    connect(cmbProxySex, &QComboBox::activated, this, [this] { modified_ = true; });
    connect(btnSave, &QPushButton::clicked, this, Guarded([this] { save(); }));
    connect(btnPrint, &QPushButton::clicked, this, Guarded([this] { print(); }));
    connect(btnRemainder, &QPushButton::clicked, this, Guarded([this] { printRemainder(); }));
    // Exit goes through the overridden reject, so it asks about unsaved changes just as Escape
    // does.
    connect(btnExit, &QPushButton::clicked, this, &TfrmSS_MJCFJ::reject);
}

void TfrmSS_MJCFJ::Start(qint64 stay, const QString& prescription) {
    shown_ = LoadNarcoticSheet(stay, prescription);
    edtName->setText(shown_.patientName);
    edtAdmission->setText(shown_.admissionNumber);
    edtBed->setText(shown_.bed);
    edtDiagnosis->setText(shown_.diagnosis);
    edtCertificate->setText(shown_.certificateNumber);
    edtProxyName->setText(shown_.proxyName);
    edtProxyIdNumber->setText(shown_.proxyIdNumber);
    edtProxyTelephone->setText(shown_.proxyTelephone);
    cmbProxySex->setCurrentText(shown_.proxySex);
    edtProxyAddress->setText(shown_.proxyAddress);
    // Cleared after filling, so edits left over from an earlier Start do not count against the
    // newly loaded sheet.
    modified_ = false;
}

NarcoticSheet TfrmSS_MJCFJ::Entered() const {
    // Starting from shown_ keeps the fields that have no editor, such as stay and prescription, as
    // loaded. It also keeps the name and admission number, which are never read back from their
    // editors.
    NarcoticSheet sheet = shown_;
    sheet.bed = edtBed->text();
    sheet.diagnosis = edtDiagnosis->text();
    sheet.certificateNumber = edtCertificate->text();
    sheet.proxyName = edtProxyName->text();
    sheet.proxyIdNumber = edtProxyIdNumber->text();
    sheet.proxyTelephone = edtProxyTelephone->text();
    sheet.proxySex = cmbProxySex->currentText();
    sheet.proxyAddress = edtProxyAddress->text();
    return sheet;
}

bool TfrmSS_MJCFJ::save() {
    const writing::Outcome saved = SaveNarcoticSheet(Entered());
    writing::Show(saved);
    if (saved.ok) modified_ = false;
    return saved.ok;
}

void TfrmSS_MJCFJ::print() {
    // The printout is requested by stay and prescription, so unsaved edits are saved first; a
    // failed save prints nothing.
    if (modified_ && !save()) return;
    PrintRequested(NarcoticSheetPrintRequest(shown_.stay, shown_.prescription, Session().PrintMode));
}

void TfrmSS_MJCFJ::printRemainder() {
    // Prints whatever modified_ says, without saving first.
    PrintRequested(NarcoticRemainderPrintRequest(shown_.prescription, true, Session().PrintMode));
}

void TfrmSS_MJCFJ::reject() {
    if (modified_ && AskYesNo(QStringLiteral("麻精处方笺信息有修改是否要保存？"))) {
        bool saved = false;
        // saved stays false when save throws inside RunGuarded, so both a failed and an aborted
        // save keep the dialog open; a No answer closes without saving.
        RunGuarded([&] { saved = save(); });
        if (!saved) return;
    }
    TBaseDLLForm::reject();
}

bool OpenNarcoticSheet(const NarcoticPrescription& prescription, QWidget* parent) {
    writing::Check check;
    // When the check cannot run, or it reports a problem, no dialog is built and false is
    // returned. True only means the dialog was shown, whether or not anything was saved.
    if (!RunGuarded([&] { check = CheckNarcoticSheet(prescription); })) return false;
    if (!check.ok()) {
        writing::Show(check);
        return false;
    }
    TfrmSS_MJCFJ dialog(parent);
    ExecStartedForm(dialog, [&] { dialog.Start(prescription.stay, prescription.prescription); });
    return true;
}
