/*
 * Writes makers and suppliers, then the drug master with a stock row per pharmacy and per
 * anaesthesia-role department, then taboo pairs, material links, the stapler kit and the
 * supply-room articles. Drug numbers are 1001 plus the position in the generated sequence. The
 * first pass over kDrugs therefore gives each list entry a fixed number, which drugNumber, the
 * material links and the kit rows rely on. All random values come from the stream for kAreaDrugs.
 */
#include "schema/demo/CharacterCodes.h"
#include "schema/demo/DemoContext.h"
#include "schema/demo/RowWriter.h"

#include <array>

// Drugs and consumables of the drug master (BM_YD0000) with their makers and
// suppliers, the stock of every pharmacy and of the operating theatres, and
// the supply room's articles.

namespace schema::demo {

namespace {

using platform::db::Value;

// The area number passed to randomFor, which gives this file its own stream, unaffected by draws
// made elsewhere.
constexpr int kAreaDrugs = 5;

struct DrugEntry {
    const char16_t* name;
    const char16_t* specification;
    const char16_t* form;   // dosage form
    const char16_t* unit;   // stock and dispensing unit
    double retailPrice;
};

constexpr std::array<DrugEntry, 36> kDrugs = {{
    {u"注射用头孢唑林钠", u"1g", u"注射剂", u"支", 6.8},
    {u"注射用头孢呋辛钠", u"0.75g", u"注射剂", u"支", 9.5},
    {u"甲硝唑氯化钠注射液", u"100ml:0.5g", u"注射剂", u"瓶", 4.2},
    {u"氯化钠注射液", u"500ml:4.5g", u"注射剂", u"袋", 3.6},
    {u"葡萄糖注射液", u"500ml:25g", u"注射剂", u"袋", 3.9},
    {u"乳酸钠林格注射液", u"500ml", u"注射剂", u"袋", 6.5},
    {u"丙泊酚注射液", u"20ml:0.2g", u"注射剂", u"支", 38.0},
    {u"咪达唑仑注射液", u"2ml:2mg", u"注射剂", u"支", 12.6},
    {u"枸橼酸芬太尼注射液", u"2ml:0.1mg", u"注射剂", u"支", 5.8},
    {u"枸橼酸舒芬太尼注射液", u"1ml:50μg", u"注射剂", u"支", 48.0},
    {u"注射用盐酸瑞芬太尼", u"1mg", u"注射剂", u"支", 86.0},
    {u"罗库溴铵注射液", u"5ml:50mg", u"注射剂", u"支", 62.0},
    {u"注射用苯磺顺阿曲库铵", u"10mg", u"注射剂", u"支", 45.0},
    {u"盐酸利多卡因注射液", u"5ml:0.1g", u"注射剂", u"支", 0.9},
    {u"盐酸罗哌卡因注射液", u"10ml:75mg", u"注射剂", u"支", 39.0},
    {u"盐酸布比卡因注射液", u"5ml:37.5mg", u"注射剂", u"支", 2.6},
    {u"地塞米松磷酸钠注射液", u"1ml:5mg", u"注射剂", u"支", 0.6},
    {u"盐酸昂丹司琼注射液", u"2ml:4mg", u"注射剂", u"支", 8.9},
    {u"硫酸阿托品注射液", u"1ml:0.5mg", u"注射剂", u"支", 0.8},
    {u"甲硫酸新斯的明注射液", u"1ml:1mg", u"注射剂", u"支", 2.1},
    {u"盐酸肾上腺素注射液", u"1ml:1mg", u"注射剂", u"支", 1.2},
    {u"盐酸麻黄碱注射液", u"1ml:30mg", u"注射剂", u"支", 1.6},
    {u"重酒石酸去甲肾上腺素注射液", u"1ml:2mg", u"注射剂", u"支", 2.3},
    {u"氨甲环酸注射液", u"5ml:0.5g", u"注射剂", u"支", 3.2},
    {u"缩宫素注射液", u"1ml:10单位", u"注射剂", u"支", 1.5},
    {u"肝素钠注射液", u"2ml:12500单位", u"注射剂", u"支", 9.8},
    {u"呋塞米注射液", u"2ml:20mg", u"注射剂", u"支", 0.7},
    {u"氯化钾注射液", u"10ml:1.5g", u"注射剂", u"支", 0.6},
    {u"碳酸氢钠注射液", u"250ml:12.5g", u"注射剂", u"瓶", 5.2},
    {u"盐酸右美托咪定注射液", u"2ml:0.2mg", u"注射剂", u"支", 128.0},
    {u"吸入用七氟烷", u"250ml", u"吸入剂", u"瓶", 980.0},
    {u"注射用帕瑞昔布钠", u"40mg", u"注射剂", u"支", 96.0},
    {u"一次性使用无菌注射器", u"5ml", u"耗材", u"支", 0.5},
    {u"医用脱脂纱布块", u"8cm×10cm", u"耗材", u"包", 2.4},
    {u"可吸收性外科缝线", u"2-0", u"耗材", u"根", 85.0},
    {u"一次性使用腔镜切割吻合器", u"60mm", u"耗材", u"把", 3800.0},
}};

// Narcotic classes (DMJSLB) of the list's controlled drugs.
constexpr std::pair<const char16_t*, const char16_t*> kNarcoticClasses[] = {
    {u"枸橼酸芬太尼注射液", u"1"},
    {u"枸橼酸舒芬太尼注射液", u"1"},
    {u"注射用盐酸瑞芬太尼", u"1"},
    {u"咪达唑仑注射液", u"2"},
    {u"丙泊酚注射液", u"3"},
};

// Looks up the drug by name in the short class table. Drugs not listed get a default-constructed
// Value for DMJSLB.
Value narcoticClass(const DrugEntry& drug) {
    for (const auto& [name, drugClass] : kNarcoticClasses)
        if (QStringView(name) == QStringView(drug.name)) return Value(QString::fromUtf16(drugClass));
    return {};
}

// Pairs of the list that may not be given together: catecholamines lose
// their effect in the alkaline bicarbonate solution.
constexpr std::pair<const char16_t*, const char16_t*> kTaboos[] = {
    {u"碳酸氢钠注射液", u"盐酸肾上腺素注射液"},
    {u"碳酸氢钠注射液", u"重酒石酸去甲肾上腺素注射液"},
};

// The number of the list's first drug of that name.
int drugNumber(const char16_t* name) {
    // Only the first pass's numbers, 1001 to 1036, can be returned; a name that is not in the list
    // gives 0.
    for (std::size_t i = 0; i < kDrugs.size(); ++i)
        if (QStringView(kDrugs[i].name) == QStringView(name)) return 1001 + static_cast<int>(i);
    return 0;
}

const std::array<QString, 4> kMakers = {QStringLiteral("华东制药厂"), QStringLiteral("江南医药有限公司"),
                                        QStringLiteral("闽南生物制药"), QStringLiteral("北方医疗器械厂")};
const std::array<QString, 3> kSuppliers = {QStringLiteral("闽江医药公司"), QStringLiteral("海峡医药物流"),
                                           QStringLiteral("榕城器械供应站")};

}  // namespace

void writeDrugs(DemoContext& context) {
    DemoRandom random = context.randomFor(kAreaDrugs);
    RowWriter makers(context.db, "BM_YPSCCJ", {"SCCJBH", "SCCJZW"});
    for (std::size_t i = 0; i < kMakers.size(); ++i) makers.write({static_cast<int>(i + 1), kMakers[i]});
    RowWriter suppliers(context.db, "BM_YPGHDW", {"GHDWNM", "GHDWMC"});
    for (std::size_t i = 0; i < kSuppliers.size(); ++i) suppliers.write({static_cast<int>(i + 1), kSuppliers[i]});

    RowWriter drugs(context.db, "BM_YD0000",
                    {"YPNM00", "TXM000", "YPMC00", "YPGG00", "PYSM00", "WBSM00", "JXMC00", "KCDW00", "ZYFYDW",
                     "MZFYDW", "JLDW00", "ZHL000", "GJJ000", "PFJ000", "LSJ000", "K2J000", "Z2J000", "M2J000",
                     "GHDWNM", "SCCJBH", "YPDLBH", "QYRQ00", "DMJSLB"});
    RowWriter pharmacyStock(context.db, "YF_YPKCXX", {"YFBMBH", "YPNM00", "YKKCSL"});
    RowWriter theatreStock(context.db, "KS_YPKCXX", {"YFBMBH", "YPNM00", "SJKCSL", "YKKCSL"});
    const auto pharmacies = context.departmentsWith(DepartmentRole::Pharmacy);
    const auto theatres = context.departmentsWith(DepartmentRole::Anaesthesia);

    // Larger demo databases repeat the list under further makers' batches.
    const int count = static_cast<int>(kDrugs.size()) + 100 * (context.options.scale - 1);
    for (int n = 0; n < count; ++n) {
        const DrugEntry& drug = kDrugs[static_cast<std::size_t>(n) % kDrugs.size()];
        // round counts the passes over the list. From round 1 on, the name gets a maker's name in
        // full-width brackets, chosen by round modulo 4, so rounds 4 and 8 get the same suffix.
        const int round = n / static_cast<int>(kDrugs.size());
        const int id = 1001 + n;
        QString name = QString::fromUtf16(drug.name);
        if (round > 0) name += QStringLiteral("（%1）").arg(kMakers[static_cast<std::size_t>(round) % kMakers.size()]);
        const QString unit = QString::fromUtf16(drug.unit);
        const double retail = drug.retailPrice;
        const double purchase = retail * 0.85;
        const bool consumable = QStringView(drug.form) == u"耗材";
        // The barcode is 69 followed by the id padded to 11 digits; e.g. id 1001 gives
        // 6900000001001. Purchase price is 85% of retail and the next price 92%; e.g. 6.8 gives
        // 5.78 and 6.256. Supplier and maker cycle with n, and consumables get class "4",
        // everything else "1".
        drugs.write({id, QStringLiteral("69%1").arg(id, 11, 10, QChar(u'0')), name, QString::fromUtf16(drug.specification),
                     pinyinInitials(name), wubiInitials(name), QString::fromUtf16(drug.form), unit, unit, unit, unit, 1,
                     purchase, retail * 0.92, retail, retail, retail, retail,
                     1 + static_cast<int>(static_cast<std::size_t>(n) % kSuppliers.size()),
                     1 + static_cast<int>(static_cast<std::size_t>(n) % kMakers.size()),
                     consumable ? QStringLiteral("4") : QStringLiteral("1"), QStringLiteral("20200101"),
                     narcoticClass(drug)});
        // Stock draws happen inside the drug loop: one per pharmacy, then one per anaesthesia-role
        // department. Changing the department counts therefore shifts every later value in this
        // stream. Theatre stock writes the same amount into both of its quantity columns.
        for (const auto* pharmacy : pharmacies) pharmacyStock.write({pharmacy->id, id, random.between(0, 2000)});
        for (const auto* theatre : theatres) {
            const int stock = random.between(0, 300);
            theatreStock.write({theatre->id, id, stock, stock});
        }
    }

    RowWriter taboos(context.db, "BM_YPJJ00", {"YPNM00", "JJYPNM"});
    for (const auto& [drug, other] : kTaboos) taboos.write({drugNumber(drug), drugNumber(other)});

    // Consumables are charged by the material charge items; the stapler comes
    // as a kit with gauze and suture.
    RowWriter materials(context.db, "BM_WZQTXX", {"YPNM00", "SFXMID", "WZSX00", "BZBZ00", "SFYXRK"});
    int materialNo = 0;
    for (int n = 0; n < static_cast<int>(kDrugs.size()); ++n) {
        // Only consumables of the base list get a material link. Each takes the next material
        // charge item in turn, wrapping around. If writeChargeItems left no such items, no link is
        // written.
        if (QStringView(kDrugs[static_cast<std::size_t>(n)].form) != u"耗材" || context.materialChargeItems.empty()) continue;
        const auto charge = context.materialChargeItems[static_cast<std::size_t>(materialNo++) % context.materialChargeItems.size()];
        materials.write({1001 + n, charge, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("Y")});
    }
    // The kit depends on the list's order: the stapler is the last entry, gauze is two before it
    // (quantity 2) and suture one before it (quantity 1).
    const int stapler = 1001 + static_cast<int>(kDrugs.size()) - 1;
    RowWriter kits(context.db, "BM_BZMXDY", {"BZYPNM", "MXYPNM", "PZBH00", "MXSL00", "SFYX00"});
    kits.write({stapler, stapler - 2, QStringLiteral("国械注准20203020001"), 2, QStringLiteral("Y")});
    kits.write({stapler, stapler - 1, QStringLiteral("国械注准20203020002"), 1, QStringLiteral("Y")});

    RowWriter articles(context.db, "GY_WPBM00",
                       {"WPBH00", "WPMC00", "PYSM00", "WBSM00", "WPXZ00", "WPGG00", "WPDW00", "WPDJ00", "GYKSBH",
                        "DQKCL0"});
    RowWriter usual(context.db, "GY_KSLYWH", {"BMBH00", "WPBH00"});
    const std::pair<const char16_t*, const char16_t*> supplies[] = {
        {u"手术衣包", u"包"}, {u"剖腹包", u"包"}, {u"骨科器械包", u"包"}, {u"腔镜器械包", u"包"},
        {u"换药包", u"包"},   {u"一次性手术单", u"套"}};
    int articleNo = 0;
    for (const auto& [name, unit] : supplies) {
        // Articles are numbered from 7001. The WPXZ00 value cycles through 0, 1 and 2, the price
        // rises by 5 from 20, and each anaesthesia-role department gets every article in its usual
        // list.
        const int id = 7001 + articleNo;
        const QString text = QString::fromUtf16(name);
        articles.write({id, text, pinyinInitials(text), wubiInitials(text), QString::number(articleNo % 3),
                        QStringLiteral("标准"), QString::fromUtf16(unit), 20 + 5 * articleNo, 321,
                        random.between(10, 200)});
        for (const auto* theatre : theatres) usual.write({theatre->id, id});
        ++articleNo;
    }
}

}  // namespace schema::demo
