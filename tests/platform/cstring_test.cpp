/*
 * Checks the string class for text results, returned counts and lengths, and edge cases such as
 * out-of-range indexes, null pointers and arguments that lie in the string's own buffer. Most
 * tests build a string, change it in steps and compare its whole text through one conversion
 * helper, so a later check depends on the edits before it. Tests that format or load by number run
 * in a fixture that installs a small string table first and reloads the resources afterwards.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/afx/cstring.h"
#include "platform/win/resource.h"
#include "res/resources.h"

namespace {

// Copies by the stored length and not up to a terminator, so an embedded null such as the one in
// "a\0b" takes part in the comparison.
std::u16string U(const CString& s) {
    return std::u16string(static_cast<LPCWSTR>(s), s.GetLength());
}

}  // namespace

TEST(CString, ConstructionAndAssignment) {
    EXPECT_EQ(U(CString()), u"");
    EXPECT_EQ(U(CString(static_cast<LPCWSTR>(nullptr))), u"");
    EXPECT_EQ(U(CString(u"가나다")), u"가나다");
    EXPECT_EQ(U(CString(u"a\0b", 3)), std::u16string(u"a\0b", 3));
    // A negative length gives an empty string; it does not mean "measure the text".
    EXPECT_EQ(U(CString(u"abc", -1)), u"");
    EXPECT_EQ(U(CString(u'-', 3)), u"---");
    EXPECT_EQ(U(CString("\xB0\xA1 a")), u"가 a");  // narrow text is code page 949

    CString s(u"abcdef");
    // The source points into the buffer being assigned to, so the old text must survive until it
    // has been copied.
    s = static_cast<LPCWSTR>(s) + 2;  // from inside itself
    EXPECT_EQ(U(s), u"cdef");
    s = u'x';
    EXPECT_EQ(U(s), u"x");
    CString moved(std::move(s));
    EXPECT_EQ(U(moved), u"x");
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(moved)), u"x");  // terminated

    EXPECT_EQ(moved.GetAt(0), u'x');
    EXPECT_EQ(moved[5], 0);  // out of range reads as 0
    moved.SetAt(0, u'y');
    // A write past the end is ignored: the length stays 1 and the text stays "y".
    moved.SetAt(9, u'z');
    EXPECT_EQ(U(moved), u"y");
    moved.Empty();
    EXPECT_TRUE(moved.IsEmpty());
}

// A negative start counts as 0 without shortening the count, so Mid(-2, 2) still gives two
// characters. Mid(2, INT32_MAX) needs the count cut to the two characters left before start and
// count are added, or the sum would overflow.
TEST(CString, SubstringsClampLikeTheClassLibrary) {
    const CString s(u"가나다라");
    struct Case {
        CString got;
        std::u16string expected;
    } cases[] = {
        {s.Left(2), u"가나"},
        {s.Left(-1), u""},
        {s.Left(9), u"가나다라"},
        {s.Right(1), u"라"},
        {s.Right(9), u"가나다라"},
        {s.Right(-3), u""},
        {s.Mid(1), u"나다라"},
        {s.Mid(1, 2), u"나다"},
        {s.Mid(-2, 2), u"가나"},
        {s.Mid(3, 9), u"라"},
        {s.Mid(5, 1), u""},
        {s.Mid(1, -1), u""},
        {s.Mid(2, INT32_MAX), u"다라"},
    };
    for (const Case& c : cases) EXPECT_EQ(U(c.got), c.expected);
}

TEST(CString, Searching) {
    const CString s(u"a.b.c가");
    EXPECT_EQ(s.Find(u'.'), 1);
    EXPECT_EQ(s.Find(u'.', 2), 3);
    EXPECT_EQ(s.Find(u'.', 4), -1);
    EXPECT_EQ(s.Find(u'a', -5), 0);
    EXPECT_EQ(s.Find(u"c가"), 4);
    EXPECT_EQ(s.Find(u"b.", 3), -1);
    // An empty text is found at the start position itself, up to and including the length, which
    // is 6 here; a start of 7 is past the end.
    EXPECT_EQ(s.Find(u"", 6), 6);
    EXPECT_EQ(s.Find(u"", 7), -1);
    EXPECT_EQ(s.ReverseFind(u'.'), 3);
    EXPECT_EQ(s.ReverseFind(u'x'), -1);
    // The earliest position in the string decides, not the order of the set: c at 4 comes before 가
    // at 5.
    EXPECT_EQ(s.FindOneOf(u"가c"), 4);
    EXPECT_EQ(s.FindOneOf(u""), -1);
    EXPECT_EQ(U(CString(u"123abc").SpanIncluding(u"0123456789")), u"123");
    EXPECT_EQ(U(CString(u"name=value").SpanExcluding(u"=;")), u"name");
    EXPECT_EQ(U(CString(u"name").SpanExcluding(u"=;")), u"name");
}

TEST(CString, Editing) {
    CString s(u"aXbXc");
    EXPECT_EQ(s.Replace(u'X', u'-'), 2);
    EXPECT_EQ(U(s), u"a-b-c");
    EXPECT_EQ(s.Replace(u"-", u"--"), 2);  // the replacement is not searched again
    EXPECT_EQ(U(s), u"a--b--c");
    // A null replacement deletes the matches.
    EXPECT_EQ(s.Replace(u"--", nullptr), 2);
    EXPECT_EQ(U(s), u"abc");
    EXPECT_EQ(s.Replace(u"", u"x"), 0);
    EXPECT_EQ(s.Remove(u'b'), 1);
    EXPECT_EQ(U(s), u"ac");

    EXPECT_EQ(s.Insert(1, u'b'), 3);
    EXPECT_EQ(s.Insert(99, u"가"), 4);
    // Insert clamps its index, 99 to the end and -1 to the front, and returns the new length: 4
    // units put before the same 4 make 8.
    EXPECT_EQ(s.Insert(-1, static_cast<LPCWSTR>(s)), 8);  // from inside itself
    EXPECT_EQ(U(s), u"abc가abc가");
    // Takes out 가 and the second a, leaving "abcbc가". The next call cuts everything from index 4
    // on, and a start past the end deletes nothing; the new length comes back each time.
    EXPECT_EQ(s.Delete(3, 2), 6);
    EXPECT_EQ(s.Delete(4, 99), 4);
    EXPECT_EQ(s.Delete(9), 4);
    EXPECT_EQ(U(s), u"abcb");

    CString mixed(u"Hello 가 World");
    mixed.MakeUpper();
    EXPECT_EQ(U(mixed), u"HELLO 가 WORLD");
    mixed.MakeLower();
    EXPECT_EQ(U(mixed), u"hello 가 world");

    // The emoji takes two UTF-16 units. Reversing unit by unit would swap its halves, so the pair
    // has to move as one.
    CString r(u"ab\U0001F600c");
    r.MakeReverse();
    EXPECT_EQ(U(r), u"c\U0001F600ba");
}

TEST(CString, Trimming) {
    CString s(u" \t\u3000 가 나\r\n ");
    s.TrimLeft();
    EXPECT_EQ(U(s), u"가 나\r\n ");
    s.TrimRight();
    EXPECT_EQ(U(s), u"가 나");

    CString t(u"xxaxbxx");
    t.TrimLeft(u'x');
    t.TrimRight(u"bx");
    EXPECT_EQ(U(t), u"a");
    t.TrimLeft(u"a");
    EXPECT_TRUE(t.IsEmpty());
    t.TrimRight();
    EXPECT_TRUE(t.IsEmpty());
}

TEST(CString, Comparisons) {
    CString a(u"가"), b(u"나"), A(u"Abc");
    EXPECT_TRUE(a == u"가");
    EXPECT_TRUE(u"가" == a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(u"나" > a);
    EXPECT_TRUE(a <= CString(u"가"));
    EXPECT_TRUE(CString(u"ab") < u"abc");
    EXPECT_LT(a.Compare(u"나"), 0);
    EXPECT_GT(a.Collate(u"A"), 0);
    // Null compares as empty text, so a string with content is greater and an empty one is equal.
    EXPECT_EQ(a.Compare(nullptr), 1);
    EXPECT_EQ(CString().Compare(nullptr), 0);

    EXPECT_EQ(A.CompareNoCase(u"aBC"), 0);
    EXPECT_LT(A.CompareNoCase(u"abd"), 0);
    // The underscore lies between the upper and lower case letters in ASCII, so folding to upper
    // case would turn this result negative.
    EXPECT_GT(CString(u"a").CompareNoCase(u"_"), 0);  // letters fold to lower case
    EXPECT_NE(CString(u"É").CompareNoCase(u"é"), 0);  // only ASCII letters fold
}

TEST(CString, Concatenation) {
    CString s(u"가");
    s += CString(u"나");
    s += u"다";
    s += u'!';
    s += s;
    EXPECT_EQ(U(s), u"가나다!가나다!");
    EXPECT_EQ(U(CString(u"a") + CString(u"b") + u"c" + u'd'), u"abcd");
    EXPECT_EQ(U(u"x" + CString(u"y")), u"xy");
    EXPECT_EQ(U(u'x' + CString(u"y")), u"xy");
}

TEST(CString, BufferAccess) {
    CString s(u"abc");
    LPWSTR p = s.GetBuffer(10);
    // The three units are d, e and the terminator, which ReleaseBuffer without an argument needs
    // to find the new length.
    std::char_traits<char16_t>::copy(p + 3, u"de", 3);
    s.ReleaseBuffer();
    EXPECT_EQ(U(s), u"abcde");

    p = s.GetBuffer(2);  // smaller than the text: the text stays
    EXPECT_EQ(std::u16string(p), u"abcde");
    s.ReleaseBuffer(2);
    EXPECT_EQ(U(s), u"ab");
    s.GetBuffer(0);
    s.ReleaseBuffer(99);  // clamped to what the buffer holds
    EXPECT_EQ(U(s), u"ab");

    // The length becomes 4 at once, so no ReleaseBuffer follows; the first two units keep "ab".
    p = s.GetBufferSetLength(4);
    p[2] = u'c';
    p[3] = u'd';
    EXPECT_EQ(U(s), u"abcd");
    EXPECT_EQ(s.GetLength(), 4);
}

class CStringResources : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static, so the table still exists when the test body asks for its strings after SetUp
        // has returned.
        static const ResString kTable[] = {
            {100, u"%s: %d개"},
            {101, u""},
        };
        SetResourceStrings(kTable, std::size(kTable));
    }
    void TearDown() override { TalLoadResources(); }
};

TEST_F(CStringResources, FormatAndLoadString) {
    CString s;
    CString name(u"쪽");
    s.Format(u"%s %d/%d", name, 3, 10);  // a CString goes in as its text
    EXPECT_EQ(U(s), u"쪽 3/10");
    s.Format(100, u"그림", -2);
    EXPECT_EQ(U(s), u"그림: -2개");
    // An unknown id empties the string; the text of the previous call does not stay.
    s.Format(999, 1);
    EXPECT_TRUE(s.IsEmpty());

    s = u"abc";
    // Both arguments read the text of s, so the result must be complete before it replaces that
    // text.
    s.Format(u"<%s%s>", s, static_cast<LPCWSTR>(s));  // formatting itself
    EXPECT_EQ(U(s), u"<abcabc>");

    // No limit on the length.
    std::u16string longText(5000, u'가');
    s.Format(u"[%s]", longText.c_str());
    EXPECT_EQ(U(s), u"[" + longText + u"]");

    EXPECT_TRUE(s.LoadString(100));
    EXPECT_EQ(U(s), u"%s: %d개");
    EXPECT_TRUE(s.LoadString(101));  // present, though empty
    EXPECT_TRUE(s.IsEmpty());
    s = u"old";
    EXPECT_FALSE(s.LoadString(102));
    EXPECT_TRUE(s.IsEmpty());
}
