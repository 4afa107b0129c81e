// The audit form's start, its edit modes and the handlers that only move
// between them.

#include "module/surgery/Sssh/UnitSS_Sssh.h"

#include "module/common/GridFilter/GridFilter.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/HostParameters.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace {
// Flags read from settings are on only when the value is exactly this string, so an empty or any
// other value reads as off, except where a line compares against "N" instead.
const QString kYes = QStringLiteral("Y");
}

// Defined here rather than in the header because the std::unique_ptr<BoundList> members need
// BoundList complete where they are destroyed, and the header only forward-declares it.
TfrmSS_Sssh::~TfrmSS_Sssh() = default;

// Fills settings_, which AllowedActions and AuditListSql read, from module settings, the session
// and system parameters. FormShow calls it before it sets the panels' visibility and opens the
// list, so both see the flags.
void TfrmSS_Sssh::readSettings() {
    const TModuleSettings& module = ModuleSettings();
    settings_.infectionPanel = module.SFXSGRQKHSSSC == kYes;
    settings_.anaesthesiaRequired = module.ZS_MZFFSFBT == kYes;
    // Taken from the session's hospital code rather than from a setting: only that exact code
    // turns it on.
    settings_.staffRequired = Session().HospitalCode == QLatin1String("700001");
    // The one flag that defaults to on: anything but an explicit "N", an empty setting included,
    // keeps returned surgeries modifiable.
    settings_.returnedModifiable = module.ZS_SSTHSFXG != QLatin1String("N");
    settings_.deleteAnyState = module.ZS_YAPSSSFKYSC == kYes;
    // An unset system parameter reads as "N", so this flag and the item search's opening default
    // to off.
    settings_.gradeLevelRule = GetSystemParameter(QStringLiteral("ZS_SSSFXYADJSHFS"), QStringLiteral("N")) == kYes;
    itemSearch->setOpening(
        GridCellSearch::OpeningFor(GetSystemParameter(QStringLiteral("SS_SSMCZDYSR"), QStringLiteral("N"))));
}

// The audit's own reading of the personal search settings: row limit,
// match mode ("Y" at the start, "N" anywhere, otherwise whole) and field.
void TfrmSS_Sssh::applyPersonalSearchSettings() {
    const TModuleSettings& module = ModuleSettings();
    bool numeric = false;
    // The row limit applies only when RTNRUM parses as an integer: "50" sets RecordNumber to 50 on
    // every look-up edit, while "" or "abc" leaves each edit's own limit.
    const int rows = module.RTNRUM.toInt(&numeric);
    static const QStringList fields = {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("拼音码"),
                                       QStringLiteral("五笔码"), QStringLiteral("所有")};
    // The position in this list is cast straight to TInputFieldIndex, so its order must match that
    // enum; e.g. "拼音码" gives 2. A name outside the list gives -1, and each edit keeps its field.
    const int field = fields.indexOf(module.FZSRF0);
    // findChildren reaches every TInputEditBDE below the form, including the in-cell surgery
    // search and the hidden assistant and anaesthesia searches.
    for (TInputEditBDE* edit : findChildren<TInputEditBDE*>()) {
        if (numeric) edit->QueryOption.RecordNumber = rows;
        edit->PPFX = static_cast<TPPFX>(module.AuditSearchMatchMode());
        if (field >= 0) edit->InputFieldIndex = static_cast<TInputFieldIndex>(field);
    }
}

void TfrmSS_Sssh::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // showEvent runs each time the form is shown; shown_ makes FormShow run only once, after the
    // base class has handled the event.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSS_Sssh::FormShow() {
    // list_ and items_ are created here, not in the constructor, and must exist before
    // refreshList, since loadSelected and openItems use them.
    list_ = std::make_unique<BoundList>(*this, *grdList, QStringLiteral("SSDH00"));
    items_ = std::make_unique<BoundList>(*this, *grdItems);
    readSettings();
    // The theatre panel follows the infection setting too, so one flag shows or hides both.
    pnlInfection->setVisible(settings_.infectionPanel);
    pnlTheatre->setVisible(settings_.infectionPanel);
    TBtnApprove->setVisible(ModuleSettings().SS_SFYFSZT == kYes);
    connectLookups();
    applyPersonalSearchSettings();

    // The range comes from the database's clock rather than the workstation's: nine days back to
    // today. For example, on the 20th the list starts from the 11th, and both ends are taken as
    // whole dates.
    auto range = OpenNewQuery(QStringLiteral("select sysdate-9 SQQSRQ,sysdate SQJSRQ from dual"));
    dtpFrom->setDate(range->asDateTime("SQQSRQ").date());
    dtpTo->setDate(range->asDateTime("SQJSRQ").date());
    refreshList();
}

// Modify disables every browsing action, the list and the date filters, so the selected surgery
// cannot change in the middle of an edit. Browse re-enables them and then narrows them by the
// surgery's state.
void TfrmSS_Sssh::setEditMode(EditMode mode) {
    editMode_ = mode;
    const bool editing = mode == Modify;
    for (QAction* browsing : {TBtnModify, TBtnDelete, TBtnFilter, TBtnRefresh, TBtnApprove, TBtnExit})
        browsing->setEnabled(!editing);
    TBtnSave->setEnabled(editing);
    TBtnCancel->setEnabled(editing);
    pnlApplication->setEnabled(editing);
    memSQBQSM->setReadOnly(!editing);
    grdItems->setReadOnly(!editing);
    grdList->setEnabled(!editing);
    dtpFrom->setEnabled(!editing);
    dtpTo->setEnabled(!editing);
    // Must follow the loop, because it overrides the blanket enabling of Modify, Delete and
    // Approve with what the selected surgery allows.
    if (!editing) enableBrowseActions();
    // Reads TBtnModify's final state, so it has to stay after enableBrowseActions.
    cmbGRQK00->setEnabled(!TBtnModify->isEnabled());
    StatusBar1->showMessage(editing ? QStringLiteral("修改") : QStringLiteral("浏览"));
}

// Browse mode: what the selected surgery's state allows.
void TfrmSS_Sssh::enableBrowseActions() {
    const AuditActions actions = AllowedActions(listedState(), settings_);
    // clearFields resets values_, so a surgery number of 0 means nothing is loaded. Approve then
    // needs only a loaded surgery, not a particular state.
    const bool selected = values_.surgeryNumber != 0;
    TBtnModify->setEnabled(selected && actions.modify);
    TBtnDelete->setEnabled(selected && actions.remove);
    TBtnApprove->setEnabled(selected);
}

void TfrmSS_Sssh::TBtnModifyClick() {
    if (values_.surgeryNumber == 0) return;
    setEditMode(Modify);
    FocusControl(*this, edtSQYS00);
}

void TfrmSS_Sssh::TBtnCancelClick() {
    // Discards the item grid's unsaved edits before anything reloads it.
    items_->data().cancelUpdates();
    const qint64 current = values_.surgeryNumber;
    setEditMode(Browse);
    // Puts the list back on the surgery that was being edited, and loadSelected then shows its
    // stored values over the discarded field edits. With no surgery loaded, the list stays where
    // it is.
    if (current != 0) list_->locate(current);
    loadSelected();
}

void TfrmSS_Sssh::TBtnFilterClick() { ShowGridFilter(*this, *grdList); }

void TfrmSS_Sssh::TBtnRefreshClick() { refreshList(); }

void TfrmSS_Sssh::TBtnExitClick() { close(); }

void TfrmSS_Sssh::connectHandlers() {
    using Form = TfrmSS_Sssh;
    ConnectGuarded(TBtnModify, &QAction::triggered, this, &Form::TBtnModifyClick);
    ConnectGuarded(TBtnDelete, &QAction::triggered, this, &Form::TBtnDeleteClick);
    ConnectGuarded(TBtnFilter, &QAction::triggered, this, &Form::TBtnFilterClick);
    ConnectGuarded(TBtnRefresh, &QAction::triggered, this, &Form::TBtnRefreshClick);
    ConnectGuarded(TBtnSave, &QAction::triggered, this, &Form::TBtnSaveClick);
    ConnectGuarded(TBtnCancel, &QAction::triggered, this, &Form::TBtnCancelClick);
    ConnectGuarded(TBtnApprove, &QAction::triggered, this, &Form::TBtnApproveClick);
    ConnectGuarded(TBtnExit, &QAction::triggered, this, &Form::TBtnExitClick);
    ConnectGuarded(grdList, &platform::ui::DataGrid::currentRowChanged, this, &Form::grdListRowChange);
    // Takes a function from (current row, row count) to a target row and clamps the result into
    // the grid. On row 0, Prior gives -1 and stays at 0; on the last of 5 rows, Next gives 5 and
    // stays at 4. An empty grid is left alone.
    const auto moveItems = [this](int (*to)(int current, int count)) {
        const int count = grdItems->shownRowCount();
        if (count > 0) grdItems->setCurrentRow(std::clamp(to(grdItems->currentRow(), count), 0, count - 1));
    };
    connect(nvFirst, &QAction::triggered, this, [=] { moveItems([](int, int) { return 0; }); });
    connect(nvPrior, &QAction::triggered, this, [=] { moveItems([](int row, int) { return row - 1; }); });
    connect(nvNext, &QAction::triggered, this, [=] { moveItems([](int row, int) { return row + 1; }); });
    connect(nvLast, &QAction::triggered, this, [=] { moveItems([](int, int count) { return count - 1; }); });
    // Delete takes the item when the item grid had the focus last, the surgery otherwise.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving outside the form, or onto the tool bar, leaves the flag as it was, so
        // clicking Delete does not itself change which record it takes.
        if (!now || !isAncestorOf(now) || ToolBar1->isAncestorOf(now)) return;
        // A cell editor inside the item grid counts as the grid.
        itemsFocusedLast_ = now == grdItems || grdItems->isAncestorOf(now);
    });
    // Enter moves through the application panel; Space searches the diagnosis.
    for (QWidget* field :
         std::initializer_list<QWidget*>{edtSQYS00, edtYYSSRQ, edtSQZD00, edtBZ0000, edtSSYS00, cmbGLDJMC, edtSSJH00,
                                         cmbJZBZ00, cmbGRQK00, edtSSJCSJ, edtSSTC00})
        field->installEventFilter(this);
}

bool TfrmSS_Sssh::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TBaseDLLForm::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    bool handled = false;
    RunGuarded([&] {
        // Space opens the diagnosis search with the trimmed text only while the field is editable;
        // otherwise the space goes to the field as usual.
        if (watched == edtSQZD00 && key.key() == Qt::Key_Space && !edtSQZD00->isReadOnly()) {
            edtSQZD00->OpenSearch(edtSQZD00->text().trimmed());
            handled = true;
        } else if (enter) {
            focusNextChild();
            handled = true;
        }
    });
    // A handled key press is consumed, while an unhandled one, such as Space in a read-only
    // diagnosis field, still goes to the base filter.
    return handled || TBaseDLLForm::eventFilter(watched, event);
}
