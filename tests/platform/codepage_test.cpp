#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/codepage.h"

namespace {

std::u16string ToWide(const std::string& bytes, DWORD flags = 0) {
    int n = MultiByteToWideChar(CP_ACP, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(n, u'\0');
    if (n > 0) {
        EXPECT_EQ(
            MultiByteToWideChar(CP_ACP, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n),
            n);
    }
    return out;
}

std::string ToBytes(const std::u16string& text, BOOL* usedDefault = nullptr, LPCSTR defaultChar = nullptr) {
    int n = WideCharToMultiByte(949, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, defaultChar,
                                usedDefault);
    std::string out(n, '\0');
    if (n > 0) {
        EXPECT_EQ(WideCharToMultiByte(949, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                                      defaultChar, usedDefault),
                  n);
    }
    return out;
}

}  // namespace

TEST(CodePage, KnownCodesRoundTrip) {
    struct Case {
        std::string bytes;
        std::u16string wide;
    } cases[] = {
        {"\xB0\xA1", u"가"},      // first Hangul syllable of KS X 1001
        {"\xC8\xFE", u"힝"},      // last one
        {"\x81\x41", u"\uAC02"},  // extended syllable outside KS X 1001
        {"\xCA\xA1", u"伽"},      // first Hanja
        {"\xA1\xB4", u"\u3008"},  // angle bracket
        {"\xA1\xDB", u"\u25CB"},  // white circle
        {"\xA1\xA1", u"\u3000"},  // ideographic space
        {"\xA2\xE6", u"\u20AC"},  // euro sign
        {"A\xB0\xA1 1\r\n", u"A가 1\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(c.bytes), c.wide) << c.bytes;
        EXPECT_EQ(ToBytes(c.wide), c.bytes) << c.bytes;
        EXPECT_EQ(Cp949ToWide(c.bytes), c.wide);
        EXPECT_EQ(WideToCp949(c.wide), c.bytes);
    }
    // Every code page name the program uses means 949.
    WCHAR w[2] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_OEMCP, 0, "\xB0\xA1", 2, w, 2), 1);
    EXPECT_EQ(MultiByteToWideChar(949, 0, "\xB0\xA1", 2, w, 2), 1);
    EXPECT_EQ(w[0], u'가');
    EXPECT_EQ(MultiByteToWideChar(65001, 0, "a", 1, w, 2), 0);
    // Johab reads every syllable, those KS X 1001 lacks too.
    const char johab[] = {char(0x99), char(0xB1), 'A'};
    EXPECT_EQ(MultiByteToWideChar(CP_JOHAB, MB_ERR_INVALID_CHARS, johab, 3, w, 2), 2);
    EXPECT_EQ(std::u16string(w, 2), u"똠A");
}

TEST(CodePage, TerminatedLengthSizeQueryAndShortBuffer) {
    // -1 reads the terminator and counts it.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xB0\xA1x", -1, nullptr, 0), 3);
    WCHAR w[3];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xB0\xA1x", -1, w, 3), 3);
    EXPECT_EQ(std::u16string(w, 3), std::u16string(u"가x\0", 3));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xB0\xA1x", -1, w, 2), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, w, 3), 0);

    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"가x", -1, nullptr, 0, nullptr, nullptr), 4);
    char b[4];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"가x", -1, b, 3, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"가x", -1, b, 4, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(b, 4), std::string("\xB0\xA1x\0", 4));

    // Embedded NULs with an explicit length are converted like any character.
    EXPECT_EQ(Cp949ToWide("a\0\xB0\xA1", 4), std::u16string(u"a\0가", 3));
}

TEST(CodePage, InvalidInputBecomesReplacementCharacter) {
    struct Case {
        std::string bytes;
        std::u16string wide;
    } cases[] = {
        {"a\xB0", u"a\uFFFD"},                    // lead byte cut off at the end
        {"\xB0 b", u"\uFFFD b"},                  // an ASCII byte after a lead byte stays itself
        {"\xC9\xA1z", u"\uFFFDz"},                // lead and trail that make no character: one U+FFFD
        {"\x80\xFF\xB0\xA1", u"\uFFFD\uFFFD가"},  // bytes that start no character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWide(c.bytes), c.wide) << c.bytes;
        EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                      static_cast<int>(c.bytes.size()), nullptr, 0),
                  0)
            << c.bytes;
    }
    // With -1 the terminator after a lone lead byte is not swallowed.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xB0", -1, nullptr, 0), 2);
}

TEST(CodePage, UnconvertibleCharactersBecomeDefaultCharacter) {
    BOOL used = TRUE;
    EXPECT_EQ(ToBytes(u"가나", &used), "\xB0\xA1\xB3\xAA");
    EXPECT_FALSE(used);
    EXPECT_EQ(ToBytes(u"a\U0001F600b\u00E9", &used), "a?b?");  // a surrogate pair is one character
    EXPECT_TRUE(used);
    EXPECT_EQ(ToBytes(std::u16string(u"\xDC00x\xD800", 3), &used), "?x?");  // unpaired surrogates
    EXPECT_EQ(ToBytes(u"\U0001F600", &used, "\xA1\xDB"), "\xA1\xDB");
    EXPECT_EQ(WideToCp949(u"\u00E9가"), "?\xB0\xA1");
}

TEST(CodePage, LeadBytes) {
    for (int b = 0; b < 256; ++b) {
        bool lead = b >= 0x81 && b <= 0xFE;
        EXPECT_EQ(IsDBCSLeadByte(static_cast<BYTE>(b)) != 0, lead) << b;
        EXPECT_EQ(IsDBCSLeadByteEx(949, static_cast<BYTE>(b)) != 0, lead) << b;
    }
    EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0xB0));
}

// Every pair that iconv refuses, alone at the end of an exact-size buffer (so that a read past it is
// caught) and before text: one replacement character, an ASCII trail byte kept as itself, and the
// text after it intact.
TEST(CodePage, EveryRefusedPairIsOneReplacementCharacter) {
    iconv_t cd = iconv_open("UTF-16LE", "CP949");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int refused = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            char pair[2] = {char(lead), char(trail)};
            char* src = pair;
            size_t left = 2;
            char16_t wide[2];
            char* dst = reinterpret_cast<char*>(wide);
            size_t room = sizeof(wide);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &left, &dst, &room) != size_t(-1)) continue;
            ++refused;
            std::u16string expected = u"\uFFFD";
            if (trail < 0x80) expected += char16_t(trail);
            std::vector<char> atEnd(pair, pair + 2);
            int n = MultiByteToWideChar(CP_ACP, 0, atEnd.data(), 2, nullptr, 0);
            std::vector<WCHAR> out(size_t(std::max(n, 1)));
            ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, atEnd.data(), 2, out.data(), n), n);
            EXPECT_EQ(std::u16string(out.data(), size_t(n)), expected) << std::hex << lead << ' ' << trail;
            std::string beforeText = std::string(pair, 2) + "AB";
            EXPECT_EQ(Cp949ToWide(beforeText), expected + u"AB") << std::hex << lead << ' ' << trail;
        }
    }
    iconv_close(cd);
    EXPECT_GT(refused, 0);
    // The pair glibc consumes before refusing it.
    EXPECT_EQ(Cp949ToWide("\xA2\xE8"
                          "AB"),
              u"\uFFFDAB");
}
