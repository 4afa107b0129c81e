/*
 * Checks that assembleHostRecord fills a host record from a seeded database, a session identity
 * and ini entries passed in by the test. The fixture seeds two system parameters, personal
 * settings and control rights for two operators, then commits. The test reads the record back
 * through the builder. It checks that only operator 7's settings and only operator 7's rights for
 * system E arrive, in ID0000 order, and that configuration values keep their section and numeric
 * or text kind.
 */
#include "HospitalDatabase.h"

#include "host/HostRecordAssembly.h"
#include "platform/host/HostRecordBuilder.h"
#include "platform/host/HostText.h"

#include <gtest/gtest.h>

#include <map>

namespace host {
namespace {

using platform::host::fromHostText;

// Decodes a char field of the record with fromHostText, the host-text conversion used when the
// record was built.
QString text(const char* gbk)
{
    return fromHostText(gbk);
}

// A map makes the comparison ignore list order; two entries with the same name would collapse into
// one.
std::map<QString, QString> pairs(const THostParamList& list)
{
    std::map<QString, QString> result;
    for (int i = 0; i < list.Count; ++i)
        result[text(list.Items[i].Name)] = text(list.Items[i].Value);
    return result;
}

class HostRecordAssembly : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = test_support::emptyHospitalDatabase();
        // Both system parameters are expected back, whoever the operator is.
        db->execute("insert into XT_XTCS00 (NAME00, VALUE0) values ('XT_INPUTEDITCOLOR', '15922386')");
        db->execute("insert into XT_XTCS00 (NAME00, VALUE0) values ('SS_MZKSDL', 'Y')");
        // Operators 7 and 8 both have RTNRUM; only 7's value of 30 should reach the record.
        db->execute("insert into XT_GRCS00 (YGBH00, NAME00, VALUE0) values (7, 'RTNRUM', '30')");
        db->execute("insert into XT_GRCS00 (YGBH00, NAME00, VALUE0) values (8, 'RTNRUM', '100')");
        // Rights of operator 7, in the order they were granted; one of another operator.
        db->execute("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00, SFKY00) "
                    "values (2, 7, 'E', 'TfrmSS_Ssap', 'TBtnSave', 'Y', 'N')");
        // Inserted after id 2 yet expected first among the rights, so the rights order follows
        // ID0000, not insertion.
        db->execute("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00, SFKY00) "
                    "values (1, 7, 'E', 'TfrmSS_Ssap', 'TBtnDelete', 'N', 'N')");
        // Operator 7 again, but for system Z, which is not the SYSTEMCODE E of the configuration,
        // so it must be left out.
        db->execute("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00, SFKY00) "
                    "values (3, 7, 'Z', 'TfrmOther', 'TBtnX', 'N', 'N')");
        // The same form and control for operator 8, left out because the session is operator 7's.
        db->execute("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00, SFKY00) "
                    "values (4, 8, 'E', 'TfrmSS_Ssap', 'TBtnSave', 'N', 'N')");
        // The seed rows are committed before the test uses them.
        db->commit();

        identity.operatorId = 7;
        identity.operatorCode = QStringLiteral("N0007");
        identity.operatorName = QStringLiteral("王护士");
        identity.departmentId = 12;
        identity.departmentName = QStringLiteral("手术室");
        identity.hospitalId = QStringLiteral("01");
        identity.hospitalName = QStringLiteral("中心医院");
    }

    std::unique_ptr<platform::db::Database> db;
    SessionIdentity identity;
    platform::host::HostRecordBuilder builder;
};

TEST_F(HostRecordAssembly, CarriesTheSessionParametersRightsAndConfiguration)
{
    // The entries are handed in directly, so no ini file is read here.
    const std::vector<IniEntry> configuration = {
        {QStringLiteral("MAIN"), QStringLiteral("SYSTEMCODE"), QStringLiteral("E")},
        {QStringLiteral("PRINTER"), QStringLiteral("PRINTMODE"), QStringLiteral("V")},
        {QStringLiteral("ICK"), QStringLiteral("YB96"), QStringLiteral("2")},
        {QStringLiteral("ICK"), QStringLiteral("COM"), QStringLiteral("01")},
    };
    assembleHostRecord(*db, identity, configuration, builder);
    const THostRecord* record = builder.record();

    EXPECT_EQ(record->OperatorId, 7);
    EXPECT_EQ(text(record->OperatorName), QStringLiteral("王护士"));
    EXPECT_EQ(record->DepartmentId, 12);
    EXPECT_EQ(text(record->DepartmentName), QStringLiteral("手术室"));
    EXPECT_EQ(text(record->HospitalId), QStringLiteral("01"));
    EXPECT_EQ(text(record->HospitalName), QStringLiteral("中心医院"));
    // SystemCode is the MAIN/SYSTEMCODE entry, matching the XTDM00 'E' of the rights kept below.
    EXPECT_EQ(text(record->SystemCode), QStringLiteral("E"));

    const THostParameters& parameters = *record->Parameters;
    EXPECT_EQ(pairs(parameters.SystemParameters),
              (std::map<QString, QString>{{"SS_MZKSDL", "Y"}, {"XT_INPUTEDITCOLOR", "15922386"}}));
    // Only the row of YGBH00 7 is kept.
    EXPECT_EQ(pairs(parameters.PersonalSettings), (std::map<QString, QString>{{"RTNRUM", "30"}}));

    // Only this operator's rows of this system, in their order.
    ASSERT_EQ(parameters.RightsCount, 2);
    EXPECT_EQ(text(parameters.Rights[0].ControlName), QStringLiteral("TBtnDelete"));
    // SFXS00 'N' becomes 0; at index 1, 'Y' becomes 1 and SFKY00 'N' becomes 0.
    EXPECT_EQ(parameters.Rights[0].Visible, 0);
    EXPECT_EQ(text(parameters.Rights[1].FormClass), QStringLiteral("TfrmSS_Ssap"));
    EXPECT_EQ(text(parameters.Rights[1].ControlName), QStringLiteral("TBtnSave"));
    EXPECT_EQ(parameters.Rights[1].Visible, 1);
    EXPECT_EQ(parameters.Rights[1].Enabled, 0);

    // Every entry with its section; a plain integer is an integer, "01" stays a text.
    const THostConfiguration& config = *record->Configuration;
    // All four entries are kept, including two in the same ICK section.
    ASSERT_EQ(config.Count, 4);
    EXPECT_EQ(text(config.Entries[1].Section), QStringLiteral("PRINTER"));
    EXPECT_EQ(text(config.Entries[1].TextValue), QStringLiteral("V"));
    // "2" becomes an integer, while "01" stays text, since turning it into 1 would lose the
    // leading zero.
    EXPECT_EQ(config.Entries[2].ValueKind, HostValueInteger);
    EXPECT_EQ(config.Entries[2].IntValue, 2);
    EXPECT_EQ(config.Entries[3].ValueKind, HostValueText);
    EXPECT_EQ(text(config.Entries[3].TextValue), QStringLiteral("01"));
}

}  // namespace
}  // namespace host
