#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The system's 8-bit text is UTF-8; the wide form is UTF-16. Malformed input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
size_t Utf8PrefixLength(std::string_view text, size_t maxBytes);
