// The list of surgeries and loading the selected one: its analgesia rows,
// the anaesthesia department and the two lists.

#include "module/surgery/Mzap/UnitSS_Mzap.h"

#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

using platform::db::Value;

// Discards unsaved analgesia edits and returns to Browse before reloading, so a refresh never
// keeps half-made changes. The record filter is cleared so that showCount counts every loaded row.
// AnaesthesiaListStatement returns the SQL and fills params with the bound values.
void TfrmSS_Mzap::refreshList() {
    analgesia_->data().cancelUpdates();
    setEditMode(Browse);
    grdList->clearRecordFilter();
    AnaesthesiaListFilter filter;
    filter.arranged = TBtnArranged->isChecked();
    filter.from = dtpFrom->date();
    filter.to = dtpTo->date();
    platform::db::Params params;
    const QString sql = AnaesthesiaListStatement(filter, listSettings_, params);
    list_->open(sql, params);
    showCount();
    loadSelected();
}

void TfrmSS_Mzap::showCount() { lblCount->setText(QStringLiteral("记录数:%1").arg(grdList->shownRowCount())); }

// Outside Browse, loading would overwrite the values the user is editing.
void TfrmSS_Mzap::grdListRowChange() {
    if (editMode_ == Browse) loadSelected();
}

void TfrmSS_Mzap::loadSelected() {
    clearAnaesthesia();
    // No current row gives 0. The analgesia query still runs with 0, and the rest is skipped.
    surgeryNumber_ = list_->currentRow() < 0 ? 0 : list_->current("SSDH00").asInt();
    openAnalgesia(surgeryNumber_);
    if (surgeryNumber_ == 0) return;
    const auto field = [this](const char* name) { return list_->current(name).asQString(); };
    // The department combo is matched on item data. findData gives -1 for an unknown code, and the
    // combo then shows no selection.
    cmbMZKS00->setCurrentIndex(cmbMZKS00->findData(field("MZKS00")));
    anaesthetists_->setList(CodeNameList::FromColumns(field("MZYS00"), field("MZYSXM")));
    methods_->setList(CodeNameList::FromColumns(field("MZBH00"), field("MZMC00")));
}

// loadedAnalgesia_ keeps the ids as loaded. gatherValues compares against it to find rows removed
// in the grid.
void TfrmSS_Mzap::openAnalgesia(qint64 surgeryNumber) {
    analgesia_->open(QStringLiteral("select * from vw_ss_jjzt00 where ssdh00=:ssdh00"),
                     {{"ssdh00", Value(surgeryNumber)}});
    loadedAnalgesia_.clear();
    const platform::db::CachedDataSet& rows = analgesia_->data();
    for (int row = 0; row < rows.rowCount(); ++row) loadedAnalgesia_.push_back(rows.value(row, "ID0000").asInt());
}
