#pragma once

#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/charging/PricingCommon/PricingSurgeryList.h"

#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class BoundList;
class TBaseDLLForm;
namespace platform::ui {
class DataGrid;
}

// The patient side both pricing forms share: the surgery list of a period
// or of one patient, the patient chosen in hospital, discharged, of another
// hospital, by number or by card, a custom surgery for a patient without
// one, and the current surgery's header. The form prices what the current
// surgery is; it learns of a change through surgeryChanged.
class TPricingPatientPanel : public QWidget {
    Q_OBJECT
public:
    // SelectInpatient's categories for "在院.." and "出院..": they differ
    // between fee and prescription pricing.
    struct Categories {
        int inHospital = 4;
        int discharged = 5;
    };

    // Builds the pricing forms' frame in form's container: the panel on the
    // left, a column on the right for the form's own panels (right answers
    // its layout). The panel also reads the card on the minus key, wherever
    // the focus is but in a field that takes the key.
    static TPricingPatientPanel* InFrameOf(TBaseDLLForm& form, QVBoxLayout*& right);
    ~TPricingPatientPanel() override;

    QDateEdit* dtpBegin;
    QDateEdit* dtpEnd;
    QPushButton* btnRefresh;  // "刷新"
    QComboBox* cmbMZZYBZ;     // "门诊", "住院"
    QLineEdit* edtZYHGHH;     // number + Enter
    QLineEdit* edtCardNo;
    QPushButton* btnReadCard;       // "读卡(&-)"; the form maps the minus key to it
    QPushButton* btnInHospital;     // "在院.."
    QPushButton* btnDischarged;     // "出院.."
    QPushButton* btnOtherHospital;  // "外院"
    QPushButton* btnCustomSurgery;  // "添加自定义手术"
    QLineEdit* edtXM0000;
    QLineEdit* edtXB0000;
    QLineEdit* edtNL0000;
    QLineEdit* edtRYCWH0;
    QLineEdit* edtFBMC00;
    QLineEdit* edtKYYE00;  // the available balance
    QLineEdit* edtDQKSMC;
    QLineEdit* edtYBZXLB;
    QLineEdit* edtDBZMC0;
    QLineEdit* edtWPHMC0;
    platform::ui::DataGrid* grdSurgeries;

    // Once, when the form shows and has read its settings: lists today's
    // surgeries. Card reading is enabled when outpatients are priced.
    void start(const PricingSettings& pricing, const PricingContext& context, Categories categories);

    BoundList& Surgeries() const { return *surgeries_; }
    const PricingSurgery& CurrentSurgery() const { return surgery_; }
    bool outpatientChosen() const;  // the category box shows "门诊"
    // The patient chosen last as a surgery yet to be made (surgeryNumber 0):
    // whom a prescription without a surgery is written for.
    PricingSurgery ChosenPatient() const;

    // The list again with the request it was shown for (after a write).
    void reloadSurgeries();
    // Makes the listed surgery current (one a write just made); false when
    // the list does not show it.
    bool locateSurgery(qint64 surgeryNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The current surgery changed, or the list was shown again.
    void surgeryChanged();
    // A card was read for the patient (before the list shows its surgeries).
    void cardRead(qint64 patientId, const QString& cardNumber);

private:
    TPricingPatientPanel(TBaseDLLForm& form, QWidget* parent);
    void loadSurgeries(PricingListMode mode, qint64 stayId = 0, qint64 patientId = 0);
    void currentRowChanged();
    void showHeader();
    void clearHeader();
    void pickInpatient(int category, const QString& hospitalList);
    void showStay(qint64 stayId);
    void showPatientSurgeries(const QString& category, qint64 patientId, qint64 stayId, const QString& number,
                              const QString& name);
    bool addCustomSurgery(bool ask);
    void btnCustomSurgeryClick();
    void edtZYHGHHReturn();
    void btnReadCardClick();

    TBaseDLLForm& form_;
    bool loading_ = false;  // the list is being filled: no row-change handling
    // The patient chosen last (or of the current surgery): whom a custom
    // surgery is made for.
    struct ChosenPatient {
        QString category;  // "0" outpatient, "1" inpatient
        qint64 patientId = 0;
        qint64 stayId = 0;  // stay or registration id
        QString number;
        QString name;
    } patient_;
    PricingListRequest listRequest_;
    PricingSettings pricing_;
    PricingContext context_;
    Categories categories_;
    PricingSurgery surgery_;  // the current list row
    std::unique_ptr<BoundList> surgeries_;
};
