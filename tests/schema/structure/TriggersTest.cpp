/*
 * Checks the schema's triggers through plain inserts and updates on SS_YW0000 and the notification
 * queue. SSXH00 is numbered on insert. The ';'-separated lists in MZBH00 and MZMC00 are kept in
 * step with one SS_MZFFCF row per position. Writes through the queue's other names reach
 * YJ_DFSSQD. The listItem helper, which picks one entry from such a list, is checked on its own.
 */
#include "SchemaFixture.h"

#include "schema/ListItem.h"

#include <gmock/gmock.h>

#include <optional>

namespace schema_structure_test {
namespace {

class TriggersTest : public SchemaFixture {
protected:
    // With the default empty sequence SSXH00 is written as null, which leaves the trigger to
    // number it.
    void addSurgery(int surgery, const Value& patient, const std::string& number, const Value& sequence = {}) {
        exec("INSERT INTO SS_YW0000 (SSDH00, BRID00, ZYHGHH, SSXH00) VALUES (:SSDH00, :BRID00, :ZYHGHH, :SSXH00)",
             {{"SSDH00", Value(surgery)}, {"BRID00", patient}, {"ZYHGHH", Value(number)}, {"SSXH00", sequence}});
    }

    void setMethods(int surgery, const Value& codes, const Value& names) {
        exec("UPDATE SS_YW0000 SET MZBH00 = :MZBH00, MZMC00 = :MZMC00 WHERE SSDH00 = :SSDH00",
             {{"SSDH00", Value(surgery)}, {"MZBH00", codes}, {"MZMC00", names}});
    }

    // ZMFMBZ holds the entry's 0-based position in the list, and rows are ordered by it.
    std::string methodRows(int surgery) {
        return rows("SELECT ZMFMBZ, MZBH00, MZMC00 FROM SS_MZFFCF WHERE SSDH00 = :S ORDER BY ZMFMBZ",
                    {{"S", Value(surgery)}});
    }
};

TEST_F(TriggersTest, SurgerySequenceCountsPerPatientAndNumber) {
    addSurgery(1, Value(100), "ZY1");           // patient 100: 1
    addSurgery(2, Value(100), "ZY1");           // 2
    addSurgery(3, Value(200), "ZY2");           // another patient: 1
    addSurgery(4, Value(100), "ZY9");           // patient 100 in a new stay: 3
    addSurgery(5, Value(), "ZY1");              // anaesthesia-only record, number only: 3
    addSurgery(6, Value(), "0");                // no patient, no number: 1
    addSurgery(7, Value(), "0");                // '0' is no number: 1 again
    addSurgery(8, Value(200), "ZY2", Value(9)); // given by the writer: kept

    EXPECT_EQ(rows("SELECT SSDH00, SSXH00 FROM SS_YW0000 ORDER BY SSDH00"),
              "1|1\n2|2\n3|1\n4|3\n5|3\n6|1\n7|1\n8|9\n");
    // the registration form's "latest surgery of a number"
    EXPECT_EQ(text("SELECT SSDH00 FROM VW_SS_YW0000 WHERE ZYHGHH = 'ZY1'"
                   " AND SSXH00 IN (SELECT MAX(SSXH00) FROM VW_SS_YW0000 WHERE ZYHGHH = 'ZY1')"),
              "5");
}

TEST_F(TriggersTest, MethodRowsFollowTheRecordsMethodLists) {
    exec("INSERT INTO SS_YW0000 (SSDH00, MZBH00, MZMC00) VALUES (1, '01;07', '全身麻醉;静脉麻醉')");
    EXPECT_EQ(methodRows(1), "0|01|全身麻醉\n1|07|静脉麻醉\n");

    // Replacing the lists replaces the rows: the old second row goes away.
    setMethods(1, Value("03"), Value("椎管内麻醉"));
    EXPECT_EQ(methodRows(1), "0|03|椎管内麻醉\n");

    // An update that leaves the lists alone must leave their rows alone.
    exec("UPDATE SS_YW0000 SET BZ0000 = '备注' WHERE SSDH00 = 1");
    EXPECT_EQ(methodRows(1), "0|03|椎管内麻醉\n");

    setMethods(1, Value("01; ;05"), Value("全身麻醉; ;神经阻滞"));  // an empty entry keeps the positions
    EXPECT_EQ(methodRows(1), "0|01|全身麻醉\n2|05|神经阻滞\n");

    // Null lists remove every row.
    setMethods(1, Value(), Value());
    EXPECT_EQ(methodRows(1), "");

    setMethods(1, Value("01"), Value("全身麻醉"));
    // Deleting the record removes its method rows too.
    exec("DELETE FROM SS_YW0000 WHERE SSDH00 = 1");
    EXPECT_EQ(methodRows(1), "");
}

TEST_F(TriggersTest, NotificationQueueAnswersToItsOtherNames) {
    exec("INSERT INTO YJ_DFSSQD (ID0000, YJDJH0, XMZT00, FSBZ00, JSXT00) VALUES (5, 77, '2', '0', 'OAMS')");
    EXPECT_EQ(text("SELECT MAX(ID0000) FROM YJ_YFSSQD WHERE YJDJH0 = 77 AND JSXT00 = 'OAMS' AND FSBZ00 = '0'"), "5");

    // SQLite does not count rows changed through a view's trigger, so the
    // statement's row count stays 0; the queue row is what matters.
    exec("UPDATE BM_DFSBR0 SET FSBZ00 = '2', BZ0000 = :E WHERE ID0000 = 5", {{"E", Value("超时")}});
    // YJDJH0 is untouched by the update and keeps 77.
    EXPECT_EQ(rows("SELECT FSBZ00, BZ0000, YJDJH0 FROM YJ_DFSSQD WHERE ID0000 = 5"), "2|超时|77\n");
}

struct ListItemCase {
    const char* list;
    long long n;
    std::optional<std::string> item;
};

// Positions count from 1. A position past the end, an empty entry, a trailing empty entry, an
// empty list or position 0 give nothing. Spaces around an entry are trimmed, so " 张三 ; 李四" gives
// "李四" at 2.
TEST(SchemaListItem, PicksTheNthEntry) {
    const ListItemCase cases[] = {
        {"1001;1002;1003", 1, "1001"}, {"1001;1002;1003", 3, "1003"}, {"1001;1002;1003", 4, std::nullopt},
        {"张三", 1, "张三"},           {" 张三 ; 李四", 2, "李四"},   {"a;;c", 2, std::nullopt},
        {"a;", 2, std::nullopt},       {"", 1, std::nullopt},         {"a", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(schema::listItem(c.list, c.n), c.item) << c.list << " #" << c.n;
    }
}

}  // namespace
}  // namespace schema_structure_test
