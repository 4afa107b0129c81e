#include "schema/ddl/Ddl.h"

#include <string>

namespace schema::ddl {

namespace {

// Method lists hold at most 40 entries (80 bytes of names, each at least one
// byte and a separator), so positions 1..40 reach every entry.
std::string listPositions() {
    std::string values = "(VALUES ";
    for (int i = 1; i <= 40; ++i) {
        values += (i > 1 ? ",(" : "(") + std::to_string(i) + ")";
    }
    return values + ")";
}

// One SS_MZFFCF row per entry of the surgery's anaesthesia method lists;
// ZMFMBZ is the entry's position from '0' (the main method).
std::string insertMethodRows() {
    return "INSERT INTO SS_MZFFCF (SSDH00, ZMFMBZ, MZBH00, MZMC00)"
           " SELECT NEW.SSDH00, CAST(n.column1 - 1 AS TEXT), SS_LIST_ITEM(NEW.MZBH00, n.column1),"
           " SS_LIST_ITEM(NEW.MZMC00, n.column1)"
           " FROM " + listPositions() + " n"
           " WHERE SS_LIST_ITEM(NEW.MZMC00, n.column1) IS NOT NULL OR SS_LIST_ITEM(NEW.MZBH00, n.column1) IS NOT NULL;";
}

// A new record gets the next surgery number of its patient: one more than
// the highest of the patient's earlier records, by patient id or by the
// typed inpatient/registration number ('0' = no number does not count).
const std::string kSurgerySequence =
    "CREATE TRIGGER TR_SS_YW0000_SSXH00 AFTER INSERT ON SS_YW0000 FOR EACH ROW WHEN NEW.SSXH00 IS NULL"
    " BEGIN"
    " UPDATE SS_YW0000 SET SSXH00 = (SELECT IFNULL(MAX(s.SSXH00), 0) + 1 FROM SS_YW0000 s"
    "   WHERE s.SSDH00 <> NEW.SSDH00"
    "   AND ((NEW.BRID00 IS NOT NULL AND s.BRID00 = NEW.BRID00)"
    "     OR (NEW.ZYHGHH IS NOT NULL AND NEW.ZYHGHH <> '0' AND s.ZYHGHH = NEW.ZYHGHH)))"
    " WHERE SSDH00 = NEW.SSDH00;"
    " END";

const std::string kMethodsOnInsert =
    "CREATE TRIGGER TR_SS_YW0000_MZFFCF_I AFTER INSERT ON SS_YW0000 FOR EACH ROW"
    " BEGIN " + insertMethodRows() + " END";

const std::string kMethodsOnUpdate =
    "CREATE TRIGGER TR_SS_YW0000_MZFFCF_U AFTER UPDATE OF SSDH00, MZBH00, MZMC00 ON SS_YW0000 FOR EACH ROW"
    " BEGIN"
    " DELETE FROM SS_MZFFCF WHERE SSDH00 = OLD.SSDH00; " + insertMethodRows() +
    " END";

const std::string kMethodsOnDelete =
    "CREATE TRIGGER TR_SS_YW0000_MZFFCF_D AFTER DELETE ON SS_YW0000 FOR EACH ROW"
    " BEGIN DELETE FROM SS_MZFFCF WHERE SSDH00 = OLD.SSDH00; END";

// The status write-back updates the queue under its other name.
const std::string kQueueWriteBack =
    "CREATE TRIGGER TR_BM_DFSBR0_U INSTEAD OF UPDATE ON BM_DFSBR0 FOR EACH ROW"
    " BEGIN"
    " UPDATE YJ_DFSSQD SET YJDJH0 = NEW.YJDJH0, XMZT00 = NEW.XMZT00, FSBZ00 = NEW.FSBZ00, FSCJ00 = NEW.FSCJ00,"
    " JSXT00 = NEW.JSXT00, JSMK00 = NEW.JSMK00, CZBZ00 = NEW.CZBZ00, BZ0000 = NEW.BZ0000, CZRQ00 = NEW.CZRQ00"
    " WHERE ID0000 = OLD.ID0000;"
    " END";

}  // namespace

const std::vector<DdlObject>& sqliteTriggerDdl() {
    static const std::vector<DdlObject> objects = {
        {ObjectKind::Trigger, "TR_SS_YW0000_SSXH00", kSurgerySequence},
        {ObjectKind::Trigger, "TR_SS_YW0000_MZFFCF_I", kMethodsOnInsert},
        {ObjectKind::Trigger, "TR_SS_YW0000_MZFFCF_U", kMethodsOnUpdate},
        {ObjectKind::Trigger, "TR_SS_YW0000_MZFFCF_D", kMethodsOnDelete},
        {ObjectKind::Trigger, "TR_BM_DFSBR0_U", kQueueWriteBack},
    };
    return objects;
}

}  // namespace schema::ddl
