/*
 * Tests LoadModuleSettings, which fills the TModuleSettings that ModuleSettings() returns from the
 * host record's system parameters and personal settings and from database tables. The load helper
 * sets ModuleState's host record, data module and session department, hospital and charge level,
 * then calls LoadModuleSettings and returns a reference to the shared settings, so each call
 * replaces what an earlier call returned. A session test checks that every session started through
 * show rereads the settings. The last test covers TSSMBMXItem defaults and the TSSMBMXList lookups
 * for the first positive fifth number.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleSettings/TSSMBMXList.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"

#include <functional>

namespace {

// Loads the settings for a session of department 301 of hospital "1" with
// charge level "2", without the rest of the session start.
class ModuleSettingsLoad : public SchemaModuleFixture {
protected:
    // The data module is created only on the first load and reused afterwards; the returned
    // reference is the shared settings, not a copy of this load.
    const TModuleSettings& load(platform::host::HostRecordBuilder& record, int department = 301) {
        ModuleState& module = Module();
        module.hostRecord = record.record();
        if (!module.dataModule) module.dataModule = std::make_unique<TDLLDM>(db.get());
        module.session.DepartmentId = department;
        module.session.DepartmentHospitalId = QStringLiteral("1");
        module.session.ChargeLevel = QStringLiteral("2");
        LoadModuleSettings();
        return ModuleSettings();
    }
    // Loads with the fixture's shared host builder, which later tests also fill.
    const TModuleSettings& load() { return load(host); }

    void addDepartment(int id, const char* anaesthesia) {
        // MZKSBZ drives the theatre category: '0' makes IsSurgerySide true and '1' makes it false,
        // as the hospital test shows.
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, YYID00, MZKSBZ) values (:ID, :MC, '1', :MZ)",
             {{"ID", id}, {"MC", "科室" + std::to_string(id)}, {"MZ", anaesthesia}});
    }
    void addHospital(const char* id, const char* level, const char* interchange = nullptr) {
        // A null interchange inserts SQL NULL for SSHTBZ rather than an empty string.
        exec("insert into XT_YYXX00 (YYID00, YYMC00, SFBZDJ, SSHTBZ) values (:ID, :ID, :DJ, :HT)",
             {{"ID", id}, {"DJ", level}, {"HT", interchange ? Value(interchange) : Value()}});
    }
};

TEST_F(ModuleSettingsLoad, NothingSetGivesEveryDefaultAndAnUnknownDepartmentIsAnaesthesiaSide) {
    // Default settings differ from a load without any hospital row only in SSHTBZ, which the load
    // leaves as a null string.
    TModuleSettings expected;
    expected.SSHTBZ = QString();  // no hospital row
    const TModuleSettings& loaded = load();
    EXPECT_TRUE(loaded == expected);
    // Without a department row SSMZBZ reads -1, and IsSurgerySide is false for that value.
    EXPECT_EQ(loaded.SS_SSYJYWSQKS, QStringLiteral("-1"));
    EXPECT_EQ(loaded.SSMZBZ, QStringLiteral("-1"));
    EXPECT_FALSE(loaded.IsSurgerySide());
    EXPECT_TRUE(loaded.MaterialRestrictionOn());
    EXPECT_EQ(loaded.AuditSearchMatchMode(), 0);
}

TEST_F(ModuleSettingsLoad, ParametersAreReadByNameWithTheirTypes) {
    using Read = std::function<QString(const TModuleSettings&)>;
    struct Case {
        const char* name;
        bool personal;
        const char* value;
        Read read;
        const char* expected;
    };
    // text and number wrap pointers to members, so each case reads its field as a QString.
    const auto text = [](QString TModuleSettings::*member) -> Read {
        return [member](const TModuleSettings& s) { return s.*member; };
    };
    const auto number = [](int TModuleSettings::*member) -> Read {
        return [member](const TModuleSettings& s) { return QString::number(s.*member); };
    };
    const Read restriction = [](const TModuleSettings& s) {
        return QString::fromLatin1(s.MaterialRestrictionOn() ? "on" : "off");
    };
    const Read matchMode = [](const TModuleSettings& s) { return QString::number(s.AuditSearchMatchMode()); };
    // Numbers are trimmed before parsing, and anything that is not a whole integer reads as 0.
    // SS_CFLRXGBCKCXX keeps only its first character. The restriction is on for M and P and off
    // for X and lower-case y. IPTDRT N gives match mode 1 and A gives 2. RTNRUM given only as a
    // system parameter is ignored, leaving 30.
    const Case cases[] = {
        {"SS_SSSQSFXSCW", false, "Y", text(&TModuleSettings::SS_SSSQSFXSCW), "Y"},
        {"SS_APYHPBKS", false, "301,302", text(&TModuleSettings::SS_APYHPBKS), "301,302"},
        {"SS_SSAPBZDYID", false, " 12 ", number(&TModuleSettings::SS_SSAPBZDYID), "12"},
        {"SS_SSAPBZDYID", false, "第12号", number(&TModuleSettings::SS_SSAPBZDYID), "0"},
        {"XK_BMBH00", false, "5.5", number(&TModuleSettings::XK_BMBH00), "0"},
        {"XK_SXSQBGDJ", false, "-3", number(&TModuleSettings::XK_SXSQBGDJ), "-3"},
        {"SS_CFLRXGBCKCXX", false, "Yes",
         [](const TModuleSettings& s) { return QString(s.SS_CFLRXGBCKCXX); }, "Y"},
        {"SS_LSCLSFXZ", false, "X", restriction, "off"},
        {"SS_LSCLSFXZ", false, "M", restriction, "on"},
        {"SS_LSCLSFXZ", false, "P", restriction, "on"},
        {"SS_LSCLSFXZ", false, "y", restriction, "off"},
        {"IPTDRT", true, "N", matchMode, "1"},
        {"IPTDRT", true, "A", matchMode, "2"},
        {"FZSRF0", true, "五笔码", text(&TModuleSettings::FZSRF0), "五笔码"},
        {"RTNRUM", true, "50", text(&TModuleSettings::RTNRUM), "50"},
        {"RTNRUM", false, "50", text(&TModuleSettings::RTNRUM), "30"},  // a system parameter is not personal
    };
    for (const Case& c : cases) {
        // A fresh builder per case, so parameters from earlier cases do not carry over.
        platform::host::HostRecordBuilder record;
        if (c.personal)
            record.addPersonalSetting(QString::fromLatin1(c.name), QString::fromUtf8(c.value));
        else
            record.addSystemParameter(QString::fromLatin1(c.name), QString::fromUtf8(c.value));
        EXPECT_EQ(c.read(load(record)), QString::fromUtf8(c.expected)) << c.name << " = " << c.value;
    }
}

TEST_F(ModuleSettingsLoad, HospitalValuesAndTheatreCategoryComeFromTheDatabase) {
    // Hospital 1 is the session's own: its SSHTBZ is read and it is left out of
    // SameLevelHospitals. Hospital 7 shares charge level 2 and is listed, while 9 at level 1 is
    // not.
    addHospital("1", "2", "A");
    addHospital("7", "2");
    addHospital("9", "1");
    addDepartment(301, "0");
    addDepartment(302, "1");

    const TModuleSettings& surgery = load(host, 301);
    EXPECT_EQ(surgery.SameLevelHospitals, QStringLiteral("7"));
    EXPECT_EQ(surgery.SSHTBZ, QStringLiteral("A"));
    EXPECT_EQ(surgery.SSMZBZ, QStringLiteral("0"));
    EXPECT_TRUE(surgery.IsSurgerySide());

    EXPECT_FALSE(load(host, 302).IsSurgerySide());

    exec("delete from XT_YYXX00 where YYID00 = '7'");
    // With no other same-level hospital the list reads "0" rather than empty.
    EXPECT_EQ(load().SameLevelHospitals, QStringLiteral("0"));
}

TEST_F(ModuleSettingsLoad, PrepaymentSwitchesComeFromTheDictionary) {
    // Only Open_MZ has a dictionary row, so Open_ZY falls back to N.
    exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('福建预交金统一平台', 'Open_MZ', 'Y')");
    const TModuleSettings& loaded = load();
    EXPECT_EQ(loaded.Open_MZ, QStringLiteral("Y"));
    EXPECT_EQ(loaded.Open_ZY, QStringLiteral("N"));
}

using ModuleSettingsSession = SchemaModuleFixture;

TEST_F(ModuleSettingsSession, EverySessionStartReadsTheSettingsAfresh) {
    host.addSystemParameter(QStringLiteral("SS_APYHPBKS"), QStringLiteral("301"));
    // An unknown action still goes through the session start that loads the settings.
    show(QStringLiteral("ACT_SS_NO_SUCH_ACTION"));
    EXPECT_EQ(ModuleSettings().SS_APYHPBKS, QStringLiteral("301"));

    operate(0, 2);
    // The second session's host record lacks the parameter, so an empty value proves the settings
    // were reread and not kept from the first session.
    platform::host::HostRecordBuilder other;
    other.setDepartment(301, QStringLiteral("手术室"));
    show(QStringLiteral("ACT_SS_NO_SUCH_ACTION"), {}, other);
    EXPECT_EQ(ModuleSettings().SS_APYHPBKS, QString());
}

TEST(TSSMBMXList, LookupsFindTheFirstPositiveFifthNumber) {
    const auto item = [](double second, double fifth) {
        TSSMBMXItem i;
        i.Number2 = second;
        i.Number5 = fifth;
        return i;
    };
    TSSMBMXList list;
    // Number5ForNumber2 returns the Number5 of the first item with a matching Number2 and a
    // positive Number5, so -1 and 0 are skipped and 5 gives 30, not 50; no match gives -1.
    // FirstPositiveNumber5 ignores Number2 and gives 30 here, or -1 on an empty list.
    list.Items = {item(5, -1), item(5, 0), item(5, 30), item(6, 40), item(5, 50)};
    struct Case {
        double second;
        double expected;
    };
    const Case cases[] = {{5, 30}, {6, 40}, {7, -1}, {0, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(list.Number5ForNumber2(c.second), c.expected) << c.second;
    EXPECT_EQ(list.FirstPositiveNumber5(), 30);
    EXPECT_EQ(TSSMBMXList().FirstPositiveNumber5(), -1);

    const TSSMBMXItem fresh;
    // A default item has -1 everywhere except Number4, which starts at 0.
    EXPECT_EQ(fresh.Id, -1);
    EXPECT_EQ((std::vector<double>{fresh.Number1, fresh.Number2, fresh.Number3, fresh.Number4, fresh.Number5}),
              (std::vector<double>{-1, -1, -1, 0, -1}));
}

}  // namespace
