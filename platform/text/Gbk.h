#pragma once

#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::text {

// Raised when bytes are not valid in the source encoding, or a character has
// no GBK form; the message says where.
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// GBK is the hospital's code page: files, card data and texts at the host
// boundary use it; everything inside the module is UTF-8 / QString.
std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);

QString fromGbk(std::string_view gbk);
std::string toGbk(const QString& text);

// Length of a UTF-8 text in GBK bytes (what the hospital's column widths count).
std::size_t gbkLength(std::string_view utf8);

}  // namespace platform::text
