/*
 * Writes the theatre's demo configuration through RowWriter: an instrument list, template
 * categories, instrument templates with their lines, then checklist items and their choice
 * answers. Instrument numbers are array positions counted from 1, and template lines refer to
 * instruments by those numbers. Reordering the instrument array therefore changes what each
 * template counts. writeTheatreSupplies runs the two writers in order and does nothing else.
 */
#include "schema/demo/CharacterCodes.h"
#include "schema/demo/DemoContext.h"
#include "schema/demo/RowWriter.h"

#include <QStringList>

// The operating theatre's own configuration: instruments to count, instrument
// templates by category, and the nursing checklist with its choice answers.

namespace schema::demo {

namespace {

using platform::db::Value;

void writeInstruments(DemoContext& context) {
    const std::pair<const char16_t*, const char16_t*> instruments[] = {
        {u"纱布", u"块"},   {u"纱垫", u"块"},     {u"缝针", u"枚"},   {u"刀片", u"片"},
        {u"血管钳", u"把"}, {u"组织剪", u"把"},   {u"持针器", u"把"}, {u"拉钩", u"把"},
        {u"棉球", u"个"},   {u"腹腔镜套管", u"个"}};
    RowWriter rows(context.db, "SS_HLQC00", {"BH0000", "QCMC00", "PYSM00", "WBSM00", "DW0000", "YXBZ00"});
    int no = 0;
    for (const auto& [name, unit] : instruments) {
        const QString text = QString::fromUtf16(name);
        // BH0000 is the 1-based position, so the tenth pair gets 10. The two initials columns are
        // derived from the name text.
        rows.write({++no, text, pinyinInitials(text), wubiInitials(text), QString::fromUtf16(unit),
                    QStringLiteral("1")});
    }

    RowWriter categories(context.db, "SS_QCMBLB", {"MBLBBH", "MBLBMC", "LBCJKS"});
    categories.write({QStringLiteral("01"), QStringLiteral("普通外科"), 132});
    categories.write({QStringLiteral("0101"), QStringLiteral("腹部手术"), 132});
    categories.write({QStringLiteral("02"), QStringLiteral("骨科"), 132});

    struct Template {
        int id;
        const char* category;
        const char16_t* name;
        // The instrument is a BH0000 number from the list above, so {10, 4} counts four of the
        // tenth instrument.
        std::vector<std::pair<int, int>> lines;  // instrument, count
    };
    const Template templates[] = {{1, "0101", u"剖腹探查器械", {{1, 20}, {2, 10}, {3, 12}, {5, 16}, {6, 4}}},
                                  {2, "0101", u"腹腔镜器械", {{1, 10}, {10, 4}, {5, 8}}},
                                  {3, "02", u"骨科基础器械", {{1, 10}, {4, 2}, {7, 4}, {8, 6}}}};
    RowWriter headers(context.db, "SS_QCMB00",
                      {"MBID00", "MBLBBH", "MBMC00", "PYSM00", "WBSM00", "MBCJR0", "MBCJKS", "YXFW00", "CJRQ00"});
    RowWriter lines(context.db, "SS_QCMBMX", {"MBID00", "MXID00", "QCBH00", "SL0000"});
    // The first entry staffOf returns for the nurse role and 132 becomes every template's creator.
    // An empty result leaves MBCJR0 null.
    const auto nurses = context.staffOf(StaffRole::Nurse, 132);
    for (const auto& t : templates) {
        const QString name = QString::fromUtf16(t.name);
        headers.write({t.id, QString::fromLatin1(t.category), name, pinyinInitials(name), wubiInitials(name),
                       nurses.empty() ? Value() : Value(nurses.front()->id), 132, QStringLiteral("0"),
                       QStringLiteral("20250101")});
        // Line numbers restart at 1 in each template, so template 2's three lines are numbered 1
        // to 3 again.
        int lineNo = 0;
        for (const auto& [instrument, n] : t.lines) lines.write({t.id, ++lineNo, instrument, n});
    }
}

// Checklist items by phase ('0' before, '1' during, '2' after the operation,
// '3' other) and value type ('C' choice, 'N' number, 'D' date-time, text).
void writeNursingChecklist(DemoContext& context) {
    struct Item {
        int no;
        const char16_t* name;
        // Item 8 uses 'T', a letter outside 'C', 'N' and 'D'.
        char type;
        char phase;
        const char16_t* unit;
        // Empty for items that are not choices; only non-empty lists write answer rows.
        QStringList choices;
    };
    const Item items[] = {
        {1, u"患者身份核对", 'C', '0', u"", {QStringLiteral("已核对"), QStringLiteral("未核对")}},
        {2, u"手术部位标识", 'C', '0', u"", {QStringLiteral("有"), QStringLiteral("无")}},
        {3, u"皮肤情况", 'C', '0', u"", {QStringLiteral("完好"), QStringLiteral("破损"), QStringLiteral("压红")}},
        {4, u"入室时间", 'D', '0', u"", {}},
        {5, u"术中输液量", 'N', '1', u"ml", {}},
        {6, u"体位", 'C', '1', u"", {QStringLiteral("仰卧位"), QStringLiteral("侧卧位"), QStringLiteral("俯卧位")}},
        {7, u"术毕去向", 'C', '2', u"", {QStringLiteral("病房"), QStringLiteral("复苏室"), QStringLiteral("ICU")}},
        {8, u"备注", 'T', '3', u"", {}}};
    RowWriter rows(context.db, "SS_SSHLXM", {"XMXH00", "XMMC00", "SJLX00", "XMLX00", "DW0000", "SYBZ00"});
    RowWriter answers(context.db, "SS_HLCFXM", {"XMXH00", "CFSJNL"});
    for (const auto& item : items) {
        const QString unit = QString::fromUtf16(item.unit);
        // Type and phase become one-character strings. An empty unit is written as a null Value
        // rather than as empty text.
        rows.write({item.no, QString::fromUtf16(item.name), QString(QChar::fromLatin1(item.type)),
                    QString(QChar::fromLatin1(item.phase)), unit.isEmpty() ? Value() : Value(unit),
                    QStringLiteral("1")});
        // Answers keep the list's order and share the item's XMXH00, so item 3 gets three
        // SS_HLCFXM rows and item 4 gets none.
        for (const auto& choice : item.choices) answers.write({item.no, choice});
    }
}

}  // namespace

void writeTheatreSupplies(DemoContext& context) {
    // Instruments are written before the checklist, and the two write separate tables.
    writeInstruments(context);
    writeNursingChecklist(context);
}

}  // namespace schema::demo
