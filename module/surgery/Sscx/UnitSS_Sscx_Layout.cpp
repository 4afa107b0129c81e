// The controls of the cancellation form and where they sit.

#include "module/surgery/Sscx/UnitSS_Sscx.h"

#include "module/common/Lists/BoundList.h"
#include "module/framework/GuardedConnect.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using platform::ui::addToolAction;
using platform::ui::Column;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newToolBar;

// Builds the tool bar. The two application dates sit with their captions in one widget added to
// the bar, followed by the actions; the filter button carries a menu holding the clear-filter
// item.
void TfrmSS_Sscx::buildToolBar() {
    ToolBar1 = newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    auto* dates = new QWidget(&bar);
    auto* row = new QHBoxLayout(dates);
    // Only horizontal margins, so the date row keeps the bar's height.
    row->setContentsMargins(4, 0, 4, 0);
    dtpFrom = named(new QDateEdit(dates), "dtpFrom");
    dtpTo = named(new QDateEdit(dates), "dtpTo");
    row->addWidget(newCaption(dates, QStringLiteral("申请日期：")));
    row->addWidget(dtpFrom);
    row->addWidget(newCaption(dates, QStringLiteral("至")));
    row->addWidget(dtpTo);
    for (QDateEdit* edit : {dtpFrom, dtpTo}) {
        // Both editors show the long Chinese date format and open a calendar on click.
        edit->setDisplayFormat(QStringLiteral("yyyy年M月d日"));  // the long date format
        edit->setCalendarPopup(true);
    }
    bar.addWidget(dates);
    bar.addSeparator();
    TBtnCancelSurgery = addToolAction(bar, "TBtnCancelSurgery", "撤消(&D)");
    TBtnQuery = addToolAction(bar, "TBtnQuery", "查询(&R)");
    TBtnFilter = addToolAction(bar, "TBtnFilter", "过滤(&F)");
    // The menu is parented to the form, so the form owns and deletes it.
    pmFilter = named(new QMenu(this), "pmFilter");
    mniClearFilter = named(pmFilter->addAction(QStringLiteral("还原(&Z)")), "mniClearFilter");
    TBtnFilter->setMenu(pmFilter);
    // The cast is checked because the bar may not give a QToolButton for the action.
    // MenuButtonPopup lets the button's body run the filter while its arrow opens the menu.
    if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(TBtnFilter)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    bar.addSeparator();
    TBtnExit = addToolAction(bar, "TBtnExit", "退出(&X)");
}

// The list grid: read-only columns with their view field, caption and pixel width, in display
// order.
void TfrmSS_Sscx::buildList() {
    grdList = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdList");
    const auto shown = [](const char* field, const char* caption, int width) {
        return Column(field, caption, width).asReadOnly();
    };
    grdList->setColumns(
        {shown("XM0000", "姓名", 70), shown("XB0000", "性别", 40), shown("BRLB00", "类别", 50),
         shown("ZYHGHH", "住院挂号号", 90), shown("BRID00", "病人ID", 80), shown("SQBQMC", "申请病区", 100),
         shown("SQKSMC", "申请科室", 100), shown("SQRQ00", "申请日期", 80), shown("SQSJ00", "申请时间", 70),
         shown("GLDJMC", "手术隔离", 70), shown("SSLXMC", "手术类型", 80), shown("SSDJMC", "手术等级", 70)});
    // Besides the read-only columns, the grid as a whole is read-only. Titles sort on click, and
    // selection is one whole row, so the current row is always a single surgery.
    grdList->setReadOnly(true);
    grdList->setSortableByTitles(true);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Each action is connected through ConnectGuarded to its handler on this form.
void TfrmSS_Sscx::connectHandlers() {
    using Form = TfrmSS_Sscx;
    ConnectGuarded(TBtnCancelSurgery, &QAction::triggered, this, &Form::TBtnCancelSurgeryClick);
    ConnectGuarded(TBtnQuery, &QAction::triggered, this, &Form::TBtnQueryClick);
    ConnectGuarded(TBtnFilter, &QAction::triggered, this, &Form::TBtnFilterClick);
    ConnectGuarded(mniClearFilter, &QAction::triggered, this, &Form::mniClearFilterClick);
    ConnectGuarded(TBtnExit, &QAction::triggered, this, &Form::TBtnExitClick);
}

// Order matters here. The tool bar and grid must exist before the layout adds them, and
// connectHandlers runs last because it needs every action built.
TfrmSS_Sscx::TfrmSS_Sscx() {
    setWindowTitle(QStringLiteral("手术撤销"));
    buildToolBar();
    buildList();
    StatusBar1 = named(new QStatusBar(pnlBaseFormContainer), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // The record-count label is the status bar's first widget; showRecordCount writes into it.
    lblRecordCount = named(new QLabel(StatusBar1), "lblRecordCount");
    StatusBar1->addWidget(lblRecordCount);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    // Stretch 1 gives the grid all spare height between the tool bar and status bar.
    root->addWidget(grdList, 1);
    root->addWidget(StatusBar1);
    connectHandlers();
}
