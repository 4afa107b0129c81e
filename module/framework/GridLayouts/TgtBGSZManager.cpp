/*
 * Keeps the operator's stored grid layouts in memory and links them to the forms' grids and to the
 * database. LoadLayouts fills the list for the session, and ApplyLayouts copies the matching
 * layouts onto a form's grids. CaptureLayout reads a grid's columns into its layout, and
 * StoreLayout writes that layout through WriteStoredLayout; afterwards the layout is either back
 * to Loaded or removed from the list. Layouts are matched by the form's component name and the
 * grid's object name, ignoring case. New layouts take OperatorId, so LoadLayouts should run before
 * anything is captured.
 */
#include "module/framework/GridLayouts/TgtBGSZManager.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GridLayouts/ApplyGridLayout.h"
#include "module/framework/GridLayouts/GridLayoutStore.h"
#include "module/framework/Message/UnitMessage.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitBaseDLLForm.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QWidget>

#include <algorithm>
#include <exception>

using platform::ui::DataGrid;

namespace {

const QString kResetQuestion = QStringLiteral(
    "确定要删除当前表格设置的记忆信息，还原回表格的初始设置吗？\n（包括表格列的顺序、是否可见、宽度等信息）");

// Every match of a form or grid name uses this case-insensitive comparison.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

TgtBGSZManager::TgtBGSZManager(const QString& moduleFile, const QString& systemCode)
    : ModuleFile(moduleFile), SystemCode(systemCode) {}

// OperatorId is set even when the read fails, so later captures still record the operator. A
// std::exception from the query leaves an empty list, never a partial one.
void TgtBGSZManager::LoadLayouts(int operatorId) {
    layouts_.clear();
    OperatorId = operatorId;
    try {
        layouts_ = ReadStoredLayouts(DLLDM().DBHis(), ModuleFile, operatorId, SystemCode);
    } catch (const std::exception&) {
        layouts_.clear();
    }
}

// The first match wins; the pointer holds only until layouts_ changes size.
TgtBGSZMasterItem* TgtBGSZManager::FindLayout(const QString& formName, const QString& gridName) {
    const auto it = std::find_if(layouts_.begin(), layouts_.end(), [&](const TgtBGSZMasterItem& layout) {
        return sameName(layout.CTNAME, formName) && sameName(layout.GDNAME, gridName);
    });
    return it != layouts_.end() ? &*it : nullptr;
}

const TgtBGSZMasterItem* TgtBGSZManager::FindLayout(const QString& formName, const QString& gridName) const {
    return const_cast<TgtBGSZManager*>(this)->FindLayout(formName, gridName);
}

bool TgtBGSZManager::HasLayout(const QWidget& form, const DataGrid& grid) const {
    return FindLayout(FormComponentName(form), grid.objectName()) != nullptr;
}

// The quick check lets a form with no layouts skip the walk over its grids. Grids of kind None are
// skipped even when a layout names them. A std::exception stops the walk, so the remaining grids
// keep their designed columns.
void TgtBGSZManager::ApplyLayouts(QWidget& form) const {
    try {
        const QString formName = FormComponentName(form);
        const bool any = std::any_of(layouts_.begin(), layouts_.end(),
                                     [&](const TgtBGSZMasterItem& layout) { return sameName(layout.CTNAME, formName); });
        if (!any) return;
        for (DataGrid* grid : form.findChildren<DataGrid*>()) {
            if (StoredKindOf(*grid) == StoredGridKind::None) continue;
            if (const TgtBGSZMasterItem* layout = FindLayout(formName, grid->objectName()))
                ApplyLayoutToGrid(*layout, *grid);
        }
    } catch (const std::exception&) {
        // A layout that cannot be applied leaves the grid as designed.
    }
}

// Draws a fresh BGSZID from the sequence, and that call can throw. The department and the changer
// stay at -1. The action name is taken only when the form is a TBaseDLLForm.
TgtBGSZMasterItem TgtBGSZManager::NewLayout(const QWidget& form, const DataGrid& grid) const {
    TgtBGSZMasterItem layout;
    layout.BGSZID = NextSequenceValue(QStringLiteral("SQ_XT_BGSZJY_BGSZID"));
    layout.MKDLL0 = ModuleFile;
    layout.CTNAME = FormComponentName(form);
    layout.GDNAME = grid.objectName();
    layout.GDTYPE = static_cast<int>(StoredKindOf(grid));
    layout.YGBH00 = OperatorId;
    layout.BMBH00 = -1;
    layout.XGR000 = -1;
    layout.XTDM00 = SystemCode;
    if (const auto* baseForm = qobject_cast<const TBaseDLLForm*>(&form)) layout.MKNBMC = baseForm->ActionName;
    layout.State = LayoutState::New;
    return layout;
}

bool TgtBGSZManager::CaptureLayout(const QWidget& form, const DataGrid& grid, bool save) {
    // Worked on a copy, so a failing sequence leaves the list as it was.
    TgtBGSZMasterItem* existing = FindLayout(FormComponentName(form), grid.objectName());
    TgtBGSZMasterItem layout;
    try {
        // A Loaded layout becomes Changed, while New and Changed keep their state. A new layout
        // captured but never saved is therefore still inserted, not updated, when it is saved
        // later.
        layout = existing != nullptr ? *existing : NewLayout(form, grid);
        if (layout.State == LayoutState::Loaded) layout.State = LayoutState::Changed;
        const bool banded = StoredKindOf(grid) == StoredGridKind::BandedTableView;
        int position = 0;
        // position counts only columns that have a field: with screen order A, a column with no
        // field, then B, A gets 0 and B gets 1.
        for (int column : grid.columnsInScreenOrder()) {
            const platform::ui::GridColumnDef def = grid.columnDef(column);
            if (def.field.trimmed().isEmpty()) continue;
            // A column already stored is updated in place. Stored columns the grid no longer has
            // keep their old values and stay in the layout.
            TgtBGSZDetailItem* detail = layout.FindColumn(def.field);
            if (detail == nullptr) {
                TgtBGSZDetailItem added;
                added.MXID00 = NextSequenceValue(QStringLiteral("SQ_XT_BGSZMX_MXID00"));
                added.BGSZID = layout.BGSZID;
                added.CLFDNM = def.field;
                layout.Columns.push_back(added);
                // The pointer is taken after push_back, because growing the vector can move its
                // earlier elements.
                detail = &layout.Columns.back();
            }
            detail->SFXS00 = def.visible ? QStringLiteral("1") : QStringLiteral("0");
            detail->CLCPNM = def.caption;
            detail->CLINDX = position++;
            detail->CLWDTH = def.width;
            // Grids that are not banded store band 0 and band position 0.
            detail->BDINDX = banded ? def.band : 0;
            detail->BDCLDX = banded ? grid.columnBandPosition(column) : 0;
        }
    } catch (const std::exception& error) {
        ShowErrorDetail(QStringLiteral("保存模板出错"), QStringLiteral("错误信息") + QString::fromUtf8(error.what()));
        return false;
    }
    // The copy replaces the stored entry, or joins the list, only after the whole capture has
    // succeeded. The change stays in memory even if the save below fails.
    if (existing != nullptr) {
        *existing = std::move(layout);
    } else {
        layouts_.push_back(std::move(layout));
        existing = &layouts_.back();
    }
    // Without save the answer is true, and the layout waits in memory for a later save.
    return !save || StoreLayout(*existing);
}

bool TgtBGSZManager::StoreLayout(TgtBGSZMasterItem& layout) {
    try {
        WriteStoredLayout(DLLDM().DBHis(), layout, OperatorId);
    } catch (const std::exception& error) {
        ShowErrorDetail(QStringLiteral("保存模板出错"), QStringLiteral("错误信息") + QString::fromUtf8(error.what()));
        return false;
    }
    // A deleted layout is removed from the list by its address and shows no success message,
    // because ResetLayout shows its own.
    if (layout.State == LayoutState::ToDelete) {
        const TgtBGSZMasterItem* stored = &layout;
        std::erase_if(layouts_, [stored](const TgtBGSZMasterItem& item) { return &item == stored; });
        return true;
    }
    layout.State = LayoutState::Loaded;
    ShowInfo(QStringLiteral("表格设置保存成功"));
    return true;
}

bool TgtBGSZManager::ResetLayout(const QWidget& form, const DataGrid& grid) {
    TgtBGSZMasterItem* layout = FindLayout(FormComponentName(form), grid.objectName());
    // There is nothing to reset without a stored layout, or when the operator declines.
    if (layout == nullptr || !AskYesNo(kResetQuestion, TfrmMessage::DefaultYes)) return false;
    const LayoutState previous = layout->State;
    layout->State = LayoutState::ToDelete;
    // On failure the earlier state is put back so the entry stays usable. On success the layout
    // has been erased, and the pointer is not used again.
    if (!StoreLayout(*layout)) {
        layout->State = previous;
        return false;
    }
    ShowInfo(QStringLiteral("还原初始设置成功，需要重新打开表格对应窗体模块才生效"));
    return true;
}

// The manager is owned by the module's state; this only lends its pointer.
TgtBGSZManager* GridLayoutManager() { return Module().gridLayouts.get(); }
