#pragma once

#include "module/framework/Writing/Outcome.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The item rows of a surgery (SS_YWMX00) as the forms that edit them share
// them: the row, its writing, its deletion and the guard that keeps a main
// surgery on every record.

// One row of an item grid.
struct SurgeryItem {
    qint64 itemId = 0;       // SS_YWMX00.ID0000; 0 = a row not saved yet
    qint64 orderNumber = 0;  // YJDJH0 of its order; 0 = none
    QString mainFlag;        // "0" main, "1" secondary, "" = empty cell
    qint64 surgeryCode = 0;  // SSBH00; 0 = typed freely
    QString grade;           // SSDJMC
    QString name;            // SSXMJC
    double quantity = 1;     // SL0000 of the order
    // QKDJMC and YHDJMC, the incision class and healing grade recorded after
    // the operation; nullopt where a form does not show them, which leaves
    // the stored ones as they are.
    std::optional<QString> incisionClass, healingGrade;
    int gridRow = -1;        // where the form shows it; -1 = not from the grid
};

// "0" for "主", "1" for "副", empty for anything else: the grids show the
// main/secondary flag by these names.
QString MainFlagOf(const QString& shown);

// Inside a writing step: inserts the row (itemId 0) or updates it, for
// surgery; YJDJH0 is the item's order number, NULL without one; the
// incision class and healing grade only when the item carries them.
void WriteItemRow(const SurgeryItem& item, qint64 surgery);

// Inside a writing step: deletes the item and its link row. The order
// stays where it is.
void DeleteItemRow(qint64 itemId);

// Guard before deleting item: a main item may go only while the surgery has
// another one ("只有一个主手术，不能删除！" as a warning).
writing::Check CheckMainItemKept(qint64 surgeryNumber, const SurgeryItem& item);

// The guards of deleting one item from a form's grid, before the form asks
// for confirmation: a refusal with an empty message (the only row, or a row
// not saved yet) means nothing happens.
writing::Check CheckListedItemDeletion(qint64 surgeryNumber, const SurgeryItem& item, int itemsInGrid);

// The whole step: deletes the item (and its link row) while the surgery is
// in listedState, in one transaction.
writing::Outcome DeleteListedItem(qint64 surgeryNumber, const QString& listedState, qint64 itemId);
