/*
 * Shared fixture for the fee pricing tests. It installs a TDLLDM data module on the test database,
 * then seeds departments, two patients, treatment items, charge items with their mappings and two
 * surgeries, and commits. Static helpers build the session, surgery and entry values that the
 * pricing functions take. Counting and reading helpers let tests compare the rows pricing writes
 * before and after a step. The data module is set on construction and reset in the destructor, so
 * each test gets its own.
 */
#pragma once

#include "../../SchemaModuleFixture.h"
#include "../../interfaces/PaymentLinkFakes.h"

#include "module/charging/Ssfyhj/FeeContext.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"

#include <QList>
#include <QStringList>

// The theatre (301) prices surgery 1 of inpatient 5001 (stay 8001, ward
// 101) and surgery 2 of outpatient 5002 (registration 7001). Treatment item
// 9001 maps to charge items 1 (100.00, once) and 3 (a material at 30.00,
// twice), 9002 to charge item 2 (50.50, a fifth self-paid); 9100 is the
// common item of orders by charge item and maps to nothing. The operator
// 1001 works in 301; the cost-control link is a fake that allows.
class FeePricingFixture : public SchemaModuleFixture {
protected:
    FeePricingFixture() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        exec("insert into BM_BMBM00 (BMBH00, BMMC00) values (101, '普外科')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00) values (301, '手术室')");
        exec("insert into BM_SFBZDJ (SFBZDJ, DJMC00) values ('0', '标准')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5002, '李四', '女', '19900310')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, DQBQ00) values (8001, 5001, '王小明',"
             " 'Z001', 101, 101)");
        exec("insert into SF_BRXXB0 (GHID00, GHH000, BRID00, XM0000, GHKS00, THBZ00) values (7001, 'G001', 5002,"
             " '李四', 101, '1')");
        for (const char* item : {"(9001, '阑尾切除术')", "(9002, '腰麻')", "(9100, '附加公用项目')"})
            exec(std::string("insert into BM_ZLZD00 (ZLXMID, ZLXMJC) values ") + item);
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00) values (1, '手术费', 100, 0)");
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00) values (2, '麻醉费', 50.5, 0.2)");
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00, CWNR00) values (3, '缝合包', 30, 0,"
             " '请核对批号')");
        exec("insert into XT_ZLSFGX (ZLXMID, SFXMID, SFCS00) values (9001, 1, 1)");
        // SFCS00 is the count that linesOf prints as its middle factor: item 3 with count 2 and
        // coefficient 1 reads 3x2x1.
        exec("insert into XT_ZLSFGX (ZLXMID, SFXMID, SFCS00) values (9001, 3, 2)");
        exec("insert into XT_ZLSFGX (ZLXMID, SFXMID, SFCS00) values (9002, 2, 1)");
        // MZZYBZ is '1' for the stay-based surgery 1 and '0' for the registration-based surgery 2.
        // The same values are the category set by inpatientSurgery and outpatientSurgery.
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYGHID, ZYHGHH, BRID00, XM0000, SSZT00, SQRQ00)"
             " values (1, '1', 8001, 'Z001', 5001, '王小明', '2', '20261212')");
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYGHID, ZYHGHH, BRID00, XM0000, SSZT00, SQRQ00)"
             " values (2, '0', 7001, 'G001', 5002, '李四', '2', '20261212')");
        db->commit();
    }
    // Runs before the base fixture's members are destroyed, so the module-wide data module never
    // outlives the database it was built on.
    ~FeePricingFixture() override { Module().dataModule.reset(); }

    // Operator 1001 in department 301 on theatre side '0', the same side the order list SQL is
    // asked for.
    static FeeSession session() {
        FeeSession values;
        values.operatorId = 1001;
        values.operatorCode = QStringLiteral("1001");
        values.operatorName = QStringLiteral("张护士");
        values.departmentId = 301;
        values.departmentName = QStringLiteral("手术室");
        values.theatreSide = QStringLiteral("0");
        values.hostValue = QStringLiteral("SS");
        return values;
    }
    static PricingSurgery inpatientSurgery() {
        PricingSurgery surgery;
        surgery.surgeryNumber = 1;
        surgery.category = QStringLiteral("1");
        surgery.stayId = 8001;
        surgery.number = QStringLiteral("Z001");
        surgery.patientId = 5001;
        surgery.currentDepartment = 101;
        surgery.state = QStringLiteral("2");
        return surgery;
    }
    // Copies the inpatient surgery and swaps only the identifying fields, so currentDepartment 101
    // and state '2' carry over unchanged.
    static PricingSurgery outpatientSurgery() {
        PricingSurgery surgery = inpatientSurgery();
        surgery.surgeryNumber = 2;
        surgery.category = QStringLiteral("0");
        surgery.stayId = 7001;
        surgery.number = QStringLiteral("G001");
        surgery.patientId = 5002;
        return surgery;
    }
    // The coefficient defaults to 1, which is the last factor linesOf prints for each line.
    static OrderValues entry(double coefficient = 1) { return {101, 2001, coefficient}; }

    int count(const std::string& table, const std::string& where = "1=1") {
        // where defaults to 1=1 so that the whole table is counted.
        return int(scalar("select count(*) from " + table + " where " + where).asInt());
    }
    // Rows of the three tables pricing writes: orders, lines, links.
    std::vector<int> writtenRows() { return {count("YJ_YW0000"), count("YJ_YWJJ00"), count("SS_SSYJD0")}; }
    // The lines of an order, "item x count x coefficient", by line number.
    QStringList linesOf(qint64 order) {
        // Ordered by ID0000 and concatenated with || so each line becomes one string that compares
        // directly, such as 2x1x1.
        platform::db::Query query(*db);
        query.setSql(std::string_view("select SFXMID||'x'||SFCS00||'x'||SFXS00 L from YJ_YWJJ00 where YJDJH0=:YJDJH0"
                                      " order by ID0000"));
        query.setParam("YJDJH0", Value(std::int64_t(order)));
        query.open();
        QStringList lines;
        for (; !query.eof(); query.next()) lines << query.asString("L");
        return lines;
    }
    // Answers the next question with Yes or No.
    void answer(bool yes) { dialogs.clickButton(yes ? QStringLiteral("是(&Y)") : QStringLiteral("否(&N)")); }

    // Puts FakeCostControl in the place of InsuranceCostControl for the fixture's lifetime. Tests
    // read fake().requests to see which order pricing sent.
    ScopedLink<InsuranceCostControl, FakeCostControl> costControl;
};
