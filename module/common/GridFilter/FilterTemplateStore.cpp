/*
 * Reads and writes filter templates: headers in XT_GLMB00, listed through VW_XT_GLMB00, and their
 * lines in XT_GLMBMX. Everything is scoped to the module file, form, grid and department held in
 * scope_. Reads open a fresh Query on db_, and every write goes through inTransaction, which
 * commits after the work or rolls back and rethrows. insert draws the header id from a sequence
 * and stores the lines in list order. saveDefault deletes the old default and inserts a new one,
 * so the default's id changes on each save.
 */
#include "module/common/GridFilter/FilterTemplateStore.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/text/Gbk.h"

namespace {

using platform::db::Params;

// MBLB00 values: templates() marks isDefault only on kKindDefault.
const QString kKindNamed = QStringLiteral("0");
const QString kKindDefault = QStringLiteral("1");

// The timestamp is taken on the database server as text and spliced into statements rather than
// bound.
constexpr const char* kNow = "to_char(sysdate,'yyyy-mm-dd hh24:mi:ss')";

// Sets the SQL and binds each parameter by name without closing or clearing, and each caller
// passes a newly built Query.
void openQuery(platform::db::Query& query, const std::string& sql, const Params& params) {
    query.setSql(std::string_view(sql));
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
}

}  // namespace

bool IsTemplateNameTooLong(const QString& name) {
    // Measured in GBK bytes, the same unit as kTemplateNameMaxLength.
    return platform::text::gbkLength(name.toStdString()) > static_cast<std::size_t>(kTemplateNameMaxLength);
}

FilterTemplateStore::FilterTemplateStore(platform::db::Database& db, FilterTemplateScope scope)
    : db_(db), scope_(std::move(scope)) {}

// Named and default templates come back together, ordered by their sequence ids.
QList<FilterTemplate> FilterTemplateStore::templates() const {
    platform::db::Query query(db_);
    openQuery(query,
              "select MBID00, MBMC00, MBLB00 from VW_XT_GLMB00 where MKDLL0 = :MKDLL0 and CTNAME = :CTNAME"
              " and GDNAME = :GDNAME and BMBH00 = :BMBH00 order by MBID00",
              {{"MKDLL0", scope_.moduleFile},
               {"CTNAME", scope_.formName},
               {"GDNAME", scope_.gridName},
               {"BMBH00", scope_.departmentId}});
    QList<FilterTemplate> found;
    for (; !query.eof(); query.next())
        found.append({query.asInt("MBID00"), query.asString("MBMC00"), query.asString("MBLB00") == kKindDefault});
    return found;
}

std::optional<FilterTemplate> FilterTemplateStore::defaultTemplate() const {
    // If several rows are marked default, the one with the lowest id wins.
    for (const FilterTemplate& t : templates())
        if (t.isDefault) return t;
    return std::nullopt;
}

FilterLines FilterTemplateStore::lines(qint64 templateId) const {
    platform::db::Query query(db_);
    openQuery(query,
              "select MXZDID, MXZDMC, YXF000, ZDZ000, GXF000 from XT_GLMBMX where MBID00 = :MBID00"
              " order by MXXH00, MXID00",
              {{"MBID00", static_cast<std::int64_t>(templateId)}});
    FilterLines found;
    for (; !query.eof(); query.next())
        found.append({query.asString("MXZDID"), query.asString("MXZDMC"), query.asString("YXF000"),
                      query.asString("ZDZ000"), query.asString("GXF000")});
    return found;
}

qint64 FilterTemplateStore::save(const QString& name, const FilterLines& lines) {
    qint64 id = 0;
    inTransaction([&] { id = insert(name, kKindNamed, lines); });
    return id;
}

qint64 FilterTemplateStore::saveDefault(const FilterLines& lines) {
    // Read before the transaction. The delete and the insert share one commit, so a failure keeps
    // the old default.
    const std::optional<FilterTemplate> previous = defaultTemplate();
    qint64 id = 0;
    inTransaction([&] {
        if (previous) deleteTemplate(previous->id);
        id = insert(kDefaultFilterName, kKindDefault, lines);
    });
    return id;
}

void FilterTemplateStore::rename(qint64 templateId, const QString& name) {
    inTransaction([&] {
        const int changed = db_.execute(
            std::string("update XT_GLMB00 set MBMC00 = :MBMC00, XGR000 = :XGR000, XGRQSJ = ") + kNow +
                " where MBID00 = :MBID00",
            {{"MBMC00", name}, {"XGR000", scope_.operatorId}, {"MBID00", static_cast<std::int64_t>(templateId)}});
        // Another workstation deleted it meanwhile: renaming nothing is no success.
        if (changed == 0) throw platform::db::DatabaseError("该过滤模板已不存在");
    });
}

void FilterTemplateStore::remove(qint64 templateId) {
    inTransaction([&] { deleteTemplate(templateId); });
}

qint64 FilterTemplateStore::insert(const QString& name, const QString& kind, const FilterLines& lines) {
    platform::db::Query sequence(db_);
    openQuery(sequence, "select SQ_XT_GLMB00_MBID00.NEXTVAL NewId from dual", {});
    // The alias NewId is read as "NEWID", the upper-case form an unquoted alias takes.
    const qint64 id = sequence.asInt("NEWID");
    // Built once and bound in the header insert and in every line insert.
    const platform::db::Value idValue(static_cast<std::int64_t>(id));
    db_.execute(std::string("insert into XT_GLMB00 (MBID00, MBMC00, MBLB00, MKDLL0, CTNAME, GDNAME, BMBH00, CJR000,"
                            " CJRQSJ) values (:MBID00, :MBMC00, :MBLB00, :MKDLL0, :CTNAME, :GDNAME, :BMBH00,"
                            " :CJR000, ") +
                    kNow + ")",
                {{"MBID00", idValue},
                 {"MBMC00", name},
                 {"MBLB00", kind},
                 {"MKDLL0", scope_.moduleFile},
                 {"CTNAME", scope_.formName},
                 {"GDNAME", scope_.gridName},
                 {"BMBH00", scope_.departmentId},
                 {"CJR000", scope_.operatorId}});
    // MXXH00 counts from 1 in list order, and lines() sorts by it, so the saved order comes back.
    int order = 0;
    for (const FilterLine& line : lines)
        db_.execute("insert into XT_GLMBMX (MXID00, MBID00, MXXH00, MXZDID, MXZDMC, YXF000, ZDZ000, GXF000)"
                    " values (SQ_XT_GLMBMX_MXID00.NEXTVAL, :MBID00, :MXXH00, :MXZDID, :MXZDMC, :YXF000, :ZDZ000,"
                    " :GXF000)",
                    {{"MBID00", idValue},
                     {"MXXH00", ++order},
                     {"MXZDID", line.field},
                     {"MXZDMC", line.fieldCaption},
                     {"YXF000", line.op},
                     {"ZDZ000", line.value},
                     {"GXF000", line.relation}});
    return id;
}

void FilterTemplateStore::deleteTemplate(qint64 templateId) {
    const Params id{{"MBID00", static_cast<std::int64_t>(templateId)}};
    // Lines are deleted before their header.
    db_.execute("delete from XT_GLMBMX where MBID00 = :MBID00", id);
    db_.execute("delete from XT_GLMB00 where MBID00 = :MBID00", id);
}

void FilterTemplateStore::inTransaction(const std::function<void()>& work) {
    try {
        // Commit runs inside the try, so a failing commit is rolled back and rethrown as well.
        work();
        db_.execute("Commit");
    } catch (...) {
        // A rollback error is swallowed so that the rethrow below carries the original exception.
        try {
            db_.execute("RollBack");
        } catch (const platform::db::DatabaseError&) {
            // The first error is the one to report.
        }
        // The exception reaches the caller, so save and saveDefault return no id.
        throw;
    }
}
