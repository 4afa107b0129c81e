#pragma once

// The charge rules that the surgery checks, the cancellation and the fee
// state function share, so that they never disagree.

#include "platform/db/Database.h"

#include <QString>

#include <cstdint>

namespace schema::routines {

enum class FeeSide { Surgery, Anaesthesia, Both };

// Orders of the surgery (linked through its items or through the order
// links) that were charged and have no reversing order.
int unrefundedChargedOrders(platform::db::Database& db, std::int64_t surgeryNumber, FeeSide side);

// The fee state of one side: the record's own flag (SSFYBZ / MZFYBZ) when it
// is set to something other than "0", else "2" when charged orders of that
// side remain, else "0". Empty for an unknown surgery.
QString feeState(platform::db::Database& db, std::int64_t surgeryNumber, FeeSide side);

// Why a surgery may not be cancelled: it is unknown, not applied or
// scheduled, or charges remain to be refunded. Empty when it may.
QString cancellationRefusal(platform::db::Database& db, std::int64_t surgeryNumber);

// The department's charge level (the level of its hospital); "0" when it has none.
QString departmentChargeLevel(platform::db::Database& db, std::int64_t department);

}  // namespace schema::routines
