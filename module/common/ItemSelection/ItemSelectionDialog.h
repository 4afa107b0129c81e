#pragma once

#include "module/common/ItemSelection/ItemQueries.h"
#include "module/common/ItemSelection/ItemResults.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

#include <memory>

class ItemBrowser;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace platform::db {
class CachedDataSet;
}
namespace platform::ui {
class DataGrid;
}

// The item selection dialog: treatment items (mode "0") or charge items
// ("1") of a category, one or several, with the charge items a treatment
// item is billed by shown below it. Queries only.
class TfrmcommonZLXMSRF : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmcommonZLXMSRF(ItemMode mode, const QString& treePrefix, ItemFilter filter);
    ~TfrmcommonZLXMSRF() override;

    // Builds the tree and lists the first category.
    void Start();
    // After OK: the chosen numbers as a comma list and the chosen items;
    // empty after cancel.
    const QString& Result() const { return result_; }
    const TgtZLXMSRFInfoList& Items() const { return items_; }

    ItemBrowser* browser;
    QGroupBox* grpCharges;
    platform::ui::DataGrid* grdCharges;
    QLabel* lblStock;
    QCheckBox* chkMultiple;
    QGroupBox* grpPicked;
    QTableWidget* grdPicked;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void showMappedCharges();
    void showStock();
    void itemActivated();
    void removePicked(int row);
    void confirm();
    void cancel();
    TgtZLXMSRFInfo focusedItem() const;
    // Asks about a material that is not (enough) in the department's stock;
    // false when the user leaves it out.
    bool stockAccepted(const QString& item, bool fullCheck);

    ItemMode mode_;
    QString treePrefix_;
    TgtZLXMSRFInfoList picked_;
    QString result_;
    TgtZLXMSRFInfoList items_;
    std::unique_ptr<platform::db::CachedDataSet> charges_;
};
