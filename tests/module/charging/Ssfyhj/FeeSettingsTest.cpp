/*
 * Checks FeeSettings::Current against the host parameters and the service table. It reads once
 * with no parameters to get the defaults. It then reads again with one parameter per setting, each
 * chosen to turn that setting away from its default. Parameters added to host are seen only after
 * Module().hostRecord is assigned again, which is why the test assigns it twice.
 */
#include "FeePricingFixture.h"

namespace {

using FeeSettingsReading = FeePricingFixture;

TEST_F(FeeSettingsReading, TheDefaultsAndEachParameterThatTurnsASettingAround) {
    Module().hostRecord = host.record();
    const FeeSettings defaults = FeeSettings::Current();
    EXPECT_FALSE(defaults.quickCharge);
    EXPECT_FALSE(defaults.treatmentItemsWithMaterials);
    EXPECT_TRUE(defaults.mappedLinesDeletable);
    EXPECT_FALSE(defaults.labOrdersExecutedByOwnDepartment);
    EXPECT_FALSE(defaults.consumablesReported);
    EXPECT_FALSE(defaults.chargeItemOrders);
    EXPECT_EQ(defaults.commonTreatmentItem, -1);
    EXPECT_EQ(defaults.feeServiceAddress, QString());

    for (const auto& [name, value] : {std::pair{"YS_SFXMKQYY", "Y"},
                                      {"SS_SSFYSFZLXMCLYQK", "Y"},
                                      {"SS_DYSFXMSFYXSC", "0"},
                                      {"SS_JYXMMRZXKS", "1"},
                                      {"SS_JCPTGHZSWSDL", "http://127.0.0.1:1/hc"},
                                      {"SS_FYHJSFYXSFXMKD", "1"},
                                      {"XT_FJGYXMID", "9100"}})
        host.addSystemParameter(QString::fromUtf8(name), QString::fromUtf8(value));
    Module().hostRecord = host.record();
    // The address is stored with spaces around it, and the expected value shows Current returns it
    // trimmed.
    exec("insert into JC_FWJHGN (JHID00, FWDZ00, ZT0000) values ('Zy_Op_Charge', ' http://10.0.0.5/fee ', '1')");
    db->commit();
    const FeeSettings set = FeeSettings::Current();
    EXPECT_TRUE(set.quickCharge);
    EXPECT_TRUE(set.treatmentItemsWithMaterials);
    EXPECT_FALSE(set.mappedLinesDeletable);
    EXPECT_TRUE(set.labOrdersExecutedByOwnDepartment);
    EXPECT_TRUE(set.consumablesReported);
    EXPECT_TRUE(set.chargeItemOrders);
    EXPECT_EQ(set.commonTreatmentItem, 9100);
    EXPECT_EQ(set.feeServiceAddress, QStringLiteral("http://10.0.0.5/fee"));
}

}  // namespace
