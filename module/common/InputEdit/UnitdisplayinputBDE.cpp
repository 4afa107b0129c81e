/*
 * The pop-up frame of a TInputEditBDE, with a toolbar of two switch buttons, an edit line and a
 * result grid. Open fills the edit line without firing textChanged, searches, places the frame
 * below or above the field and shows it. After that, each text change and each switch of search
 * field or match mode searches again through the owner. The owner's InputFieldIndex and PPFX are
 * the shared state: the switches write them, and the menus' check marks are redrawn from them. An
 * event filter takes keys on the edit line and the grid, and choosing a row hides the frame and
 * hands the row to the owner.
 */
#include "module/common/InputEdit/UnitdisplayinputBDE.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/ModuleGuard.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// In the order of TInputFieldIndex and TPPFX.
const QStringList kSearchFields = {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("拼音"),
                                   QStringLiteral("五笔"), QStringLiteral("所有")};
const QStringList kMatchModes = {QStringLiteral("向后"), QStringLiteral("前后"), QStringLiteral("完全")};

constexpr int kMinimumWidth = 400;
constexpr int kHeight = 300;
// Page Up and Page Down move this many rows, not one view page.
constexpr int kPageRows = 10;

// The grid's columns: FieldList (the first FieldNumber of them unless all
// are shown), then the memo column; the colour columns follow in the result.
struct ResultLayout {
    QList<int> shown;
    QStringList captions;  // of the shown columns
    int color = -1;
    int backColor = -1;
};

// Example: a FieldList of 4 with FieldNumber 2, the memo and both colour columns set, gives shown
// {0,1,4}, color 5 and backColor 6.
ResultLayout layoutOf(const TQueryOption& option) {
    ResultLayout layout;
    const int fields = static_cast<int>(option.FieldList.size());
    const int shownFields =
        option.ShowAllFields || option.FieldNumber <= 0 ? fields : std::min(option.FieldNumber, fields);
    for (int i = 0; i < shownFields; ++i) {
        layout.shown << i;
        // A missing caption gives an empty string, which the model replaces with the column's
        // name.
        layout.captions << option.FieldCaptions.value(i);
    }
    int next = fields;
    // The memo is counted under the same condition as in SearchColumns, so each index found here
    // points at the right result column.
    if (option.DisplayMemo && !option.MemoFieldName.trimmed().isEmpty()) layout.shown << next++;
    if (!option.ColorFieldName.trimmed().isEmpty()) layout.color = next++;
    if (!option.BackColorFieldName.trimmed().isEmpty()) layout.backColor = next;
    return layout;
}

}  // namespace

TfrmdisplayinputBDE::TfrmdisplayinputBDE(TInputEditBDE& owner)
    : QFrame(&owner, Qt::Popup), owner_(owner), model_(this) {
    setObjectName(QStringLiteral("frmdisplayinputBDE"));
    setWindowTitle(QStringLiteral("辅助输入法提示"));
    setFrameShape(QFrame::Box);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbSwitches"));
    btnSearchField = addSwitchButton(QStringLiteral("切换输入码(CTRL+M)"), kSearchFields, searchFieldMenu_);
    btnSearchField->setObjectName(QStringLiteral("btnSearchField"));
    btnMatchMode = addSwitchButton(QStringLiteral("切换匹配方向(CTRL+P)"), kMatchModes, matchModeMenu_);
    btnMatchMode->setObjectName(QStringLiteral("btnMatchMode"));
    toolbar->addWidget(btnSearchField);
    toolbar->addWidget(btnMatchMode);
    // Each handler is wrapped by Guarded, because every one of them may search the database.
    connect(btnSearchField, &QToolButton::clicked, this, Guarded([this] { NextSearchField(); }));
    connect(btnMatchMode, &QToolButton::clicked, this, Guarded([this] { NextMatchMode(); }));
    // Menu action i stands for enum value i, because the menus were filled from kSearchFields and
    // kMatchModes in enum order.
    for (int i = 0; i < searchFieldMenu_->actions().size(); ++i)
        connect(searchFieldMenu_->actions().at(i), &QAction::triggered, this, Guarded([this, i] { setSearchField(i); }));
    for (int i = 0; i < matchModeMenu_->actions().size(); ++i)
        connect(matchModeMenu_->actions().at(i), &QAction::triggered, this, Guarded([this, i] { setMatchMode(i); }));

    edtInput = new QLineEdit(this);
    edtInput->setObjectName(QStringLiteral("edtInput"));
    grdResult = new QTableView(this);
    grdResult->setObjectName(QStringLiteral("grdResult"));
    grdResult->setModel(&model_);
    grdResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResult->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each row is the font's height plus 6 pixels.
    grdResult->verticalHeader()->setDefaultSectionSize(grdResult->fontMetrics().height() + 6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(toolbar);
    layout->addWidget(edtInput);
    layout->addWidget(grdResult);

    // Every change to the line searches again; Open blocks this signal while it sets its starting
    // text, so that search runs only once.
    connect(edtInput, &QLineEdit::textChanged, this, Guarded([this] { Search(); }));
    connect(grdResult, &QTableView::doubleClicked, this, Guarded([this] { ChooseCurrent(); }));
    edtInput->installEventFilter(this);
    grdResult->installEventFilter(this);
    resize(kMinimumWidth, kHeight);
}

QToolButton* TfrmdisplayinputBDE::addSwitchButton(const QString& caption, const QStringList& choices, QMenu*& menu) {
    auto* button = new QToolButton(this);
    button->setText(caption);
    // Clicking the button steps to the next choice and its arrow opens the menu; the action group
    // keeps a single choice checked.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    menu = new QMenu(button);
    auto* group = new QActionGroup(menu);
    for (const QString& choice : choices) {
        QAction* action = menu->addAction(choice);
        action->setCheckable(true);
        group->addAction(action);
    }
    button->setMenu(menu);
    return button;
}

void TfrmdisplayinputBDE::Open(const QString& text) {
    // The marks are set first so they show the owner's current field and mode.
    showChecks();
    {
        const QSignalBlocker quiet(edtInput);
        edtInput->setText(text);
    }
    Search();
    place();
    show();
    edtInput->setFocus(Qt::PopupFocusReason);
    // The cursor goes after the text without selecting it, so the next key adds to the text
    // instead of replacing it.
    edtInput->end(false);
}

void TfrmdisplayinputBDE::Search() {
    try {
        const ResultLayout layout = layoutOf(owner_.QueryOption);
        model_.setResult(owner_.Search(edtInput->text()), layout.shown, layout.color, layout.backColor,
                         layout.captions);
    } catch (...) {
        // The failure is shown by the guard; the pop-up must not hold the input meanwhile.
        hide();
        // The exception is passed on unchanged, so the caller's guard still sees it after the
        // frame is hidden.
        throw;
    }
    // The first row is made current so Enter chooses it without moving.
    if (model_.rowCount() > 0) grdResult->setCurrentIndex(model_.index(0, 0));
    if (owner_.DispWinAutoFitColWidth) grdResult->resizeColumnsToContents();
}

void TfrmdisplayinputBDE::ChooseCurrent() {
    const int row = grdResult->currentIndex().row();
    if (row < 0 || row >= model_.rowCount()) return;
    const SearchResult& result = model_.result();
    // values is a copy, so the row stays intact whatever later calls do to the model.
    const QStringList values = result.rows[static_cast<std::size_t>(row)];
    // The frame is hidden before the owner takes the focus and the row, so the owner's handling of
    // rowChosen runs with the pop-up closed.
    hide();
    owner_.setFocus(Qt::PopupFocusReason);
    owner_.Choose(result.columns, values);
}

// The switch wraps around: after svALL comes svBM, and after pvWQPP comes pvXHPP.
void TfrmdisplayinputBDE::NextSearchField() { setSearchField((owner_.InputFieldIndex + 1) % kSearchFields.size()); }

void TfrmdisplayinputBDE::NextMatchMode() { setMatchMode((owner_.PPFX + 1) % kMatchModes.size()); }

int TfrmdisplayinputBDE::RowCount() const { return model_.rowCount(); }

void TfrmdisplayinputBDE::setSearchField(int field) {
    owner_.InputFieldIndex = static_cast<TInputFieldIndex>(field);
    showChecks();
    Search();
}

void TfrmdisplayinputBDE::setMatchMode(int mode) {
    owner_.PPFX = static_cast<TPPFX>(mode);
    showChecks();
    Search();
}

void TfrmdisplayinputBDE::showChecks() {
    // The check mark of action i follows enum value i; the action group clears the previous mark.
    searchFieldMenu_->actions().at(owner_.InputFieldIndex)->setChecked(true);
    matchModeMenu_->actions().at(owner_.PPFX)->setChecked(true);
}

void TfrmdisplayinputBDE::place() {
    // Example: with DispWinWidth 0, a field 250 wide gives 400 and a field 600 wide gives 600.
    const int width = owner_.DispWinWidth > 0 ? owner_.DispWinWidth : std::max(owner_.width(), kMinimumWidth);
    // NeedOffSetShow starts the frame at the field's right edge; either way its top starts at the
    // field's bottom.
    QPoint at = owner_.mapToGlobal(QPoint(owner_.NeedOffSetShow ? owner_.width() : 0, owner_.height()));
    if (const QScreen* screen = owner_.screen()) {
        // Kept on the screen: above the field when there is no room below it.
        const QRect available = screen->availableGeometry();
        // When moved, the frame's top is the field's top minus the frame's height.
        if (at.y() + height() > available.bottom()) at.setY(owner_.mapToGlobal(QPoint(0, 0)).y() - height());
        // Then the frame is clamped so its right edge fits the screen and its top stays on the
        // screen.
        at.setX(std::max(available.left(), std::min(at.x(), available.right() - width)));
        at.setY(std::max(available.top(), at.y()));
    }
    // Only the width is set here; the height stays as it is, 300 from the constructor.
    setGeometry(QRect(at, QSize(width, height())));
}

bool TfrmdisplayinputBDE::handleKey(QKeyEvent& event) {
    const bool control = event.modifiers() & Qt::ControlModifier;
    int step = 0;
    switch (event.key()) {
        case Qt::Key_Up: step = -1; break;
        case Qt::Key_Down: step = 1; break;
        case Qt::Key_PageUp: step = -kPageRows; break;
        case Qt::Key_PageDown: step = kPageRows; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: ChooseCurrent(); return true;
        case Qt::Key_Escape: hide(); return true;
        case Qt::Key_Space:
            if (!owner_.KeySpaceMakeChoice) return false;
            ChooseCurrent();
            return true;
        case Qt::Key_M:
            if (!control) return false;
            NextSearchField();
            return true;
        case Qt::Key_P:
            if (!control) return false;
            NextMatchMode();
            return true;
        default: return false;
    }
    // Movement keys with an empty result are still taken, so the edit line's cursor does not move.
    if (model_.rowCount() == 0) return true;
    // Example: from row 3, Page Up gives -7, which is clamped to 0; with no current row (-1), Down
    // gives row 0.
    const int row = std::clamp(grdResult->currentIndex().row() + step, 0, model_.rowCount() - 1);
    grdResult->setCurrentIndex(model_.index(row, 0));
    grdResult->scrollTo(grdResult->currentIndex());
    return true;
}

bool TfrmdisplayinputBDE::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the edit line and the grid are taken; everything else gets the frame's
    // default filtering.
    if (event->type() != QEvent::KeyPress || (watched != edtInput && watched != grdResult))
        return QFrame::eventFilter(watched, event);
    bool handled = true;
    RunGuarded([&] { handled = handleKey(*static_cast<QKeyEvent*>(event)); });
    // Keys that handleKey declines are not filtered, so ordinary typing still reaches the edit
    // line and changes its text.
    return handled;
}
