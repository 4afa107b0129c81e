/*
 * Builds and runs the column chooser dialog for a grid. Each list item carries the index of the
 * grid column it stands for, listed in screen order. The choice reaches the grid only after the
 * dialog is accepted; then, if save is checked and a form was given, it is captured and stored
 * through the session's TgtBGSZManager. Reset deletes the stored layout and closes the dialog with
 * reject, so nothing is applied after it. The handlers run inside RunGuarded.
 */
#include "module/framework/GridLayouts/UnitColumnChooser.h"

#include "module/framework/GridLayouts/ApplyGridLayout.h"
#include "module/framework/GridLayouts/TgtBGSZManager.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalSeam.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::DataGrid;

namespace {

// The item data role that holds the grid column index, read back in applyChoice.
constexpr int kColumnRole = Qt::UserRole;

// Banded grids add the band caption to the column caption, as in "Name--【Band】". A band with an
// empty caption adds nothing.
QString chooserCaption(const DataGrid& grid, int column) {
    QString caption = grid.columnCaption(column);
    if (StoredKindOf(grid) != StoredGridKind::BandedTableView) return caption;
    const QString band = grid.band(grid.columnBand(column)).caption;
    if (!band.isEmpty()) caption += QStringLiteral("--【") + band + QStringLiteral("】");
    return caption;
}

}  // namespace

TfrmColumnChooser::TfrmColumnChooser(DataGrid& grid, QWidget* form) : grid_(grid), form_(form) {
    setObjectName(QStringLiteral("frmColumnChooser"));
    setWindowTitle(QStringLiteral("选择列"));
    lstColumns = new QListWidget(pnlBaseFormContainer);
    lstColumns->setObjectName(QStringLiteral("lstColumns"));
    chkAll = new QCheckBox(QStringLiteral("全选"), pnlBaseFormContainer);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkSave = new QCheckBox(QStringLiteral("保存当前设置"), pnlBaseFormContainer);
    chkSave->setObjectName(QStringLiteral("chkSave"));
    // Storing a layout needs the form's name, so the save option shows only when a form is given.
    chkSave->setVisible(form != nullptr);
    btnReset = new QPushButton(QStringLiteral("还原初始设置"), pnlBaseFormContainer);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    const TgtBGSZManager* layouts = GridLayoutManager();
    // Reset is enabled only with a form, a session manager and a layout already stored for this
    // grid.
    btnReset->setEnabled(form != nullptr && layouts != nullptr && layouts->HasLayout(*form, grid));
    // Only OK is the default button, so Enter always confirms the dialog.
    btnReset->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("确定(&Q)"), pnlBaseFormContainer);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), pnlBaseFormContainer);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto* options = new QHBoxLayout;
    options->addWidget(chkAll);
    options->addWidget(chkSave);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnReset);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(pnlBaseFormContainer);
    layout->addWidget(lstColumns);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // chkAll is wired to clicked, not toggled, so the setChecked call in fillColumns does not
    // reset the item checks.
    connect(chkAll, &QCheckBox::clicked, this, [this](bool checked) { RunGuarded([&] { chkAllClick(checked); }); });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    // Cancel closes the dialog directly, and nothing is applied.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    fillColumns();
    resize(320, 420);
}

void TfrmColumnChooser::fillColumns() {
    bool allVisible = true;
    for (int column : grid_.columnsInScreenOrder()) {
        auto* item = new QListWidgetItem(chooserCaption(grid_, column), lstColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(grid_.isColumnVisible(column) ? Qt::Checked : Qt::Unchecked);
        item->setData(kColumnRole, column);
        // One hidden column is enough to leave chkAll unchecked.
        allVisible = allVisible && grid_.isColumnVisible(column);
    }
    // Checked when everything shows, so that one click hides all.
    chkAll->setChecked(allVisible);
}

// Only the items' checks change here; the grid itself is left alone until applyChoice.
void TfrmColumnChooser::chkAllClick(bool checked) {
    for (int i = 0; i < lstColumns->count(); ++i) lstColumns->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmColumnChooser::btnResetClick() {
    TgtBGSZManager* layouts = GridLayoutManager();
    // Closing with reject makes Execute skip applyChoice, so the grid keeps its present columns.
    if (form_ != nullptr && layouts != nullptr && layouts->ResetLayout(*form_, grid_)) reject();
}

void TfrmColumnChooser::btnOKClick() {
    bool anyChecked = false;
    for (int i = 0; i < lstColumns->count(); ++i) anyChecked = anyChecked || lstColumns->item(i)->checkState() == Qt::Checked;
    // When nothing is checked the operator must confirm; if they cancel, the dialog stays open.
    if (!anyChecked && !ConfirmOkCancelWarning(QStringLiteral("您未选择一个列，继续吗？"))) return;
    accept();
}

// Sets the visibility of every listed column. For banded grids it then shows the bands of the
// visible columns, and last it captures the layout with save set to true. It runs only after the
// dialog was accepted.
void TfrmColumnChooser::applyChoice() {
    for (int i = 0; i < lstColumns->count(); ++i) {
        const QListWidgetItem* item = lstColumns->item(i);
        grid_.setColumnVisible(item->data(kColumnRole).toInt(), item->checkState() == Qt::Checked);
    }
    if (StoredKindOf(grid_) == StoredGridKind::BandedTableView) ShowBandsOfVisibleColumns(grid_);
    TgtBGSZManager* layouts = GridLayoutManager();
    if (form_ != nullptr && chkSave->isChecked() && layouts != nullptr) layouts->CaptureLayout(*form_, grid_, true);
}

void TfrmColumnChooser::Execute(DataGrid& grid, QWidget* form) {
    TfrmColumnChooser dialog(grid, form);
    // InitializeForm must run before the dialog is shown modally.
    dialog.InitializeForm();
    if (platform::ui::execModal(dialog) == QDialog::Accepted) dialog.applyChoice();
}

void ShowColumnChooser(DataGrid& grid, QWidget* form) { TfrmColumnChooser::Execute(grid, form); }
