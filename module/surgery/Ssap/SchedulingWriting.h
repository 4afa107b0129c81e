#pragma once

#include "module/common/CodeNameList.h"
#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"
#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"

#include <QString>

#include <optional>

// The database steps of the scheduling form, without widgets: the form
// gathers one SurgerySchedule, checks it, and calls ScheduleSurgery or,
// for a return, ReturnRefusal and ReturnSurgery.

// System parameters the steps depend on; the form reads them.
struct ScheduleSettings {
    bool anaesthesiaScheduled = true;  // SS_MZSFDL != "N": anaesthesia is scheduled here too
    QString hospitalCode;              // the host's; "700002" schedules without a grade

    // From the module's settings and the login session.
    static ScheduleSettings Read();
};

// The values of one schedule: what the form loaded from the record, changed
// by what the scheduler edited.
struct SurgerySchedule {
    qint64 surgeryNumber = 0;
    QString listedState;  // SSZT00 as the list showed it: "0" or "2"
    QString category;     // MZZYBZ: "1" inpatient
    qint64 patientId = 0;
    qint64 admissionId = 0;
    QString dateTime;                                               // as the masked field holds it: "yyyy-MM-dd hh:mm"
    QString theatre;                                                // SSJH00
    QString tableNumber;                                            // SSTBH0
    QString tableOrder;                                             // SSTC00, as typed
    QString infection;                                              // GRQK00
    QString duration;                                               // SSJCSJ in minutes, as typed
    QString grade;                                                  // SSDJMC
    std::optional<qint64> surgeryDepartment;                        // SSKS00
    QString isolation;                                              // GLDJMC
    CodeNameList surgeons, assistants, transfusionDoctors;          // SSYS00, SSZS00, SXYS00
    CodeNameList instrumentNurses, circulatingNurses, scrubNurses;  // TSHS00, GYHS00, XSHS00
    CodeNameList anaesthetists, anaesthesiaMethods;                 // MZYS00, MZBH00
    std::optional<qint64> anaesthesiaDepartment;                    // MZKS00
    QString timeSlot, team, remark;                                 // SSSD00, SSZB00, BZ0000
};

// The required fields of a save in their order, with their messages, and
// the date and values that must fit their columns.
writing::Check CheckSchedule(const SurgerySchedule& schedule, const ScheduleSettings& settings);

// The slot the clash check sees for a checked schedule (CheckSchedule ok):
// its time, theatre, table, order and staff; patientName names it in the
// clash texts.
ScheduledSlot ScheduleSlot(const SurgerySchedule& schedule, const QString& patientName);

// Refused with CheckSchedule's message when that check fails. Otherwise
// writes the schedule and moves the surgery to "2", with the anaesthesia
// part when it is scheduled here and, for an inpatient, the ward's row in
// bq_ssmzxx (inserted once, updated after). Only a surgery still in the
// state the list showed is scheduled; one that another workstation moved on
// is refused with its state, nothing written. Success "手术安排成功！".
writing::Outcome ScheduleSurgery(const SurgerySchedule& schedule, const ScheduleSettings& settings);

// Why the surgery may not be returned (charged fees, an amount on its
// orders, an open prescription), as the warning to show; Ok otherwise.
writing::Check ReturnRefusal(qint64 surgeryNumber);

// Returns the surgery to the ward with the reason: state "1", its orders
// from "1" to "6", the ward's bq_ssmzxx row deleted. listedState as in
// ScheduleSurgery. Success "退回成功！", a database failure "退回出错".
writing::Outcome ReturnSurgery(qint64 surgeryNumber, const QString& listedState, const QString& reason);
