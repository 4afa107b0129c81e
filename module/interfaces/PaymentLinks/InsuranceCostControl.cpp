/*
 * Keeps the process-wide cost-control link in a LinkSlot. Until Replace installs another link,
 * Instance creates AllowEveryOrder on first use, whose Allows returns true for every request, so
 * fee lines always stay.
 */
#include "module/interfaces/PaymentLinks/InsuranceCostControl.h"

#include "module/interfaces/PaymentLinks/LinkSlot.h"

namespace {

class AllowEveryOrder : public InsuranceCostControl {
public:
    bool Allows(const CostControlRequest&) override { return true; }
};

LinkSlot<InsuranceCostControl, AllowEveryOrder>& slot() {
    static LinkSlot<InsuranceCostControl, AllowEveryOrder> instance;
    return instance;
}

}  // namespace

InsuranceCostControl& InsuranceCostControl::Instance() { return slot().get(); }

std::unique_ptr<InsuranceCostControl> InsuranceCostControl::Replace(std::unique_ptr<InsuranceCostControl> link) {
    return slot().replace(std::move(link));
}
