/*
 * Checks how a configured library name becomes a path: a bare file name is placed in the given
 * program folder, an absolute path is normalized, and relative, home-relative, Windows-style, `..`
 * and empty names are refused with nullopt.
 */
#include "platform/native/ConfiguredLibrary.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(ConfiguredLibrary, BareNamesLiveBesideTheProgramAbsolutePathsStandOthersAreRefused) {
    struct Case {
        QString name;
        std::optional<QString> path;
    };
    const std::vector<Case> cases = {
        {"ICK_DLL.so", "/opt/his/ICK_DLL.so"},
        {"/usr/lib/his/ICK_DLL.so", "/usr/lib/his/ICK_DLL.so"},
        {"/usr/lib/his/../ICK_DLL.so", "/usr/lib/ICK_DLL.so"},
        {"lib/ICK_DLL.so", std::nullopt},
        {"./ICK_DLL.so", std::nullopt},
        {"../ICK_DLL.so", std::nullopt},
        {"~/ICK_DLL.so", std::nullopt},
        {"C:\\HIS\\ICK_DLL.dll", std::nullopt},
        {"..", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::native::configuredLibraryPath(c.name, QStringLiteral("/opt/his")), c.path)
            << c.name.toStdString();
}

}  // namespace
