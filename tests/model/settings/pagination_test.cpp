/*
 * Checks page numbering by sections. A section holds a start page, a page count and the number
 * shown on its first page; a count of 0 runs to the last page. Inserting a section cuts, splits or
 * drops the ones it overlaps, and the lookup and the displayed numbers work from the resulting
 * list, while formatting and drawing take a section and a number directly. Pages count from 1, and
 * a displayed number of 0 means that there is none. A record that cannot be used leads either to a
 * message and the default section or to a message and a CUserException.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/mem_archive.h"
#include "model/settings/pagination.h"
#include "platform/afx/exceptions.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

struct Sec {
    short start, count, first;
};

// InitSection has to come first: it fills the texts, font and placing with the defaults that the
// drawing and text tests rely on, and the three numbers then replace its own.
TLPaginationSection Make(short start, short count, short first) {
    TLPaginationSection s;
    TLPagination::InitSection(&s);
    s.m_nStart = start;
    s.m_nCount = count;
    s.m_nFirstNumber = first;
    return s;
}

std::vector<std::vector<int>> Sections(TLPagination& p) {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < p.GetCount(); ++i) {
        const TLPaginationSection* s = p.GetSection(i);
        out.push_back({s->m_nStart, s->m_nCount, s->m_nFirstNumber});
    }
    return out;
}

// The page total goes into each call as well, because a section with count 0 has no end without
// it.
std::vector<int> Shown(TLPagination& p, int pages) {
    std::vector<int> out;
    for (int page = 1; page <= pages; ++page) out.push_back(p.GetDisplayedNumber(page, pages));
    return out;
}

// The 8 bytes in front of the sections: two single bytes, the section count, the size of one
// section and a last word of 0. Count and size are free, so that a test can make them disagree
// with the data that follows.
Bytes Header(WORD count, WORD size) {
    Bytes body{1, 1};
    PutWord(body, count);
    PutWord(body, size);
    PutWord(body, 0);
    return body;
}

}  // namespace

TEST(Pagination, NewObjectHoldsOneDefaultSection) {
    TLPagination p;
    ASSERT_EQ(p.GetCount(), 1);
    const TLPaginationSection* s = p.GetSection(0);
    EXPECT_EQ(s->m_nStart, 1);
    EXPECT_EQ(s->m_nCount, 0);
    EXPECT_EQ(s->m_nFirstNumber, 1);
    EXPECT_EQ(s->m_byVertPos, PNPOS_BELOW);
    EXPECT_EQ(s->m_byHorzAlign, PNALIGN_CENTER);
    EXPECT_EQ(s->m_wDistance, 113);
    EXPECT_EQ(s->m_wFontSize, 200);
    EXPECT_EQ(s->m_byRuleWidth, 6);
    EXPECT_STREQ(s->m_szPrefix, "- ");
    EXPECT_STREQ(s->m_szSuffix, " -");
    EXPECT_EQ(p.GetSection(1), nullptr);
    EXPECT_EQ(p.GetSection(-1), nullptr);
    EXPECT_EQ(Shown(p, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(TLPagination::GetSectionLastPage(s, 7), 7);
}

TEST(Pagination, InsertionSplitsMovesAndDropsSections) {
    TLPagination p;
    TLPaginationSection mid = Make(5, 3, 1);
    p.InsertSection(&mid, FALSE);
    // The default section ran from page 1 to the end. It is cut to pages 1 to 4, and its remainder
    // becomes a section of its own at page 8, which goes on with number 8 as if nothing had been
    // put in between.
    EXPECT_EQ(Sections(p), (std::vector<std::vector<int>>{{1, 4, 1}, {5, 3, 1}, {8, 0, 8}}));
    EXPECT_EQ(Shown(p, 9), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 8, 9}));

    // A section that ends exactly where the new one ends lies inside it and goes.
    TLPaginationSection same = Make(5, 3, 20);
    p.InsertSection(&same, FALSE);
    EXPECT_EQ(Sections(p), (std::vector<std::vector<int>>{{1, 4, 1}, {5, 3, 20}, {8, 0, 8}}));
    EXPECT_EQ(Shown(p, 9), (std::vector<int>{1, 2, 3, 4, 20, 21, 22, 8, 9}));

    // Starting where an old section starts: its rest continues behind, numbering carried on.
    TLPaginationSection head = Make(5, 1, 50);
    p.InsertSection(&head, FALSE);
    // The old section showed 20, 21, 22 on pages 5 to 7. Page 5 goes to the new one, and the two
    // pages left start at 6 with number 21.
    EXPECT_EQ(Sections(p), (std::vector<std::vector<int>>{{1, 4, 1}, {5, 1, 50}, {6, 2, 21}, {8, 0, 8}}));

    // A section to the end drops everything after it.
    TLPaginationSection tail = Make(3, 0, 100);
    p.InsertSection(&tail, FALSE);
    // Page 3 lay inside the first section, which keeps pages 1 and 2.
    EXPECT_EQ(Sections(p), (std::vector<std::vector<int>>{{1, 2, 1}, {3, 0, 100}}));

    TLPaginationSection all = Make(1, 0, 7);
    p.InsertSection(&all, TRUE);
    EXPECT_EQ(Sections(p), (std::vector<std::vector<int>>{{1, 0, 7}}));
}

TEST(Pagination, SectionLookupAndDisplayedNumbers) {
    TLPagination p;
    TLPaginationSection late = Make(3, 2, 1);
    // TRUE replaces the whole list, so this section for pages 3 and 4 is the only one. With FALSE
    // the default section would live on before and behind it, and no page would be left uncovered.
    p.InsertSection(&late, TRUE);
    // Pages outside every counted section fall back to the first section, and count on from it.
    EXPECT_EQ(p.GetSectionOfPage(9), p.GetSection(0));
    // Page 5 counts on from the first section: 1 + (5 - 3) = 3. Pages 1 and 2 lie before its
    // start, where the same sum would give -1 and 0, and show 0.
    EXPECT_EQ(Shown(p, 5), (std::vector<int>{0, 0, 1, 2, 3}));
    EXPECT_EQ(p.GetDisplayedNumber(0, 5), 0);
    EXPECT_EQ(p.GetDisplayedNumber(3, 0), 0);
    // 3 + 2 - 1 = 4. The total passed in decides for a section with count 0, as in the first test.
    EXPECT_EQ(TLPagination::GetSectionLastPage(p.GetSection(0), 5), 4);
    p.GetSection(0)->m_nFirstNumber = 0;
    EXPECT_EQ(p.GetDisplayedNumber(3, 5), 0);
}

TEST(Pagination, FixedTextFieldsKeepTheirTerminator) {
    TLPaginationSection s = Make(1, 0, 1);
    std::string forty(40, 'x');
    TLPagination::SetPrefix(&s, forty.c_str());
    // The field has 40 bytes, one of them for the terminator.
    EXPECT_EQ(std::string(s.m_szPrefix), std::string(39, 'x'));
    TLPagination::SetSuffix(&s, "");
    EXPECT_STREQ(s.m_szSuffix, "");
    TLPagination::SetSuffix(&s, nullptr);
    EXPECT_STREQ(s.m_szSuffix, "");
    // 16 syllables are 32 bytes: the face field keeps 15 whole ones.
    std::string face = WideToCp949(u"가나다라마바사아자차카타파하가나");
    TLPagination::SetFontFace(&s, face.c_str());
    // 31 bytes would fit before the terminator, but the 31st is the first half of the sixteenth
    // syllable, so the cut moves back to 30.
    EXPECT_EQ(std::string(s.m_szFace), face.substr(0, 30));
}

TEST(Pagination, PageNumberTexts) {
    TLPaginationSection s = Make(1, 0, 1);
    char out[PAGINATION_TEXT_SIZE];
    EXPECT_EQ(TLPagination::FormatPageNumber(&s, out, 12, TRUE, TRUE), 6);
    EXPECT_STREQ(out, "- 12 -");
    // The two flags switch prefix and suffix separately; the result is the text length without the
    // terminator.
    EXPECT_EQ(TLPagination::FormatPageNumber(&s, out, 12, FALSE, TRUE), 4);
    EXPECT_STREQ(out, "12 -");
    EXPECT_EQ(TLPagination::FormatPageNumber(&s, out, 0, TRUE, TRUE), 0);
    EXPECT_STREQ(out, "");
    // Style 16 yields no number text, so prefix and suffix stand alone with their two spaces.
    s.m_byNumberStyle = 16;
    EXPECT_EQ(TLPagination::FormatPageNumber(&s, out, 3, TRUE, TRUE), 4);
    EXPECT_STREQ(out, "-  -");
    s.m_byNumberStyle = 1;
    TLPagination::SetPrefix(&s, std::string(45, 'p').c_str());
    TLPagination::SetSuffix(&s, std::string(45, 's').c_str());
    // 3888 is the longest Roman numeral below 4000, with 15 characters. Together with two texts
    // cut to 39 it makes 93, the long case for the output buffer.
    EXPECT_EQ(TLPagination::FormatPageNumber(&s, out, 3888, TRUE, TRUE), 39 + 15 + 39);
}

TEST(Pagination, RoundTripKeepsEverySection) {
    TLPagination p;
    p.m_byDoubleSided = 1;
    p.m_byStartSide = 1;
    p.m_wReserved = 0x1234;
    TLPaginationSection mid = Make(4, 2, 9);
    mid.m_crText = 0x00112233;
    mid.m_wStyle = 0x8000;
    TLPagination::SetFontFace(&mid, WideToCp949(u"돋움").c_str());
    p.InsertSection(&mid, FALSE);
    Bytes bytes = Store([&](CArchive& ar) { p.Serialize(ar); });
    // Inserting into the middle of the default section gives three sections. The sum is the
    // 12-byte block head, the 8 bytes before the sections, the sections and one closing byte.
    ASSERT_EQ(bytes.size(), 12 + 8 + 3 * 176 + 1u);
    EXPECT_EQ(bytes[12 + 2], 3);
    EXPECT_EQ(bytes[12 + 4], 176);

    TLPagination read;
    Loader in(bytes);
    read.Serialize(in.ar);
    EXPECT_TRUE(read.IsEqual(&p));
    EXPECT_EQ(read.GetSection(1)->m_crText, 0x00112233u);
    TLPagination copy;
    copy.CopyFrom(read);
    EXPECT_TRUE(copy.IsEqual(&p));
    // One character in the last section is enough to make the lists differ. As the copy alone is
    // changed, p can go on serving as the reference.
    copy.GetSection(2)->m_szSuffix[0] = 'x';
    EXPECT_FALSE(copy.IsEqual(&p));
    EXPECT_FALSE(copy.IsEqual(nullptr));
}

TEST(Pagination, DamagedRecords) {
    // One section as stored, all zero but for the bytes set here. The prefix lies at offset 32 and
    // the font face at 112, as the checks on the loaded texts below show.
    Bytes section(176, 0);
    section[0] = 1;
    section[4] = 1;
    // Text fields without a terminator are cut at their end.
    memset(section.data() + 32, 'a', 40);
    memset(section.data() + 112, 'f', 32);

    struct Case {
        const char* name;
        Bytes bytes;
        UINT message;  // 0: none
        bool throws;
        bool defaults;
    } cases[] = {
        {"newer section size", Block(0x11012100, Header(1, 160), Bytes(160)), IDS_ERR_PAGINATION_VERSION,
         false, true},
        {"no sections", Block(0x11012100, Header(0, 176)), IDS_ERR_PAGINATION_VERSION, false, true},
        {"sections past the record", Block(0x11012100, Header(2, 176), section), IDS_ERR_READ_PAGINATION,
         true, false},
        {"unterminated texts", Block(0x11012100, Header(1, 176), section), 0, false, false},
    };
    for (const Case& c : cases) {
        MessageBoxRecorder rec;
        TLPagination p;
        // A value to be replaced, so that falling back to the defaults starts from an object that
        // is not fresh.
        p.m_byDoubleSided = 7;
        Loader in(c.bytes);
        if (c.throws) {
            EXPECT_THROW(p.Serialize(in.ar), CUserException) << c.name;
        } else {
            p.Serialize(in.ar);
        }
        // A wrong section size or a count of 0 is reported without an exception and leaves a
        // default object. A count of 2 with the bytes of one section is a read error and throws.
        if (c.message) {
            ASSERT_EQ(rec.Boxes().size(), 1u) << c.name;
            EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(c.message)) << c.name;
        } else {
            EXPECT_TRUE(rec.Boxes().empty()) << c.name;
        }
        if (c.defaults) {
            TLPagination fresh;
            EXPECT_TRUE(p.IsEqual(&fresh)) << c.name;
        }
    }
    TLPagination p;
    Loader in(Block(0x11012100, Header(1, 176), section));
    p.Serialize(in.ar);
    // The last byte of either field gives way to the terminator: 40 bytes keep 39 characters, 32
    // keep 31.
    EXPECT_EQ(std::string(p.GetSection(0)->m_szPrefix), std::string(39, 'a'));
    EXPECT_EQ(std::string(p.GetSection(0)->m_szFace), std::string(31, 'f'));
    EXPECT_EQ(p.m_byDoubleSided, 1);

    Bytes bad = Block(0x11012100, Header(1, 176), section);
    // Only the closing byte after the sections changes, and the record is refused although its
    // contents are the ones just read.
    bad.back() ^= 1;
    EXPECT_EQ(RefusalText(p, bad), FindResourceString(IDS_ERR_READ_PAGINATION));
}

TEST(Pagination, DrawsTheNumberBesideTheBody) {
    // A rule makes the box 20 mm wide, wider than the text at this size, so the places are exact.
    const RECT body{100, 100, 500, 700};
    const float scale = 0.1f;  // 113 px for 20 mm, a 24 px box, 11 px from the body
    struct Case {
        BYTE vert, horz;
        // Whether the page is a right-hand one. It matters for inside and outside only: inside is
        // the left edge of a right-hand page and the right edge of a left-hand one, and outside is
        // the reverse.
        BOOL right;
        RECT box;
    } cases[] = {
        {PNPOS_BELOW, PNALIGN_CENTER, FALSE, {244, 711, 357, 735}},
        {PNPOS_FOOTER, PNALIGN_LEFT, FALSE, {100, 711, 213, 735}},
        {PNPOS_ABOVE, PNALIGN_RIGHT, FALSE, {387, 65, 500, 89}},
        {PNPOS_MIDDLE, PNALIGN_INSIDE, TRUE, {100, 388, 213, 412}},
        {PNPOS_HEADER, PNALIGN_INSIDE, FALSE, {387, 65, 500, 89}},
        {PNPOS_BELOW, PNALIGN_OUTSIDE, TRUE, {387, 711, 500, 735}},
        {PNPOS_BELOW, PNALIGN_OUTSIDE, FALSE, {100, 711, 213, 735}},
    };
    for (const Case& c : cases) {
        TLPaginationSection s = Make(1, 0, 1);
        s.m_byVertPos = c.vert;
        s.m_byHorzAlign = c.horz;
        s.m_wFlags = PNF_SHOW | PNF_RULE;
        s.m_crRule = 0x0000FF;
        HDC dc = GdiCreateRecordingDC(800, 800);
        TLPagination::DrawPageNumber(&s, dc, &body, 7, scale, c.right);
        std::string rec = GdiTakeRecording(dc);
        DeleteDC(dc);
        char line[96];
        // The rule runs along the bottom edge of the box, also when the number stands above the
        // body.
        snprintf(line, sizeof line, "MoveToEx(%d, %d)\nLineTo(%d, %d)\n", c.box.left, c.box.bottom,
                 c.box.right, c.box.bottom);
        EXPECT_NE(rec.find(line), std::string::npos) << int(c.vert) << "/" << int(c.horz) << "\n" << rec;
        snprintf(line, sizeof line, "DrawTextW(\"- 7 -\", {%d,%d,%d,%d}, 0x125)", c.box.left, c.box.top,
                 c.box.right, c.box.bottom);
        EXPECT_NE(rec.find(line), std::string::npos) << int(c.vert) << "/" << int(c.horz) << "\n" << rec;
    }
    // Nothing for number 0 or an empty text.
    TLPaginationSection s = Make(1, 0, 1);
    HDC dc = GdiCreateRecordingDC(100, 100);
    TLPagination::DrawPageNumber(&s, dc, &body, 0, scale, FALSE);
    TLPagination::SetPrefix(&s, "");
    TLPagination::SetSuffix(&s, "");
    // Without this style the number itself would still be drawn, even with both texts empty.
    s.m_byNumberStyle = 16;
    TLPagination::DrawPageNumber(&s, dc, &body, 3, scale, FALSE);
    EXPECT_EQ(GdiTakeRecording(dc), "");
    DeleteDC(dc);
}

TEST(Pagination, SectionsNearTheLastPageNumberDoNotWrap) {
    TLPagination p;
    TLPaginationSection late = Make(32000, 1000, 1);
    p.InsertSection(&late, FALSE);
    // Pages are stored as short. 32000 + 1000 = 33000 would wrap to -32536 as the start of the
    // remainder, so the count is cut to 767 and the remainder starts at 32767.
    EXPECT_EQ(Sections(p),
              (std::vector<std::vector<int>>{{1, 31999, 1}, {32000, 767, 1}, {32767, 0, 32767}}));
}
