#pragma once

#include "module/charging/Sscfhj/NarcoticSheet.h"
#include "module/framework/UnitBaseDLLForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "麻醉和第一类精神药品处方笺": the sheet of one inpatient prescription, its
// patient shown, the diagnosis, bed, certificate number and the proxy
// edited. "保存(&S)" saves; "打印(&P)" saves unsaved changes first, since
// the template prints what is stored; "残余量打印" prints the drugs'
// remainder; closing with unsaved changes asks whether to save them.
class TfrmSS_MJCFJ : public TBaseDLLForm {
    Q_OBJECT
public:
    explicit TfrmSS_MJCFJ(QWidget* parent = nullptr);

    // Shows the stored sheet of the stay's prescription, or a new one.
    void Start(qint64 stay, const QString& prescription);
    // The sheet as entered.
    NarcoticSheet Entered() const;
    bool Modified() const { return modified_; }

    QLineEdit* edtName;
    QLineEdit* edtAdmission;
    QLineEdit* edtBed;
    QLineEdit* edtDiagnosis;
    QLineEdit* edtCertificate;
    QLineEdit* edtProxyName;
    QLineEdit* edtProxyIdNumber;
    QLineEdit* edtProxyTelephone;
    QComboBox* cmbProxySex;
    QLineEdit* edtProxyAddress;
    QPushButton* btnSave;
    QPushButton* btnPrint;
    QPushButton* btnRemainder;
    QPushButton* btnExit;

    // Escape, the close button and "退出(&X)": with unsaved changes asks
    // "麻精处方笺信息有修改是否要保存？"; a Yes whose save fails stays open.
    void reject() override;

private:
    bool save();
    void print();
    void printRemainder();

    NarcoticSheet shown_;
    bool modified_ = false;
};
