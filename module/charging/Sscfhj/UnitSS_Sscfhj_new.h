#pragma once

#include "module/charging/PricingCommon/PricingPatientPanel.h"
#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/charging/Sscfhj/PrescriptionContext.h"
#include "module/charging/Sscfhj/PrescriptionDrugs.h"
#include "module/charging/Sscfhj/PrescriptionMoving.h"
#include "module/charging/Sscfhj/PrescriptionSaving.h"
#include "module/framework/UnitAction_SS_TALO.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class BoundList;
class GridCellSearch;
class TInputEditBDE;
namespace platform::ui {
class DataGrid;
}

// Surgery, anaesthesia and loose prescription pricing: the theatre writes
// the drugs a surgery used, hands the prescription to the pharmacy, has it
// charged, and requests, withdraws and confirms refunds and returns. Every
// operation is one transaction through the pharmacy's procedures.
class TfrmSS_Sscfhj_new : public TBaseDLLForm, public BusinessKindReceiver {
    Q_OBJECT
public:
    TfrmSS_Sscfhj_new();
    ~TfrmSS_Sscfhj_new() override;

    // The opening action's caption: "手术处方划价", "麻醉处方划价" or
    // "非手术零散处方".
    void SetBusinessKind(const QString& kind) override;

    TPricingPatientPanel* pnlPatient;  // the patient and the surgery list

    // The prescription header.
    QComboBox* cmbPharmacy;           // "药房"
    QComboBox* cmbDrugCategory;       // "药品类别"
    TInputEditBDE* edtDoctor;         // "开单医生", "name/code"
    TInputEditBDE* edtDiagnosis;      // "诊断"
    QLineEdit* edtHerbalDoses;        // "中药贴数"
    QLineEdit* edtDecoctions;         // "代煎数"
    QCheckBox* chkOwnStock;           // "科室领药": the department's own stock (SFKSLY)
    QPushButton* btnNewPrescription;  // "新嘱"
    QPushButton* btnCopy;             // "复制处方"

    QTabWidget* pgcPrescriptions;
    QWidget* tsPrescriptions;  // "处方划价"
    QWidget* tsOrders;         // "医嘱查询"

    // The prescriptions and the buttons of the focused one's state.
    platform::ui::DataGrid* grdPrescriptions;
    QPushButton* btnDeletePrescription;  // "删除处方"
    QPushButton* btnSubmit;              // "提交药房"
    QPushButton* btnTakeBack;            // "取回"
    QPushButton* btnCharge;              // "扣费", quick-charge mode
    QPushButton* btnRefund;              // "退费申请" / "退费撤销"
    QPushButton* btnReturn;              // "退药申请" / "退药撤销"
    QPushButton* btnConfirmRefund;       // "退费确认"
    QPushButton* btnNarcoticSheet;       // "麻精打印"
    QPushButton* btnRemainder;           // "残余量打印"

    // The line editor.
    platform::ui::DataGrid* grdLines;
    QPushButton* btnAddDrug;     // "增加药品"
    QPushButton* btnDeleteDrug;  // "删除药品"
    QPushButton* btnSave;        // "保存(&S)"
    QPushButton* btnCancel;      // "取消"
    QPushButton* btnLineReturn;  // "退药申请" beside the lines

    // The order view.
    QCheckBox* chkTemporary;    // "临时"
    QCheckBox* chkLongTerm;     // "长期"
    QCheckBox* chkSurgery;      // "手术"
    QCheckBox* chkAnaesthesia;  // "麻醉"
    QCheckBox* chkTakeHome;     // "出院带药"
    QPushButton* btnVoid;       // "作废"
    platform::ui::DataGrid* grdOrders;

    // What the form shows now (for tests and the tour).
    BoundList& Prescriptions() const { return *prescriptions_; }
    BoundList& Lines() const { return *lines_; }
    const PricingSurgery& CurrentSurgery() const { return surgery_; }
    GridCellSearch& DrugSearch() const { return *drugSearch_; }
    bool Editing() const { return editing_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Layout (UnitSS_Sscfhj_new_Layout.cpp).
    QWidget* buildHeader();
    QWidget* buildPrescriptionPage();
    QWidget* buildOrderPage();
    void defineGrids();
    void connectHandlers();

    // Start (UnitSS_Sscfhj_new.cpp).
    void FormShow();
    void fillChoices();

    // The list and the line editor (UnitSS_Sscfhj_new_List.cpp).
    void surgeryChanged();
    void loadPrescriptions();
    void prescriptionChanged();
    void loadLines();
    void showHeaderOf();
    void showButtons();
    void startEditing();
    void drugChosen(int row, const TInputEditBDE& search);
    QList<qint64> drugsOnPrescription(int exceptRow) const;
    void btnAddDrugClick();
    PrescriptionRow focusedRow() const;
    bool outpatient() const;
    bool focusedReversed() const;

    // Commands (UnitSS_Sscfhj_new_Commands.cpp).
    std::optional<PrescriptionHeader> header();
    MoveRequest moveRequest() const;
    void btnNewPrescriptionClick();
    void btnCopyClick();
    void btnSaveClick();
    void btnCancelClick();
    void btnDeletePrescriptionClick();
    void btnDeleteDrugClick();
    void btnSubmitClick();
    void btnTakeBackClick();
    void btnChargeClick();
    void btnRefundClick();
    void btnReturnClick();
    void btnConfirmRefundClick();
    void btnLineReturnClick();
    void btnNarcoticSheetClick();
    void btnRemainderClick();
    void loadOrderView();
    void btnVoidClick();
    void showWritten(const writing::Outcome& outcome, const QString& number = {});
    bool unsavedLinesKept();

    QString mode_ = QStringLiteral("手术处方划价");  // the opening action's caption
    bool shown_ = false;
    bool loading_ = false;     // lists are being filled: no row-change handling
    bool editing_ = false;     // the line editor holds a prescription being written
    bool writingNew_ = false;  // ... and it is a new one, whatever prescription is focused
    PricingSettings pricing_;
    PricingContext context_;
    PrescriptionSettings settings_;
    FeeSettings fees_;
    FeeSession session_;
    PricingSurgery surgery_;  // the panel's current surgery
    QList<Choice> usages_;
    std::unique_ptr<BoundList> prescriptions_;
    std::unique_ptr<BoundList> lines_;
    std::unique_ptr<BoundList> orders_;
    std::unique_ptr<GridCellSearch> drugSearch_;
};
