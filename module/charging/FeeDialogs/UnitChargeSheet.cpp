/*
 * A modal dialog that builds a list of charge items and their counts and hands it back as text.
 * Activating an item in the browser puts it on the sheet table, or selects the row it already has
 * there. "删除(&D)" drops the current row. "确定(&Q)" parses every count, formats the lines into
 * result_ and accepts. AskChargeSheet builds the item filter, runs the dialog with Start and
 * returns the result only when the dialog is accepted.
 */
#include "module/charging/FeeDialogs/UnitChargeSheet.h"

#include "module/charging/FeeDialogs/FeeDialogs.h"
#include "module/common/ItemSelection/ItemBrowser.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModalForm.h"
#include "platform/ui/FormLayout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using platform::ui::named;

namespace {

// Only the count column is created without this helper, so even with AllEditTriggers the user can
// type into the count cells alone.
QTableWidgetItem* fixedCell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

}  // namespace

TfrmChargeSheet::TfrmChargeSheet(const QString& treePrefix, ItemFilter filter, QWidget* parent) : TBaseDLLForm(parent) {
    setWindowTitle(QStringLiteral("增加收费单"));
    resize(860, 600);
    browser = named(new ItemBrowser(ItemMode::Charge, ItemListKind::Plain, treePrefix, std::move(filter),
                                    QStringLiteral("edtSearch"), pnlBaseFormContainer),
                    "pnlItems");
    grdSheet = named(new QTableWidget(0, 5, pnlBaseFormContainer), "grdSheet");
    grdSheet->setHorizontalHeaderLabels({QStringLiteral("项目号"), QStringLiteral("收费项目"), QStringLiteral("单位"),
                                         QStringLiteral("单价"), QStringLiteral("数量")});
    // Lets typing start editing at once in the count cell that addFocusedItem selects, with no
    // double click or F2 needed.
    grdSheet->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdSheet->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    btnRemove = named(new QPushButton(QStringLiteral("删除(&D)"), pnlBaseFormContainer), "btnRemove");
    btnOK = named(new QPushButton(QStringLiteral("确定(&Q)"), pnlBaseFormContainer), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("退出(&X)"), pnlBaseFormContainer), "btnCancel");
    // With autoDefault off, none of the buttons becomes the dialog's default, so Enter in the
    // search box or a count cell presses no button.
    for (QPushButton* button : {btnRemove, btnOK, btnCancel}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    // The stretch factors 3 and 2 give the browser three fifths of the spare height and the sheet
    // two fifths.
    root->addWidget(browser, 3);
    root->addWidget(grdSheet, 2);
    root->addLayout(buttons);

    connect(browser, &ItemBrowser::itemActivated, this, [this] { addFocusedItem(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { removeCurrent(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmChargeSheet::Start() { browser->Start(); }

void TfrmChargeSheet::addFocusedItem() {
    // With no focused item in the browser, an activation changes nothing on the sheet.
    if (!browser->HasFocusedItem()) return;
    const QString item = browser->FocusedValue("ZLXMID").asQString();
    // An item already on the sheet is not added twice: its count is edited.
    int row = 0;
    while (row < grdSheet->rowCount() && grdSheet->item(row, ItemColumn)->text() != item) ++row;
    // The search ran past the end only when no row holds the item's ZLXMID. For example, with rows
    // A and B, activating B stops at row 1 and inserts nothing.
    if (row == grdSheet->rowCount()) {
        grdSheet->insertRow(row);
        grdSheet->setItem(row, ItemColumn, fixedCell(item));
        grdSheet->setItem(row, NameColumn, fixedCell(browser->FocusedValue("ZLXMJC").asQString()));
        grdSheet->setItem(row, UnitColumn, fixedCell(browser->FocusedValue("DW0000").asQString()));
        grdSheet->setItem(row, PriceColumn, fixedCell(browser->FocusedValue("SFJE00").asQString()));
        // The count starts at "1" and is the only cell of the row left editable.
        grdSheet->setItem(row, CountColumn, new QTableWidgetItem(QStringLiteral("1")));
    }
    // Both a new row and an existing one end with the count cell current and focused, ready for
    // typing.
    grdSheet->setCurrentCell(row, CountColumn);
    grdSheet->setFocus();
}

void TfrmChargeSheet::removeCurrent() {
    // currentRow is -1 when no row is current, so nothing is removed then.
    if (grdSheet->currentRow() >= 0) grdSheet->removeRow(grdSheet->currentRow());
}

void TfrmChargeSheet::confirm() {
    if (grdSheet->rowCount() == 0) {
        ShowInfo(QStringLiteral("请最少选择一个项目"));
        return;
    }
    std::vector<ChargeCount> lines;
    for (int row = 0; row < grdSheet->rowCount(); ++row) {
        // The first unreadable count stops the loop: its row's count cell is selected, the dialog
        // stays open and result_ keeps its old value.
        const std::optional<double> count = ParseChargeCount(grdSheet->item(row, CountColumn)->text());
        if (!count) {
            ShowWarning(QStringLiteral("“%1”的数量必须是大于0的数字！").arg(grdSheet->item(row, NameColumn)->text()));
            grdSheet->setCurrentCell(row, CountColumn);
            return;
        }
        // The item column holds the ZLXMID text copied from the browser, read back here as a
        // 64-bit integer.
        lines.push_back({grdSheet->item(row, ItemColumn)->text().toLongLong(), *count});
    }
    result_ = FormatChargeSheet(lines);
    accept();
}

QString AskChargeSheet(const QString& treePrefix, const QString& extraCondition,
                       const platform::db::Params& extraParams, QWidget* parent) {
    ItemFilter filter;
    filter.extraCondition = extraCondition;
    filter.extraParams = extraParams;
    TfrmChargeSheet dialog(treePrefix, std::move(filter), parent);
    // A dialog that is cancelled or closed yields an empty QString, not the sheet.
    return ExecStartedForm(dialog, [&] { dialog.Start(); }) ? dialog.Result() : QString();
}
