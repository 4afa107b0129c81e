/*
 * Implements the demo context's look-ups and the top-level generate(). The look-ups scan the
 * context's vectors linearly on each call. generate() runs the area writers in a fixed order,
 * because later areas read keys and names that earlier ones left in the shared context, then
 * refreshes planner statistics and commits.
 */
#include "schema/demo/DemoData.h"

#include "platform/db/Database.h"
#include "schema/demo/DemoContext.h"

#include <stdexcept>

namespace schema::demo {

DemoContext::DemoContext(platform::db::Database& database, const DemoOptions& demoOptions)
    : db(database), options(demoOptions), now(database.serverNow()), today(now.date()) {}

// Throws rather than returning a default, so a reference to a department not yet written aborts
// generation and triggers the rollback.
const Department& DemoContext::department(int id) const {
    for (const auto& d : departments)
        if (d.id == id) return d;
    throw std::logic_error("demo department " + std::to_string(id) + " is unknown");
}

std::vector<const Department*> DemoContext::departmentsWith(DepartmentRole role) const {
    std::vector<const Department*> result;
    for (const auto& d : departments)
        if (d.role == role) result.push_back(&d);
    return result;
}

// A departmentId of 0 matches staff of any department.
std::vector<const StaffMember*> DemoContext::staffOf(StaffRole role, int departmentId) const {
    std::vector<const StaffMember*> result;
    for (const auto& s : staff)
        if (s.role == role && (departmentId == 0 || s.departmentId == departmentId)) result.push_back(&s);
    return result;
}

void generate(platform::db::Database& db, const DemoOptions& options) {
    if (options.scale < 1) throw std::invalid_argument("the demo scale must be at least 1");
    DemoContext context(db, options);
    try {
        writeOrganisation(context);
        writeStaff(context);
        writeDictionaries(context);
        writeChargeItems(context);
        writeDrugs(context);
        writeTheatreSupplies(context);
        writePatients(context);
        writeSystemSettings(context);
        writePrintTemplates(context);
        writeSurgeries(context);
        writeWardDiagnoses(context);
        // Planner statistics, so that the list queries take the state and
        // date indexes rather than scanning a state's whole history.
        db.executeNative("ANALYZE");
        db.commit();
    } catch (...) {
        // catch (...) also covers non-standard exceptions, and the bare rethrow hands the original
        // one to the caller.
        db.rollback();
        throw;
    }
}

}  // namespace schema::demo
