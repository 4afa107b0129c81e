#pragma once

#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"

#include <QString>

#include <array>

// The steps of the performed-surgery dialog "实施手术维护", without widgets:
// what a surgery's performed surgeries are, the checks of its confirmation
// and their save through SP_SS_SSSSMX_INDLUP.

// One field of the dialog: a row of SS_SSSSMX, or a new one (rowId 0).
struct PerformedSurgery {
    qint64 rowId = 0;                     // ID0000; 0 when the field has no stored row
    QString code, name;                   // SSSSBH, SSSSMC
    QString grade, incision, site, side;  // SSDJMC, QKDJMC, BWMC00, FWMC00 (names)
    bool filled() const { return !name.trimmed().isEmpty(); }
};

// The main performed surgery ([0]) and the four secondary ones in order.
struct PerformedSurgeries {
    static constexpr int kFields = 5;
    qint64 surgeryNumber = 0;
    std::array<PerformedSurgery, kFields> fields;
};

// The rows of VW_SS_SSSSMX of the surgery: the first main row (SFZSS0 '0')
// into fields[0], the secondary ones ('1') by ID0000 into fields[1..4]. Rows
// beyond those stay as they are. Throws DatabaseError.
PerformedSurgeries LoadPerformedSurgeries(qint64 surgeryNumber);

// The refusals of a confirmation, first failure wins: a secondary field
// filled after an empty one ("副实施手术请按顺序填写"), a name given twice
// without regard to case ("存在重复的实施手术名称！"), secondary ones without
// a main one ("有填入副实施手术，那么主实施手术就必须填写！"). Empty fields
// are never duplicates of each other.
writing::Check CheckPerformedSurgeries(const PerformedSurgeries& surgeries);

// Whether the main field is empty: the form then asks
// "主实施手术未填写，要继续吗？" before it saves.
bool MainPerformedSurgeryMissing(const PerformedSurgeries& surgeries);

// The detail text of one field: grade, incision grade, site and side, each
// in an element named after its column, values XML-escaped.
QString PerformedSurgeryDetails(const PerformedSurgery& surgery);

// Saves the five fields in order, one call of SP_SS_SSSSMX_INDLUP each
// (a filled field is written, an emptied stored one removed), without the
// procedure's own commit, and commits after the fifth. A refusal answers
// its prompt (Ptsxx00, detail Pxxxx00); a database error in a call
// "执行实施手术信息操作过程出错" with the server's text; any other failure
// "保存实施手术信息时出现异常，异常信息：" and its text. Whatever stops the save
// leaves nothing of it written. Does not run the checks.
writing::Outcome SavePerformedSurgeries(const PerformedSurgeries& surgeries, const SessionValues& who);
