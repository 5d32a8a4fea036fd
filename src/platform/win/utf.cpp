/*
 * Converts text one code point at a time: a loop decodes a char32_t, puts U+FFFD in place of what
 * is malformed, and appends it in the other encoding. The append helpers don't check their
 * argument, so range and surrogate checks belong on the decoding side. Utf8ToUtf16 and IsUtf8Text
 * share DecodeUtf8 and so agree on what is malformed.
 */
#include "platform/win/utf.h"

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC gives E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600, whose upper and lower 10 bits give D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// The character whose sequence starts at text[i] and its length in bytes; 0 for a malformed
// sequence (a stray or missing continuation byte, an overlong form, a surrogate, a value past
// U+10FFFF, a sequence cut off at the end).
size_t DecodeUtf8(std::string_view text, size_t i, char32_t* out) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80             ? 0
                      : (b & 0xE0) == 0xC0 ? 1
                      : (b & 0xF0) == 0xE0 ? 2
                      : (b & 0xF8) == 0xF0 ? 3
                                           : -1;
    // The caller must pass i inside the text. The last byte needed is at i + extra, so this check
    // covers the reads in the loop.
    if (extra < 0 || i + size_t(extra) >= text.size()) return 0;
    // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
    // continuation bytes.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    // The smallest value that needs each length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0;
    *out = c;
    return size_t(extra) + 1;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the low half is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const size_t n = DecodeUtf8(text, i, &c);
        AppendUtf16(out, n ? c : 0xFFFD);
        // Only one byte is skipped after an error, so valid text right behind it is kept. A
        // cut-off E2 82 at the end therefore gives two U+FFFD.
        i += n ? n : 1;
    }
    return out;
}

bool IsUtf8Text(std::string_view text) {
    bool multiByte = false;
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t n = DecodeUtf8(text, i, &c);
        if (!n) return false;
        multiByte = multiByte || n > 1;
        i += n;
    }
    // Empty text also ends here with false.
    return multiByte;
}
