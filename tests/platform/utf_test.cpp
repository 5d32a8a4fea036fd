#include <gtest/gtest.h>

#include "platform/win/utf.h"

TEST(Utf, RoundTripsHangulAndSupplementaryCharacters) {
    std::u16string text = u"가나 abc 伽 \U0001F600";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"가"), "\xEA\xB0\x80");
}

TEST(Utf, MalformedInputBecomesReplacementCharacter) {
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf8ToUtf16("\xEA\xB0"), u"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}
