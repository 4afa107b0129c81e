#pragma once

// Pricing of medical-technology orders, shared by the order maintenance and
// the fee-line maintenance: prices at a charge level, the level an order is
// priced at, and writing priced lines with the order's total.

#include "platform/db/Cents.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace schema::routines {

// A charge item priced at a level: the level's price where one is set, else
// the item's base price. `count` is how many of it one unit of the order takes.
// Numbers are kept as the database hands them over, so that amounts are
// computed from their decimal digits.
struct FeeLine {
    platform::db::Value chargeItem;
    platform::db::Value price;
    platform::db::Value count;
    platform::db::Value selfPayRate;
};

// The charge items a treatment item maps to.
std::vector<FeeLine> treatmentItemLines(platform::db::Database& db, std::int64_t item, const QString& level);
// One charge item, `count` times; nothing when the item is unknown.
std::optional<FeeLine> chargeItemLine(platform::db::Database& db, std::int64_t chargeItem,
                                      const platform::db::Value& count, const QString& level);

// The patient and the treating department of a visit ('0' an outpatient
// registration, else an inpatient stay); nothing when there is no such visit.
struct VisitOwner {
    std::int64_t patient = 0;
    std::int64_t department = 0;
};
std::optional<VisitOwner> findVisit(platform::db::Database& db, const QString& category, std::int64_t visit);

// Orders are priced at the charge level of the department treating the
// patient, or of `fallbackDepartment` when the visit names none.
QString visitChargeLevel(platform::db::Database& db, const VisitOwner& owner, std::int64_t fallbackDepartment);

// The material a fee line charges for, where it charges one.
struct LineMaterial {
    platform::db::Value material;  // YPNM00
    platform::db::Value batch;     // PCTXM0, batch barcode
    platform::db::Value kit;       // BZYPNM, the kit the material came in
    platform::db::Value expiry;    // YPSXRQ, YYYYMMDD
};

// Inserts one fee line of an order, `coefficient` times: its amount is
// price x count x coefficient to the cent, its self-paid part that amount
// times the self-pay rate to the cent.
void insertFeeLine(platform::db::Database& db, std::int64_t order, const FeeLine& line,
                   const platform::db::Value& coefficient, const LineMaterial& material = {});

// Changes a fee line in place (other records refer to its id).
void updateFeeLine(platform::db::Database& db, std::int64_t lineId, const FeeLine& line,
                   const platform::db::Value& coefficient, const LineMaterial& material);

// Refuses (see Refusal) a missing order or one already charged or executed;
// `action` completes the message ("不能" + action).
void requireUnchargedOrder(platform::db::Database& db, std::int64_t order, const QString& action);

// The sums of an order's fee lines, in cents.
struct OrderLinesTotal {
    platform::db::Cents amount = 0;   // ZJE000
    platform::db::Cents selfPay = 0;  // ZFJE00
    int lines = 0;
};
OrderLinesTotal orderLinesTotal(platform::db::Database& db, std::int64_t order);

// Sets the order's total to the sum of its lines.
void refreshOrderTotal(platform::db::Database& db, std::int64_t order);

}  // namespace schema::routines
