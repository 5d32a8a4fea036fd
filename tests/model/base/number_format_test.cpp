/*
 * Checks how numbers become list labels: decimal, Roman, and symbol schemes whose text is in code
 * page 949. Expected labels are written as UTF-16 and converted before comparing, and lengths
 * count bytes, not characters. The cases concentrate on the points where a row of symbols runs out
 * and a second symbol is needed, and on values a scheme cannot express.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/base/number_format.h"
#include "platform/win/codepage.h"

namespace {

// Besides returning the text, this checks on every call that the reported length equals the bytes
// in front of the terminator.
std::string Format(int value, int scheme, int* length = nullptr) {
    char out[NUMFMT_OUT_SIZE];
    int n = FormatNumber(value, out, scheme);
    if (length) *length = n;
    EXPECT_EQ(size_t(n), std::string(out).size());
    return out;
}

std::string Cp(const char16_t* text) {
    return WideToCp949(text);
}

}  // namespace

TEST(NumberFormat, SymbolSchemesFollowTheTableOfValues) {
    // Latin, hangul and circled labels count without a zero, in base 26, 14 and 15. So 703 is
    // 26*26 + 26 + 1, or AAA, and in circled numbers 3*225 + 1*15 + 13, or ③①⑬. The other two
    // columns spell the decimal digits one by one, with a zero sign and no marks for tens or
    // hundreds.
    struct Case {
        int value;
        const char16_t* latin;
        const char16_t* hangul;
        const char16_t* cjk;
        const char16_t* circled;
        const char16_t* sino;
    } cases[] = {
        {1, u"A", u"가", u"一", u"①", u"일"},
        {10, u"J", u"차", u"一○", u"⑩", u"일영"},
        {14, u"N", u"하", u"一四", u"⑭", u"일사"},
        {15, u"O", u"가가", u"一五", u"⑮", u"일오"},
        {16, u"P", u"가나", u"一六", u"①①", u"일육"},
        {26, u"Z", u"가타", u"二六", u"①⑪", u"이육"},
        {27, u"AA", u"가파", u"二七", u"①⑫", u"이칠"},
        {29, u"AC", u"나가", u"二九", u"①⑭", u"이구"},
        {53, u"BA", u"다카", u"五三", u"③⑧", u"오삼"},
        {105, u"DA", u"사사", u"一○五", u"⑥⑮", u"일영오"},
        {703, u"AAA", u"다아다", u"七○三", u"③①⑬", u"칠영삼"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.value, 3), Cp(c.latin)) << c.value;
        EXPECT_EQ(Format(c.value, 5), Cp(c.hangul)) << c.value;
        EXPECT_EQ(Format(c.value, 7), Cp(c.cjk)) << c.value;
        EXPECT_EQ(Format(c.value, 8), Cp(c.circled)) << c.value;
        EXPECT_EQ(Format(c.value, 15), Cp(c.sino)) << c.value;
    }
}

TEST(NumberFormat, EverySymbolRowHasItsFirstAndLastSymbol) {
    struct Case {
        int scheme;
        // Also the number of symbols in the row, as the value after it would need two.
        int last;
        const char16_t* first;
        const char16_t* lastText;
    } cases[] = {
        {4, 26, u"a", u"z"},    {6, 14, u"ㄱ", u"ㅎ"}, {9, 26, u"ⓐ", u"ⓩ"},    {10, 14, u"㉮", u"㉻"},
        {11, 14, u"㉠", u"㉭"}, {12, 26, u"⒜", u"⒵"},  {13, 14, u"㈎", u"㈛"}, {14, 14, u"㈀", u"㈍"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(1, c.scheme), Cp(c.first)) << c.scheme;
        EXPECT_EQ(Format(c.last, c.scheme), Cp(c.lastText)) << c.scheme;
    }
    char sym[3];
    // The index counts from 0, one less than the value, and the result is the symbol's size in
    // bytes: two for ①, one for A.
    EXPECT_EQ(GetSchemeSymbol(0, 8, sym), 2);
    EXPECT_EQ(BYTE(sym[0]), 0xA8);
    EXPECT_EQ(BYTE(sym[1]), 0xE7);
    EXPECT_EQ(GetSchemeSymbol(0, 3, sym), 1);
    // Index 15 lies just past ⑮, and scheme 2 has no symbols; both give 0.
    EXPECT_EQ(GetSchemeSymbol(15, 8, sym), 0);
    EXPECT_EQ(GetSchemeSymbol(0, 2, sym), 0);
}

TEST(NumberFormat, RomanNumeralsAndTheirLimits) {
    // 3888 is the longest numeral up to 3999, 15 characters, and so tests the buffer size. Larger
    // values are held at 3999, while zero and negative values give the digit 0.
    struct Case {
        int value;
        const char* text;
    } cases[] = {{1, "I"},
                 {4, "IV"},
                 {9, "IX"},
                 {14, "XIV"},
                 {40, "XL"},
                 {90, "XC"},
                 {400, "CD"},
                 {1999, "MCMXCIX"},
                 {2024, "MMXXIV"},
                 {3888, "MMMDCCCLXXXVIII"},
                 {3999, "MMMCMXCIX"},
                 {4000, "MMMCMXCIX"},
                 {0, "0"},
                 {-7, "0"}};
    for (const Case& c : cases) {
        char out[NUMFMT_ROMAN_SIZE];
        FormatRoman(c.value, out);
        EXPECT_STREQ(out, c.text) << c.value;
        EXPECT_EQ(Format(c.value, NUMFMT_ROMAN_UPPER), c.text);
    }
    EXPECT_EQ(Format(1999, NUMFMT_ROMAN_LOWER), "mcmxcix");
    EXPECT_EQ(Format(0, NUMFMT_ROMAN_LOWER), "0");
}

TEST(NumberFormat, DecimalNoNumberAndLengthsInBytes) {
    EXPECT_EQ(Format(0, 0), "0");
    EXPECT_EQ(Format(-5, 0), "-5");
    // Written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(Format(-2147483647 - 1, 0), "-2147483648");
    for (int scheme : {16, 127, 128, -1}) {
        // Starts at -1 to show that the length is really set to 0 when there is no text.
        int n = -1;
        EXPECT_EQ(Format(3, scheme, &n), "") << scheme;
        EXPECT_EQ(n, 0);
    }
    // Symbol schemes have nothing for zero or below and give empty text, unlike decimal and Roman.
    for (int scheme = 3; scheme <= NUMFMT_LAST_SCHEME; ++scheme) {
        EXPECT_EQ(Format(0, scheme), "") << scheme;
        EXPECT_EQ(Format(-3, scheme), "") << scheme;
    }
    int n = 0;
    Format(15, 8, &n);
    EXPECT_EQ(n, 2);
    Format(16, 8, &n);
    EXPECT_EQ(n, 4);
    // The largest value still fits the buffer in the narrowest positional scheme.
    Format(2147483647, 7, &n);
    // Ten digits of two bytes each.
    EXPECT_EQ(n, 20);
}

TEST(NumberFormat, StyleNamesAndTheirSchemes) {
    EXPECT_EQ(GetNumberFormatNameCount(2), 3);
    EXPECT_EQ(GetNumberFormatNameCount(0), 7);
    EXPECT_EQ(GetNumberFormatNameCount(1), 7);
    // Row and scheme numbers differ: row 5 maps to scheme 15 and row 6 to scheme 16, which formats
    // to empty text as its name says.
    const int schemes[] = {0, 3, 4, 5, 6, 15, 16};
    for (int row = 0; row < 7; ++row) EXPECT_EQ(GetNumberFormatScheme(row), schemes[row]);
    EXPECT_EQ(std::u16string(GetNumberFormatName(6)), u"번호 없음");
    // Rows outside the list give a null name or scheme -1, so callers must check before using
    // either.
    EXPECT_EQ(GetNumberFormatName(7), nullptr);
    EXPECT_EQ(GetNumberFormatScheme(-1), -1);
}
