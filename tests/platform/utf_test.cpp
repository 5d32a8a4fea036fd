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

// UTF-8 text is told from other code pages only by a multi-byte sequence, and only when every
// sequence is well formed.
TEST(Utf, Utf8TextNeedsWellFormedMultiByteSequences) {
    const struct {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"plain ascii\r\n", false},       {"\xEA\xB0\x80 ab", true},  // 가
        {"ab \xF0\x9F\x98\x80", true},                                // outside the basic plane
        {"\xB0\xA1\xB3\xAA", false},                                  // 가나 in CP949
        {"\xEA\xB0\x80\xEA\xB0", false},                              // cut off at the end
        {"\xC0\x80 \xEA\xB0\x80", false},                             // overlong
        {"\xED\xA0\x80", false},                                      // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << c.bytes;
}
