#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/surgery/PerformedSurgery/PerformedSurgeryWriting.h"

#include <QString>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class TInputEditBDE;

// The modal dialog "实施手术维护": the main performed surgery and four
// secondary ones of a surgery record, each with its procedure code, grade,
// incision grade, site and side; saved on OK, closed only when saved.
class TfrmSS_SSSSWH : public TBaseDLLForm {
    Q_OBJECT
public:
    explicit TfrmSS_SSSSWH(qint64 surgeryNumber, QWidget* parent = nullptr);

    // One row of fields: [0] "主实施手术", [1..4] "副实施手术1".."4".
    struct Row {
        TInputEditBDE* edtSSSSMC;  // name, picked from the procedure codes
        QLineEdit* edtSSSSBH;      // "手术编码", of the picked name
        QComboBox* cmbSSDJMC;      // "手术等级"
        QComboBox* cmbQKDJMC;      // "切口等级"
        QComboBox* cmbBWMC00;      // "手术部位"
        QComboBox* cmbFWMC00;      // "手术方位"
    };
    std::array<Row, PerformedSurgeries::kFields> rows;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Fills the lists and loads the surgery's performed surgeries. A
    // database error shows the query error dialog and ends with SilentAbort.
    void FormShow();
    // The checks, the question about an empty main field, the save; closes
    // with OK once saved. A refusal keeps the dialog open as it was.
    void btnOKClick();

    // What the fields hold, with the stored rows' ids.
    PerformedSurgeries Gathered() const;

private:
    void buildRows();
    void fillChoiceLists();
    void showLoaded();

    PerformedSurgeries loaded_;
};

// Opens the dialog for the surgery; true when the user confirmed and the
// performed surgeries were saved, mainName then the trimmed name of the main
// one (empty when there is none).
bool EditPerformedSurgeries(QWidget* parent, qint64 surgeryNumber, QString* mainName);
