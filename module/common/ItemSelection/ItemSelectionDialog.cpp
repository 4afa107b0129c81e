/*
 * Runs the item picker for treatment or charge items. An ItemBrowser lists the items; the grid
 * below it shows the charge items billed for the focused treatment item; and, while multiple
 * selection is ticked, activated items collect in a picked table. A focus change reloads the
 * charge grid, and each change of its row updates the stock label. Activating an item either
 * confirms it at once or adds it to the picked list. confirm stores the chosen numbers and items
 * in result_ and items_ before accepting; cancel clears both.
 */
#include "module/common/ItemSelection/ItemSelectionDialog.h"

#include "module/common/ItemSelection/ItemBrowser.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/QueryFunctions.h"
#include "module/framework/SessionValues.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using platform::db::Params;
using platform::ui::Column;
using platform::ui::named;

namespace {

// A system parameter counts as on only when its value is exactly "1"; any other value, including
// the empty default, is off.
bool parameterOn(const char* name) { return GetSystemParameter(QString::fromLatin1(name), {}) == QLatin1String("1"); }

}  // namespace

TfrmcommonZLXMSRF::TfrmcommonZLXMSRF(ItemMode mode, const QString& treePrefix, ItemFilter filter)
    : mode_(mode), treePrefix_(treePrefix) {
    setWindowTitle(QStringLiteral("诊疗项目输入选择"));
    resize(860, 600);
    // treePrefix_ is kept as well, because showStock and confirm branch on it.
    browser = named(new ItemBrowser(mode, ItemListKind::Plain, treePrefix, std::move(filter),
                                    QStringLiteral("edtSearch"), pnlBaseFormContainer),
                    "pnlItems");
    grpCharges = named(new QGroupBox(QStringLiteral("诊疗对应收费项目"), pnlBaseFormContainer), "grpCharges");
    grdCharges = named(new platform::ui::DataGrid(grpCharges), "grdCharges");
    grdCharges->setReadOnly(true);
    grdCharges->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCharges->setColumns({Column("XMMC00", "名称", 160).asReadOnly(),
                            Column("BKEH83", "国家医保编码", 100).asReadOnly(),
                            Column("GJBZMC", "国家医保名称", 120).asReadOnly(),
                            Column("JSXMMC", "结算类别", 70).asReadOnly(), Column("DW0000", "单位", 50).asReadOnly(),
                            Column("SFJE00", "单价", 70).asReadOnly(), Column("SFCS00", "次数", 50).asReadOnly(),
                            Column("GG0000", "规格", 80).asReadOnly(), Column("XMNH00", "项目内涵", 160).asReadOnly()});
    lblStock = named(new QLabel(QStringLiteral("库存："), grpCharges), "lblStock");
    // The stock label stays hidden until showStock finds a material row.
    lblStock->hide();
    chkMultiple = named(new QCheckBox(QStringLiteral("多项选择"), pnlBaseFormContainer), "chkMultiple");
    grpPicked = named(new QGroupBox(QStringLiteral("多选诊疗项目"), pnlBaseFormContainer), "grpPicked");
    grdPicked = named(new QTableWidget(0, 7, grpPicked), "grdPicked");
    grdPicked->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("单位"), QStringLiteral("单价"),
                                          QStringLiteral("类别"), QStringLiteral("项目号"), QStringLiteral("部位"),
                                          QStringLiteral("医嘱目的")});
    grdPicked->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A few picked items stay in sight without scrolling.
    grdPicked->setMinimumHeight(grdPicked->verticalHeader()->defaultSectionSize() * 4);
    grdPicked->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnOK = named(new QPushButton(QStringLiteral("确定(&Q)"), pnlBaseFormContainer), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("退出(&X)"), pnlBaseFormContainer), "btnCancel");
    // Neither button becomes the default button when it takes focus, so Enter does not press OK or
    // Exit merely because one of them was focused last.
    for (QPushButton* button : {btnOK, btnCancel}) button->setAutoDefault(false);

    auto* chargesLayout = new QVBoxLayout(grpCharges);
    chargesLayout->addWidget(grdCharges, 1);
    chargesLayout->addWidget(lblStock);
    auto* pickedLayout = new QVBoxLayout(grpPicked);
    pickedLayout->addWidget(grdPicked);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkMultiple);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->addWidget(browser, 3);
    root->addWidget(grpCharges, 1);
    root->addWidget(grpPicked, 1);
    root->addLayout(buttons);

    // The multiple-selection default comes from a system parameter. Unticking the box only hides
    // the picked table; picked_ is kept, and confirm ignores it while the box is unticked.
    chkMultiple->setChecked(parameterOn("SS_SSFYHJZLXMDXSZ"));
    grpPicked->setVisible(chkMultiple->isChecked());
    connect(chkMultiple, &QCheckBox::toggled, grpPicked, &QWidget::setVisible);
    connect(browser, &ItemBrowser::focusedItemChanged, this, Guarded([this] { showMappedCharges(); }));
    connect(browser, &ItemBrowser::itemActivated, this, Guarded([this] { itemActivated(); }));
    connect(grdCharges, &platform::ui::DataGrid::currentRowChanged, this, Guarded([this] { showStock(); }));
    // Double-clicking a picked row removes that item; removePicked checks the row range.
    connect(grdPicked, &QTableWidget::cellDoubleClicked, this, [this](int row) { removePicked(row); });
    connect(btnOK, &QPushButton::clicked, this, Guarded([this] { confirm(); }));
    connect(btnCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

TfrmcommonZLXMSRF::~TfrmcommonZLXMSRF() = default;

void TfrmcommonZLXMSRF::Start() { browser->Start(); }

void TfrmcommonZLXMSRF::showMappedCharges() {
    // The data set is created and bound to the grid on first use; later calls reopen it in place.
    if (!charges_) {
        charges_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdCharges->setDataSet(charges_.get());
    }
    // Only a treatment item is billed by charge items; a charge item's
    // number would find another item's.
    const qint64 item =
        mode_ == ItemMode::Treatment && browser->HasFocusedItem() ? browser->FocusedValue("ZLXMID").asInt() : -1;
    Params params;
    // The statement is reopened for -1 as well, so the rows always come from the current query and
    // never from the previously focused item.
    OpenDataSet(*charges_, MappedChargeItemsSql(item, browser->FocusedValue("SFBZDJ").asQString(), params), params);
    grdCharges->refresh();
    // Selecting row 0 lets showStock judge the first charge item at once.
    if (charges_->rowCount() > 0) grdCharges->setCurrentRow(0);
    // Called directly because currentRowChanged need not fire when the row number stays the same,
    // e.g. row 0 before and after the reload.
    showStock();
}

void TfrmcommonZLXMSRF::showStock() {
    const int row = grdCharges->currentRow();
    // Only a current row whose LBBH00 is "2" counts as a material.
    const bool material = charges_ && row >= 0 && charges_->value(row, "LBBH00").asQString() == QLatin1String("2");
    // No stock query runs when the row is not a material, SS_XSHCKSKC is off, or the tree prefix
    // is "9".
    if (!material || !parameterOn("SS_XSHCKSKC") || treePrefix_ == QLatin1String("9")) {
        lblStock->hide();
        return;
    }
    Params params;
    const QString sql =
        ChargeItemStockSql(charges_->value(row, "SFXMID").asInt(), SessionValues::Current().departmentId, params);
    // The single value of ChargeItemStockSql, for the session's department, is appended to the
    // label text.
    lblStock->setText(QStringLiteral("库存:") + QueryFirstValue(sql, params));
    lblStock->show();
}

// The number comes from column ZLXMID in both modes, which is the column name ItemListSql gives
// the item number.
TgtZLXMSRFInfo TfrmcommonZLXMSRF::focusedItem() const {
    return {browser->FocusedValue("ZLXMJC").asQString(), browser->FocusedValue("SFJE00").asQString(),
            browser->FocusedValue("ZLXMID").asQString(), browser->FocusedValue("BWMC00").asQString(),
            browser->FocusedValue("BQZY00").asQString()};
}

void TfrmcommonZLXMSRF::itemActivated() {
    if (!browser->HasFocusedItem()) return;
    if (!chkMultiple->isChecked()) {
        // In single selection, activating an item confirms it just as OK does.
        confirm();
        return;
    }
    const TgtZLXMSRFInfo item = focusedItem();
    // With SS_WQLGWZTS on, only the "never requisitioned" question is asked here (fullCheck
    // false); answering No keeps the item out of the picked list.
    if (parameterOn("SS_WQLGWZTS") && !stockAccepted(item.number, false)) return;
    // picked_ and the table grow together, so table row n always shows picked_[n]; removePicked
    // relies on this.
    picked_.push_back(item);
    const int row = grdPicked->rowCount();
    grdPicked->insertRow(row);
    // Unit and category name are read from the browser because TgtZLXMSRFInfo keeps neither.
    const QString texts[] = {item.name,   browser->FocusedValue("DW0000").asQString(),
                             item.price,  browser->FocusedValue("LBMC00").asQString(),
                             item.number, item.bodySite,
                             item.purpose};
    for (int column = 0; column < 7; ++column) grdPicked->setItem(row, column, new QTableWidgetItem(texts[column]));
}

void TfrmcommonZLXMSRF::removePicked(int row) {
    // Out-of-range rows are ignored, which keeps picked_ and the table in step.
    if (row < 0 || row >= static_cast<int>(picked_.size())) return;
    picked_.erase(picked_.begin() + row);
    grdPicked->removeRow(row);
}

bool TfrmcommonZLXMSRF::stockAccepted(const QString& item, bool fullCheck) {
    Params params;
    const QString sql = MaterialStockSql(mode_, item.toLongLong(), SessionValues::Current().departmentId, params);
    const auto stock = OpenNewQuery(sql, params);
    // The checks run in order and the first one that fails decides, with the user's answer
    // returned as it is. No stock rows asks about a material never requisitioned; without
    // fullCheck nothing more is checked. Then actual stock at or below 0 is tested, then reserved
    // stock below 1; for example, SJKCSL 3 with YKKCSL 0.5 asks the reserved-stock question.
    if (stock->asInt("QLCS00") == 0) return AskYesNo(QStringLiteral("该物资未请领过，请确定是否使用？"));
    if (!fullCheck) return true;
    if (stock->asDouble("SJKCSL") <= 0) return AskYesNo(QStringLiteral("该物资实际库存不足，请确定是否使用？"));
    if (stock->asDouble("YKKCSL") < 1) return AskYesNo(QStringLiteral("该物资预扣库存不足，请确定是否使用？"));
    return true;
}

void TfrmcommonZLXMSRF::confirm() {
    // The picked list counts only while the box is ticked and the list is not empty; otherwise the
    // focused item alone is used, or nothing when no item is focused.
    const bool fromPicked = chkMultiple->isChecked() && !picked_.empty();
    const TgtZLXMSRFInfoList chosen =
        fromPicked ? picked_ : (browser->HasFocusedItem() ? TgtZLXMSRFInfoList{focusedItem()} : TgtZLXMSRFInfoList{});
    const QString result = ItemNumbers(chosen);
    // With nothing chosen, the dialog stays open and shows a hint.
    if (result.isEmpty()) {
        ShowInfo(QStringLiteral("请最少选择一个项目"));
        return;
    }
    // The full stock check applies only to a single pick, so result holds exactly one number here.
    // It also needs a tree prefix and SS_WQLGWZTS on; answering No keeps the dialog open.
    if (!chkMultiple->isChecked() && !treePrefix_.isEmpty() && parameterOn("SS_WQLGWZTS")
        && !stockAccepted(result, true)) {
        result_.clear();
        return;
    }
    // Both values are set before accept, so the caller can read them after the dialog closes.
    result_ = result;
    items_ = chosen;
    accept();
}

void TfrmcommonZLXMSRF::cancel() {
    result_.clear();
    items_.clear();
    reject();
}
