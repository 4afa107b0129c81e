#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

// The high-value consumables interface: told which consumables (NBID00 of
// SS_GZHCJK) of an order were issued when the order is charged and which
// came back when its refund is confirmed. The hospital plugs in its own
// link; the default reports success without doing anything.
struct ConsumablesAnswer {
    bool ok = true;
    QString text;  // why it failed
};

class ConsumablesInterface {
public:
    virtual ~ConsumablesInterface() = default;
    virtual ConsumablesAnswer ReportIssued(qint64 order, const QList<qint64>& consumables) = 0;
    virtual ConsumablesAnswer ReportReturned(qint64 order, const QList<qint64>& consumables) = 0;

    // The process-wide link.
    static ConsumablesInterface& Instance();
    // Puts link in place (nullptr: the default again); answers the one replaced.
    static std::unique_ptr<ConsumablesInterface> Replace(std::unique_ptr<ConsumablesInterface> link);
};
