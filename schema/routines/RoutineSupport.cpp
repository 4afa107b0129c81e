/*
 * Builds procedure definitions and provides small helpers shared by the procedure bodies.
 * flaggedProcedure, plainProcedure and raisingProcedure all wrap a body with its declared
 * parameters; they differ in what a Refusal becomes: output flag and prompt, nothing caught, or a
 * DatabaseError. The query helpers open a parameterised query and read either its first value or
 * only whether a row exists. The argument helpers trim text and turn numeric text into Values,
 * refusing unparseable text with the given caption. Server date and time come out as yyyyMMdd and
 * HH:mm:ss, the same shapes the text validators accept.
 */
#include "schema/routines/RoutineSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QXmlStreamReader>

#include <vector>

namespace schema::routines {

using platform::db::ParamDirection;
using platform::db::ProcedureParam;

namespace {

// Parameters are declared in order: all inputs, then outputs, then in-out parameters.
std::vector<ProcedureParam> declare(std::initializer_list<std::string> in, std::initializer_list<std::string> out,
                                    std::initializer_list<std::string> inOut) {
    std::vector<ProcedureParam> params;
    params.reserve(in.size() + out.size() + inOut.size());
    for (const auto& name : in) params.push_back({name, ParamDirection::In});
    for (const auto& name : out) params.push_back({name, ParamDirection::Out});
    for (const auto& name : inOut) params.push_back({name, ParamDirection::InOut});
    return params;
}

// Empty text becomes null, so a refusal with no detail writes a null output.
Value textOrNull(const QString& text) {
    return text.isEmpty() ? Value() : Value(text);
}

}  // namespace

ProcedureDef flaggedProcedure(std::initializer_list<std::string> in, std::initializer_list<std::string> out,
                              OutcomeNames names, platform::db::ProcedureBody body,
                              std::initializer_list<std::string> inOut) {
    // Only Refusal is caught; any other exception leaves the outputs unset and passes to the
    // caller.
    auto run = [names, body = std::move(body)](Database& db, ProcedureArgs& args) {
        try {
            body(db, args);
        } catch (const Refusal& refusal) {
            args.setOut(names.flag, Value(0));
            args.setOut(names.prompt, textOrNull(refusal.prompt));
            // When a detail output is named, it falls back to the prompt if the refusal has no
            // detail of its own.
            if (!names.detail.empty())
                args.setOut(names.detail, textOrNull(refusal.detail.isEmpty() ? refusal.prompt : refusal.detail));
            return;
        }
        // On success the flag is 1 and both text outputs are cleared to null.
        args.setOut(names.flag, Value(1));
        args.setOut(names.prompt, Value());
        if (!names.detail.empty()) args.setOut(names.detail, Value());
    };
    return ProcedureDef{declare(in, out, inOut), std::move(run)};
}

ProcedureDef plainProcedure(std::initializer_list<std::string> in, std::initializer_list<std::string> out,
                            platform::db::ProcedureBody body, std::initializer_list<std::string> inOut) {
    // Nothing is caught here, so a Refusal thrown by the body propagates as it is.
    return ProcedureDef{declare(in, out, inOut), std::move(body)};
}

ProcedureDef raisingProcedure(std::initializer_list<std::string> in, std::initializer_list<std::string> out,
                              platform::db::ProcedureBody body) {
    auto run = [body = std::move(body)](Database& db, ProcedureArgs& args) {
        try {
            body(db, args);
        } catch (const Refusal& refusal) {
            // Only the prompt is carried into the DatabaseError; the detail is dropped.
            throw platform::db::DatabaseError(refusal.prompt.toStdString());
        }
    };
    return ProcedureDef{declare(in, out, {}), std::move(run)};
}

void openQuery(platform::db::Query& query, std::string_view sql, const Params& params) {
    query.setSql(sql);
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
}

Value queryValue(Database& db, std::string_view sql, const Params& params) {
    platform::db::Query query(db);
    openQuery(query, sql, params);
    // With no row the result is a null Value.
    if (query.eof()) return {};
    return query.field(0);
}

bool rowExists(Database& db, std::string_view sql, const Params& params) {
    platform::db::Query query(db);
    openQuery(query, sql, params);
    return !query.eof();
}

QString textArg(const ProcedureArgs& args, const std::string& name) {
    return args.in(name).asQString().trimmed();
}

std::int64_t intArg(const ProcedureArgs& args, const std::string& name, const QString& caption) {
    const Value value = optionalNumberArg(args, name, caption);
    // A missing or empty argument gives 0.
    return value.isNull() ? 0 : value.asInt();
}

Value optionalNumberArg(const ProcedureArgs& args, const std::string& name, const QString& caption) {
    const Value& value = args.in(name);
    // Numeric values pass through unchanged; any other type is parsed as text.
    switch (value.type()) {
    case platform::db::ValueType::Integer:
    case platform::db::ValueType::Float:
        return value;
    case platform::db::ValueType::Null:
        return {};
    default:
        break;
    }
    const QString text = value.asQString().trimmed();
    if (text.isEmpty()) return {};
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok) throw Refusal{caption + QStringLiteral("[") + text + QStringLiteral("]不是有效的数字"), {}};
    // Whole numbers become integers, so "3.0" gives 3 while "2.5" stays a double.
    if (number == static_cast<double>(static_cast<std::int64_t>(number))) return Value(static_cast<std::int64_t>(number));
    return Value(number);
}

void requireDateText(const QString& value, const QString& caption) {
    if (value.isEmpty()) return;
    // The exact length of 8 is required in addition to a valid parse in the yyyyMMdd shape.
    if (value.size() != 8 || !QDate::fromString(value, QStringLiteral("yyyyMMdd")).isValid())
        throw Refusal{caption + QStringLiteral("[") + value + QStringLiteral("]不是有效的日期(YYYYMMDD)"), {}};
}

void requireTimeText(const QString& value, const QString& caption) {
    if (value.isEmpty()) return;
    // The length must be 8 and the text must parse as HH:mm:ss.
    if (value.size() != 8 || !QTime::fromString(value, QStringLiteral("HH:mm:ss")).isValid())
        throw Refusal{caption + QStringLiteral("[") + value + QStringLiteral("]不是有效的时间(HH:NN:SS)"), {}};
}

QString serverDate(Database& db) {
    return db.serverNow().toString(QStringLiteral("yyyyMMdd"));
}

QString serverTime(Database& db) {
    return db.serverNow().toString(QStringLiteral("HH:mm:ss"));
}

QString xmlElement(const QString& xml, const QString& name) {
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    // The first opening tag found, matched case-insensitively, is the one used.
    const qsizetype start = xml.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0) return {};
    const qsizetype from = start + open.size();
    const qsizetype end = xml.indexOf(close, from, Qt::CaseInsensitive);
    if (end < 0) return {};
    const QString content = xml.mid(from, end - from);
    // The content is character data: entities (&lt; &amp; ...) stand for
    // their characters. Text a caller did not escape is taken as it stands.
    QXmlStreamReader reader(QStringLiteral("<v>") + content + QStringLiteral("</v>"));
    reader.readNextStartElement();
    const QString text = reader.readElementText();
    return (reader.hasError() ? content : text).trimmed();
}

bool commitRequested(const ProcedureArgs& args, const std::string& name) {
    // Only 'Y' or 'y', after trimming, requests a commit.
    return textArg(args, name).compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
}

QString stateChangedMeanwhile(std::int64_t surgery) {
    return QStringLiteral("手术单[%1]已被其他工作站修改，请刷新后重试").arg(surgery);
}

}  // namespace schema::routines
