#pragma once

#include <cstdint>

namespace platform::db { class Database; }

namespace schema::demo {

struct DemoOptions {
    int scale = 1;              // grows the volumes for benchmarks (surgeries, dictionary items)
    std::uint64_t seed = 20261213;
};

// Fills a freshly created reference schema with a deterministic demo
// hospital: the same options always give the same rows. Commits; on a
// failure rolls back, so nothing of it is left half-written.
//
// The hospital has two campuses (YYID00 "1001" main, "1002" east), each with
// surgical departments and their wards, an anaesthesia department and an
// operating theatre department with rooms and tables; doctors, nurses and
// anaesthetists; the dictionaries, charge items, drugs and stock; every
// system parameter with its default. Per scale unit: 800 patients with
// stays, registrations and IC cards, and surgeries at 100 a day over 100
// days ending a week from the database's current date (scale 1: 10,000
// surgeries; scale 100: a million), in every state, each item with its
// order. Each unit above 1 adds 550 dictionary entries (surgeries,
// diagnoses, charge items, drugs).
//
// Operators sign in with their badge number (BM_YGBM00.XKH000; "SUPER" is
// the administrator). Staff whose badge ends in 0 have the password
// kDemoStaffPassword, the others none. A password is stored only as a
// salted hash in BM_YGBM00.MM0000 (see StaffPassword.h).
void generate(platform::db::Database& db, const DemoOptions& options = {});

inline constexpr const char* kDemoStaffPassword = "demo";

}  // namespace schema::demo
