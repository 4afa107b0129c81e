#include "host/CommandLine.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace host {
namespace {

// Programs the host starts (a browser) get the environment it has then.
TEST(PasswordEnvironment, ThePasswordIsTakenOutOfTheEnvironmentOnceRead)
{
    qputenv(kPasswordVariable, "geheim密码");
    EXPECT_EQ(takePasswordFromEnvironment(), QStringLiteral("geheim密码"));
    EXPECT_FALSE(qEnvironmentVariableIsSet(kPasswordVariable));
    EXPECT_FALSE(QProcessEnvironment::systemEnvironment().contains(QLatin1String(kPasswordVariable)));
    EXPECT_EQ(takePasswordFromEnvironment(), QString());
}

}  // namespace
}  // namespace host
