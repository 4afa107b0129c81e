#pragma once

#include "module/common/SelectInpatient/InpatientQuery.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

#include <memory>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace platform::db {
class CachedDataSet;
}
namespace platform::ui {
class DataGrid;
}

// The inpatient selection dialog: a ward/department tree, a patient category,
// a search by name, inpatient number, bed or certificate number and the
// insurance inpatient number narrow the list of stays; the chosen row's
// ZYID00 is the result.
class TfrmCommonZYBRCX : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmCommonZYBRCX();
    ~TfrmCommonZYBRCX() override;

    // Sets the dates to the server's today, fills the tree for the scope and
    // selects the category (0-13; the box can be changed only when it is 0);
    // then lists the patients.
    void Setup(int category, int feeCategory, const InpatientScope& scope);
    // Re-reads the list with the present choices.
    void Requery();
    // The focused row's stay (ZYID00), or -1 without one.
    double SelectedStay() const;

    QTreeWidget* tvWard;
    QComboBox* cmbCategory;
    QRadioButton* rbName;
    QRadioButton* rbInpatientNumber;
    QRadioButton* rbBed;
    QRadioButton* rbCertificate;
    QLineEdit* edtSearch;
    QLineEdit* edtYBZYH0;
    QWidget* pnlDischarge;
    QDateEdit* dtpDischargeFrom;
    QDateEdit* dtpDischargeTo;
    QWidget* pnlDispensed;
    QDateEdit* dtpDispensedFrom;
    QDateEdit* dtpDispensedTo;
    QPushButton* btnQuery;
    platform::ui::DataGrid* grdPatients;
    QLabel* lblTotal;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTree();
    void categoryChanged();
    InpatientFilter currentFilter() const;
    void confirm();

    int feeCategory_ = -1;
    InpatientScope scope_;
    QButtonGroup* searchKinds_;
    std::unique_ptr<platform::db::CachedDataSet> patients_;
};

// Lets the user choose an inpatient stay. category: the index of the patient
// category (0-13, see InpatientCategoryCaptions); rootDepartment: where the
// ward tree starts (-1 the whole hospital); feeCategory: FBBH00 or -1;
// hospitalList: comma list of YYID00, "0" none; the contract flags: SSHTBZ
// and YJHTBZ of XT_YYXX00, empty unused; wardList: comma list of wards, ""
// or "-1" none. Answers the chosen stay's ZYID00, or -1.
double SelectInpatient(int category, qint64 rootDepartment, int feeCategory, const QString& hospitalList,
                       const QString& surgeryContractFlag, const QString& medtechContractFlag, const QString& wardList);
