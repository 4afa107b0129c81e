// The browser's start, its list and its commands.

#include "module/surgery/Ssxxll/UnitSS_SSXXLL.h"

#include "module/common/CodeCombo.h"
#include "module/common/GridExport/GridExport.h"
#include "module/common/GridFilter/GridFilter.h"
#include "module/common/Lists/BoundList.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GridLayouts/UnitColumnChooser.h"
#include "module/framework/HostParameters.h"
#include "module/framework/ModuleState.h"
#include "module/surgery/Ssxxll/PatientSurgeryList.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTimeEdit>

// Defined here rather than in the header because std::unique_ptr<BoundList> needs the complete
// BoundList type to delete it.
TfrmSS_SSXXLL::~TfrmSS_SSXXLL() = default;

void TfrmSS_SSXXLL::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // The first show builds the list and runs the query; later shows change nothing.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

// Today by the server's clock; the login department when it operates.
void TfrmSS_SSXXLL::FormShow() {
    // The list's rows are keyed by SSDH00, the surgery number.
    list_ = std::make_unique<BoundList>(*this, *grdList, QStringLiteral("SSDH00"));
    // The server's date text is read as yyyyMMdd, and that day becomes both ends of the range.
    const QDate today = QDate::fromString(ServerDateTime(QStringLiteral("yyyymmdd")), QStringLiteral("yyyyMMdd"));
    dtpFrom->setDate(today);
    dtpTo->setDate(today);
    FillCodeCombo(*cmbSSKS00, QStringLiteral("VW_BM_SSBM00"), {}, true, 0, QStringLiteral("BMBH00"),
                  QStringLiteral("BMMC00"));
    const int own = cmbSSKS00->findData(QString::number(Session().DepartmentId));
    // Index 0 is the blank entry that stands for all departments. The login department is selected
    // only when it is found among the surgery departments; otherwise the list shows all
    // departments.
    if (own > 0) cmbSSKS00->setCurrentIndex(own);
    // Only one table number is shown, as on the workbench: the text one when the hospital numbers tables by text.
    const bool textTableOrder =
        GetSystemParameter(QStringLiteral("SS_SSTCSFXGWZFX"), QStringLiteral("N")).trimmed() == QLatin1String("Y");
    // Only one of the two table number columns is shown. With SS_SSTCSFXGWZFX "Y" it is SSTCZF,
    // otherwise SSTC00.
    grdList->setColumnVisible(grdList->columnOfField(QStringLiteral("SSTCZF")), textTableOrder);
    grdList->setColumnVisible(grdList->columnOfField(QStringLiteral("SSTC00")), !textTableOrder);
    refreshList();
}

PatientSurgeryFilter TfrmSS_SSXXLL::listFilter() const {
    PatientSurgeryFilter filter;
    filter.fromDate = dtpFrom->date();
    filter.fromTime = tmFrom->time();
    filter.toDate = dtpTo->date();
    filter.toTime = tmTo->time();
    // The combo's item order (全部, 门诊, 住院) must match the enum order All, Outpatient, Inpatient,
    // because the index is cast directly.
    filter.category = static_cast<PatientSurgeryFilter::Category>(cmbMZZYBZ->currentIndex());
    // Index 1, "麻醉已安排", selects arranged (MZAPBZ "Y"); index 0 selects "N".
    filter.anaesthesiaArranged = cmbMZAPBZ->currentIndex() == 1;
    const QString department = cmbSSKS00->currentData().toString();
    // The blank entry has empty data and sets no department filter.
    if (!department.isEmpty()) filter.department = department.toLongLong();
    return filter;
}

void TfrmSS_SSXXLL::refreshList() {
    // Any grid filter left from the last view is dropped before the list is reopened with the new
    // statement and parameters.
    ClearGridFilter(*grdList);
    platform::db::Params params;
    const QString sql = PatientSurgeryListStatement(listFilter(), params);
    list_->open(sql, params);
}

void TfrmSS_SSXXLL::TBtnRefreshClick() { refreshList(); }

void TfrmSS_SSXXLL::TBtnColumnsClick() { ShowColumnChooser(*grdList, this); }

void TfrmSS_SSXXLL::TBtnFilterClick() { ShowGridFilter(*this, *grdList); }

void TfrmSS_SSXXLL::TBtnRestoreClick() { ClearGridFilter(*grdList); }

void TfrmSS_SSXXLL::TBtnExportClick() { ExportDataGrid(this, *grdList, windowTitle()); }

void TfrmSS_SSXXLL::TBtnExitClick() { close(); }
