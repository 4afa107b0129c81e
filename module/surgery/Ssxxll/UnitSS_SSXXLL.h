#pragma once

#include "module/framework/UnitBaseDLLForm.h"

#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QTimeEdit;
class QToolBar;
class BoundList;
struct PatientSurgeryFilter;
namespace platform::ui {
class DataGrid;
}

// The read-only browser "病人手术信息浏览": the surgeries of a scheduled
// period in the workbench's columns, filtered by patient kind, anaesthesia
// arrangement and surgery department.
class TfrmSS_SSXXLL : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmSS_SSXXLL();
    ~TfrmSS_SSXXLL() override;

    // Tool bar.
    QToolBar* ToolBar1;
    QAction* TBtnRefresh;  // "刷新(&R)"
    QAction* TBtnColumns;  // "列设置"
    QAction* TBtnFilter;   // "过滤(&F)"
    QAction* TBtnRestore;  // "还原(&Z)"
    QAction* TBtnExport;   // "导出(&E)"
    QAction* TBtnExit;     // "退出(&X)"

    // Search bar.
    QDateEdit* dtpFrom;
    QTimeEdit* tmFrom;
    QDateEdit* dtpTo;
    QTimeEdit* tmTo;
    QComboBox* cmbMZZYBZ;  // "全部", "门诊", "住院"
    QComboBox* cmbMZAPBZ;  // "麻醉未安排", "麻醉已安排"
    QComboBox* cmbSSKS00;  // surgery departments; the blank entry for all

    platform::ui::DataGrid* grdList;

    // Handlers, named after their controls.
    void FormShow();
    void TBtnRefreshClick();
    void TBtnColumnsClick();
    void TBtnFilterClick();
    void TBtnRestoreClick();
    void TBtnExportClick();
    void TBtnExitClick();

    PatientSurgeryFilter listFilter() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Layout (UnitSS_SSXXLL_Layout.cpp).
    void buildToolBar();
    QWidget* buildSearchBar();
    void buildList();
    void connectHandlers();

    void refreshList();

    bool shown_ = false;
    std::unique_ptr<BoundList> list_;
};
