#pragma once

#include "module/common/ItemSelection/ItemQueries.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

#include <memory>

class ItemBrowser;
class QGroupBox;
class QPushButton;
namespace platform::db {
class CachedDataSet;
}
namespace platform::ui {
class DataGrid;
}

// The item selection dialog with materials: a treatment item (mode "0") and
// the materials ticked beside it, or a charge item ("1"), answered as the
// treatment and charge item numbers they are billed by. Queries only.
class TfrmcommonZLCLXMSRF : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmcommonZLCLXMSRF(ItemMode mode, const QString& treePrefix, ItemFilter filter);
    ~TfrmcommonZLCLXMSRF() override;

    void Start();
    // After OK: "treatment numbers|charge numbers" (see TreatmentAndChargeText);
    // empty after cancel or when nothing is billed.
    const QString& Result() const { return result_; }

    ItemBrowser* browser;
    QGroupBox* grpMaterials;
    platform::ui::DataGrid* grdMaterials;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void showMaterials();
    void confirm();

    ItemMode mode_;
    QString result_;
    std::unique_ptr<platform::db::CachedDataSet> materials_;
};
