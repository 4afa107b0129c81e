/*
 * Checks the default payment links, the parsing of the pending amount, and that a ScopedLink's
 * fake answers only inside its scope.
 */
#include "PaymentLinkFakes.h"

#include <gtest/gtest.h>

namespace {

TEST(PaymentLinks, TheDefaultsLetEverythingPass) {
    EXPECT_TRUE(InsuranceCostControl::Instance().Allows({}));
    EXPECT_TRUE(ConsumablesInterface::Instance().ReportIssued(1, {7}).ok);
    EXPECT_TRUE(ConsumablesInterface::Instance().ReportReturned(1, {7}).ok);

    // A top-up keeps the pending amount, a refund adds to it.
    const PrepaidRequest request{5001, QStringLiteral("C1"), 1250, 3000};
    const PrepaidAnswer topUp = PrepaidPlatform::Instance().TopUp(request);
    EXPECT_FALSE(topUp.failed);
    EXPECT_EQ(topUp.pendingCents(), 3000);
    EXPECT_EQ(PrepaidPlatform::Instance().Refund(request).pendingCents(), 4250);
    // Nothing is held pending on a card read.
    EXPECT_EQ(PrepaidPlatform::Instance().Pending(request).pendingCents(), 0);
}

TEST(PaymentLinks, TheNewPendingAmountIsTheThirdFieldInCents) {
    const struct {
        const char* result;
        std::int64_t pending;
    } cases[] = {{"0,12.5,30.05", 3005}, {"0,1, 7 ", 700}, {"0,1", 0}, {"", 0}, {"0,1,-0.5,x", -50}};
    for (const auto& c : cases) {
        PrepaidAnswer answer;
        answer.result = QString::fromUtf8(c.result);
        EXPECT_EQ(answer.pendingCents(), c.pending) << c.result;
    }
}

TEST(PaymentLinks, AReplacedLinkAnswersUntilTheDefaultIsBack) {
    {
        // The slot owns the fake, and leaving the block puts the previous link back.
        ScopedLink<InsuranceCostControl, FakeCostControl> costControl;
        costControl.fake().allows = false;
        EXPECT_FALSE(InsuranceCostControl::Instance().Allows({}));
        EXPECT_EQ(costControl.fake().requests.size(), 1u);
    }
    // The previous link is back in place, so Allows passes again.
    EXPECT_TRUE(InsuranceCostControl::Instance().Allows({}));
}

}  // namespace
