/*
 * Reads and writes the item rows of SS_YWMX00. WriteItemRow chooses an update or an insert by
 * itemId. DeleteItemRow removes the link row before the item it finds that row through.
 * CheckListedItemDeletion and CheckMainItemKept are the guards a form runs first. DeleteListedItem
 * then checks the record's state again inside one transaction before it deletes.
 */
#include "module/surgery/SurgeryItems/SurgeryItems.h"

#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "platform/db/DatabaseError.h"

using platform::db::Params;
using platform::db::Value;

QString MainFlagOf(const QString& shown) {
    if (shown == QStringLiteral("主")) return QStringLiteral("0");
    if (shown == QStringLiteral("副")) return QStringLiteral("1");
    return {};
}

void WriteItemRow(const SurgeryItem& item, qint64 surgery) {
    // GRADES is 1 when either optional is set. The update then writes both QKDJMC and YHDJMC,
    // writing an unset one as an empty string. With 0 the stored values stay as they are, while
    // the insert always writes what it is given.
    const bool grades = item.incisionClass || item.healingGrade;
    const Params row = {{"SSDH00", Value(surgery)},
                        {"SFZSS0", Value(item.mainFlag.toInt())},
                        {"SSBH00", Value(item.surgeryCode)},
                        {"SSDJMC", Value(item.grade)},
                        {"SSXMJC", Value(item.name)},
                        {"YJDJH0", item.orderNumber == 0 ? Value() : Value(item.orderNumber)},
                        {"GRADES", Value(qint64(grades ? 1 : 0))},
                        {"QKDJMC", Value(item.incisionClass.value_or(QString()))},
                        {"YHDJMC", Value(item.healingGrade.value_or(QString()))},
                        {"ID0000", Value(item.itemId)}};
    // A saved row (nonzero itemId) is updated by its id. A NULL code is stored as 0 in both
    // statements through NVL.
    if (item.itemId != 0)
        writing::Exec("update ss_ywmx00 set SSDH00=:SSDH00, SFZSS0=:SFZSS0, SSBH00=NVL(:SSBH00,0), SSDJMC=:SSDJMC,"
                      " SSXMJC=:SSXMJC, YJDJH0=:YJDJH0,"
                      " QKDJMC=case when :GRADES=1 then :QKDJMC else QKDJMC end,"
                      " YHDJMC=case when :GRADES=1 then :YHDJMC else YHDJMC end where id0000=:ID0000",
                      row);
    else
        writing::Exec(
            "insert into ss_ywmx00(ID0000, SSDH00, SFZSS0, SSBH00, SSDJMC, SSXMJC, YJDJH0, QKDJMC, YHDJMC)"
            " values(SQ_SS_SSYWMX_ID0000.NextVal, :SSDH00, :SFZSS0, NVL(:SSBH00,0), :SSDJMC, :SSXMJC, :YJDJH0,"
            " :QKDJMC, :YHDJMC)",
            row);
}

void DeleteItemRow(qint64 itemId) {
    const Params key = {{"ID0000", Value(itemId)}};
    // The link row is found through the item row's SSDH00 and YJDJH0, so it must be deleted while
    // the item row still exists. An item with no order has a NULL YJDJH0 and matches no link row.
    writing::Exec(
        "delete from SS_SSYJD0 where (SSDH00,YJDJH0)=(select SSDH00,YJDJH0 from SS_YWMX00 where ID0000=:ID0000)", key);
    writing::Exec("delete from SS_YWMX00 where ID0000=:ID0000", key);
}

writing::Check CheckMainItemKept(qint64 surgeryNumber, const SurgeryItem& item) {
    // Only main items ("0") are guarded; secondary or empty flags pass at once.
    if (item.mainFlag != QLatin1String("0")) return {};
    try {
        const qint64 mains = writing::Scalar("select COUNT(*) from SS_YWMX00 where SSDH00=:SSDH00 and SFZSS0=0",
                                             {{"SSDH00", Value(surgeryNumber)}})
                                 .asInt();
        // The count includes the item being deleted. With 2 mains the deletion may go on, but with
        // 1 it would leave the record without a main surgery.
        if (mains <= 1) return {writing::Check::Warning, QStringLiteral("只有一个主手术，不能删除！")};
    } catch (const platform::db::DatabaseError& error) {
        return {writing::Check::DatabaseError, QString::fromUtf8(error.what())};
    }
    return {};
}

writing::Check CheckListedItemDeletion(qint64 surgeryNumber, const SurgeryItem& item, int itemsInGrid) {
    // An Info check with an empty message tells the form to do nothing. That happens when the grid
    // holds a single item, or when the row was never saved and so has nothing to delete.
    if (itemsInGrid <= 1 || item.itemId == 0) return {writing::Check::Info, {}};
    return CheckMainItemKept(surgeryNumber, item);
}

writing::Outcome DeleteListedItem(qint64 surgeryNumber, const QString& listedState, qint64 itemId) {
    return writing::InTransaction([&] {
        // The state is counted again in the transaction, and 0 means another workstation moved the
        // record on or deleted it.
        const qint64 listed = writing::Scalar("select count(*) from ss_yw0000 where SSDH00=:SSDH00 and SSZT00=:SSZT00",
                                              {{"SSDH00", Value(surgeryNumber)}, {"SSZT00", Value(listedState)}})
                                  .asInt();
        if (listed == 0)
            return writing::Outcome::Failure(MovedOnMessage(surgeryNumber, "不能删除"), {}, writing::Check::Warning);
        DeleteItemRow(itemId);
        return writing::Outcome::Success();
    });
}
