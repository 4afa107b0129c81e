/*
 * Implements Value's slower paths: text-to-number conversion, rendering every type as text, and
 * access to blob bytes. Reads of a value already held as an integer or float stay inline in the
 * header and come here only for other types. Numbers are parsed from text with strtod, and any
 * failure gives 0.
 */
#include "platform/db/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::db {
namespace {

bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    if (*begin == '\0') return false;
    char* end = nullptr;
    out = std::strtod(begin, &end);
    while (*end == ' ') ++end;
    return *end == '\0';
}

}  // namespace

std::string formatNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "~" : "-~";
    // Whole values below 1e15 print as integers, so 3.0 gives "3", and the bound keeps the cast in
    // range. Other values use %.15g, so 0.5 gives "0.5" and 1e20 gives "1e+20".
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::int64_t Value::convertedInt() const {
    switch (type()) {
    case ValueType::Integer: return std::get<std::int64_t>(data_);
    // The cast truncates toward zero, so -2.7 gives -2.
    case ValueType::Float: return static_cast<std::int64_t>(std::get<double>(data_));
    case ValueType::Text: {
        double d = 0;
        // Text is parsed as a double and then truncated, so "3.9" gives 3.
        return parseNumber(std::get<std::string>(data_), d) ? static_cast<std::int64_t>(d) : 0;
    }
    default: return 0;
    }
}

double Value::convertedDouble() const {
    switch (type()) {
    case ValueType::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
    case ValueType::Float: return std::get<double>(data_);
    case ValueType::Text: {
        double d = 0;
        return parseNumber(std::get<std::string>(data_), d) ? d : 0;
    }
    default: return 0;
    }
}

std::string Value::asString() const {
    switch (type()) {
    case ValueType::Null: return {};
    case ValueType::Integer: return std::to_string(std::get<std::int64_t>(data_));
    case ValueType::Float: return formatNumber(std::get<double>(data_));
    case ValueType::Text: return std::get<std::string>(data_);
    case ValueType::DateTime:
        return std::get<QDateTime>(data_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    case ValueType::Blob: return std::get<Bytes>(data_).data;
    }
    return {};
}

QString Value::asQString() const {
    if (type() == ValueType::Text) return QString::fromStdString(std::get<std::string>(data_));
    return QString::fromStdString(asString());
}

QDateTime Value::asDateTime() const {
    if (type() == ValueType::DateTime) return std::get<QDateTime>(data_);
    // Uses the format asString writes, so a date rendered as text reads back; text in any other
    // form gives an invalid QDateTime.
    if (type() == ValueType::Text)
        return QDateTime::fromString(QString::fromStdString(std::get<std::string>(data_)),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return {};
}

// The result is a reference, so every non-blob value needs a lasting empty string to refer to.
const std::string& Value::otherBytes() const {
    static const std::string empty;
    if (type() == ValueType::Blob) return std::get<Bytes>(data_).data;
    return empty;
}

}  // namespace platform::db
