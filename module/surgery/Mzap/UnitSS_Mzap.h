#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/surgery/Mzap/AnaesthesiaWriting.h"

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStatusBar;
class QToolBar;
class BoundList;
class CodeNameListField;
class GridCellSearch;
class TInputEditBDE;
struct FoundPatient;
namespace platform::ui {
class DataGrid;
}

// The anaesthesia department's desk: lists the surgeries of a period whose
// anaesthesia is not yet arranged (or, under "已安排(&Y)", arranged ones),
// assigns anaesthetists, methods and the anaesthesia department, keeps the
// emergency analgesia rows of a surgery, and records anaesthesia for a
// patient without a surgery. It never changes a surgery's state.
class TfrmSS_Mzap : public TBaseDLLForm {
    Q_OBJECT
public:
    enum EditMode { Browse = 0, NewRecord = 1, Arrange = 2 };

    TfrmSS_Mzap();
    ~TfrmSS_Mzap() override;

    EditMode Mode() const { return editMode_; }

    // Tool bar.
    QToolBar* ToolBar1;
    QAction* TBtnReadCard;
    QAction* TBtnNew;
    QAction* TBtnArrange;
    QAction* TBtnRefresh;
    QAction* TBtnFilter;
    QAction* TBtnSave;
    QAction* TBtnDelete;
    QAction* TBtnCancel;
    QAction* nvFirst;
    QAction* nvPrior;
    QAction* nvNext;
    QAction* nvLast;
    QAction* TBtnArranged;  // the "已安排(&Y)" toggle
    QAction* TBtnPrint;
    QMenu* pmPrint;
    QAction* miNotice;   // "麻醉通知单"
    QAction* miConsent;  // "麻醉同意书"
    QAction* TBtnExit;

    // Filter strip.
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;

    // The patient of a new anaesthesia-only record.
    QWidget* pnlPatient;
    QRadioButton* rbOutpatient;
    QRadioButton* rbInpatient;
    QLabel* lblNumber;
    QLineEdit* edtZYHGHH;
    QLineEdit* edtXM0000;
    QLineEdit* edtKSMC00;
    QLineEdit* edtXB0000;
    QLineEdit* edtCWH000;
    QDateEdit* dtpSSRQ00;

    // The anaesthesia panel.
    QWidget* pnlAnaesthesia;
    QLineEdit* edtMZYSXM;
    QLineEdit* edtMZMC00;
    QComboBox* cmbMZKS00;
    TInputEditBDE* edtStaffSearch;
    TInputEditBDE* edtMethodSearch;
    platform::ui::DataGrid* grdAnalgesia;
    GridCellSearch* doctorSearch;
    GridCellSearch* departmentSearch;

    // The list of surgeries.
    platform::ui::DataGrid* grdList;
    QStatusBar* StatusBar1;
    QLabel* lblCount;

    // Handlers, named after their controls.
    void FormShow();
    void TBtnReadCardClick();
    void TBtnNewClick();
    void TBtnArrangeClick();
    void TBtnRefreshClick();
    void TBtnFilterClick();
    void TBtnSaveClick();
    void TBtnDeleteClick();
    void TBtnCancelClick();
    void TBtnArrangedClick();
    void miPrintClick();
    void TBtnExitClick();
    void dtpDateChange();
    void rbCategoryClick();
    void edtZYHGHHKeyEnter();
    void grdListRowChange();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (UnitSS_Mzap_Layout.cpp).
    void buildToolBar();
    QWidget* buildFilterStrip();
    QWidget* buildPatientPanel();
    QWidget* buildAnaesthesiaPanel();
    void buildList();
    void connectHandlers();

    // Look-ups, drop-downs and keys (UnitSS_Mzap_Lookups.cpp).
    void configureLookups();
    void fillMethodPickList();
    void showPatient(const FoundPatient& patient);
    void forgetPatient();

    // Start and modes (UnitSS_Mzap.cpp).
    void readSettings();
    void setEditMode(EditMode mode);
    void clearAnaesthesia();
    void selectDefaultDepartment(int fallbackIndex);
    void startAnalgesiaRow();

    // List and loading (UnitSS_Mzap_List.cpp).
    void refreshList();
    void loadSelected();
    void openAnalgesia(qint64 surgeryNumber);
    void showCount();

    // Save and delete (UnitSS_Mzap_Save.cpp).
    AnaesthesiaValues gatherValues() const;
    AnaesthesiaPatient gatherPatient() const;
    void afterSave(qint64 surgeryNumber);

    AnaesthesiaListSettings listSettings_;
    bool jumpToArranged_ = true;  // Login.ini: a save shows the arranged surgeries
    bool shown_ = false;
    EditMode editMode_ = Browse;

    qint64 surgeryNumber_ = 0;  // the surgery shown
    QString patientName_;       // found for a new record
    QMap<QString, QString> methodCodes_;  // analgesia method name -> ZTBH00
    std::vector<qint64> loadedAnalgesia_;  // ID0000 of the rows as opened

    CodeNameListField* anaesthetists_ = nullptr;
    CodeNameListField* methods_ = nullptr;
    std::unique_ptr<BoundList> list_;
    std::unique_ptr<BoundList> analgesia_;
};
