// The cancellation form's start, its list and the handlers around it.

#include "module/surgery/Sscx/UnitSS_Sscx.h"

#include "module/common/GridFilter/GridFilter.h"
#include "module/common/Lists/BoundList.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/surgery/Sscx/SurgeryCancellation.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QDateEdit>
#include <QLabel>

// Defined here, where BoundList is a complete type, as unique_ptr's deleter needs; the header only
// forward-declares it.
TfrmSS_Sscx::~TfrmSS_Sscx() = default;

void TfrmSS_Sscx::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // shown_ makes FormShow run only on the first show; later shows keep the user's dates and
    // list.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

// The last seven days by the server's clock.
void TfrmSS_Sscx::FormShow() {
    // The list, keyed on SSDH00, must exist before refreshList opens it.
    list_ = std::make_unique<BoundList>(*this, *grdList, QStringLiteral("SSDH00"));
    // The default period is seven days back to today by the database server's clock, not the
    // workstation's.
    auto range = OpenNewQuery(QStringLiteral("select sysdate-7 SQQSRQ,sysdate SQJSRQ from dual"));
    dtpFrom->setDate(range->asDateTime("SQQSRQ").date());
    dtpTo->setDate(range->asDateTime("SQJSRQ").date());
    refreshList();
}

void TfrmSS_Sscx::refreshList() {
    // The grid filter is cleared before the reload, so the record count first covers every row
    // read.
    ClearGridFilter(*grdList);
    CancellationListFilter filter;
    filter.from = dtpFrom->date();
    filter.to = dtpTo->date();
    // The own-department setting is read again on each refresh.
    filter.onlyOwnDepartment = ModuleSettings().SS_SSAPCXMZAPXSBKS == QLatin1String("Y");
    filter.department = Session().DepartmentId;
    platform::db::Params params;
    const QString sql = CancellationListStatement(filter, params);
    list_->open(sql, params);
    showRecordCount();
}

// The rows the user sees: all of the list, or what the filter lets through.
void TfrmSS_Sscx::showRecordCount() {
    lblRecordCount->setText(QStringLiteral("记录数:") + QString::number(grdList->shownRowCount()));
}

void TfrmSS_Sscx::TBtnQueryClick() { refreshList(); }

void TfrmSS_Sscx::TBtnFilterClick() {
    ShowGridFilter(*this, *grdList);
    // The count is updated after the filter dialog, to the rows the filter lets through.
    showRecordCount();
}

void TfrmSS_Sscx::mniClearFilterClick() {
    ClearGridFilter(*grdList);
    showRecordCount();
}

void TfrmSS_Sscx::TBtnExitClick() { close(); }
