/*
 * Drives SP_YJ_YJSQWH through maintain, which sets fixed form parameters and takes the varying
 * ones from a Call. By default a Call adds order 7001 for stay 502 with item 300. The tests cover
 * pricing a new order, outpatient and registration-number visits, orders left unpriced, a table of
 * refusals, modification, deletion and the commit flag. The last test covers the SP_YJ_ESPFSJLBF
 * queue procedure. Refusals are judged by comparing snapshots of YJ_YW0000 and YJ_YWJJ00 before
 * and after each call.
 */
#include "RoutineFixture.h"

#include "platform/db/DatabaseError.h"

namespace routines_test {
namespace {

// A surgical ward at charge level "2" with an inpatient, and an outpatient
// clinic; the appendectomy item maps to two charge items, one with a price
// of its own at level 2.
class OrderMaintenanceTest : public RoutineFixture {
protected:
    // Stay 502 and registration 9001 both belong to patient 7. This gives the inpatient ('1') and
    // outpatient ('0') visits the calls use.
    void SetUp() override {
        RoutineFixture::SetUp();
        addDepartment(10, "普外科", "H1", "2");
        addDepartment(11, "外科门诊", "H1", "2");
        addPatient(7, "张三");
        addStay(502, 7, "Z0002", 10);
        addRegistration(9001, 7, 11);
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC, LBBZ00) values (300, '阑尾切除术', '1')");
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC, LBBZ00) values (301, '胆囊切除术', '1')");
        // Item 399 has LBBZ00 '0'. The refusal table expects it to be rejected just like an item
        // that does not exist.
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC, LBBZ00) values (399, '手术类', '0')");
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00) values (1, '阑尾手术费', 800, 0.1)");
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00) values (2, '手术材料费', 50, 0)");
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00) values (3, '胆囊手术费', 1000, 0)");
        // Charge item 1 has prices of its own for levels 2 and 3. At level 2 the price 900 is used
        // instead of the base price 800.
        exec("insert into BM_YYSFDJ (SFXMID, SFBZDJ, SFJE00) values (1, '2', 900)");
        exec("insert into BM_YYSFDJ (SFXMID, SFBZDJ, SFJE00) values (1, '3', 1200)");
        exec("insert into XT_ZLSFGX (ZLXMID, SFXMID, SFCS00) values (300, 1, 1)");
        exec("insert into XT_ZLSFGX (ZLXMID, SFXMID, SFCS00) values (300, 2, 3)");
        exec("insert into XT_ZLSFGX (ZLXMID, SFXMID, SFCS00) values (301, 3, 1)");
        // Committed, so the rollbacks in later tests keep this reference data.
        db->commit();
    }

    // The members are in aggregate order, so the refusal table can brace-initialise just the
    // leading fields. For example, {3, 7100} sets the operation and the order, and every other
    // field keeps its default.
    struct Call {
        int operation = 2;
        std::int64_t order = 7001;
        std::int64_t visit = 502;
        const char* category = "1";
        std::int64_t item = 300;
        double quantity = 1;
        // Passing Value(0) here makes the procedure write the order without any YJ_YWJJ00 lines.
        Value reprice = Value(1);
        const char* commit = "N";
    };

    StoredProc maintain(const Call& call) {
        StoredProc proc(*db, "SP_YJ_YJSQWH");
        proc.setParam("POPFLAG", Value(call.operation));
        proc.setParam("PYJDJH0", Value(call.order));
        proc.setParam("PZYGHID", Value(call.visit));
        proc.setParam("PMZZYBZ", Value(call.category));
        proc.setParam("PZLXMID", Value(call.item));
        proc.setParam("PZXMID0", Value());
        proc.setParam("PYJLRBZ", Value("S"));
        proc.setParam("PKDYS00", Value(55));
        proc.setParam("PKDKSBH", Value(10));
        proc.setParam("PYJKSBH", Value(40));
        proc.setParam("PSL0000", Value(call.quantity));
        proc.setParam("PFJDJBZ", Value("0"));
        proc.setParam("PCZY000", Value(99));
        proc.setParam("PCZYKS0", Value(40));
        proc.setParam("PCOMMIT", Value(call.commit));
        proc.setParam("PCXJJ00", call.reprice);
        proc.exec();
        return proc;
    }

    // Both tables are listed in key order and joined into one string, so any inserted, changed or
    // deleted row shows up as a difference.
    std::string orders() { return snapshot("YJ_YW0000", "YJDJH0") + snapshot("YJ_YWJJ00", "ID0000"); }
};

TEST_F(OrderMaintenanceTest, NewOrderIsPricedAtThePatientsChargeLevel) {
    const StoredProc proc = maintain({});
    EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 1);
    EXPECT_TRUE(proc.param("PTSXX00").isNull());
    EXPECT_EQ(proc.param("PYJDJH0").asInt(), 7001);

    EXPECT_EQ(text("select BRID00||'|'||ZYGHID||'|'||MZZYBZ||'|'||ZLXMID||'|'||XMZT00||'|'||YJLRBZ||'|'||KDKSBH||'|'||"
                   "YJKSBH||'|'||KDYS00||'|'||KDRQ00 from YJ_YW0000 where YJDJH0=7001"),
              "7|502|1|300|1|S|10|40|55|20261213");
    // 900 at level 2 (not the base 800) once, material 50 three times.
    EXPECT_EQ(text("select wm_concat(SFXMID||':'||JJJE00||'x'||SFCS00||'='||ZJE000||'/'||ZFJE00) from"
                   " (select * from YJ_YWJJ00 where YJDJH0=7001 order by SFXMID)"),
              "1:900x1=900/90,2:50x3=150/0");
    // The order total is the sum of its lines: 900 + 150 = 1050.
    EXPECT_EQ(scalar("select ZJE000 from YJ_YW0000 where YJDJH0=7001").asDouble(), 1050.0);
}

TEST_F(OrderMaintenanceTest, OutpatientOrderAndOrderWithoutPricing) {
    Call outpatient;
    outpatient.visit = 9001;
    outpatient.category = "0";
    outpatient.quantity = 2;
    EXPECT_EQ(maintain(outpatient).param("PZXCGBZ").asInt(), 1);
    // Department 11 also prices at level 2, and quantity 2 doubles 1050 to 2100.
    EXPECT_EQ(scalar("select ZJE000 from YJ_YW0000 where YJDJH0=7001").asDouble(), 2100.0);

    Call byNumber = outpatient;  // the registration number given as the visit id
    byNumber.order = 7003;
    byNumber.visit = 202612130001;
    // The registration row has to exist before the call, so the procedure can resolve GHH000 to
    // patient 7.
    exec("insert into SF_BRXXB0 (GHID00, GHH000, BRID00, GHKS00) values (300001, '202612130001', 7, 11)");
    EXPECT_EQ(maintain(byNumber).param("PZXCGBZ").asInt(), 1);
    EXPECT_EQ(scalar("select BRID00 from YJ_YW0000 where YJDJH0=7003").asInt(), 7);

    Call unpriced;  // fee pricing adds its lines itself
    unpriced.order = 7002;
    unpriced.reprice = Value(0);
    // Zero turns off pricing, so the order has no lines and a zero total.
    EXPECT_EQ(maintain(unpriced).param("PZXCGBZ").asInt(), 1);
    EXPECT_EQ(scalar("select count(*) from YJ_YWJJ00 where YJDJH0=7002").asInt(), 0);
    EXPECT_EQ(scalar("select ZJE000 from YJ_YW0000 where YJDJH0=7002").asDouble(), 0.0);
}

TEST_F(OrderMaintenanceTest, RefusedRequestsWriteNothing) {
    maintain({});
    // Order 7100 is already at status 2. The modify and delete cases use it to reach the refusal
    // for a charged order.
    exec("insert into YJ_YW0000 (YJDJH0, XMZT00, ZLXMID, ZYGHID, MZZYBZ) values (7100, '2', 300, 502, '1')");
    const struct {
        const char* label;
        Call call;
        const char* prompt;
    } cases[] = {
        {"existing number", {2, 7001}, "医技单[7001]已存在"},
        {"no number", {2, 0}, "医技单号无效"},
        {"unknown item", {2, 7002, 502, "1", 999}, "诊疗项目[999]不存在"},
        {"category row", {2, 7002, 502, "1", 399}, "诊疗项目[399]不存在"},
        {"zero quantity", {2, 7002, 502, "1", 300, 0}, "数量必须大于0"},
        {"unknown stay", {2, 7002, 777}, "未找到病人的就诊记录"},
        {"stay id as registration", {2, 7002, 502, "0"}, "未找到病人的就诊记录"},
        {"bad operation", {5, 7002}, "操作标志[5]无效"},
        {"modify charged", {1, 7100}, "医技单[7100]已收费或已处理，不能修改"},
        {"delete charged", {3, 7100}, "医技单[7100]已收费或已处理，不能删除"},
        {"delete missing", {3, 7999}, "医技单[7999]不存在"},
    };
    // Each case takes its own snapshot, so a write by an earlier case cannot hide a write by this
    // one.
    for (const auto& c : cases) {
        const std::string before = orders();
        const StoredProc proc = maintain(c.call);
        EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 0) << c.label;
        EXPECT_EQ(proc.param("PTSXX00").asString(), c.prompt) << c.label;
        // A refusal must also fill PXXXX00 alongside the prompt.
        EXPECT_FALSE(proc.param("PXXXX00").isNull()) << c.label;
        EXPECT_EQ(orders(), before) << c.label;
    }
}

TEST_F(OrderMaintenanceTest, ModifyRepricesAnUnchargedOrder) {
    maintain({});
    Call change;
    change.operation = 1;
    change.item = 301;
    change.quantity = 2;
    EXPECT_EQ(maintain(change).param("PZXCGBZ").asInt(), 1);
    // Item 301 maps only to charge item 3 at 1000. Quantity 2 gives 2000, and the item-300 lines
    // are replaced by a single line.
    EXPECT_EQ(text("select ZLXMID||'|'||SL0000||'|'||ZJE000 from YJ_YW0000 where YJDJH0=7001"), "301|2|2000");
    EXPECT_EQ(text("select wm_concat(SFXMID||'='||ZJE000) from YJ_YWJJ00 where YJDJH0=7001"), "3=2000");
}

TEST_F(OrderMaintenanceTest, DeleteRemovesTheOrderItsLinesAndLinks) {
    maintain({});
    // An SS_SSYJD0 link to order 7001 must be removed together with the order.
    exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (1, 7001, '0')");
    Call remove;
    remove.operation = 3;
    EXPECT_EQ(maintain(remove).param("PZXCGBZ").asInt(), 1);
    EXPECT_EQ(scalar("select count(*) from YJ_YW0000").asInt(), 0);
    EXPECT_EQ(scalar("select count(*) from YJ_YWJJ00").asInt(), 0);
    EXPECT_EQ(scalar("select count(*) from SS_SSYJD0").asInt(), 0);
}

TEST_F(OrderMaintenanceTest, CommitFlagDecidesWhetherTheWorkIsKept) {
    // With 'N' the test's rollback undoes the insert. With 'Y' the row survives the rollback. The
    // 'N' pass leaves nothing behind, so the 'Y' pass can reuse order 7001.
    for (const char* flag : {"N", "Y"}) {
        Call call;
        call.commit = flag;
        maintain(call);
        db->rollback();
        EXPECT_EQ(scalar("select count(*) from YJ_YW0000").asInt(), std::string(flag) == "Y" ? 1 : 0) << flag;
    }
}

TEST_F(OrderMaintenanceTest, SentQueueMessageIsMarkedSent) {
    exec("insert into YJ_DFSSQD (ID0000, YJDJH0, FSBZ00) values (5, 42, '0')");
    StoredProc proc(*db, "SP_YJ_ESPFSJLBF");
    proc.setParam("Pid0000", Value(5));
    proc.setParam("Plb0000", Value("0"));
    proc.exec();
    // Message 5 starts with FSBZ00 '0', and one call with Plb0000 '0' sets it to '1'.
    EXPECT_EQ(text("select FSBZ00 from YJ_DFSSQD where ID0000=5"), "1");

    StoredProc missing(*db, "SP_YJ_ESPFSJLBF");
    missing.setParam("Pid0000", Value(6));
    // No row has id 6. This procedure reports that by raising DatabaseError, not through an output
    // flag.
    EXPECT_THROW(missing.exec(), platform::db::DatabaseError);
}

}  // namespace
}  // namespace routines_test
