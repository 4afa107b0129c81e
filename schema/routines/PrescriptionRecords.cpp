/*
 * Loads a pharmacy prescription of either side into a Prescription and moves its state.
 * findPrescription reads the outpatient header first, then the lines through readLines, which
 * builds its query from the side-dependent table and column helpers. An inpatient request has no
 * header, so its state, stay and pharmacy come from its lines and its patient from the stay.
 * moveState only updates rows still in the expected state, so a caller that read the state through
 * findPrescription learns whether it changed in between.
 */
#include "schema/routines/PrescriptionRecords.h"

#include "platform/db/Query.h"

namespace schema::routines {

// Inpatient numbers are bound as integers and outpatient numbers as text. prescriptionKeyArg has
// already checked that an inpatient number parses, so the conversion is meaningful for keys built
// there.
Value PrescriptionKey::numberValue() const {
    if (inpatient) return Value(number.toLongLong());
    return Value(number);
}

PrescriptionKey prescriptionKeyArg(const ProcedureArgs& args, const std::string& numberParam) {
    // The flag must be exactly "0" or "1". Anything else, including padded text such as " 1", is
    // refused before the number is looked at.
    const QString side = textArg(args, "PMZZYBZ");
    if (side != QLatin1String("0") && side != QLatin1String("1"))
        throw Refusal{QStringLiteral("门诊住院标志[%1]无效，应为0或1").arg(side), {}};
    PrescriptionKey key{side == QLatin1String("1"), textArg(args, numberParam)};
    if (key.number.isEmpty()) throw Refusal{QStringLiteral("处方号不能为空"), {}};
    // An inpatient number must parse as a 64-bit integer: "00123" passes and binds as 123, while
    // "12a" is refused.
    if (key.inpatient) {
        bool ok = false;
        key.number.toLongLong(&ok);
        if (!ok) throw Refusal{QStringLiteral("请领单号[%1]不是有效的数字").arg(key.number), {}};
    }
    return key;
}

// These helpers return fixed names that callers concatenate straight into SQL text, so the
// inpatient and outpatient branches of each helper must stay in step with one another.
const char* lineTable(bool inpatient) { return inpatient ? "YF_YZYPSQ" : "YF_MZCFMX"; }
const char* lineNumberColumn(bool inpatient) { return inpatient ? "TQDJH0" : "CFLSH0"; }
const char* lineIdColumn(bool inpatient) { return inpatient ? "YPQLPC" : "CFID00"; }

// The leading space lets callers append this directly after the number condition.
const char* ordinaryLinesOnly(bool inpatient) { return inpatient ? " and nvl(CXBZ00,'Z')='Z'" : ""; }

QString unknownPrescription(const PrescriptionKey& key) { return QStringLiteral("处方[%1]不存在").arg(key.number); }

namespace {

// Only an ordinary header (CXBZ00 null or 'Z') is found, so a reversal prescription cannot be
// loaded by its own number. A null DJH000 reads as 0, which confirmRefund treats as a charge
// document with nothing to give back.
bool readOutpatientHeader(Database& db, Prescription& prescription) {
    platform::db::Query header(db);
    openQuery(header,
              "select CFZT00, BRID00, GHID00, YFBMBH, nvl(DJH000,0) DJH000 from YF_MZCF00"
              " where CFLSH0=:CFLSH0 and nvl(CXBZ00,'Z')='Z'",
              {{"CFLSH0", prescription.key.numberValue()}});
    if (header.eof()) return false;
    prescription.state = header.asString("CFZT00");
    prescription.patient = header.asInt("BRID00");
    prescription.visit = header.asInt("GHID00");
    prescription.pharmacy = header.asInt("YFBMBH");
    prescription.chargeDocument = header.asInt("DJH000");
    // A reversal header points back to its source through BCCFH0, which writeReversalHeader sets
    // to the source CFLSH0. So any such row means this prescription was already reversed.
    prescription.hasReversal =
        rowExists(db, "select 1 from YF_MZCF00 where BCCFH0=:CFLSH0", {{"CFLSH0", prescription.key.numberValue()}});
    return true;
}

// The outpatient query selects constant 0 for YZID00 and DJH000, so the same field reads work on
// both sides. Outpatient lines therefore carry chargeDocument 0, and the header's document is used
// instead.
void readLines(Database& db, Prescription& prescription) {
    const bool inpatient = prescription.key.inpatient;
    platform::db::Query lines(db);
    openQuery(lines,
              std::string("select ") + lineIdColumn(inpatient) + " ID, YPNM00, "
                  + (inpatient ? "YZID00, QLZT00, ZYID00, YFBMBH, nvl(DJH000,0) DJH000," : "0 YZID00, 0 DJH000,")
                  + " YPZSL0, nvl(BCCXSL,0) BCCXSL, LSDJ00, JE0000, ZFFSBZ, ZBYBZ0 from " + lineTable(inpatient)
                  + " where " + lineNumberColumn(inpatient) + "=:NUMBER" + ordinaryLinesOnly(inpatient) + " order by "
                  + lineIdColumn(inpatient),
              {{"NUMBER", prescription.key.numberValue()}});
    bool first = true;
    for (; !lines.eof(); lines.next()) {
        DrugLine line;
        line.id = lines.asInt("ID");
        line.drug = lines.asInt("YPNM00");
        line.order = lines.asInt("YZID00");
        line.quantity = lines.field("YPZSL0");
        line.returnCount = lines.field("BCCXSL");
        line.price = lines.field("LSDJ00");
        line.amount = platform::db::toCents(lines.field("JE0000"));
        line.selfPaid = lines.asString("ZFFSBZ") == QLatin1String("Y");
        line.ownSupplied = lines.asString("ZBYBZ0") == QLatin1String("1");
        line.chargeDocument = lines.asInt("DJH000");
        if (inpatient) {
            const QString state = lines.asString("QLZT00");
            // The first inpatient line supplies the state, stay and pharmacy. A later line with a
            // different state clears the state, so states '1','1','2' give "". Once cleared, a
            // line in any real state still differs from "", so the state stays empty. An empty
            // state matches no step in the refund procedures.
            if (first) {
                prescription.state = state;
                prescription.visit = lines.asInt("ZYID00");
                prescription.pharmacy = lines.asInt("YFBMBH");
            } else if (state != prescription.state) {
                prescription.state.clear();
            }
        }
        first = false;
        prescription.lines.push_back(line);
    }
}

}  // namespace

// An outpatient prescription needs its header but may have no lines. An inpatient one exists only
// through its ordinary lines, so none means nullopt.
std::optional<Prescription> findPrescription(Database& db, const PrescriptionKey& key) {
    Prescription prescription;
    prescription.key = key;
    if (!key.inpatient && !readOutpatientHeader(db, prescription)) return std::nullopt;
    readLines(db, prescription);
    if (key.inpatient) {
        if (prescription.lines.empty()) return std::nullopt;
        prescription.patient =
            queryValue(db, "select BRID00 from ZY_BRXXB0 where ZYID00=:ZYID00", {{"ZYID00", Value(prescription.visit)}})
                .asInt();
        // Inpatient reversal lines share TQDJH0 with the originals and are marked CXBZ00 '-'.
        prescription.hasReversal = rowExists(db, "select 1 from YF_YZYPSQ where TQDJH0=:TQDJH0 and CXBZ00='-'",
                                             {{"TQDJH0", key.numberValue()}});
    }
    return prescription;
}

// For outpatient, true only when exactly one header row changed. For inpatient, the ordinary lines
// are counted first and every one must move. For example, 3 lines with 2 in '1' and one in '2'
// give moved 2 against total 3, so the result is false. Callers raise on false.
bool moveState(Database& db, const PrescriptionKey& key, const QString& from, const QString& to) {
    const Params params = {{"NUMBER", key.numberValue()}, {"FROM", Value(from)}, {"TO", Value(to)}};
    if (!key.inpatient)
        return db.execute("update YF_MZCF00 set CFZT00=:TO where CFLSH0=:NUMBER and CFZT00=:FROM", params) == 1;
    const int total = queryValue(db, "select count(*) from YF_YZYPSQ where TQDJH0=:NUMBER and nvl(CXBZ00,'Z')='Z'",
                                 {{"NUMBER", key.numberValue()}})
                          .asInt();
    const int moved =
        db.execute("update YF_YZYPSQ set QLZT00=:TO where TQDJH0=:NUMBER and QLZT00=:FROM and nvl(CXBZ00,'Z')='Z'",
                   params);
    return moved == total;
}

}  // namespace schema::routines
