/*
 * Shows the item selection dialog that pairs an ItemBrowser listing with a grid of extra materials
 * for the focused treatment item. Each change of focused item reloads the materials through
 * AdditionalMaterialsSql; OK or activating a row gathers the focused item plus every ticked
 * material and turns them, through TreatmentAndChargeText, into the result string, with
 * ChargeItemsOfTreatmentSql supplying the charge items of a treatment item. Cancel clears the
 * result before rejecting.
 */
#include "module/common/ItemSelection/ItemMaterialsDialog.h"

#include "module/common/ItemSelection/ItemBrowser.h"
#include "module/common/ItemSelection/ItemResults.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/QueryFunctions.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using platform::db::Params;
using platform::ui::Column;
using platform::ui::named;

TfrmcommonZLCLXMSRF::TfrmcommonZLCLXMSRF(ItemMode mode, const QString& treePrefix, ItemFilter filter) : mode_(mode) {
    setWindowTitle(QStringLiteral("诊疗项目输入选择"));
    resize(860, 600);
    browser = named(new ItemBrowser(mode, ItemListKind::WithMaterials, treePrefix, std::move(filter),
                                    QStringLiteral("Edit1"), pnlBaseFormContainer),
                    "pnlItems");
    grpMaterials = named(new QGroupBox(QStringLiteral("可另收材料项目"), pnlBaseFormContainer), "grpMaterials");
    grdMaterials = named(new platform::ui::DataGrid(grpMaterials), "grdMaterials");
    // confirm counts only rows whose CHECKED is exactly "Y"; AdditionalMaterialsSql starts every
    // row at "N".
    grdMaterials->setColumns({Column("CHECKED", "选择", 40).withFixedPickList({"Y", "N"}, {"y", "n"}),
                              Column("ZLXMJC", "名称", 180).asReadOnly(), Column("DW0000", "单位", 50).asReadOnly(),
                              Column("SFJE00", "单价", 70).asReadOnly(), Column("ZLXMBH", "编码", 90).asReadOnly()});
    // In charge mode showMaterials also returns at once, so materials_ stays null and confirm adds
    // no materials.
    grpMaterials->setVisible(mode == ItemMode::Treatment);
    btnOK = named(new QPushButton(QStringLiteral("确定(&Q)"), pnlBaseFormContainer), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("退出(&X)"), pnlBaseFormContainer), "btnCancel");
    // With auto-default off, Enter in the search line does not press OK or Cancel as an implicit
    // dialog default.
    for (QPushButton* button : {btnOK, btnCancel}) button->setAutoDefault(false);

    auto* materialsLayout = new QVBoxLayout(grpMaterials);
    materialsLayout->addWidget(grdMaterials);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->addWidget(browser, 3);
    root->addWidget(grpMaterials, 1);
    root->addLayout(buttons);

    connect(browser, &ItemBrowser::focusedItemChanged, this, Guarded([this] { showMaterials(); }));
    connect(browser, &ItemBrowser::itemActivated, this, Guarded([this] { confirm(); }));
    connect(btnOK, &QPushButton::clicked, this, Guarded([this] { confirm(); }));
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Cleared so Result is empty after a cancel even when an earlier confirm had filled it.
        result_.clear();
        reject();
    });
}

TfrmcommonZLCLXMSRF::~TfrmcommonZLCLXMSRF() = default;

void TfrmcommonZLCLXMSRF::Start() { browser->Start(); }

// The list follows the focused item, so ticks never belong to another one.
void TfrmcommonZLCLXMSRF::showMaterials() {
    if (mode_ != ItemMode::Treatment) return;
    if (!materials_) {
        materials_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdMaterials->setDataSet(materials_.get());
    }
    // Without a focused item -1 is queried, so the previous item's materials do not stay listed.
    const qint64 item = browser->HasFocusedItem() ? browser->FocusedValue("ZLXMID").asInt() : -1;
    Params params;
    OpenDataSet(*materials_, AdditionalMaterialsSql(item, params), params);
    grdMaterials->refresh();
}

void TfrmcommonZLCLXMSRF::confirm() {
    // With no focused item OK does nothing and the dialog stays open.
    if (!browser->HasFocusedItem()) return;
    // The focused item counts as a charge item when XMLB00 is "1", which chargeHead sets;
    // treatment rows carry "0".
    std::vector<PickedEntry> entries = {{browser->FocusedValue("ZLXMID").asQString(),
                                         browser->FocusedValue("XMLB00").asQString() == QLatin1String("1")}};
    // Ticked materials are always charge items, as AdditionalMaterialsSql returns charge item
    // numbers.
    for (int row = 0; materials_ && row < materials_->rowCount(); ++row)
        if (materials_->value(row, "CHECKED").asQString() == QLatin1String("Y"))
            entries.push_back({materials_->value(row, "ZLXMID").asQString(), true});
    // The lookup receives a treatment item number and returns its charge item numbers in ascending
    // order.
    result_ = TreatmentAndChargeText(entries, [this](const QString& treatmentItem) {
        Params params;
        const auto charges = OpenNewQuery(ChargeItemsOfTreatmentSql(treatmentItem.toLongLong(), params), params);
        QStringList numbers;
        for (; !charges->eof(); charges->next()) numbers << charges->asString("SFXMID");
        return numbers;
    });
    accept();
}
