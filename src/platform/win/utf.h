// Conversions between the platform's UTF-16 text and the UTF-8 that Linux interfaces speak.
#pragma once

#include <string>
#include <string_view>

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// Whether the bytes are well-formed UTF-8 with at least one multi-byte sequence (plain ASCII could
// be any code page).
bool IsUtf8Text(std::string_view text);
