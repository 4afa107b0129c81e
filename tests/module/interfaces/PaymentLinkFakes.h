#pragma once

#include "module/interfaces/PaymentLinks/ConsumablesInterface.h"
#include "module/interfaces/PaymentLinks/InsuranceCostControl.h"
#include "module/interfaces/PaymentLinks/PrepaidPlatform.h"

#include <memory>
#include <utility>
#include <vector>

// Puts a fake link in place for one test and the previous one back after.
// The fake stays owned by the slot; fake() reaches it.
template <class Link, class Fake>
class ScopedLink {
public:
    ScopedLink() {
        auto fake = std::make_unique<Fake>();
        fake_ = fake.get();
        previous_ = Link::Replace(std::move(fake));
    }
    ~ScopedLink() { Link::Replace(std::move(previous_)); }
    ScopedLink(const ScopedLink&) = delete;
    ScopedLink& operator=(const ScopedLink&) = delete;
    Fake& fake() { return *fake_; }

private:
    Fake* fake_ = nullptr;
    std::unique_ptr<Link> previous_;
};

// Answers allows and keeps every request.
struct FakeCostControl : InsuranceCostControl {
    bool allows = true;
    std::vector<CostControlRequest> requests;
    bool Allows(const CostControlRequest& request) override {
        requests.push_back(request);
        return allows;
    }
};

// Answers answer to both calls and keeps every request with its kind.
struct FakePrepaidPlatform : PrepaidPlatform {
    PrepaidAnswer answer;
    std::vector<std::pair<const char*, PrepaidRequest>> requests;
    PrepaidAnswer TopUp(const PrepaidRequest& request) override {
        requests.emplace_back("topup", request);
        return answer;
    }
    PrepaidAnswer Refund(const PrepaidRequest& request) override {
        requests.emplace_back("refund", request);
        return answer;
    }
};

// Answers answer and keeps every report.
struct FakeConsumables : ConsumablesInterface {
    ConsumablesAnswer answer;
    struct Report {
        const char* kind;
        qint64 order;
        QList<qint64> consumables;
    };
    std::vector<Report> reports;
    ConsumablesAnswer ReportIssued(qint64 order, const QList<qint64>& consumables) override {
        reports.push_back({"issued", order, consumables});
        return answer;
    }
    ConsumablesAnswer ReportReturned(qint64 order, const QList<qint64>& consumables) override {
        reports.push_back({"returned", order, consumables});
        return answer;
    }
};
