#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TInputEditBDE;

// "对应手术码": maps a surgery item without a surgery code to one picked from
// VW_XT_CM3000. OK writes it through MapSurgeryCode and closes; a refusal
// is shown and the dialog stays open.
class TfrmSS_SSDYCM : public QDialog {
    Q_OBJECT
public:
    TfrmSS_SSDYCM(qint64 itemCode, const QString& surgeryName, QWidget* parent = nullptr);

    QLineEdit* edtSSMC00;      // "手术名称", read-only
    TInputEditBDE* edtCM3000;  // "手术码": the code search; OK maps the row chosen in it
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void btnOKClick();

private:
    qint64 itemCode_;
};

// Through the modal seam; true when a code was mapped.
bool MapSurgeryCodeDialog(QWidget* parent, qint64 itemCode, const QString& surgeryName);
