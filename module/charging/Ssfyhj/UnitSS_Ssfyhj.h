#pragma once

#include "module/charging/PricingCommon/PricingPatientPanel.h"
#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/charging/Ssfyhj/FeeCharging.h"
#include "module/charging/Ssfyhj/FeeContext.h"
#include "module/charging/Ssfyhj/FeeOrderList.h"
#include "module/charging/Ssfyhj/FeeOrderWriting.h"
#include "module/charging/Ssfyhj/FeePricingSettings.h"
#include "module/framework/UnitAction_SS_TALO.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTabWidget;
class BoundList;
class TInputEditBDE;
namespace platform::ui {
class DataGrid;
}

// Surgery and anaesthesia fee pricing: the theatre finds the patient's
// surgery, opens orders of treatment and charge items on it, edits their fee
// lines, charges and executes them, and requests, withdraws and confirms
// refunds. Every operation is one transaction through the hospital's order
// and billing procedures.
class TfrmSS_SSFYHJ : public TBaseDLLForm, public BusinessKindReceiver {
    Q_OBJECT
public:
    TfrmSS_SSFYHJ();
    ~TfrmSS_SSFYHJ() override;

    // The opening action's caption: "手术费用划价" or "麻醉费用划价".
    void SetBusinessKind(const QString& kind) override;

    TPricingPatientPanel* pnlPatient;  // the patient and the surgery list

    // New orders.
    QComboBox* cmbRequestingDepartment;  // "申请科室"
    TInputEditBDE* edtDoctor;            // "开单医生", "name/code"
    QDoubleSpinBox* spnCoefficient;      // "系数"
    QPushButton* btnTreatment;           // "诊疗"
    QPushButton* btnNewOrders;           // "新开"
    QPushButton* btnMaterials;           // "材料"
    QPushButton* btnSubOrder;            // "新增子单"
    QPushButton* btnChargeSheet;         // "增加收费单"
    QPushButton* btnUseTemplate;         // "模板引用"
    QPushButton* btnSaveTemplate;        // "存为模板"
    QPushButton* btnPathologyLabels;     // "病理条码"
    QPushButton* btnMedicalRecord;       // "病历" or "患者360"

    // Orders.
    QTabWidget* pgcOrders;
    QWidget* tsPricing;    // "划价"
    QWidget* tsExecution;  // "项目执行"
    platform::ui::DataGrid* grdOrders;
    QCheckBox* chkExcludeRefunds;   // "不含退费"
    QPushButton* btnDeleteOrders;   // "删除"
    QPushButton* btnCharge;         // "扣费执行"
    QPushButton* btnRefund;         // "退费申请" / "退费撤销"
    QPushButton* btnConfirmRefund;  // "退费确认"
    platform::ui::DataGrid* grdLines;
    QPushButton* btnSaveLines;    // "保存"
    QPushButton* btnCancelLines;  // "取消"
    QPushButton* btnDeleteLines;  // "删除"
    QPushButton* btnLineRefund;   // "子单退费申请"
    platform::ui::DataGrid* grdExecution;
    QPushButton* btnExecute;  // "执行"

    // What the form shows now (for tests and the tour).
    BoundList& Surgeries() const { return pnlPatient->Surgeries(); }
    BoundList& Orders() const { return *orders_; }
    BoundList& Lines() const { return *lines_; }
    const FeePricingSettings& Settings() const { return settings_; }
    const PricingSurgery& CurrentSurgery() const { return surgery_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Layout (UnitSS_Ssfyhj_Layout.cpp).
    QWidget* buildOrderInputs();
    QWidget* buildOrderPages();
    void defineGrids();
    void connectHandlers();

    // Start (UnitSS_Ssfyhj.cpp).
    void FormShow();
    void applySettings();

    // The current surgery and the order presets (UnitSS_Ssfyhj_Patient.cpp).
    void surgeryChanged();
    void cardRead(qint64 patientId, const QString& cardNumber);
    void fillRequestingDepartments();
    void applyDefaults();

    // Orders and lines (UnitSS_Ssfyhj_Orders.cpp).
    void loadOrders();
    void orderChanged();
    void loadLines();
    void loadExecution();
    FeeOrderRow orderRow(int row) const;
    QList<FeeOrderRow> selectedOrders() const;
    QList<FeeOrderRow> selectedExecutionOrders() const;
    qint64 focusedOrder() const;
    void selfPayEdited(int row);
    void showWritten(qint64 order);

    // Commands (UnitSS_Ssfyhj_Commands.cpp).
    bool passesNewOrderChecks();
    bool passesSubOrderChecks();
    std::optional<OrderValues> orderValues();
    NewOrderChecks itemChecks() const;
    bool newOrderFromTreatmentItems(bool intoFocused);
    void btnTreatmentClick();
    void btnNewOrdersClick();
    void btnMaterialsClick();
    void btnSubOrderClick();
    void btnChargeSheetClick();
    void btnUseTemplateClick();
    void btnSaveTemplateClick();
    void addChargePairs(const QString& pairs);
    void btnPathologyLabelsClick();
    void btnMedicalRecordClick();
    void btnSaveLinesClick();
    void btnDeleteLinesClick();
    void btnLineRefundClick();
    void btnDeleteOrdersClick();
    void btnChargeClick();
    void btnRefundClick();
    void btnConfirmRefundClick();
    void btnExecuteClick();
    std::optional<PrepaidCard> cardOfPatient() const;

    bool anaesthesiaFees_ = false;  // opened as "麻醉费用划价"
    bool shown_ = false;
    bool loading_ = false;         // lists are being filled: no row-change handling
    QString departmentsCategory_;  // the patient kind the department box was filled for
    FeePricingSettings settings_;
    PricingSettings pricing_;
    PricingContext context_;
    FeeSettings fees_;
    FeeSession session_;
    PricingSurgery surgery_;  // the panel's current surgery
    QString cardNumber_;      // the card read last, for its patient
    qint64 cardPatient_ = 0;
    std::int64_t cardPendingCents_ = 0;  // the card's pending amount as the prepaid platform left it
    qint64 defaultsSurgery_ = 0;         // the surgery the order presets were last set for
    std::unique_ptr<BoundList> orders_;
    std::unique_ptr<BoundList> lines_;
    std::unique_ptr<BoundList> execution_;
};
