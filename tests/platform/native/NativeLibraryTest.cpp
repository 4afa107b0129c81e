/*
 * Tests the dynamic-library wrapper against the system C library. It opens the library, resolves
 * `strlen` and calls it. A failed open or lookup leaves error text that names the file or the
 * symbol, and a later successful lookup clears it. Moving a wrapper transfers the open library,
 * and `close` makes `resolve` return null.
 */
#include "platform/native/NativeLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using platform::native::NativeLibrary;

namespace {

// Any library the system always has will do.
const QString kSystemLibrary = QStringLiteral("libc.so.6");

using StrlenFunction = std::size_t(const char*);

}  // namespace

TEST(NativeLibraryTest, ResolvesAndCallsAnExportedFunction) {
    NativeLibrary library(kSystemLibrary);
    ASSERT_TRUE(library.isOpen()) << library.errorText().toStdString();
    auto* length = library.function<StrlenFunction>("strlen");
    ASSERT_NE(length, nullptr);
    // `card` has four characters, so the resolved `strlen` must return 4.
    EXPECT_EQ(length("card"), 4u);
    EXPECT_TRUE(library.errorText().isEmpty());
}

TEST(NativeLibraryTest, FailuresLeaveTheSystemsExplanation) {
    NativeLibrary missing;
    EXPECT_FALSE(missing.open(QStringLiteral("/nonexistent/ICK_DLL.so")));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.errorText().contains(QStringLiteral("/nonexistent/ICK_DLL.so")));
    // Resolving on a library that never opened returns null and leaves an error message.
    EXPECT_EQ(missing.resolve("strlen"), nullptr);
    EXPECT_FALSE(missing.errorText().isEmpty());

    NativeLibrary library(kSystemLibrary);
    EXPECT_EQ(library.resolve("no_such_function_here"), nullptr);
    EXPECT_TRUE(library.errorText().contains(QStringLiteral("no_such_function_here")));
    // A later success clears the old failure.
    EXPECT_NE(library.resolve("strlen"), nullptr);
    EXPECT_TRUE(library.errorText().isEmpty());
}

TEST(NativeLibraryTest, OwnershipMovesAndCloseUnloads) {
    NativeLibrary first(kSystemLibrary);
    NativeLibrary second(std::move(first));
    EXPECT_FALSE(first.isOpen());  // NOLINT(bugprone-use-after-move): moved-from state is defined
    EXPECT_TRUE(second.isOpen());
    // The moved-to object can still resolve, so the handle came across intact.
    EXPECT_NE(second.resolve("strlen"), nullptr);

    second.close();
    EXPECT_FALSE(second.isOpen());
    // After `close`, a name that resolved before returns null.
    EXPECT_EQ(second.resolve("strlen"), nullptr);
}
