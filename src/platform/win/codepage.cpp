#include "platform/win/codepage.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

constexpr const char* kWideName = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// iconv descriptors carry conversion state, so each thread keeps its own pair, opened once.
struct Converters {
    iconv_t toWide = iconv_open(kWideName, "CP949");
    iconv_t toMultiByte = iconv_open("CP949", kWideName);
    iconv_t johabToWide = iconv_open(kWideName, "JOHAB");
    Converters() = default;
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
    ~Converters() {
        if (toWide != kFailed) iconv_close(toWide);
        if (toMultiByte != kFailed) iconv_close(toMultiByte);
        if (johabToWide != kFailed) iconv_close(johabToWide);
    }
    static inline const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);
};

Converters& ThreadConverters() {
    thread_local Converters converters;
    return converters;
}

bool IsCp949(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == 949;
}

// The descriptor that reads a code page into UTF-16: code page 949 or Johab.
iconv_t ToWideConverter(UINT codePage) {
    if (IsCp949(codePage)) return ThreadConverters().toWide;
    return codePage == CP_JOHAB ? ThreadConverters().johabToWide : Converters::kFailed;
}

bool IsLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

bool IsAscii(char b) {
    return static_cast<unsigned char>(b) < 0x80;
}

// Decodes n bytes through cd; false when iconv is unavailable, or on invalid input when strict.
bool Decode(iconv_t cd, const char* in, size_t n, bool strict, std::u16string& out) {
    if (cd == Converters::kFailed) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    out.reserve(n);
    const char* end = in + n;
    const char* pos = in;
    char16_t chunk[256];
    while (pos < end) {
        char* src = const_cast<char*>(pos);
        size_t left = static_cast<size_t>(end - pos);
        char* dst = reinterpret_cast<char*>(chunk);
        size_t room = sizeof(chunk);
        size_t rc = iconv(cd, &src, &left, &dst, &room);
        int err = errno;
        size_t units = (sizeof(chunk) - room) / sizeof(char16_t);
        out.append(chunk, units);
        if (rc != static_cast<size_t>(-1) || err == E2BIG) {
            pos = src;
            continue;
        }
        if (strict || (err != EILSEQ && err != EINVAL)) return false;
        // iconv may consume some of a pair it then refuses (glibc does for A2 E8): the bad character
        // starts after the characters it produced, each one unit from one byte or a pair.
        for (size_t i = 0; i < units && pos < end; ++i) pos += IsAscii(*pos) ? 1 : 2;
        if (pos >= end) {
            out += u'\uFFFD';
            break;
        }
        // A lead byte takes the byte after it along unless that byte is ASCII, which stands alone.
        size_t bad = 1;
        if (err == EILSEQ && end - pos >= 2 && IsLead(static_cast<unsigned char>(pos[0])) && !IsAscii(pos[1]))
            bad = 2;
        out += u'\uFFFD';
        pos += bad;
    }
    return true;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

// Encodes n units; unconvertible characters become defaultChar. False when iconv is unavailable.
bool Encode(const char16_t* in, size_t n, std::string_view defaultChar, bool* usedDefault, std::string& out) {
    iconv_t cd = ThreadConverters().toMultiByte;
    if (cd == Converters::kFailed) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    out.reserve(n * 2);
    const char16_t* unit = in;
    const char16_t* end = in + n;
    char chunk[512];
    while (unit < end) {
        char* src = const_cast<char*>(reinterpret_cast<const char*>(unit));
        size_t left = static_cast<size_t>(end - unit) * sizeof(char16_t);
        char* dst = chunk;
        size_t room = sizeof(chunk);
        size_t rc = iconv(cd, &src, &left, &dst, &room);
        int err = errno;
        out.append(chunk, sizeof(chunk) - room);
        unit = end - left / sizeof(char16_t);
        if (rc != static_cast<size_t>(-1) || err == E2BIG) continue;
        if (err != EILSEQ && err != EINVAL) return false;
        // One default character for each character that does not convert, a surrogate pair included.
        out += defaultChar;
        if (usedDefault) *usedDefault = true;
        unit += (IsHighSurrogate(unit[0]) && unit + 1 < end && IsLowSurrogate(unit[1])) ? 2 : 1;
    }
    return true;
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    if ((!IsCp949(CodePage) && CodePage != CP_JOHAB) || !lpMultiByteStr || cbMultiByte == 0 ||
        cbMultiByte < -1 || cchWideChar < 0 || (cchWideChar > 0 && !lpWideCharStr))
        return 0;
    size_t n = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
    std::u16string wide;
    if (!Decode(ToWideConverter(CodePage), lpMultiByteStr, n, (dwFlags & MB_ERR_INVALID_CHARS) != 0, wide))
        return 0;
    if (wide.size() > static_cast<size_t>(INT_MAX)) return 0;
    int needed = static_cast<int>(wide.size());
    if (cchWideChar == 0) return needed;
    if (needed > cchWideChar) return 0;
    std::memcpy(lpWideCharStr, wide.data(), wide.size() * sizeof(WCHAR));
    return needed;
}

int WideCharToMultiByte(UINT CodePage, DWORD, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
    if (!IsCp949(CodePage) || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !lpMultiByteStr))
        return 0;
    size_t n = cchWideChar == -1 ? std::char_traits<char16_t>::length(lpWideCharStr) + 1
                                 : static_cast<size_t>(cchWideChar);
    // The default character is one character of the code page: a single byte or a lead-trail pair.
    std::string_view defaultChar = "?";
    if (lpDefaultChar && lpDefaultChar[0]) {
        bool pair = IsLead(static_cast<unsigned char>(lpDefaultChar[0])) && lpDefaultChar[1];
        defaultChar = std::string_view(lpDefaultChar, pair ? 2 : 1);
    }
    bool usedDefault = false;
    std::string bytes;
    if (!Encode(lpWideCharStr, n, defaultChar, &usedDefault, bytes)) return 0;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return 0;
    int needed = static_cast<int>(bytes.size());
    if (cbMultiByte > 0) {
        if (needed > cbMultiByte) return 0;
        std::memcpy(lpMultiByteStr, bytes.data(), bytes.size());
    }
    if (lpUsedDefaultChar) *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
    return needed;
}

BOOL IsDBCSLeadByte(BYTE TestChar) {
    return IsLead(TestChar) ? TRUE : FALSE;
}

BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
    return IsCp949(CodePage) && IsLead(TestChar) ? TRUE : FALSE;
}

std::u16string Cp949ToWide(const char* text, size_t length) {
    std::u16string wide;
    if (text && length > 0) Decode(ThreadConverters().toWide, text, length, false, wide);
    return wide;
}

std::u16string Cp949ToWide(std::string_view text) {
    return Cp949ToWide(text.data(), text.size());
}

std::string WideToCp949(std::u16string_view text) {
    std::string bytes;
    if (!text.empty()) Encode(text.data(), text.size(), "?", nullptr, bytes);
    return bytes;
}
