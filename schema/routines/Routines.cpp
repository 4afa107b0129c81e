#include "schema/routines/Routines.h"

#include "schema/routines/RoutineGroups.h"

namespace schema::routines {

void registerAll(platform::db::Database& db) {
    registerFunctions(db);
    registerSurgeryEventMessage(db);
    registerSurgeryChecks(db);
    registerSurgeryScheduling(db);
    registerSurgeryWorkbench(db);
    registerOrderProcedures(db);
    registerFeeLineProcedures(db);
    registerChargeProcedures(db);
    registerRefundRequests(db);
    registerRefundConfirmation(db);
    registerWardProcedures(db);
    registerRegistrationProcedures(db);
    registerIcCardProcedures(db);
    registerPrescriptionEditing(db);
    registerPrescriptionCharging(db);
    registerPrescriptionRefunds(db);
}

}  // namespace schema::routines
