/*
 * Checks the SQL builders behind item selection by running their output on the fixture data. The
 * builders are ItemListSql with each filter field, CategoryTreeSql for a prefix, and
 * MaterialStockSql through the material links to stock. Each fills a Params object that listed()
 * binds. The file also tests three helpers without a database: BuildCodeTree, which nests codes
 * under the longest code they begin with, and the two result-text builders that turn picked items
 * into the strings the dialogs return.
 */
#include "ItemSelectionFixture.h"

#include "module/common/ItemSelection/CodeTree.h"
#include "module/common/ItemSelection/ItemQueries.h"
#include "module/common/ItemSelection/ItemResults.h"

namespace {

class ItemSelectionQueries : public ItemSelectionFixture {};

TEST_F(ItemSelectionQueries, ItemListsKeepToPrefixSearchAndCallersCondition) {
    const Params level = {{"SFBZDJ", Value("1")}};
    const QString byLevel = QStringLiteral("a.SFBZDJ=:SFBZDJ");
    struct Case {
        const char* what;
        ItemMode mode;
        ItemListKind kind;
        const char* prefix;
        ItemSearchKind searchKind;
        const char* search;
        bool includeMaterials;
        QString extra;
        Params extraParams;
        const char* expected;
    };
    const ItemSearchKind py = ItemSearchKind::Pinyin;
    const ItemListKind plain = ItemListKind::Plain;
    const ItemListKind withMaterials = ItemListKind::WithMaterials;
    const ItemMode treatment = ItemMode::Treatment;
    const ItemMode charge = ItemMode::Charge;
    // No case here lists 50, and 1004 appears only when includeMaterials is set. Search text is
    // trimmed and upper-cased, so " dnq " finds 1002. Quotes in the text or the prefix stay part
    // of the value and find nothing.
    const Case cases[] = {
        {"a category", treatment, plain, "5", py, "", false, byLevel, level, "1001,1002"},
        {"all but materials and low numbers", treatment, plain, "", py, "", false, byLevel, level, "1003,1001,1002"},
        {"materials allowed", treatment, plain, "", py, "", true, byLevel, level, "1003,1004,1001,1002"},
        {"pinyin typed in lower case", treatment, plain, "", py, " dnq ", false, byLevel, level, "1002"},
        {"wubi", treatment, plain, "", ItemSearchKind::Wubi, "ir", false, byLevel, level, "1001,1002"},
        {"name", treatment, plain, "", ItemSearchKind::Name, "阑尾", false, byLevel, level, "1001"},
        {"a quote is a value", treatment, plain, "", ItemSearchKind::Name, "' or '1'='1", false, byLevel, level, ""},
        {"a prefix is a value", treatment, plain, "5' or '1'='1", py, "", false, byLevel, level, ""},
        // Both price levels: without the brackets 1003 of another category would join.
        {"caller's 'or' stays in brackets",
         treatment,
         plain,
         "5",
         py,
         "",
         false,
         QStringLiteral("a.ZLXMID=:A or a.ZLXMID=:B"),
         {{"A", Value(1001)}, {"B", Value(1003)}},
         "1001,1001"},
        {"charge items of a branch", charge, plain, "95", py, "", false, byLevel, level, "5001,5002"},
        {"charge items by name", charge, plain, "", ItemSearchKind::Name, "缝合", false, byLevel, level, "5003"},
        {"charge items by pinyin", charge, plain, "9", py, "qcsf", false, byLevel, level, "5001,5002"},
        {"materials dialog, treatment items", treatment, withMaterials, "", py, "", true, {}, {}, "1003,1001,1002"},
        {"materials dialog, charge items", charge, withMaterials, "9", py, "", false, {}, {}, "5003,5001,5002"},
    };
    // params starts empty; ItemListSql fills it with every value its SQL binds, including
    // extraParams.
    for (const Case& c : cases) {
        ItemFilter filter;
        filter.prefix = QString::fromUtf8(c.prefix);
        filter.searchKind = c.searchKind;
        filter.searchText = QString::fromUtf8(c.search);
        filter.includeMaterials = c.includeMaterials;
        filter.extraCondition = c.extra;
        filter.extraParams = c.extraParams;
        Params params;
        const QString sql = ItemListSql(c.mode, c.kind, filter, params);
        EXPECT_EQ(listed(sql, params), c.expected) << c.what;
    }
}

// For treatment items the tree leaves out 6, 7 and 8 (the stopped row, the row with 'N' in SFYXSQ
// and the row never started). A prefix keeps itself and its children, so "5" gives 5 and 51. "C"
// matches nothing.
TEST_F(ItemSelectionQueries, CategoryTreesListCategoriesInUseUnderThePrefix) {
    const struct {
        ItemMode mode;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {ItemMode::Treatment, "", "1,5,51"}, {ItemMode::Treatment, "5", "5,51"}, {ItemMode::Charge, "", "9,92,95"},
        {ItemMode::Charge, "95", "95"},      {ItemMode::Charge, "C", ""},
    };
    for (const auto& c : cases) {
        Params params;
        EXPECT_EQ(listed(CategoryTreeSql(c.mode, QString::fromLatin1(c.prefix), params), params), c.expected)
            << c.prefix;
    }
}

// For a charge item, stock is reached through BM_WZQTXX to the department's KS_YPKCXX row. A
// treatment item reaches it through its linked charge item, so 1001 finds the row that 5001 has.
// Each case here answers 1 when a row is found and 0 otherwise.
TEST_F(ItemSelectionQueries, MaterialStockIsFoundThroughTheChargeItemsOfATreatmentItem) {
    exec("insert into BM_WZQTXX (YPNM00, SFXMID) values (7001, 5001)");
    exec("insert into KS_YPKCXX (YFBMBH, YPNM00, SJKCSL, YKKCSL) values (30, 7001, 4, 2)");
    const struct {
        ItemMode mode;
        qint64 item;
        qint64 department;
        const char* expected;
    } cases[] = {
        {ItemMode::Charge, 5001, 30, "1"},
        {ItemMode::Treatment, 1001, 30, "1"},
        {ItemMode::Treatment, 5001, 30, "0"},  // a charge item's number is no treatment item's
        {ItemMode::Charge, 5001, 31, "0"},
    };
    for (const auto& c : cases) {
        Params params;
        EXPECT_EQ(listed(MaterialStockSql(c.mode, c.item, c.department, params), params), c.expected)
            << c.item << " in " << c.department;
    }
}

// The rows are given unordered; the nodes come back sorted by code. Each node's parent is the
// index of the longest code it begins with, or -1 for a root. "5A" differs from "51" at its second
// character, so it hangs under 5, not under 51.
TEST(ItemSelectionCodeTree, NestsCodesUnderTheCodesTheyBeginWith) {
    const std::vector<CodeTreeRow> rows = {{"52", "骨科"},    {"5", "手术"},  {"1", "治疗"},
                                           {"51a", "腹腔镜"}, {"51", "普外"}, {"5A", "麻醉"}};
    const std::vector<CodeTreeNode> nodes = BuildCodeTree(rows);
    const struct {
        const char* code;
        int parent;
    } expected[] = {{"1", -1}, {"5", -1}, {"51", 1}, {"51a", 2}, {"52", 1}, {"5A", 1}};
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].code, QString::fromLatin1(expected[i].code)) << i;
        EXPECT_EQ(nodes[i].parent, expected[i].parent) << i;
    }
}

// The ID list joins every item, but the site and purpose come from the first item only. An empty
// list gives an empty string rather than empty tags.
TEST(ItemSelectionResults, TreatmentItemsAreTaggedWithTheFirstItemsSiteAndPurpose) {
    const TgtZLXMSRFInfoList two = {{"阑尾切除术", "800", "1001", "腹部", "治疗"},
                                    {"胆囊切除术", "900", "1002", "右上腹", "诊断"}};
    EXPECT_EQ(TreatmentItemsText(two),
              QStringLiteral("<ZLXMID>1001,1002</ZLXMID><BWMC00>腹部</BWMC00><BQZY00>治疗</BQZY00>"));
    EXPECT_EQ(TreatmentItemsText({}), QString());
}

// Entries flagged true are charge items. The text is the treatment item's number, or 0 when only
// charges were picked, then |, then its linked charges followed by the picked charges. A treatment
// item with no linked or picked charge, like an empty pick, gives empty.
TEST(ItemSelectionResults, TreatmentAndChargeNumbersOfTheConfirmedEntries) {
    const auto chargesOf = [](const QString& item) {
        return item == QLatin1String("1001") ? QStringList{"5001", "5002"} : QStringList{};
    };
    const struct {
        const char* what;
        std::vector<PickedEntry> entries;
        const char* expected;
    } cases[] = {
        {"treatment item with a material", {{"1001", false}, {"5003", true}}, "1001|5001,5002,5003"},
        {"charge item alone", {{"5001", true}}, "0|5001"},
        {"treatment item billed by nothing", {{"1003", false}}, ""},
        {"unbilled treatment item with a material", {{"1003", false}, {"5003", true}}, "1003|5003"},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreatmentAndChargeText(c.entries, chargesOf), QString::fromLatin1(c.expected)) << c.what;
}

}  // namespace
