/*
 * Builds the browsing panel shared by the item selection dialogs: a category tree from
 * CategoryTreeSql, arranged by BuildCodeTree, beside a search line and an item grid filled from
 * ItemListSql. Tree selection, search text and the search-kind buttons all lead to Requery, which
 * takes the current node's prefix, asks ListsItemsAtOnce whether to list at all, and reopens one
 * cached data set that is kept for every later query. The starting_ and userChose_ flags separate
 * the automatic first selection made by Start from the user's own actions, so an empty prefix
 * lists nothing until the user acts or the system parameter allows it.
 */
#include "module/common/ItemSelection/ItemBrowser.h"

#include "module/common/ItemSelection/CodeTree.h"
#include "module/framework/HostParameters.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/QueryFunctions.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

using platform::db::Params;
using platform::db::Value;
using platform::ui::Column;
using platform::ui::named;

namespace {

// Each tree node keeps its category code under this role; Prefix reads it back.
constexpr int kCodeRole = Qt::UserRole;

// The fourth column shows LBMC00, which chargeHead fills with the specification and the treatment
// queries with the category name, hence the switched caption.
QList<platform::ui::GridColumnDef> itemColumns(ItemMode mode, ItemListKind kind) {
    QList<platform::ui::GridColumnDef> columns = {
        Column("ZLXMJC", "名称", 180).asReadOnly(),
        Column("DW0000", "单位", 50).asReadOnly(),
        Column("SFJE00", "单价", 70).asReadOnly(),
        Column("LBMC00", mode == ItemMode::Charge ? "规格" : "类别", 80).asReadOnly(),
        Column("ZLXMBH", "编码", 90).asReadOnly(),
        Column("PYSM00", "拼音码", 70).asReadOnly(),
        Column("ZLXMID", "项目号", 70).asReadOnly()};
    // Only charge items have a manufacturer.
    if (kind == ItemListKind::Plain && mode == ItemMode::Charge)
        columns << Column("SCCJ00", "生产厂家", 120).asReadOnly();
    return columns;
}

}  // namespace

// Example: prefix "", no user choice and parameter "0" give false, so Requery leaves the grid as
// it is; any non-empty prefix lists at once.
bool ListsItemsAtOnce(const QString& prefix, bool userChose, const QString& listAllParameter) {
    return !prefix.isEmpty() || userChose || listAllParameter == QLatin1String("1");
}

ItemBrowser::ItemBrowser(ItemMode mode, ItemListKind kind, const QString& treePrefix, ItemFilter filter,
                         const QString& searchName, QWidget* parent)
    : QWidget(parent), mode_(mode), kind_(kind), treePrefix_(treePrefix), filter_(std::move(filter)) {
    tvCategory = named(new QTreeWidget(this), "tvCategory");
    tvCategory->setHeaderHidden(true);
    rbPinyin = named(new QRadioButton(QStringLiteral("拼音码"), this), "rbPinyin");
    rbWubi = named(new QRadioButton(QStringLiteral("五笔码"), this), "rbWubi");
    rbName = named(new QRadioButton(QStringLiteral("名称"), this), "rbName");
    // Requery treats Pinyin as the fallback kind whenever neither wubi nor name is checked.
    rbPinyin->setChecked(true);
    edtSearch = named(new QLineEdit(this), searchName);
    grdItems = named(new platform::ui::DataGrid(this), "grdItems");
    grdItems->setReadOnly(true);
    grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItems->setColumns(itemColumns(mode, kind));

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("查找"), this));
    search->addWidget(edtSearch, 1);
    for (QRadioButton* button : {rbPinyin, rbWubi, rbName}) search->addWidget(button);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(search);
    rightLayout->addWidget(grdItems, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(tvCategory);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(splitter);

    // setCurrentItem in Start also fires this; starting_ keeps that automatic change from setting
    // userChose_, though Requery still runs.
    connect(tvCategory, &QTreeWidget::currentItemChanged, this, Guarded([this] {
                if (!starting_) userChose_ = true;
                Requery();
            }));
    // A click on the node already selected lists it too.
    connect(tvCategory, &QTreeWidget::itemClicked, this, Guarded([this] {
                // Once userChose_ is set, node changes already requery through currentItemChanged,
                // so only the first click on the node Start selected lists here.
                if (userChose_) return;
                userChose_ = true;
                Requery();
            }));
    // A blank search leaves the list as it is; any other is the user's choice.
    const auto searchChanged = Guarded([this] {
        // Blanking the text neither requeries nor clears the grid, so the last result rows stay.
        if (edtSearch->text().trimmed().isEmpty()) return;
        userChose_ = true;
        Requery();
    });
    connect(edtSearch, &QLineEdit::textChanged, this, searchChanged);
    // The kind buttons share the text handler, so switching kind with a blank search does nothing.
    for (QRadioButton* button : {rbPinyin, rbWubi, rbName})
        connect(button, &QRadioButton::clicked, this, searchChanged);
    connect(grdItems, &platform::ui::DataGrid::currentRowChanged, this, [this] { emit focusedItemChanged(); });
    connect(grdItems, &platform::ui::DataGrid::rowActivated, this, [this] { emit itemActivated(); });
}

ItemBrowser::~ItemBrowser() = default;

void ItemBrowser::Start() {
    // The flag is raised only around the automatic selection of the first node.
    starting_ = true;
    buildTree();
    if (tvCategory->topLevelItemCount() > 0) tvCategory->setCurrentItem(tvCategory->topLevelItem(0));
    starting_ = false;
    // Runs even when the tree is empty and no selection signal fired, so ListsItemsAtOnce always
    // gets one decision after Start.
    Requery();
}

void ItemBrowser::buildTree() {
    Params params;
    const QString sql = CategoryTreeSql(mode_, treePrefix_, params);
    std::vector<CodeTreeRow> rows;
    const auto query = OpenNewQuery(sql, params);
    // Rows arrive in query order; BuildCodeTree re-sorts them so each parent precedes its
    // children, which lets items[node.parent] index a widget already created.
    for (; !query->eof(); query->next()) rows.push_back({query->asString("ZLXMBH"), query->asString("ZLXMJC")});
    tvCategory->clear();
    std::vector<QTreeWidgetItem*> items;
    for (const CodeTreeNode& node : BuildCodeTree(std::move(rows))) {
        auto* item = node.parent < 0 ? new QTreeWidgetItem(tvCategory) : new QTreeWidgetItem(items[node.parent]);
        item->setText(0, node.name);
        item->setData(0, kCodeRole, node.code);
        items.push_back(item);
    }
}

// Without a current node the constructor's treePrefix_ narrows the list.
QString ItemBrowser::Prefix() const {
    const QTreeWidgetItem* node = tvCategory->currentItem();
    if (!node) return treePrefix_;
    const QString code = node->data(0, kCodeRole).toString();
    // "Z" yields an empty prefix, which binds "%" and matches every code, so ListsItemsAtOnce then
    // waits for a user action.
    return code == QLatin1String("Z") ? QString() : code;
}

void ItemBrowser::Requery() {
    const QString prefix = Prefix();
    if (!ListsItemsAtOnce(prefix, userChose_, GetSystemParameter(QStringLiteral("YJ_KGZLXMTCSFMRCX"), {}))) return;
    // The data set is created on first listing and bound to the grid once; later calls reopen the
    // same object.
    if (!items_) {
        items_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdItems->setDataSet(items_.get());
    }
    // Copying filter_ keeps the caller's extra condition while prefix, text and kind are refilled
    // from the widgets on every call.
    ItemFilter filter = filter_;
    filter.prefix = prefix;
    filter.searchText = edtSearch->text();
    filter.searchKind = rbWubi->isChecked()   ? ItemSearchKind::Wubi
                        : rbName->isChecked() ? ItemSearchKind::Name
                                              : ItemSearchKind::Pinyin;
    // Read on each call; ItemListSql consults it only for treatment items listed without the
    // materials grid.
    filter.includeMaterials = GetSystemParameter(QStringLiteral("SS_TYZLXMSRSFYXWCXM"), {}) == QLatin1String("1");
    Params params;
    OpenDataSet(*items_, ItemListSql(mode_, kind_, filter, params), params);
    grdItems->refresh();
    // The signal is emitted even with no rows, so listeners such as the materials grid can
    // refresh.
    if (items_->rowCount() > 0) grdItems->setCurrentRow(0);
    emit focusedItemChanged();
}

// False before the first listing, since items_ is still null.
bool ItemBrowser::HasFocusedItem() const { return items_ && grdItems->currentRow() >= 0; }

Value ItemBrowser::FocusedValue(const char* field) const {
    if (!HasFocusedItem()) return {};
    return items_->value(grdItems->currentRow(), field);
}
