/*
 * Checks the wide-character formatters by comparing their output and return values with literal
 * expectations. Conversions go through one helper, which cross-checks the returned length against
 * the text. The truncation tests instead call the formatters on buffers prefilled with '#', so a
 * unit that still reads '#' shows that nothing was written there.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win/wsprintf.h"

namespace {

// The call passes no buffer size, so an expansion here must fit 127 units plus the terminator. The
// length check also fails if a NUL lands inside the text.
template <typename... Args>
std::u16string Fmt(LPCWSTR fmt, Args... args) {
    WCHAR buf[128];
    int n = wsprintfW(buf, fmt, args...);
    std::u16string text(buf);
    EXPECT_EQ(n, static_cast<int>(text.size())) << "for " << text.size() << " units";
    return text;
}

}  // namespace

// Narrow strings are decoded as CP949. %hd keeps the low 16 bits, so 0x18000 becomes 0x8000,
// printed as -32768.
TEST(Wsprintf, Conversions) {
    struct Case {
        std::u16string got;
        std::u16string expected;
    } cases[] = {
        {Fmt(u"%d|%i|%u", -42, 7, 4000000000u), u"-42|7|4000000000"},
        {Fmt(u"%d|%x", INT32_MIN, INT32_MIN), u"-2147483648|80000000"},
        {Fmt(u"%x|%X|%x", 0xBEEF, 0xBEEF, -1), u"beef|BEEF|ffffffff"},
        {Fmt(u"%5d|%-5d|%05d|%05d", 42, 42, 42, -42), u"   42|42   |00042|-0042"},
        {Fmt(u"%.3d|%6.3d|%-6.3x|%.0d|%05.2d", 5, -5, 10, 0, 7), u"005|  -005|00a   ||   07"},
        {Fmt(u"%ld|%lu|%lx|%hd|%hu", LONG{-1}, DWORD{0xFFFFFFFF}, DWORD{255}, 0x18000, 0x18000),
         u"-1|4294967295|ff|-32768|32768"},
        {Fmt(u"%s|%ls|%S|%hs", u"가나", u"w", "\xB0\xA1", "n"), u"가나|w|가|n"},
        {Fmt(u"[%4s][%-4s][%.1s][%.1hs]", u"ab", u"ab", u"xyz", "\xB0\xA1\xB3\xAA"), u"[  ab][ab  ][x][가]"},
        {Fmt(u"%c%c|%3c", u'가', 'a', u'z'), u"가a|  z"},
        {Fmt(u"100%%|%s|%hs|%q", static_cast<LPCWSTR>(nullptr), static_cast<LPCSTR>(nullptr)),
         u"100%|(null)|(null)|q"},
        {Fmt(u"%sPAGE%d", u"Master", 3), u"MasterPAGE3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

// Neither array has a terminator, so the precision alone must stop the read. For narrow text it
// counts characters, not bytes: 2 takes B0 A1 and x, three bytes.
TEST(Wsprintf, PrecisionBoundsAnUnterminatedString) {
    const WCHAR wide[3] = {u'a', u'b', u'c'};
    const char narrow[4] = {'\xB0', '\xA1', 'x', 'y'};
    EXPECT_EQ(Fmt(u"%.3s|%.2hs", wide, narrow), u"abc|가x");
}

TEST(Wsprintf, BoundedFormattingTruncatesAndTerminates) {
    WCHAR buf[8];
    auto reset = [&] { std::fill(std::begin(buf), std::end(buf), u'#'); };

    reset();
    EXPECT_EQ(wnsprintfW(buf, 4, u"%s", u"abc"), 3);  // exact fit
    EXPECT_EQ(std::u16string(buf), u"abc");

    reset();
    // The size includes the terminator: 4 leaves room for "123" and a NUL.
    EXPECT_EQ(wnsprintfW(buf, 4, u"%d", 12345), -1);
    EXPECT_EQ(std::u16string(buf), u"123");
    EXPECT_EQ(buf[4], u'#');

    reset();
    EXPECT_EQ(wnsprintfW(buf, 4, u"%10d", 1), -1);  // padding counts too
    EXPECT_EQ(std::u16string(buf), u"   ");

    reset();
    EXPECT_EQ(wnsprintfW(buf, 3, u"a%s", u"\U0001F600"), -1);  // no half surrogate pair at the cut
    EXPECT_EQ(std::u16string(buf), u"a");

    reset();
    EXPECT_EQ(wnsprintfW(buf, 1, u"x"), -1);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(wnsprintfW(buf, 1, u""), 0);

    reset();
    EXPECT_EQ(wnsprintfW(buf, 0, u"x"), -1);
    EXPECT_EQ(buf[0], u'#');
}

// The 1100-unit buffer leaves room past the limit to show that index 1024 stays untouched.
TEST(Wsprintf, UnboundedVariantStopsAt1024Units) {
    std::u16string longText(2000, u'x');
    std::u16string buf(1100, u'#');
    EXPECT_EQ(wsprintfW(buf.data(), u"%s", longText.c_str()), 1023);
    EXPECT_EQ(buf[1023], 0);
    EXPECT_EQ(buf[1024], u'#');
}
