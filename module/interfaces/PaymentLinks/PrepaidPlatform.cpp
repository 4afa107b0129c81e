/*
 * Supplies the default prepaid link, kept in a LinkSlot like the other payment links, along with
 * the parsing of a PrepaidAnswer's pending amount. The default builds its success answers through
 * done, so callers read them with pendingCents just as they would a real platform's answer.
 */
#include "module/interfaces/PaymentLinks/PrepaidPlatform.h"

#include "module/interfaces/PaymentLinks/LinkSlot.h"
#include "platform/db/Cents.h"

namespace {

using platform::db::centsText;

// The answer of a platform that did what it was asked: "0,amount,pending".
PrepaidAnswer done(platform::db::Cents amountCents, platform::db::Cents pendingCents) {
    PrepaidAnswer answer;
    // For example, a Refund of 500 with 1200 pending puts centsText(500) and centsText(1700) into
    // the second and third fields.
    answer.result = QStringLiteral("0,%1,%2").arg(centsText(amountCents), centsText(pendingCents));
    return answer;
}

class AcceptEveryRequest : public PrepaidPlatform {
public:
    PrepaidAnswer TopUp(const PrepaidRequest& request) override {
        return done(request.amountCents, request.pendingCents);
    }
    PrepaidAnswer Refund(const PrepaidRequest& request) override {
        return done(request.amountCents, request.pendingCents + request.amountCents);
    }
};

LinkSlot<PrepaidPlatform, AcceptEveryRequest>& slot() {
    static LinkSlot<PrepaidPlatform, AcceptEveryRequest> instance;
    return instance;
}

}  // namespace

platform::db::Cents PrepaidAnswer::pendingCents() const {
    // section(',', 2, 2) takes the third comma field. A result with only two fields yields an
    // empty string there.
    return platform::db::toCents(platform::db::Value(result.section(QLatin1Char(','), 2, 2).trimmed()));
}

// Answers zero amount and zero pending whatever the request holds.
PrepaidAnswer PrepaidPlatform::Pending(const PrepaidRequest&) { return done(0, 0); }

PrepaidPlatform& PrepaidPlatform::Instance() { return slot().get(); }

std::unique_ptr<PrepaidPlatform> PrepaidPlatform::Replace(std::unique_ptr<PrepaidPlatform> link) {
    return slot().replace(std::move(link));
}
