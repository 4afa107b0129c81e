/*
 * Rewrites each :NAME placeholder outside quotes to $n in one left-to-right scan. Quoted literals
 * and identifiers are copied unchanged. Upper-case words met outside quotes are collected along
 * the way. Those words decide readOnly: the text must start with SELECT or WITH and contain no FOR
 * UPDATE or FOR SHARE.
 */
#include "platform/db/postgres/PostgresSqlText.h"

#include <cctype>

namespace platform::db::postgres {
namespace {

bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as name characters, so every byte of a UTF-8 character stays inside
    // the name.
    return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

NumberedSql numberParameters(std::string_view sql) {
    NumberedSql result;
    result.sql.reserve(sql.size());
    std::vector<std::string> words;  // outside literals, upper-case: what kind of statement it is
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        // A doubled quote stays inside the quoted part, as in 'it''s'. An unclosed quote runs to
        // the end of the text.
        if (c == '\'' || c == '"') {
            std::size_t end = i + 1;
            while (end < sql.size()) {
                if (sql[end] == c) {
                    if (end + 1 < sql.size() && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            end = end < sql.size() ? end + 1 : end;
            result.sql.append(sql, i, end - i);
            i = end;
            continue;
        }
        // A parameter is named as the dialect's tokenizer reads it: any name
        // characters, Chinese ones too (:开始日期); "::" is the server's cast.
        if (c == ':' && i + 1 < sql.size() && isNameChar(sql[i + 1]) && (i == 0 || sql[i - 1] != ':')) {
            // Example: x::int is left alone, since the first colon is followed by a colon and the
            // second is preceded by one.
            std::size_t end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            const std::string name = upper(sql.substr(i + 1, end - i - 1));
            // Names are compared upper-case, so :a + :B + :A becomes $1 + $2 + $1 with the names A
            // and B.
            std::size_t number = 0;
            while (number < result.parameterNames.size() && result.parameterNames[number] != name) ++number;
            if (number == result.parameterNames.size()) result.parameterNames.push_back(name);
            result.sql += '$';
            result.sql += std::to_string(number + 1);
            i = end;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = i;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            // Only names starting with a letter or underscore reach words; parameter names never
            // do.
            words.push_back(upper(sql.substr(i, end - i)));
            result.sql.append(sql, i, end - i);
            i = end;
            continue;
        }
        result.sql += c;
        ++i;
    }
    bool locks = false;
    for (std::size_t k = 1; k < words.size(); ++k)
        locks = locks || (words[k - 1] == "FOR" && (words[k] == "UPDATE" || words[k] == "SHARE"));
    const std::string first = words.empty() ? std::string() : words.front();
    result.readOnly = (first == "SELECT" || first == "WITH") && !locks;
    return result;
}

}  // namespace platform::db::postgres
