#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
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
    explicit Value(std::string_view utf8) : data_(std::in_place_type<std::string>, utf8) {}
    Value(const char* utf8) : data_(std::string(utf8 ? utf8 : "")) {}
    Value(const QString& text) : data_(text.toStdString()) {}
    Value(const QDateTime& dt) : data_(dt) {}
    Value(Bytes blob) : data_(std::move(blob)) {}

    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    bool isNull() const { return type() == ValueType::Null; }

    // Text parsed as a number, truncated; NULL or non-numeric text gives 0.
    std::int64_t asInt() const {
        if (const auto* v = std::get_if<std::int64_t>(&data_)) return *v;
        return convertedInt();
    }
    // NULL or non-numeric text gives 0.
    double asDouble() const {
        if (const auto* v = std::get_if<double>(&data_)) return *v;
        return convertedDouble();
    }
    std::string asString() const;   // UTF-8; Oracle's default rendering
    QString asQString() const;
    QDateTime asDateTime() const;   // invalid for NULL or a non-date value
    // Raw bytes of a blob or text value.
    const std::string& blobBytes() const {
        if (const auto* v = std::get_if<std::string>(&data_)) return *v;
        return otherBytes();
    }

    bool operator==(const Value&) const = default;

private:
    std::int64_t convertedInt() const;
    double convertedDouble() const;
    const std::string& otherBytes() const;

    std::variant<std::monostate, std::int64_t, double, std::string, QDateTime, Bytes> data_;
};

// A number as the client shows it: integers without a decimal point, no
// trailing zeros, up to 15 significant digits.
std::string formatNumber(double v);

}  // namespace platform::db
