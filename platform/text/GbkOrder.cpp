#include "platform/text/GbkOrder.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::text {
namespace {

// The GBK bytes of every character of the Basic Multilingual Plane as one
// number: a single byte b as b << 8, a double byte as lead << 8 | trail, so
// that the numbers order as the bytes do; 0 where GBK has no form.
const std::vector<std::uint16_t>& gbkKeys() {
    static const std::vector<std::uint16_t> keys = [] {
        std::vector<std::uint16_t> table(0x10000, 0);
        for (std::uint32_t c = 0; c < 0x80; ++c) table[c] = static_cast<std::uint16_t>(c << 8);
        iconv_t cd = iconv_open("GBK", "UTF-32LE");
        if (cd == reinterpret_cast<iconv_t>(-1)) return table;
        for (std::uint32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c < 0xE000) continue;
            unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8), 0, 0};
            unsigned char out[4] = {};
            char* inPtr = reinterpret_cast<char*>(in);
            char* outPtr = reinterpret_cast<char*>(out);
            size_t inLeft = sizeof in, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
            const size_t written = sizeof out - outLeft;
            if (written == 1) table[c] = static_cast<std::uint16_t>(out[0] << 8);
            else if (written == 2) table[c] = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
        }
        iconv_close(cd);
        return table;
    }();
    return keys;
}

// Decodes the UTF-8 character at `at`, advancing past it. Malformed bytes
// read as themselves, one at a time.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& at) {
    const auto c = static_cast<unsigned char>(s[at]);
    const std::size_t length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (length == 1 || at + length > s.size()) {
        ++at;
        return c;
    }
    std::uint32_t code = c & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(s[at + k]) & 0x3F);
    at += length;
    return code;
}

std::uint32_t keyOf(std::uint32_t codePoint) {
    if (codePoint < 0x10000)
        if (const std::uint16_t key = gbkKeys()[codePoint]; key != 0 || codePoint == 0) return key;
    return 0x10000 + codePoint;
}

}  // namespace

int compareGbkOrder(std::string_view a, std::string_view b) {
    // The common prefix decides nothing; ASCII compares as its bytes.
    std::size_t i = 0;
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    while (i < common && a[i] == b[i]) ++i;
    if (i == common) return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x < 0x80 && y < 0x80) return x < y ? -1 : 1;

    while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;  // back to the character's start
    std::size_t ia = i, ib = i;
    while (ia < a.size() && ib < b.size()) {
        const std::uint32_t ka = keyOf(nextCodePoint(a, ia)), kb = keyOf(nextCodePoint(b, ib));
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    if (ia < a.size() || ib < b.size()) return ia < a.size() ? 1 : -1;
    // Same GBK bytes from different characters: still two texts.
    const int bytes = std::memcmp(a.data() + i, b.data() + i, std::min(a.size(), b.size()) - i);
    return bytes != 0 ? (bytes < 0 ? -1 : 1) : a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace platform::text
