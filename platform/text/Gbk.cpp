#include "platform/text/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace platform::text {
namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// iconv descriptors carry shift state, so each conversion gets its own; they
// are cheap next to the database work around them.
std::string convert(std::string_view input, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw EncodingError(std::string("no conversion from ") + from + " to " + to + " on this system");
    std::unique_ptr<void, IconvCloser> guard(cd);

    std::string out;
    out.resize(input.size() * 2 + 8);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) {
            const size_t used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        const size_t offset = input.size() - inLeft;
        if (errno == EILSEQ)
            throw EncodingError(std::string("invalid or unconvertible ") + from + " text at byte " +
                                std::to_string(offset) + " (converting to " + to + ")");
        throw EncodingError(std::string("incomplete ") + from + " character at byte " + std::to_string(offset));
    }
    out.resize(outPtr - out.data());
    return out;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) { return convert(gbk, "UTF-8", "GBK"); }
std::string utf8ToGbk(std::string_view utf8) { return convert(utf8, "GBK", "UTF-8"); }

QString fromGbk(std::string_view gbk) { return QString::fromStdString(gbkToUtf8(gbk)); }
std::string toGbk(const QString& text) { return utf8ToGbk(text.toStdString()); }

std::size_t gbkLength(std::string_view utf8) {
    // ASCII is one byte in both; anything else is two bytes in GBK. Counting
    // code points avoids a conversion for the common all-ASCII case.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) { ++bytes; ++i; continue; }
        const int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        bytes += 2;
        i += len;
    }
    return bytes;
}

}  // namespace platform::text
