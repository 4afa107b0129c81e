#include "platform/db/StatementLog.h"

#include <QByteArray>

#include <cstdio>
#include <memory>

namespace platform::db {
namespace {

bool namesSecret(const std::string& upperName) {
    for (const char* word : {"PASSWORD", "PASSWD", "PWD"})
        if (upperName.find(word) != std::string::npos) return true;
    return false;
}

std::string rendered(const Value& value) {
    switch (value.type()) {
    case ValueType::Null: return "NULL";
    case ValueType::Integer:
    case ValueType::Float: return value.asString();
    case ValueType::Blob: return "<" + std::to_string(value.blobBytes().size()) + " bytes>";
    case ValueType::Text:
        if (value.blobBytes().empty()) return "NULL";
        [[fallthrough]];
    case ValueType::DateTime: {
        std::string out = "'";
        for (char c : value.asString()) {
            if (c == '\'') out += '\'';
            out += c == '\n' || c == '\r' ? ' ' : c;
        }
        return out + "'";
    }
    }
    return {};
}

}  // namespace

StatementLogSink statementLogFromEnvironment() {
    const QByteArray target = qgetenv("SS_SQL_LOG");
    if (target.isEmpty()) return {};
    if (target == "-")
        return [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    std::shared_ptr<std::FILE> file(std::fopen(target.constData(), "a"), [](std::FILE* f) {
        if (f) std::fclose(f);
    });
    if (!file) {
        std::fprintf(stderr, "SS_SQL_LOG: cannot open %s\n", target.constData());
        return {};
    }
    return [file](const std::string& line) {
        std::fprintf(file.get(), "%s\n", line.c_str());
        std::fflush(file.get());
    };
}

std::string statementLogLine(std::string_view sql, const std::vector<std::pair<std::string, const Value*>>& params) {
    std::string line;
    line.reserve(sql.size() + 16 * params.size());
    for (char c : sql) line += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    if (params.empty()) return line;
    line += " --";
    const char* separator = " ";
    for (const auto& [name, value] : params) {
        line += separator;
        line += name;
        line += '=';
        line += namesSecret(name) ? std::string("'***'") : value ? rendered(*value) : std::string("NULL");
        separator = ", ";
    }
    return line;
}

}  // namespace platform::db
