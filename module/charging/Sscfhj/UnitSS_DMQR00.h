#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "毒麻药品确认": the patient's certificate kind and number for a
// prescription with narcotic drugs. "确定(&A)" accepts only a well-formed
// number (CheckNarcoticCertificate), else says why and focuses the number;
// "取消(&C)" rejects. The caller reads the kind and the number on OK.
class TfrmSS_DMQR00 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSS_DMQR00(QWidget* parent = nullptr);

    QComboBox* cmbKind;
    QLineEdit* edtNumber;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void confirm();
};
