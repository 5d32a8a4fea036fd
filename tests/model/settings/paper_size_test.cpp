/*
 * Checks the table of standard papers and the paper object built on it. Setting a size looks up
 * the kind by the exact sides, in either orientation, and the conversions change the object's
 * lengths in place between twips and millimetres. Storing writes the plain 28 bytes with no block
 * around them.
 */
#include <gtest/gtest.h>

#include "common/mem_archive.h"
#include "model/settings/paper_size.h"

using namespace memarchive;

TEST(PaperSize, StandardTableInTwips) {
    const struct {
        int w, h;
    } expected[] = {{11906, 16838}, {16838, 23811}, {10318, 14570}, {14570, 20636}, {12246, 15817},
                    {12246, 20126}, {0, 0},         {8391, 11906},  {5953, 8391},   {8617, 12699},
                    {7257, 10318},  {7030, 9978},   {5839, 10318},  {11509, 15817}, {18992, 15817}};
    // A kind is an index into this table. Entry 6 has no size of its own and stands for
    // user-defined paper.
    ASSERT_EQ(GetStandardPaperCount(), 15);
    for (int i = 0; i < 15; ++i) {
        SIZE s;
        GetStandardPaperSize(i, &s);
        EXPECT_EQ(s.cx, expected[i].w) << i;
        EXPECT_EQ(s.cy, expected[i].h) << i;
    }
    EXPECT_EQ(std::u16string(GetStandardPaperName(0)), u"A4(국배판) 용지");
    EXPECT_EQ(std::u16string(GetStandardPaperName(14)), u"132컬럼 전산 용지");
}

TEST(PaperSize, KindFollowsTheSidesInEitherOrientation) {
    const struct {
        int w, h, kind, landscape;
    } cases[] = {
        {16838, 11906, 0, 1},   // A4 turned
        {11907, 16838, 6, 0},   // one twip off: user-defined
        {15817, 18992, 14, 0},  // 132-column paper turned upright
        {0, 0, 6, 0},          {8391, 11906, 7, 0},
    };
    for (const auto& c : cases) {
        TLPaperSize paper;
        paper.SetSize(c.w, c.h);
        EXPECT_EQ(paper.m_nKind, c.kind) << c.w << "x" << c.h;
        EXPECT_EQ(paper.m_bLandscape, c.landscape) << c.w << "x" << c.h;
    }
}

TEST(PaperSize, NewPaperIsA4AndMillimetresRoundTrip) {
    TLPaperSize paper;
    EXPECT_EQ(paper.m_nWidth, 11906);
    EXPECT_EQ(paper.m_nHeight, 16838);
    // Whole millimetres survive the way there and back: 1134 twips become 20 mm and 1134 again.
    // Other lengths would be rounded, 1140 also coming back as 1134.
    paper.m_rcLengths = {1134, 1417, 1134, 1417};
    paper.TwipsToMm();
    EXPECT_EQ(paper.m_nWidth, 210);
    EXPECT_EQ(paper.m_rcLengths.top, 25);
    paper.MmToTwips();
    EXPECT_EQ(paper.m_nHeight, 16838);
    EXPECT_EQ(paper.m_rcLengths.left, 1134);
}

TEST(PaperSize, StoresTwentyEightBytesAndReadsThemBack) {
    TLPaperSize paper;
    paper.SetSize(16838, 11906);
    paper.m_wMarkFlags = 0x8001;
    paper.m_rcLengths = {1, -2, 3, 0x01020304};
    Bytes out = Store([&](CArchive& ar) { paper.Serialize(ar); });
    Bytes expected;
    PutDword(expected, 16838);
    PutDword(expected, 11906);
    // Kind and orientation take one byte each, here A4 and landscape, both worked out by SetSize.
    expected.push_back(0);
    expected.push_back(1);
    PutWord(expected, 0x8001);
    for (DWORD v : {1u, DWORD(-2), 3u, 0x01020304u}) PutDword(expected, v);
    EXPECT_EQ(out, expected);

    Loader in(out);
    TLPaperSize back;
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_nWidth, 16838);
    EXPECT_EQ(back.m_nHeight, 11906);
    EXPECT_EQ(back.m_bLandscape, 1);
    EXPECT_EQ(back.m_wMarkFlags, 0x8001);
    EXPECT_EQ(back.m_rcLengths.top, -2);
    EXPECT_EQ(back.m_rcLengths.bottom, 0x01020304);
}
