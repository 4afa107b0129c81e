/*
 * Holds the process-wide consumables link in a LinkSlot. The default, AcceptEveryReport, answers a
 * default ConsumablesAnswer (ok true, empty text) to both reports. Instance creates that default
 * on first use; Replace swaps in a new link and returns the previous one.
 */
#include "module/interfaces/PaymentLinks/ConsumablesInterface.h"

#include "module/interfaces/PaymentLinks/LinkSlot.h"

namespace {

class AcceptEveryReport : public ConsumablesInterface {
public:
    ConsumablesAnswer ReportIssued(qint64, const QList<qint64>&) override { return {}; }
    ConsumablesAnswer ReportReturned(qint64, const QList<qint64>&) override { return {}; }
};

LinkSlot<ConsumablesInterface, AcceptEveryReport>& slot() {
    static LinkSlot<ConsumablesInterface, AcceptEveryReport> instance;
    return instance;
}

}  // namespace

ConsumablesInterface& ConsumablesInterface::Instance() { return slot().get(); }

std::unique_ptr<ConsumablesInterface> ConsumablesInterface::Replace(std::unique_ptr<ConsumablesInterface> link) {
    return slot().replace(std::move(link));
}
