#pragma once

#include "module/charging/FeeDialogs/ChargeSheetText.h"
#include "module/common/ItemSelection/ItemQueries.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

class ItemBrowser;
class QPushButton;
class QTableWidget;

// "增加收费单": charge items found in the browser are added to the sheet by
// a double click (again: one more of it); the count column is edited in
// place. "确定(&Q)" checks every count and accepts, "删除(&D)" removes the
// current line, "退出(&X)" cancels.
class TfrmChargeSheet : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmChargeSheet(const QString& treePrefix, ItemFilter filter, QWidget* parent = nullptr);

    void Start();
    // After OK: the sheet as "SFXMID=count,...".
    const QString& Result() const { return result_; }

    // Columns of grdSheet.
    enum SheetColumn { ItemColumn, NameColumn, UnitColumn, PriceColumn, CountColumn };

    ItemBrowser* browser;
    QTableWidget* grdSheet;
    QPushButton* btnRemove;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void addFocusedItem();
    void removeCurrent();
    void confirm();

    QString result_;
};
