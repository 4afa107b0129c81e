/*
 * Checks how session values are read. Colours, search settings, host configuration and print mode
 * come from a host record set into the global module state. SessionStart opens an action through
 * the module fixture and checks what the session read from the database, and how a missing
 * connection or a failed read is handled. A failed read is not kept: the next call tries again.
 */
#include "../ModuleFixture.h"

#include "module/framework/HostParameters.h"
#include "module/framework/ModuleState.h"
#include "module/framework/SessionContext.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/ui/BgrColor.h"

namespace {

// Reads settings from a host record of its own, without a session.
class SessionSettings : public ::testing::Test {
protected:
    // Module().hostRecord points into a builder owned by the fixture, so it is cleared before the
    // builder is destroyed.
    void TearDown() override { Module().hostRecord = nullptr; }
    void use() { Module().hostRecord = record.record(); }
    platform::host::HostRecordBuilder record;
};

// A non-number falls back to the default. "255" is red because values are BGR. An empty first
// value gives way to the second parameter list, where 65280 is green. An unset key gets its
// default.
TEST_F(SessionSettings, ColoursFallBackToTheirDefaults) {
    record.addSystemParameter(QStringLiteral("XT_INPUTEDITCOLOR"), QStringLiteral("abc"))
        .addSystemParameter(QStringLiteral("XT_TREEVIEWCOLOR"), QStringLiteral("255"))
        .addSystemParameter(QStringLiteral("XT_CXGRIDSINGLECOLOR"), QString())
        .addSecondSystemParameter(QStringLiteral("XT_CXGRIDSINGLECOLOR"), QStringLiteral("65280"));
    use();
    const SessionColors colors = ReadSessionColors();
    EXPECT_EQ(colors.inputEdit, platform::ui::colorFromBgr(15922386));
    EXPECT_EQ(colors.treeView, QColor(255, 0, 0)) << "255 is red in BGR";
    EXPECT_EQ(colors.cxGridSingle, QColor(0, 255, 0)) << "an empty first value gives way to the second list";
    EXPECT_EQ(colors.readOnlyEdit, platform::ui::colorFromBgr(10747644));
}

// A missing or non-numeric row count gives 100. Only "Y" makes matching start at the beginning.
// "所有", "名称" and "编码" pick their field, while "五笔" or no value picks Pinyin.
TEST_F(SessionSettings, SearchSettingsFromPersonalSettings) {
    struct Case {
        const char* rows;
        const char* direction;
        const char* field;
        int rowLimit;
        int matchMode;
        int searchField;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 100, SearchSettings::Anywhere, SearchSettings::Pinyin},
        {"30", "Y", "所有", 30, SearchSettings::AtStart, SearchSettings::All},
        {"x", "y", "名称", 100, SearchSettings::Anywhere, SearchSettings::Name},
        {"50", "N", "五笔", 50, SearchSettings::Anywhere, SearchSettings::Pinyin},
        {"10", "Y", "编码", 10, SearchSettings::AtStart, SearchSettings::Code},
    };
    for (const Case& c : cases) {
        platform::host::HostRecordBuilder settings;
        if (c.rows) settings.addPersonalSetting(QStringLiteral("RTNRUM"), QString::fromUtf8(c.rows));
        if (c.direction) settings.addPersonalSetting(QStringLiteral("iptdrt"), QString::fromUtf8(c.direction));
        if (c.field) settings.addPersonalSetting(QStringLiteral("FZSRF0"), QString::fromUtf8(c.field));
        Module().hostRecord = settings.record();
        const SearchSettings search = ReadSearchSettings();
        EXPECT_EQ(search.rowLimit, c.rowLimit) << c.rows;
        EXPECT_EQ(search.matchMode, c.matchMode) << c.direction;
        EXPECT_EQ(search.searchField, c.searchField) << c.field;
    }
}

// Section and key are matched without case and trimmed, so " PRINTMODE " finds PrintMode. A
// missing or blank key gives 0. Of the print modes tried, only "D" is kept; "", "0", lowercase "v"
// and "X" become "P".
TEST_F(SessionSettings, PrintModeAndHostConfiguration) {
    record.addConfiguration(QStringLiteral("printer"), QStringLiteral("PrintMode"), QStringLiteral("V"))
        .addConfiguration(QStringLiteral("MAIN"), QStringLiteral("PORT"), 3);
    use();
    EXPECT_EQ(GetHostConfigValue(QStringLiteral("PRINTER"), QStringLiteral(" PRINTMODE ")).toString(), QStringLiteral("V"));
    EXPECT_EQ(GetHostConfigValue(QStringLiteral("main"), QStringLiteral("port")), QVariant(3));
    EXPECT_EQ(GetHostConfigValue(QStringLiteral("MAIN"), QStringLiteral("NONE")), QVariant(0));
    EXPECT_EQ(GetHostConfigValue(QStringLiteral("MAIN"), QStringLiteral(" ")), QVariant(0));
    for (const char* value : {"", "0", "v", "X"}) EXPECT_EQ(NormalisePrintMode(QString::fromLatin1(value)), "P") << value;
    EXPECT_EQ(NormalisePrintMode(QStringLiteral("D")), QStringLiteral("D"));
}

using SessionStart = ModuleFixture;

TEST_F(SessionStart, ReadsTheDepartmentAndChargeLevelFromTheDatabase) {
    db->execute("create table BM_BMBM00 (BMBH00 number(10), BMXZ00 varchar2(10), YYID00 varchar2(10))");
    // The kind is stored padded as ' 3 ' and read back trimmed to "3".
    db->execute("insert into BM_BMBM00 values (301, ' 3 ', '2')");
    db->commit();
    // These registered functions answer 0 and null, which the session turns into ChargeLevelsExist
    // false and ChargeLevel "0".
    db->registerFunction("SF_XT_GETDJSFEXIST", {0, [](platform::db::Database&, const std::vector<platform::db::Value>&) {
                             return platform::db::Value(0);
                         }});
    db->registerFunction("SF_XT_GETSFDJBYBMBH", {1, [](platform::db::Database&, const std::vector<platform::db::Value>&) {
                             return platform::db::Value();
                         }});
    // The doubled comma gives an empty word, which is dropped from ForbiddenWords.
    host.addSystemParameter(QStringLiteral("XT_SQLPLUSSECURLEVEL"), QStringLiteral("1;drop,,delete"));
    show(QStringLiteral("ACT_SS_XMWH"));
    const SessionContext& s = Session();
    EXPECT_EQ(s.DepartmentKind, QStringLiteral("3"));
    EXPECT_EQ(s.DepartmentHospitalId, QStringLiteral("2"));
    EXPECT_FALSE(s.ChargeLevelsExist);
    EXPECT_EQ(s.ChargeLevel, QStringLiteral("0")) << "no level for the department";
    EXPECT_EQ(s.EditGuardLevel, QStringLiteral("1"));
    EXPECT_EQ(s.ForbiddenWords, (QStringList{QStringLiteral("drop"), QStringLiteral("delete")}));
    // Row colours alternate: even rows get cxGridDouble, odd rows cxGridSingle.
    EXPECT_EQ(DLLDM().RowColor(0), Session().Colors.cxGridDouble) << "row 0 is even";
    EXPECT_EQ(DLLDM().RowColor(1), Session().Colors.cxGridSingle);
}

TEST_F(SessionStart, WithoutAConnectionNothingOpens) {
    const QByteArray action("ACT_SS_XMWH");
    // Called directly with null for the other arguments. It refuses, shows only the connection
    // message, possibly more than once, and creates no component.
    EXPECT_FALSE(ShowDLLNormalForm(&application, panel, nullptr, action.constData(), nullptr, host.record()));
    ASSERT_GE(dialogs.shownTexts().size(), 1);
    for (const QString& text : dialogs.shownTexts()) EXPECT_EQ(text, QStringLiteral("未指定BDE数据连接"));
    EXPECT_TRUE(application.components().isEmpty());
}

// A session whose values cannot be read does not start on guesses: the
// error is shown, no page opens, and the next call starts it again.
TEST_F(SessionStart, AFailedSessionReadIsShownAndTheNextCallTriesAgain) {
    provideSessionObjects();
    // The session's read fails with this server text, the only dialog shown, and no page opens.
    db->failStatementAfter(1, "ORA-03113: end-of-file on communication channel");
    EXPECT_FALSE(show(QStringLiteral("ACT_SS_XMWH")));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("ORA-03113: end-of-file on communication channel")});
    EXPECT_TRUE(application.components().isEmpty());

    // This time the session starts and the action is reached (it answers
    // that it is not built yet).
    dialogs.clear();
    // The second call starts the session anew rather than repeating the earlier failure, so no
    // server error text appears.
    EXPECT_TRUE(show(QStringLiteral("ACT_SS_XMWH")));
    EXPECT_FALSE(dialogs.shownTexts().join('\n').contains(QStringLiteral("ORA-")))
        << dialogs.shownTexts().join('\n').toStdString();
}

}  // namespace
