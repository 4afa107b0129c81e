/*
 * Wraps the module's shared query qryGeneral in one-line lookups: openGeneral resets it, binds the
 * parameters and opens it, and each helper reads the first row or a named field. All helpers share
 * that one query, so a result holds only until the next call; the Params overload of
 * QueryFirstValue leaves it open, while the text-parameter overloads close it afterwards.
 * ReopenQuery and FieldValueOr work instead on a query the caller owns.
 */
#include "module/framework/DatabaseShortcuts.h"

#include "module/framework/SqlIdentifier.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"
#include "platform/text/Gbk.h"

#include <exception>
#include <stdexcept>

using platform::db::Params;
using platform::db::Query;

namespace {

// qryGeneral holding sql with params, opened; throws what the database throws.
Query& openGeneral(const QString& sql, const Params& params) {
    // close and clearParams come first, so no row or parameter of the previous statement carries
    // over into this one.
    Query& query = DLLDM().qryGeneral();
    query.close();
    query.clearParams();
    query.setSql(sql);
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
    return query;
}

// QueryFirstValue, leaving qryGeneral closed whatever happens.
QString firstValueClosing(const QString& sql, const Params& params) {
    // Closer works in its destructor, so the query is closed both after the value is read and when
    // QueryFirstValue throws; an exception while closing is swallowed, since escaping a destructor
    // would end the program.
    struct Closer {
        ~Closer() {
            try {
                DLLDM().qryGeneral().close();
            } catch (const std::exception&) {
                // No session: there was nothing to close.
            }
        }
    } closer;
    return QueryFirstValue(sql, params);
}

Params textParams(std::initializer_list<std::pair<QString, QString>> pairs) {
    Params params;
    // Every value is bound as text; toStdString hands the name over in UTF-8.
    for (const auto& [name, value] : pairs) platform::db::setParam(params, name.toStdString(), value);
    return params;
}

// The server's date "YYYYMMDD" (D) and time "HH24:MI:SS" (T) read in one
// statement, so that both belong to the same instant.
std::pair<QString, QString> serverDateAndTime(const QString& sql) {
    const Query& query = openGeneral(sql, {});
    return {query.asString("D"), query.asString("T")};
}

bool isAfter(const QString& dateTime, const std::pair<QString, QString>& server) {
    // dateTime is read by position: characters 0-3, 5-6 and 8-9 make YYYYMMDD, characters 11-15
    // make HH:MM, and ":00" is added, so any seconds in the text are ignored. Strings of equal
    // length compare like the numbers they spell.
    const QString date = dateTime.mid(0, 4) + dateTime.mid(5, 2) + dateTime.mid(8, 2);
    const QString time = dateTime.mid(11, 5) + QStringLiteral(":00");
    // Dates decide first; only on the same day do the times compare, and a time equal to the
    // server's is not after it.
    if (date != server.first) return date > server.first;
    return time > server.second;
}

}  // namespace

QString QueryFirstValue(const QString& sql, const Params& params) {
    const Query& query = openGeneral(sql, params);
    // No row answers an empty string.
    if (query.eof()) return {};
    return query.field(0).asQString();
}

QString QueryFirstValue(const QString& sql, const QString& name1, const QString& value1) {
    return firstValueClosing(sql, textParams({{name1, value1}}));
}

QString QueryFirstValue(const QString& sql, const QString& name1, const QString& value1, const QString& name2,
                        const QString& value2) {
    return firstValueClosing(sql, textParams({{name1, value1}, {name2, value2}}));
}

QString QueryFirstValue(const QString& sql, const QString& name1, const QString& value1, const QString& name2,
                        const QString& value2, const QString& name3, const QString& value3) {
    return firstValueClosing(sql, textParams({{name1, value1}, {name2, value2}, {name3, value3}}));
}

QString QueryFirstBlobAsText(const QString& sql, const Params& params) {
    const Query& query = openGeneral(sql, params);
    if (query.eof()) return {};
    const platform::db::Value& value = query.field(0);
    // Non-blob values come back as text; blob bytes are decoded as GBK.
    if (value.type() != platform::db::ValueType::Blob) return value.asQString();
    return platform::text::fromGbk(value.blobBytes());
}

std::int64_t QueryFirstInteger(const QString& sql, const Params& params) {
    const Query& query = openGeneral(sql, params);
    // No row answers 0, so an empty result reads the same as a stored zero.
    return query.eof() ? 0 : query.field(0).asInt();
}

bool ReopenQuery(Query& query, const QString& sql, const Params& params) {
    // Only std::exception is caught; on failure the query is closed again, so it is not left half
    // set up.
    try {
        query.close();
        query.setSql(sql);
        for (const auto& [name, value] : params) query.setParam(name, value);
        query.open();
        return true;
    } catch (const std::exception&) {
        query.close();
        return false;
    }
}

std::int64_t NextSequenceValue(const QString& sequenceName) {
    const QString name = sequenceName.trimmed();
    // The name is spliced into the SQL text, since a sequence name cannot be a bound parameter;
    // IsSqlIdentifier has to pass first, or invalid_argument is thrown quoting the untrimmed name.
    if (!IsSqlIdentifier(name))
        throw std::invalid_argument(QStringLiteral("序列名称不合法：%1").arg(sequenceName).toStdString());
    const Query& query = openGeneral(QStringLiteral("Select %1.NextVal Val from Dual").arg(name), {});
    return query.asInt("Val");
}

QString FieldValueOr(const Query& dataSet, const QString& fieldName, const QString& defaultValue) {
    try {
        const std::string name = fieldName.toStdString();
        if (!dataSet.isOpen() || dataSet.eof() || !dataSet.hasField(name)) return defaultValue;
        return dataSet.asString(name);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

QString ServerDateTime(const QString& format) {
    // A blank format falls back to "yyyy-MM-dd"; the format goes to Oracle's To_Char as a bound
    // parameter, so it is read with Oracle's format codes.
    const QString oracleFormat = format.trimmed().isEmpty() ? QStringLiteral("yyyy-MM-dd") : format;
    const Query& query = openGeneral(QStringLiteral("SELECT To_Char(SYSDATE, :FMT) OraSysDate FROM DUAL"),
                                     {{"FMT", platform::db::Value(oracleFormat)}});
    return query.asString("OraSysDate");
}

QDateTime ServerNow() {
    // Oracle's hh24 and mi are the 24-hour hour and the minute, matching Qt's HH and mm on the
    // parsing side; text that fails to parse gives an invalid QDateTime.
    return QDateTime::fromString(ServerDateTime(QStringLiteral("yyyy-mm-dd hh24:mi:ss")),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool IsAfterServerNow(const QString& dateTime) {
    return isAfter(dateTime, serverDateAndTime(QStringLiteral(
                                 "select TO_CHAR(SYSDATE,'YYYYMMDD') D, TO_CHAR(SYSDATE,'HH24:MI:SS') T from Dual")));
}

bool IsAfterServerNowPlusHalfHour(const QString& dateTime) {
    // SYSDATE+0.5/24 adds half an hour, since Oracle date arithmetic counts in days; date and time
    // both take the shift in one statement, so crossing midnight moves the date as well.
    return isAfter(dateTime, serverDateAndTime(QStringLiteral("select TO_CHAR(SYSDATE+0.5/24,'YYYYMMDD') D,"
                                                              " TO_CHAR(SYSDATE+0.5/24,'HH24:MI:SS') T from Dual")));
}
