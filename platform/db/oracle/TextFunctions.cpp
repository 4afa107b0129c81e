// Oracle's text functions. Positions and lengths count characters, or GBK
// bytes for the *B variants (the hospital's column widths are GBK bytes).
// A result that comes out empty is NULL, as Oracle has no empty text.

#include "platform/db/oracle/SqlFunctionSupport.h"

#include "platform/text/Gbk.h"
#include "platform/text/GbkOrder.h"

#include <QString>

#include <cmath>
#include <vector>

namespace platform::db::oracle {
namespace {

// One decoded character of a UTF-8 string: where its bytes sit and how many units it counts for.
struct Char {
    std::size_t offset, size;  // UTF-8 bytes
    int width;                 // 1, or its GBK bytes when counting bytes
};

std::vector<Char> charsOf(std::string_view s, bool gbkBytes) {
    std::vector<Char> chars;
    chars.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length. A stray continuation byte counts as a one-byte
        // character, and a sequence cut off at the end is shortened to the bytes that remain.
        std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        len = std::min(len, s.size() - i);
        // In GBK mode every non-ASCII character counts as two bytes.
        chars.push_back({i, len, gbkBytes && c >= 0x80 ? 2 : 1});
        i += len;
    }
    return chars;
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int k = 0; k < argc; ++k)
        if (isNull(argv[k])) return true;
    return false;
}

void concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string out;
    // A NULL argument adds nothing, because textOf gives empty text, so 'a' || NULL is 'a' and all
    // NULLs give NULL.
    for (int k = 0; k < argc; ++k) out += textOf(argv[k]);
    resultText(ctx, out);
}

// SUBSTR/SUBSTRB: position 0 counts as 1, a negative position counts from
// the end. A double-byte character cut by a byte range becomes a blank.
void substring(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool bytes) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = textOf(argv[0]);
    const std::vector<Char> chars = charsOf(s, bytes);
    long long total = 0;
    for (const Char& c : chars) total += c.width;
    long long pos = integerOf(argv[1]);
    if (pos == 0) pos = 1;
    // A negative position counts from the end: SUBSTR('abcde', -2) gives pos -2 + 5 + 1 = 4 and
    // returns "de".
    if (pos < 0) pos += total + 1;
    // A start outside the string gives NULL, and so does a requested length below 1.
    if (pos < 1 || pos > total) return sqlite3_result_null(ctx);
    long long length = total - pos + 1;
    if (argc > 2) {
        const double requested = std::trunc(numberOf(argv[2]));
        if (requested < 1) return sqlite3_result_null(ctx);
        length = std::min<long long>(length, static_cast<long long>(requested));
    }
    const long long first = pos - 1, last = first + length;  // unit range [first, last)
    std::string out;
    long long unit = 0;
    for (const Char& c : chars) {
        const long long b = unit, e = unit + c.width;
        unit = e;
        if (e <= first || b >= last) continue;
        // A character only partly inside the range adds one blank per covered unit. SUBSTRB of two
        // Chinese characters followed by ab, with position 2 and length 2, has widths 2,2,1,1,
        // covers units [1,3) and gives two blanks.
        if (b >= first && e <= last) out.append(s, c.offset, c.size);
        else out.append(static_cast<std::size_t>(std::min(e, last) - std::max(b, first)), ' ');
    }
    resultText(ctx, out);
}

// INSTR/INSTRB(s, sub [, position [, occurrence]]); a negative position
// searches backwards from that many units before the end.
void instring(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool bytes) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = textOf(argv[0]), sub = textOf(argv[1]);
    const long long pos = argc > 2 ? integerOf(argv[2]) : 1;
    const long long occurrence = argc > 3 ? integerOf(argv[3]) : 1;
    // An occurrence below 1 is an error. It is checked before position 0, which finds nothing.
    if (occurrence < 1) throw SqlFunctionError("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range");
    if (pos == 0) return sqlite3_result_int(ctx, 0);
    const std::vector<Char> chars = charsOf(s, bytes);
    // Holds the 1-based start unit of each character, counted in characters or in GBK bytes.
    std::vector<long long> startUnit(chars.size());
    long long unit = 1;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        startUnit[k] = unit;
        unit += chars[k].width;
    }
    const long long total = unit - 1;
    // Compares UTF-8 bytes at each character start; only the reported position is given in GBK
    // units.
    auto matchesAt = [&](std::size_t k) { return s.compare(chars[k].offset, sub.size(), sub) == 0; };
    long long found = 0;
    if (pos > 0) {
        for (std::size_t k = 0; k < chars.size(); ++k)
            if (startUnit[k] >= pos && matchesAt(k) && ++found == occurrence) return sqlite3_result_int64(ctx, startUnit[k]);
    } else {
        // A negative position counts back from the end: in INSTR('abcabc', 'b', -1), from is 6,
        // and the backward scan finds the b at 5.
        const long long from = total + pos + 1;
        for (std::size_t k = chars.size(); k-- > 0;)
            if (startUnit[k] <= from && matchesAt(k) && ++found == occurrence) return sqlite3_result_int64(ctx, startUnit[k]);
    }
    sqlite3_result_int(ctx, 0);
}

void length(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool bytes) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const std::string s = textOf(argv[0]);
    // LENGTHB counts the GBK bytes of the converted text, and LENGTH counts decoded UTF-8
    // characters.
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(bytes ? text::gbkLength(s) : charsOf(s, false).size()));
}

// LPAD/RPAD widths are display widths: a Chinese character takes two.
void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = textOf(argv[0]);
    const double requested = std::trunc(numberOf(argv[1]));
    const std::string filler = argc > 2 ? textOf(argv[2]) : std::string(" ");
    // An empty filler would never advance the loop below, so it gives NULL, as does a width below
    // 1.
    if (requested < 1 || filler.empty()) return sqlite3_result_null(ctx);
    const auto width = static_cast<long long>(requested);
    std::string body;
    long long used = 0;
    // The text itself is cut to the width, and a two-unit character that does not fit leaves one
    // blank: RPAD('ab中', 3) gives "ab ".
    for (const Char& c : charsOf(s, true)) {
        if (used + c.width > width) {
            body.append(static_cast<std::size_t>(width - used), ' ');
            used = width;
            break;
        }
        body.append(s, c.offset, c.size);
        used += c.width;
    }
    std::string padding;
    const std::vector<Char> fill = charsOf(filler, true);
    // Cycles through the filler, and a filler character too wide for the last unit becomes a
    // blank: LPAD('中', 3, '*') gives "*中".
    for (std::size_t k = 0; used < width; k = (k + 1) % fill.size()) {
        if (used + fill[k].width > width) {
            padding += ' ';
            ++used;
            continue;
        }
        padding.append(filler, fill[k].offset, fill[k].size);
        used += fill[k].width;
    }
    resultText(ctx, left ? padding + body : body + padding);
}

// Chinese text has no letter case: only ASCII letters change, unless
// another script with cases appears, which Qt then handles.
void changeCase(sqlite3_context* ctx, sqlite3_value* v, bool toUpper) {
    if (isNull(v)) return sqlite3_result_null(ctx);
    std::string s = textOf(v);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (toUpper && c >= 'a' && c <= 'z') s[i] = static_cast<char>(c - 'a' + 'A');
            else if (!toUpper && c >= 'A' && c <= 'Z') s[i] = static_cast<char>(c - 'A' + 'a');
            continue;
        }
        // Three-byte characters from U+3000 (CJK punctuation) to U+9FFF (unified ideographs).
        if (c >= 0xE3 && c <= 0xE9 && i + 2 < s.size()) {
            i += 2;
            continue;
        }
        // Any other non-ASCII character hands the whole original value to Qt, which discards the
        // ASCII changes made so far.
        const QString text = QString::fromStdString(textOf(v));
        return resultText(ctx, (toUpper ? text.toUpper() : text.toLower()).toStdString());
    }
    resultText(ctx, s);
}

// Collation callback behind COLLATE GBK; SQLite passes byte lengths, not terminated strings.
int gbkCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return text::compareGbkOrder(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(lengthA)),
                                 std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lengthB)));
}

// TRIM(s), LTRIM/RTRIM(s [, set of characters])
void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool leading, bool trailing) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = textOf(argv[0]);
    // With one argument the set is a single blank. Each character of the set is compared as a
    // whole, so multi-byte characters are matched as units.
    const std::string set = argc > 1 ? textOf(argv[1]) : std::string(" ");
    const std::vector<Char> chars = charsOf(s, false);
    auto inSet = [&](const Char& c) {
        const std::string_view ch(s.data() + c.offset, c.size);
        for (const Char& m : charsOf(set, false))
            if (std::string_view(set.data() + m.offset, m.size) == ch) return true;
        return false;
    };
    std::size_t b = 0, e = chars.size();
    while (leading && b < e && inSet(chars[b])) ++b;
    while (trailing && e > b && inSet(chars[e - 1])) --e;
    // Trimming everything leaves empty text and therefore NULL, as in LTRIM('xxx', 'x').
    if (b == e) return sqlite3_result_null(ctx);
    const std::size_t from = chars[b].offset, to = chars[e - 1].offset + chars[e - 1].size;
    resultText(ctx, s.substr(from, to - from));
}

void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Only a NULL source gives NULL. A NULL search leaves the text unchanged, and a NULL or
    // missing replacement removes each match.
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    std::string s = textOf(argv[0]);
    const std::string search = textOf(argv[1]);
    const std::string with = argc > 2 ? textOf(argv[2]) : std::string();
    if (!search.empty()) {
        std::string out;
        std::size_t from = 0;
        // Matches are replaced from left to right without overlap: REPLACE('aaa', 'aa', 'b') gives
        // "ba".
        for (std::size_t at; (at = s.find(search, from)) != std::string::npos; from = at + search.size())
            out.append(s, from, at - from).append(with);
        out.append(s, from);
        s = std::move(out);
    }
    resultText(ctx, s);
}

// CHR and ASCII use the database character set, GBK.
void chr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const long long code = integerOf(argv[0]);
    std::string gbk;
    // Codes below 256 are one GBK byte, and codes up to 65535 are two bytes with the high byte
    // first; CHR(65) gives A.
    if (code >= 0 && code < 256) gbk = std::string(1, static_cast<char>(code));
    else if (code >= 256 && code < 65536) gbk = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    else throw SqlFunctionError("ORA-01428: argument '" + std::to_string(code) + "' is out of range");
    resultText(ctx, text::gbkToUtf8(gbk));
}

void ascii(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::string s = textOf(argv[0]);
    // NULL and empty text both arrive as empty text and give NULL.
    if (s.empty()) return sqlite3_result_null(ctx);
    const Char first = charsOf(s, false)[0];
    const std::string gbk = text::utf8ToGbk(s.substr(first.offset, first.size));
    long long code = 0;
    // Reads the first character's GBK bytes as one big-endian number, the inverse of CHR.
    for (unsigned char c : gbk) code = code * 256 + c;
    sqlite3_result_int64(ctx, code);
}

// CHECK of a sized text column: the server's error for an over-long value.
void checkWidth(sqlite3_context* ctx, sqlite3_value** argv, bool bytes) {
    // NULL passes, and returning 1 lets the CHECK succeed. argv[1] is the column limit, and
    // argv[2] and argv[3] are the table and column names used in the message.
    if (isNull(argv[0])) return sqlite3_result_int(ctx, 1);
    const std::string s = textOf(argv[0]);
    // Byte mode measures GBK bytes, and character mode counts UTF-8 characters.
    const long long actual = static_cast<long long>(bytes ? text::gbkLength(s) : charsOf(s, false).size());
    const long long maximum = sqlite3_value_int64(argv[1]);
    if (actual > maximum)
        throw SqlFunctionError("ORA-12899: value too large for column \"" + textOf(argv[2]) + "\".\"" + textOf(argv[3]) +
                               "\" (actual: " + std::to_string(actual) + ", maximum: " + std::to_string(maximum) + ")");
    sqlite3_result_int(ctx, 1);
}

}  // namespace

void registerTextFunctions(sqlite3* db) {
    // The name GBK is what COLLATE GBK in column declarations and ORDER BY terms refers to.
    sqlite3_create_collation_v2(db, "GBK", SQLITE_UTF8, nullptr, gbkCollation, nullptr);
    // An argument count of -1 accepts any number of arguments in one call.
    defineFunction(db, "ora_concat", -1, concat, true);
    // Each argument count is registered separately under the same name. Captureless lambdas
    // convert to the plain function pointer that SqlFunctionBody needs.
    for (int n : {2, 3}) {
        defineFunction(db, "ora_substr", n, [](sqlite3_context* c, int a, sqlite3_value** v) { substring(c, a, v, false); }, true);
        defineFunction(db, "ora_substrb", n, [](sqlite3_context* c, int a, sqlite3_value** v) { substring(c, a, v, true); }, true);
        defineFunction(db, "ora_lpad", n, [](sqlite3_context* c, int a, sqlite3_value** v) { pad(c, a, v, true); }, true);
        defineFunction(db, "ora_rpad", n, [](sqlite3_context* c, int a, sqlite3_value** v) { pad(c, a, v, false); }, true);
        defineFunction(db, "ora_replace", n, replace, true);
    }
    for (int n : {2, 3, 4}) {
        defineFunction(db, "ora_instr", n, [](sqlite3_context* c, int a, sqlite3_value** v) { instring(c, a, v, false); }, true);
        defineFunction(db, "ora_instrb", n, [](sqlite3_context* c, int a, sqlite3_value** v) { instring(c, a, v, true); }, true);
    }
    for (int n : {1, 2}) {
        defineFunction(db, "ora_ltrim", n, [](sqlite3_context* c, int a, sqlite3_value** v) { trim(c, a, v, true, false); }, true);
        defineFunction(db, "ora_rtrim", n, [](sqlite3_context* c, int a, sqlite3_value** v) { trim(c, a, v, false, true); }, true);
    }
    defineFunction(db, "ora_trim", 1, [](sqlite3_context* c, int a, sqlite3_value** v) { trim(c, a, v, true, true); }, true);
    defineFunction(db, "ora_length", 1, [](sqlite3_context* c, int a, sqlite3_value** v) { length(c, a, v, false); }, true);
    defineFunction(db, "ora_lengthb", 1, [](sqlite3_context* c, int a, sqlite3_value** v) { length(c, a, v, true); }, true);
    defineFunction(db, "ora_upper", 1, [](sqlite3_context* c, int, sqlite3_value** v) { changeCase(c, v[0], true); }, true);
    defineFunction(db, "ora_lower", 1, [](sqlite3_context* c, int, sqlite3_value** v) { changeCase(c, v[0], false); }, true);
    defineFunction(db, "ora_chr", 1, chr, true);
    defineFunction(db, "ora_ascii", 1, ascii, true);
    defineFunction(db, "ora_check_width", 4, [](sqlite3_context* c, int, sqlite3_value** v) { checkWidth(c, v, true); }, true);
    defineFunction(db, "ora_check_chars", 4, [](sqlite3_context* c, int, sqlite3_value** v) { checkWidth(c, v, false); }, true);
}

}  // namespace platform::db::oracle
