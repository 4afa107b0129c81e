/*
 * Checks the GBK conversion helpers. Chinese text and ASCII survive a round trip through GBK, and
 * gbkLength predicts the encoded size. Malformed or unencodable input in either direction throws
 * EncodingError instead of being cut short.
 */
#include "platform/text/Gbk.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(Gbk, RoundTripsChineseAndAscii) {
    const std::string utf8 = "手术申请 SSDH00=12;'--%";
    const std::string gbk = utf8ToGbk(utf8);
    EXPECT_EQ(gbk.size(), 8u + 15u);  // four Chinese characters of two bytes each, fifteen ASCII bytes
    EXPECT_EQ(gbkToUtf8(gbk), utf8);
    EXPECT_EQ(gbkLength(utf8), gbk.size());
    EXPECT_EQ(fromGbk(gbk), QString::fromUtf8(utf8.c_str()));
}

TEST(Gbk, InvalidInputIsAClearErrorNotATruncation) {
    struct Case { const char* what; std::string input; bool fromGbk; };
    const Case cases[] = {
        {"truncated GBK pair", std::string("\xCA\xD6\xCA", 3), true},
        {"invalid GBK byte", std::string("ab\xFF\xFF", 4), true},
        {"invalid UTF-8", std::string("ab\xC3", 3), false},
        {"character outside GBK", "\xF0\x9F\x98\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The conditional picks the conversion direction per case. Both branches return
        // std::string, so one expression serves either.
        EXPECT_THROW(c.fromGbk ? gbkToUtf8(c.input) : utf8ToGbk(c.input), EncodingError);
    }
}
