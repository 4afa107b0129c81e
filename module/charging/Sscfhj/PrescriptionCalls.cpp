/*
 * Holds helpers the prescription steps share. They build a pharmacy stored procedure with the
 * operator and department set, run it while turning an error or failure flag into a thrown
 * writing::Refusal, key a prescription by patient category, confirm with the user, and fetch a
 * sequence value. Callers set further parameters between PharmacyProcedure and ExecOrRefuse.
 */
#include "module/charging/Sscfhj/PrescriptionCalls.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Outcome.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/DatabaseError.h"

#include <string>

using platform::db::Value;

platform::db::StoredProc PharmacyProcedure(const char* name, const FeeSession& session) {
    platform::db::StoredProc proc(DLLDM().DBHis(), name);
    proc.setParam("PCZY000", Value(session.operatorId));
    proc.setParam("PCZYKS0", Value(session.departmentId));
    return proc;
}

void ExecOrRefuse(platform::db::StoredProc& proc, const QString& message) {
    try {
        proc.exec();
    } catch (const platform::db::DatabaseError& error) {
        const QString text = QString::fromUtf8(error.what());
        throw writing::Refusal{message.isEmpty() ? writing::Outcome::DatabaseFailure(text)
                                                 : writing::Outcome::Failure(message, text)};
    }
    // Any PZXCGBZ other than "0" counts as success; "0" refuses with the procedure's PTSXX00
    // prompt.
    if (proc.param("PZXCGBZ").asQString() != QLatin1String("0")) return;
    const QString prompt = proc.param("PTSXX00").asQString();
    throw writing::Refusal{message.isEmpty() ? writing::Outcome::Failure(prompt)
                                             : writing::Outcome::Failure(message, prompt)};
}

Value PrescriptionKey(const PricingSurgery& surgery, const QString& number) {
    if (surgery.outpatient()) return Value(number);
    // Inpatient numbers are bound as integers; toLongLong gives 0 for text that is not a number.
    return Value(number.toLongLong());
}

bool ConfirmPrescriptionAction(const QString& caption) {
    return AskYesNo(QStringLiteral("您确定要对选定处方进行[") + caption + QStringLiteral("]吗？"));
}

Value NextValue(const char* sequence) {
    // The sequence name is concatenated into the SQL rather than bound, since Oracle cannot bind
    // object names.
    const std::string sql = std::string("select ") + sequence + ".nextval from dual";
    return writing::Scalar(sql.c_str());
}
