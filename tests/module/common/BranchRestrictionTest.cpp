/*
 * Checks the SQL conditions built by HospitalBranchCondition and TreatmentItemBranchCondition for
 * departments and treatment items. The login's hospital is set to '1' in Module().session and
 * cleared in the destructor. Each case puts the setting on a host record of its own and restores
 * the fixture's record afterwards. Each condition is appended to a select and its parameters are
 * bound. The first column of the rows is then joined for comparison. A column text that is not a
 * plain name raises invalid_argument.
 */
#include "CommonSessionFixture.h"

#include "module/common/BranchRestriction.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace {

// Three hospitals: "1" and "2" share the surgery contract "A", "3" has its
// own; one department in each. Item 9001 is assigned to hospital "2", 9003
// to "1"; 9002 to none.
class BranchRestriction : public CommonSessionFixture {
protected:
    BranchRestriction() {
        for (const char* row : {"('1', 'A')", "('2', 'A')", "('3', 'B')"})
            exec(std::string("insert into XT_YYXX00 (YYID00, SSHTBZ) values ") + row);
        for (const char* row : {"(101, '普外科', '1')", "(201, '骨科', '2')", "(301, '手术室', '3')"})
            exec(std::string("insert into BM_BMBM00 (BMBH00, BMMC00, YYID00) values ") + row);
        for (const char* id : {"9001", "9002", "9003"})
            exec(std::string("insert into BM_ZLZD00 (ZLXMID, ZLXMJC) values (") + id + ", '项目')");
        // 9002 gets no XT_ZLXMFF row, and every case keeps it listed.
        exec("insert into XT_ZLXMFF (ZLXMID, YYID00, YXBZ00) values (9001, '2', '1')");
        exec("insert into XT_ZLXMFF (ZLXMID, YYID00, YXBZ00) values (9003, '1', '1')");
        db->commit();
        Module().session.DepartmentHospitalId = QStringLiteral("1");
    }
    ~BranchRestriction() override { Module().session.DepartmentHospitalId.clear(); }

    // A host record of its own per setting; the fixture restores its own.
    void keepBranchesApart(platform::host::HostRecordBuilder& record, const QString& setting) {
        record.addSystemParameter(QStringLiteral("XT_SFQYBRAFYFKCZMS"), setting);
        Module().hostRecord = record.record();
    }

    // The first column of select + condition, joined by ",".
    std::string listed(const std::string& select, const QString& condition, const Params& params) {
        platform::db::Query query(*db);
        // order by 1 makes the joined text independent of the order in which rows come back.
        query.setSql(select + condition.toStdString() + " order by 1");
        for (const auto& [name, value] : params) query.setParam(name, value);
        std::string rows;
        // Joined with commas and no spaces, for example 101,201.
        for (query.open(); !query.eof(); query.next()) rows += (rows.empty() ? "" : ",") + query.field(0).asString();
        return rows;
    }
    std::string departments(const QString& contractFlag) {
        Params params;
        return listed("select a.BMBH00 from BM_BMBM00 a where 1=1",
                      HospitalBranchCondition(QStringLiteral("a.BMBH00"), params, contractFlag), params);
    }
    std::string items() {
        Params params;
        return listed("select a.ZLXMID from BM_ZLZD00 a where 1=1",
                      TreatmentItemBranchCondition(QStringLiteral("a.ZLXMID"), params), params);
    }
};

TEST_F(BranchRestriction, ListsKeepToTheLoginBranchOnlyWhenTheHospitalKeepsBranchesApart) {
    struct Case {
        const char* setting;
        const char* contractFlag;
        const char* departments;
        const char* items;
    };
    // With setting '1' and contract 'A', department 201 of hospital 2 joins 101 because both
    // hospitals share contract A. With no contract flag, only 101 remains. Items lose 9001, which
    // is assigned to hospital 2, whatever the contract.
    const Case cases[] = {
        {"0", "A", "101,201,301", "9001,9002,9003"},
        {"1", "A", "101,201", "9002,9003"},
        {"1", "", "101", "9002,9003"},
    };
    for (const Case& c : cases) {
        platform::host::HostRecordBuilder record;
        keepBranchesApart(record, QString::fromLatin1(c.setting));
        EXPECT_EQ(departments(QString::fromLatin1(c.contractFlag)), c.departments) << c.setting << c.contractFlag;
        EXPECT_EQ(items(), c.items) << c.setting;
        // Restored each round so the next case starts from the fixture's record.
        Module().hostRecord = host.record();
    }
}

TEST_F(BranchRestriction, AColumnThatIsNoPlainNameIsRefused) {
    platform::host::HostRecordBuilder record;
    keepBranchesApart(record, QStringLiteral("1"));
    Params params;
    // Both an appended or-clause and a closing parenthesis followed by a comment count as not a
    // plain name.
    EXPECT_THROW(HospitalBranchCondition(QStringLiteral("a.SSKS00 or 1=1"), params, {}), std::invalid_argument);
    EXPECT_THROW(TreatmentItemBranchCondition(QStringLiteral("SSBH00)--"), params), std::invalid_argument);
    Module().hostRecord = host.record();
}

}  // namespace
