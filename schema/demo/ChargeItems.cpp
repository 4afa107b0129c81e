/*
 * Builds the demo's treatment-item and charge-item dictionaries through one ItemWriter, which
 * holds a row writer per table and separate id counters for items, charge items and both kinds of
 * category. Ids therefore follow write order. writeChargeItems must write the categories first,
 * then the common surgeries, their companions, the composed surgeries and the other item groups.
 * Along the way it fills context.surgeryItems, context.materialChargeItems and
 * context.pathologyItem from the ids it is given back, and it ends with the registration kinds and
 * their fees.
 */
#include "schema/demo/CharacterCodes.h"
#include "schema/demo/DemoContext.h"
#include "schema/demo/MedicalTerms.h"
#include "schema/demo/RowWriter.h"

#include <algorithm>
#include <stdexcept>

// Treatment items (BM_ZLZD00) and the hospital's charge items (BM_YYSFXM)
// they are billed by: surgeries with their grade (the surgery dictionary, a
// surgery's code being its treatment item), anaesthesia, materials,
// examinations and treatments. Every item is offered on both campuses. The
// categories of both form the trees the item selection dialogs browse: a
// treatment item's code and a charge item's tree code begin with their
// category's code; the price list's tree starts at "9".

namespace schema::demo {

namespace {

using platform::db::Value;

// Treatment items and charge items are numbered from separate sequences, so an item and the charge
// item billing it usually have different ids.
constexpr int kFirstItemId = 10001;
constexpr int kFirstChargeId = 50001;
constexpr int kFirstItemCategoryId = 9001;
constexpr int kFirstChargeCategoryId = 49001;
// Every charge tree code starts with this root, e.g. surgery charges sit under "95".
const QString kChargeTreeRoot = QStringLiteral("9");
const QString kValidFrom = QStringLiteral("20200101");

struct PlainItem {
    const char16_t* name;
    const char16_t* unit;
    double price;
};

class ItemWriter {
public:
    explicit ItemWriter(DemoContext& context)
        : context_(context),
          items_(context.db, "BM_ZLZD00",
                 {"ZLXMID", "ZLXMBH", "ZLXMJC", "LBBH00", "LBBZ00", "PYSM00", "WBSM00", "DW0000", "SSDJBH",
                  "SFYXSQ", "QYRQ00", "CM3000"}),
          charges_(context.db, "BM_YYSFXM",
                   {"SFXMID", "TREEBH", "XMMC00", "FLAG00", "QYRQ00", "PYSM00", "WBSM00", "DW0000", "SFJE00",
                    "GJBM00", "JSXM00", "YBBZ00", "ZFBL00"}),
          links_(context.db, "XT_ZLSFGX", {"ZLXMID", "SFXMID", "SFCS00"}),
          campuses_(context.db, "XT_ZLXMFF", {"ZLXMID", "YYID00", "YXBZ00"}) {}

    // A category of treatment items and the charge items they are billed by.
    void category(const QString& code, const QString& name, const QString& chargeName) {
        // LBBZ00 '0' marks a category row; its code fills both ZLXMBH and LBBH00, and it has no
        // unit or grade.
        items_.write({nextItemCategory_++, code, name, code, QStringLiteral("0"), pinyinInitials(name),
                      wubiInitials(name), Value(), Value(), QStringLiteral("Y"), kValidFrom, Value()});
        chargeCategory(kChargeTreeRoot + code, chargeName);
    }

    // Categories have FLAG00 '0', a zero price and no unit, unlike the FLAG00 '1' rows written by
    // charge.
    void chargeCategory(const QString& treeCode, const QString& name) {
        charges_.write({nextChargeCategory_++, treeCode, name, QStringLiteral("0"), kValidFrom, pinyinInitials(name),
                        wubiInitials(name), Value(), 0, Value(), Value(), QStringLiteral("0"), 0});
    }

    // A charge item alone; answers its id.
    int charge(const QString& category, const QString& name, const QString& unit, double price) {
        const int chargeId = nextCharge_++;
        // Category "5" with chargeId 50010 gives tree code "95.50010" and national code "G50010".
        charges_.write({chargeId, QStringLiteral("%1%2.%3").arg(kChargeTreeRoot, category).arg(chargeId), name,
                        QStringLiteral("1"), kValidFrom, pinyinInitials(name), wubiInitials(name), unit, price,
                        QStringLiteral("G%1").arg(chargeId), QStringLiteral("2"), QStringLiteral("1"), 0.1});
        return chargeId;
    }

    // One treatment item billed by one charge item of the same name; answers
    // the ids of both.
    std::pair<int, int> item(const QString& category, const QString& name, const QString& unit, double price,
                             int grade = 0) {
        const int id = nextItem_++;
        // The id is zero-padded to six digits after the category: category "5", id 10001 gives
        // "5010001".
        const QString code = QStringLiteral("%1%2").arg(category).arg(id, 6, 10, QChar(u'0'));
        // A grade of 0 stores NULL in SSDJBH, and only surgeries (category "5") get a CM3000
        // value, here "CM" plus the item code.
        items_.write({id, code, name, category, QStringLiteral("1"), pinyinInitials(name), wubiInitials(name), unit,
                      grade == 0 ? Value() : Value(grade), QStringLiteral("Y"), kValidFrom,
                      category == QStringLiteral("5") ? Value(QStringLiteral("CM") + code) : Value()});
        // Each item is billed by exactly one charge item at quantity 1 and is enabled at every
        // hospital in context.hospitals.
        const int chargeId = charge(category, name, unit, price);
        links_.write({id, chargeId, 1});
        for (const auto& hospital : context_.hospitals) campuses_.write({id, hospital.code, QStringLiteral("1")});
        return {id, chargeId};
    }

    // Answers the ids of the treatment items and of their charge items.
    std::vector<std::pair<int, int>> plainItems(const QString& category, std::initializer_list<PlainItem> list) {
        std::vector<std::pair<int, int>> ids;
        // Items are written in list order, so the returned pairs match the list's positions.
        for (const auto& p : list)
            ids.push_back(item(category, QString::fromUtf16(p.name), QString::fromUtf16(p.unit), p.price));
        return ids;
    }

private:
    DemoContext& context_;
    RowWriter items_;
    RowWriter charges_;
    RowWriter links_;
    RowWriter campuses_;
    int nextItem_ = kFirstItemId;
    int nextCharge_ = kFirstChargeId;
    int nextItemCategory_ = kFirstItemCategoryId;
    int nextChargeCategory_ = kFirstChargeCategoryId;
};

void writeCategories(DemoContext& context, ItemWriter& w) {
    RowWriter rows(context.db, "BM_ZLXMLB", {"LBBH00", "LBMC00"});
    const std::pair<const char*, const char16_t*> categories[] = {
        {"1", u"治疗"}, {"2", u"材料"}, {"3", u"检验"}, {"4", u"检查"},
        {"5", u"手术"}, {"6", u"麻醉"}, {"7", u"病理"}};
    // The root is written before any other category, so it takes the first charge-category id.
    w.chargeCategory(kChargeTreeRoot, QStringLiteral("医疗服务收费项目"));
    for (const auto& [code, name] : categories) {
        const QString text = QString::fromUtf16(name);
        rows.write({QString::fromLatin1(code), text});
        // Each category gives one BM_ZLXMLB row, one item category ("…项目") and one charge category
        // ("…费") under "9" plus its code.
        w.category(QString::fromLatin1(code), text + QStringLiteral("项目"), text + QStringLiteral("费"));
    }
}

}  // namespace

void writeChargeItems(DemoContext& context) {
    ItemWriter w(context);
    writeCategories(context, w);

    RowWriter procedureCodes(context.db, "BM_CM3000", {"CM3000", "SSMC00", "PYSM00", "WBSM00"});
    auto addSurgery = [&](const SurgeryTerm& term) {
        // Each surgery is appended to context.surgeryItems, so the common surgeries take indexes
        // 0..n-1 in their dictionary order.
        const auto [id, chargeId] = w.item(QStringLiteral("5"), term.name, QStringLiteral("次"), term.price, term.grade);
        context.surgeryItems.push_back({id, term.name, gradeName(term.grade), term.departmentId, term.diagnosisCode,
                                        chargeId, term.price, term.patients});
    };
    for (const auto& term : commonSurgeries()) {
        addSurgery(term);
        const auto& item = context.surgeryItems.back();
        // The procedure code row is keyed by "CM" plus the item id just appended.
        procedureCodes.write({QStringLiteral("CM%1").arg(item.id), term.name, pinyinInitials(term.name),
                              wubiInitials(term.name)});
    }
    // Companions are named; every common surgery has its item by now.
    for (std::size_t i = 0; i < commonSurgeries().size(); ++i) {
        // This runs after all common surgeries exist, so a companion listed later in the
        // dictionary is still found.
        const QString& companion = commonSurgeries()[i].companion;
        if (companion.isEmpty()) continue;
        const auto named = std::find_if(context.surgeryItems.begin(), context.surgeryItems.end(),
                                        [&](const SurgeryDictionaryItem& item) { return item.name == companion; });
        // A companion name that matches no surgery item is a data error and stops the whole demo
        // build.
        if (named == context.surgeryItems.end())
            throw std::logic_error("demo surgery companion " + companion.toStdString() + " is not in the dictionary");
        // Index i is valid because composed surgeries are only added after this loop.
        context.surgeryItems[i].companionId = named->id;
    }
    // Scale 1 adds no composed surgeries; scale 3 adds 300.
    const int composed = 150 * (context.options.scale - 1);
    for (int n = 0; n < composed; ++n) addSurgery(composedSurgery(n));

    // Each anaesthesia method gets its own item, named after the method with "费", at 600.
    for (const auto& method : context.anaesthesiaMethods)
        w.item(QStringLiteral("6"), method.name + QStringLiteral("费"), QStringLiteral("次"), 600);

    const auto materials = w.plainItems(QStringLiteral("2"), {{u"可吸收缝合线", u"根", 85},
                                       {u"一次性使用吻合器", u"把", 3800},
                                       {u"腹腔引流管", u"根", 36},
                                       {u"止血纱布", u"片", 260},
                                       {u"骨科内固定钢板", u"块", 4200}});
    // Only the charge ids of the materials are kept for later fee lines.
    for (const auto& ids : materials) context.materialChargeItems.push_back(ids.second);
    w.plainItems(QStringLiteral("3"), {{u"血常规", u"次", 20}, {u"凝血四项", u"次", 60}, {u"血型鉴定", u"次", 25}});
    w.plainItems(QStringLiteral("4"), {{u"心电图", u"次", 25}, {u"胸部CT平扫", u"次", 180}});
    const auto pathology = w.plainItems(QStringLiteral("7"), {{u"病理组织检查", u"例", 180}, {u"术中冰冻切片检查", u"例", 260}});
    // The first pathology item (病理组织检查, 180) serves as the pathology item; the frozen-section item
    // is written but not kept.
    context.pathologyItem = {pathology.front().first, QStringLiteral("病理组织检查"), QString(), 0, QString(),
                             pathology.front().second, 180, {}, 0};
    w.plainItems(QStringLiteral("1"), {{u"手术室使用费", u"小时", 120},
                                       {u"术中心电监护", u"小时", 10},
                                       {u"吸氧", u"小时", 3},
                                       {u"导尿", u"次", 15},
                                       {u"大换药", u"次", 30}});

    // Registration kinds have only charge items (category "1"), with no treatment items.
    RowWriter registrationKinds(context.db, "BM_GHLBB0", {"LBBH00", "LBMC00", "SFXMID", "SFYX00", "XSXH00"});
    const std::pair<const char16_t*, double> kinds[] = {{u"普通门诊", 10}, {u"专家门诊", 30}, {u"急诊", 15}};
    int kindNo = 0;
    for (const auto& [name, fee] : kinds) {
        const QString text = QString::fromUtf16(name);
        const int chargeId = w.charge(QStringLiteral("1"), text + QStringLiteral("挂号费"), QStringLiteral("次"), fee);
        ++kindNo;
        // kindNo, running 1 to 3, is both the kind's code and its display order.
        registrationKinds.write({kindNo, text, chargeId, QStringLiteral("Y"), kindNo});
    }
}

}  // namespace schema::demo
