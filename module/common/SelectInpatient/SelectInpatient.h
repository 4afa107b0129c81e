#pragma once

#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;
namespace platform::db {
class CachedDataSet;
}
namespace platform::ui {
class DataGrid;
}

// The inpatient selection dialog: the patients now in hospital (stay state
// "2..."), narrowed by a filter text on name, pinyin, inpatient number or bed.
class TfrmCommonZYBRCX : public TBaseDLLForm {
    Q_OBJECT
public:
    explicit TfrmCommonZYBRCX(const QString& surgeryContractFlag);
    ~TfrmCommonZYBRCX() override;

    // Re-reads the list with the present filter text.
    void Requery();
    // The focused row's stay (ZYID00), or -1 without one.
    double SelectedStay() const;

    QLineEdit* edtFilter;
    platform::ui::DataGrid* grdPatients;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void confirm();

    QString surgeryContractFlag_;
    std::unique_ptr<platform::db::CachedDataSet> patients_;
};

// Lets the user choose a patient in hospital; surgeryContractFlag (the
// hospital's SSHTBZ, may be empty) limits the wards to hospitals sharing it
// when the hospital branches are kept apart. Answers the chosen stay's
// ZYID00, or -1.
double SelectInpatient(const QString& surgeryContractFlag);
