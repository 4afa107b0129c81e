#pragma once

#include "module/common/ItemSelection/ItemQueries.h"
#include "platform/db/Value.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;
class QRadioButton;
class QTreeWidget;
namespace platform::db {
class CachedDataSet;
}
namespace platform::ui {
class DataGrid;
}

// What both item selection dialogs share: the category tree, the search by
// pinyin, wubi or name, and the item grid it narrows.
class ItemBrowser : public QWidget {
    Q_OBJECT
public:
    // treePrefix narrows the tree and, until a node is chosen, the items;
    // filter carries the caller's extra condition. searchName is the search
    // field's component name.
    ItemBrowser(ItemMode mode, ItemListKind kind, const QString& treePrefix, ItemFilter filter,
                const QString& searchName, QWidget* parent);
    ~ItemBrowser() override;

    // Builds the tree, selects its first node and lists its items when
    // ListsItemsAtOnce allows.
    void Start();
    void Requery();
    // The selected node's code ("Z": none); the tree prefix without a node.
    QString Prefix() const;
    // Whether the grid has a focused item.
    bool HasFocusedItem() const;
    // The focused item's field, null without one.
    platform::db::Value FocusedValue(const char* field) const;

    QTreeWidget* tvCategory;
    QRadioButton* rbPinyin;
    QRadioButton* rbWubi;
    QRadioButton* rbName;
    QLineEdit* edtSearch;
    platform::ui::DataGrid* grdItems;

signals:
    void focusedItemChanged();
    void itemActivated();

private:
    void buildTree();
    void userChose();

    ItemMode mode_;
    ItemListKind kind_;
    QString treePrefix_;
    ItemFilter filter_;
    bool starting_ = false;
    bool userChose_ = false;
    std::unique_ptr<platform::db::CachedDataSet> items_;
};

// With an empty prefix the list waits until the user types or clicks a
// category, unless the system parameter YJ_KGZLXMTCSFMRCX is "1".
bool ListsItemsAtOnce(const QString& prefix, bool userChose, const QString& listAllParameter);
