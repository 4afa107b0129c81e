#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <variant>

namespace platform::db {

enum class ValueType { Null, Integer, Float, Text, DateTime, Blob };

// Blob payloads are kept apart from text so that a byte string is never
// mistaken for UTF-8.
struct Bytes {
    std::string data;
    bool operator==(const Bytes&) const = default;
};

// One field or parameter value as the database hands it over. Text is UTF-8.
// asString renders as the client always has: a number without trailing zeros
// (integers without a decimal point, "0.5" with its leading zero), a date as
// "YYYY-MM-DD HH24:MI:SS", NULL as empty text.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : data_(v) {}
    // qint64 is long long where std::int64_t is long: both spellings bind.
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(std::string utf8) : data_(std::move(utf8)) {}
    Value(const char* utf8) : data_(std::string(utf8 ? utf8 : "")) {}
    Value(const QString& text) : data_(text.toStdString()) {}
    Value(const QDateTime& dt) : data_(dt) {}
    Value(Bytes blob) : data_(std::move(blob)) {}

    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    bool isNull() const { return type() == ValueType::Null; }

    std::int64_t asInt() const;     // text parsed as a number, truncated; NULL or non-numeric text gives 0
    double asDouble() const;        // NULL or non-numeric text gives 0
    std::string asString() const;   // UTF-8; Oracle's default rendering
    QString asQString() const;
    QDateTime asDateTime() const;   // invalid for NULL or a non-date value
    const std::string& blobBytes() const;  // raw bytes of a blob or text value

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string, QDateTime, Bytes> data_;
};

// A number as the client shows it: integers without a decimal point, no
// trailing zeros, up to 15 significant digits.
std::string formatNumber(double v);

}  // namespace platform::db
