#pragma once

// The groups of stand-ins that registerAll installs, one per source file.

namespace platform::db { class Database; }

namespace schema::routines {

void registerFunctions(platform::db::Database& db);
void registerSurgeryChecks(platform::db::Database& db);      // patient look-up, charge checks
void registerSurgeryScheduling(platform::db::Database& db);  // scheduling and registration in the workbench
void registerSurgeryWorkbench(platform::db::Database& db);   // cancellation, performed surgeries
void registerOrderProcedures(platform::db::Database& db);    // medical-technology orders, message queue
void registerFeeLineProcedures(platform::db::Database& db);  // fee lines of an order
void registerChargeProcedures(platform::db::Database& db);   // charging and executing orders
void registerRefundRequests(platform::db::Database& db);     // refund requests and their withdrawal
void registerRefundConfirmation(platform::db::Database& db);  // confirmed refunds, medical-card refunds
void registerWardProcedures(platform::db::Database& db);     // handover sheet
void registerRegistrationProcedures(platform::db::Database& db);  // outpatient registration
void registerIcCardProcedures(platform::db::Database& db);        // card register
void registerSurgeryEventMessage(platform::db::Database& db);     // the integration bus's HL7 message
void registerPrescriptionEditing(platform::db::Database& db);     // saved prescriptions, taboo check
void registerPrescriptionCharging(platform::db::Database& db);    // charging and dispensing prescriptions
void registerPrescriptionRefunds(platform::db::Database& db);     // refunds and drug returns of prescriptions

}  // namespace schema::routines
