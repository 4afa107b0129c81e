/*
 * Opens the item selection dialogs modally for the pricing forms and turns each confirmation into
 * its answer text; a cancel gives an empty string. The caller's extra SQL condition and its
 * parameters go unchanged into the dialog's item filter, and the other filter fields keep their
 * defaults.
 */
#include "module/common/ItemSelection/SelectItems.h"

#include "module/common/ItemSelection/ItemMaterialsDialog.h"
#include "module/common/ItemSelection/ItemSelectionDialog.h"
#include "module/framework/ModalForm.h"

namespace {

ItemFilter callerFilter(const QString& extraCondition, const platform::db::Params& extraParams) {
    ItemFilter filter;
    filter.extraCondition = extraCondition;
    filter.extraParams = extraParams;
    return filter;
}

// Runs the dialog; true when the user confirmed.
template <class Dialog>
bool run(Dialog& dialog) {
    // The dialog's Start is handed to ExecStartedForm as a callback, and that call's result
    // decides whether the caller reads the answer.
    return ExecStartedForm(dialog, [&] { dialog.Start(); });
}

}  // namespace

QString SelectChargeItems(const QString& mode, const QString& treePrefix, const QString& extraCondition,
                          const platform::db::Params& extraParams) {
    TfrmcommonZLXMSRF dialog(ItemModeOf(mode), treePrefix, callerFilter(extraCondition, extraParams));
    // Mode text goes through ItemModeOf, so only "1" opens charge items.
    return run(dialog) ? dialog.Result() : QString();
}

QString SelectTreatmentItems(const QString& treePrefix, const QString& extraCondition,
                             const platform::db::Params& extraParams) {
    TfrmcommonZLXMSRF dialog(ItemMode::Treatment, treePrefix, callerFilter(extraCondition, extraParams));
    // The treatment answer is built from the confirmed items rather than from Result, because it
    // also needs the first item's site and purpose.
    return run(dialog) ? TreatmentItemsText(dialog.Items()) : QString();
}

QString SelectTreatmentItemsWithMaterials(const QString& mode, const QString& treePrefix, const QString& extraCondition,
                                          const platform::db::Params& extraParams) {
    TfrmcommonZLCLXMSRF dialog(ItemModeOf(mode), treePrefix, callerFilter(extraCondition, extraParams));
    return run(dialog) ? dialog.Result() : QString();
}
