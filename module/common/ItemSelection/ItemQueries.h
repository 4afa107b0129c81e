#pragma once

#include "platform/db/Database.h"

#include <QString>

// The statements of the item selection dialogs, without widgets. Each answers
// the SQL text and adds its values to params; nothing the user types or the
// tree holds ever becomes SQL text.

// "0": treatment items (BM_ZLZD00, numbered by ZLXMID); "1": the hospital's
// charge items (BM_YYSFXM, numbered by SFXMID).
enum class ItemMode { Treatment, Charge };
ItemMode ItemModeOf(const QString& mode);  // "1" is Charge, anything else Treatment

enum class ItemSearchKind { Pinyin, Wubi, Name };

// Which list the item grid shows: the plain dialog's (with price level, site
// and purpose) or the materials dialog's (with the item kind XMLB00).
enum class ItemListKind { Plain, WithMaterials };

// What the item list is narrowed by.
struct ItemFilter {
    QString prefix;  // the category code the items' codes start with; empty: all
    ItemSearchKind searchKind = ItemSearchKind::Pinyin;
    QString searchText;             // trimmed; blank: no search
    bool includeMaterials = false;  // treatment items of category 2 too
    // SQL written by the calling form, never by the user: its values must be
    // bound parameters named in extraParams. Appended in brackets with "and".
    QString extraCondition;
    platform::db::Params extraParams;
};

// The categories (columns ZLXMBH, ZLXMJC) whose codes start with prefix, in
// use today.
QString CategoryTreeSql(ItemMode mode, const QString& prefix, platform::db::Params& params);

// The items of the grid; columns ZLXMID, LBBH00, ZLXMJC, ZLXMBH, PYSM00,
// WBSM00, DW0000, SFJE00, LBMC00 and, for the plain list, SFBZDJ, YDBZ00,
// BWMC00, BQZY00, SCCJ00; for the materials list XMLB00 ('0' treatment,
// '1' charge item).
QString ItemListSql(ItemMode mode, ItemListKind kind, const ItemFilter& filter, platform::db::Params& params);

// The charge items a treatment item is billed by, at a price level.
QString MappedChargeItemsSql(qint64 treatmentItem, const QString& priceLevel, platform::db::Params& params);

// The materials that may be charged besides a treatment item, as rows of the
// materials list with a tick column CHECKED ('N').
QString AdditionalMaterialsSql(qint64 treatmentItem, platform::db::Params& params);

// The charge items a treatment item maps to (one column SFXMID).
QString ChargeItemsOfTreatmentSql(qint64 treatmentItem, platform::db::Params& params);

// The department's stock of the materials behind an item: columns QLCS00
// (stock rows), SJKCSL (actual stock), YKKCSL (reserved stock). A charge
// item's materials are its own; a treatment item's those of its charge items.
QString MaterialStockSql(ItemMode mode, qint64 item, qint64 department, platform::db::Params& params);

// The stock of a charge item in a department (one value).
QString ChargeItemStockSql(qint64 chargeItem, qint64 department, platform::db::Params& params);
