/*
 * Tests the tolerant float comparisons, checking each pair through all six functions and their
 * complements.
 */
#include "module/common/FloatCompare.h"

#include <gtest/gtest.h>

namespace {

TEST(FloatCompare, DifferencesBelowTheToleranceAreEqual) {
    struct Case {
        double a;
        double b;
        bool equal;
        bool greater;
        bool less;
    };
    // 0.1 + 0.2 is 0.30000000000000004 as a double and counts as 0.3. A difference of 0.00005 is
    // equal and 0.0002 is not, so the tolerance lies between them.
    const Case cases[] = {
        {0.1 + 0.2, 0.3, true, false, false},
        {1.00005, 1.0, true, false, false},
        {1.0002, 1.0, false, true, false},
        {1.0, 1.0002, false, false, true},
        {-5.0, -5.00001, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(FloatEqual(c.a, c.b), c.equal);
        EXPECT_EQ(FloatNotEqual(c.a, c.b), !c.equal);
        EXPECT_EQ(FloatGreater(c.a, c.b), c.greater);
        EXPECT_EQ(FloatLessOrEqual(c.a, c.b), !c.greater);
        EXPECT_EQ(FloatLess(c.a, c.b), c.less);
        EXPECT_EQ(FloatGreaterOrEqual(c.a, c.b), !c.less);
    }
}

}  // namespace
