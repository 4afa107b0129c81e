#include "module/interfaces/ICK/CardReaderSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The host hands over an INI value that reads back as a whole number as an
// integer, anything else as text, and an absent key as the integer 0.
CardReaderSettings withTimeout(const QVariant& value) {
    return CardReaderSettings::fromConfiguration([&](const QString& section, const QString& key) {
        return section == QLatin1String("YBJK") && key == QLatin1String("TIMEOUT") ? value : QVariant(0);
    });
}

TEST(CardReaderSettings, TheInsuranceReplyTimeoutIsClampedToWhatAnIntHoldsInMilliseconds) {
    struct Case {
        QVariant seconds;
        int expectedMs;
    };
    const std::vector<Case> cases = {
        {QVariant(0), 30000},  // absent
        {QVariant(45), 45000},
        {QVariant(QStringLiteral(" 60 ")), 60000},
        {QVariant(2147483), 2147483000},
        {QVariant(2147484), 2147483000},
        {QVariant(2147483647), 2147483000},
        {QVariant(QStringLiteral("99999999999999999999")), 2147483000},
        {QVariant(QStringLiteral("000000000000000000045")), 45000},
        {QVariant(-5), 30000},
        {QVariant(QStringLiteral("abc")), 30000},
        {QVariant(QStringLiteral("1.5")), 30000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withTimeout(c.seconds).insuranceReplyTimeoutMs, c.expectedMs) << c.seconds.toString().toStdString();
}

}  // namespace
