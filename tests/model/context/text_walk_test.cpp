/*
 * Tests how text is addressed: conversion between character codes and CP949 bytes, word breaks,
 * line numbers, the page or frame a line belongs to, and positions stored as paragraph and offset.
 * Most walks start from a sample document whose body text runs from one page's frame into the next
 * and has a frame anchored in it. Line numbers and paragraph positions follow that chained flow,
 * while membership tests climb from a line through anchors, cells and groups to its page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_frame.h"
#include "common/text_doc.h"
#include "model/context/position.h"
#include "model/context/text_pos.h"
#include "model/context/text_walk.h"
#include "model/settings/text_convert.h"

TEST(TextConvert, CodesToCp949) {
    const WORD codes[] = {0xB0A1, 0x61, 10, 0xA9, 0};
    char out[16];
    // The fill makes the final zero visible: the result counts 2 + 1 + 2 + 1 = 6 bytes without it,
    // and the seventh byte must have been written. Code 10 turns into 0D 0A, and 0xA9 into a
    // space.
    memset(out, 0x55, sizeof out);
    EXPECT_EQ(KSTextToMultiByte(codes, out), 6);
    EXPECT_EQ(std::string(out, 7), std::string("\xB0\xA1\x61\x0D\x0A\x20\x00", 7));
    EXPECT_EQ(KSTextToMultiByte(nullptr, out), 0);
}

TEST(TextConvert, Cp949ToCodes) {
    struct Case {
        // A 0D 0A pair becomes the single code 10, but a 0D followed by something else stays 13.
        const char* text;
        std::vector<WORD> codes;
    } cases[] = {
        {"\xB0\xA1\x0D\x0A\x0D\x41", {0xB0A1, 10, 13, 0x41}},
        {"\x41\xB0", {0x41, 0xB0}},  // a lead byte at the very end is a code by itself
        {"a\tb", {'a', 9, 'b'}},
    };
    for (const Case& c : cases) {
        WORD out[16];
        int n = MultiByteToKSText(out, c.text);
        EXPECT_EQ(std::vector<WORD>(out, out + n), c.codes);
        // The returned count leaves out the closing zero, so the output needs room for one code
        // more.
        EXPECT_EQ(out[n], 0);
    }
    WORD untouched[2] = {7, 7};
    EXPECT_EQ(MultiByteToKSText(untouched, ""), 0);
    EXPECT_EQ(untouched[0], 7);
}

TEST(TextConvert, WordBreaks) {
    struct Case {
        // The second column is the full test, the third the fixed set alone. Tab, line feed, space
        // and 0x80 to 0x97 break in both; punctuation such as '.' or '(' breaks only in the full
        // test.
        WORD code;
        BOOL full, fixedOnly;
    } cases[] = {
        {9, 1, 1},      {10, 1, 1},  {32, 1, 1},  {0x80, 1, 1}, {0x97, 1, 1},
        {0x98, 0, 0},   {'a', 0, 0}, {'.', 1, 0}, {'(', 1, 0},  {0xA1B5, 1, 0},  // 〉
        {0xA3A8, 1, 0},                                                          // （
        {0xB0A1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWordBreakChar(c.code, FALSE), c.full) << std::hex << c.code;
        EXPECT_EQ(IsWordBreakChar(c.code, TRUE), c.fixedOnly) << std::hex << c.code;
    }
}

TEST(TextWalk, LineNumbersRunOverPages) {
    SampleDoc d;
    // Numbers start at 1 and go on across the chained frames: ab, cd and ef are 1 to 3 in the
    // first, so gh is 4 in the second. The anchored text xy is a flow of its own and starts again
    // at 1.
    EXPECT_EQ(GetLineIndex(d.gh), 4);
    EXPECT_EQ(GetLineIndex(d.cd), 2);
    EXPECT_EQ(GetLineIndex(d.xy), 1);
    EXPECT_EQ(GetLineIndex(nullptr), -1);
    // The index is that of the whole flow even when the second frame is passed, so 4 and not 1
    // finds gh.
    EXPECT_EQ(GetLineAtIndex(d.body2, 4), d.gh);
    EXPECT_EQ(GetLineAtIndex(d.body1, 3), d.ef);
    EXPECT_EQ(GetLineAtIndex(d.body1, 5), nullptr);
    EXPECT_EQ(GetLineAtIndex(d.box, 1), d.t1);
    EXPECT_EQ(GetLineIndexInPage(d.p2, d.body2, d.gh), 1);
    EXPECT_EQ(GetLineIndexInPage(d.p1, d.body1, d.gh), -1);
    EXPECT_EQ(GetLineIndexInPage(d.p2, d.box, d.t1), -1);
    EXPECT_EQ(TLPosition(d.gh, 0).GetLineIndex(), 4);
    // The same line is 4 in the flow but 1 by its ordinal, so the two must not be exchanged.
    EXPECT_EQ(TLPosition(d.gh, 0).GetLineOrdinal(), 1);

    // Body text whose page is in no document's array.
    TLPage loose;
    TLFrame* f = new TLFrame(FRAME_BODY);
    loose.AddFrame(f, PAGELIST_BODY);
    f->SetLineList(MakeLines({"a"}));
    // The result is 0 here, which callers can tell from the -1 given for a null line.
    EXPECT_EQ(GetLineIndex(f->GetFirstLine()), 0);
}

TEST(TextWalk, FirstAndLastLinesAndMembership) {
    SampleDoc d;
    EXPECT_EQ(GetFirstLineOfPage(d.p2), d.gh);
    EXPECT_EQ(GetLastLineOfPage(d.p1), d.ef);
    EXPECT_EQ(GetFirstLineOfPage(nullptr), nullptr);
    EXPECT_EQ(GetFirstBodyFrame(&d.doc), d.body1);

    EXPECT_TRUE(IsLineOnPage(&d.doc, d.p1, d.xy));  // through the anchor in the body text
    EXPECT_FALSE(IsLineOnPage(&d.doc, d.p2, d.xy));
    EXPECT_TRUE(IsLineOnPage(&d.doc, d.p2, d.t1));
    EXPECT_TRUE(IsLineInTextFrame(&d.doc, d.body1, d.xy));
    EXPECT_FALSE(IsLineInTextFrame(&d.doc, d.body2, d.xy));

    // Groups are searched through their children.
    TLFrame* group = d.doc.NewFrame(FRAME_GROUP);
    d.p2->AddFrame(group, PAGELIST_OBJECT);
    group->SetChildList(new TLFrameList);
    TLFrame* inner = d.AddFrame(group->GetChildList(), d.doc.NewFrame(FRAME_TEXTBOX), MakeLines({"g\n"}));
    EXPECT_TRUE(IsLineInFrameTree(&d.doc, group, inner->GetFirstLine()));
    // The inner frame was added to the group's child list alone, yet it takes over the page of the
    // group.
    EXPECT_EQ(inner->m_pPage, d.p2);

    // Empty lines are passed over.
    TLLine* empty = new TLLine;
    empty->EnsureNodes();
    // The flow now reads ab, cd, empty, ef, so the neighbours of the empty line must find each
    // other across it.
    d.body1->GetLineList()->InsertAfter(d.cd, empty);
    EXPECT_EQ(TLLine::GetNextNonEmptyLine(d.cd), d.ef);
    EXPECT_EQ(TLLine::GetPrevNonEmptyLine(d.ef), d.cd);
    EXPECT_EQ(TLLine::GetPrevNonEmptyLine(d.ab), nullptr);
}

TEST(TextWalk, LinesInTableCellsBelongToTheirPage) {
    SampleDoc d;
    TLFrame* table = MakeTableFrame(1, 2);
    d.p2->AddFrame(table, PAGELIST_OBJECT);
    TLLine* cell = TableOf(table)->GetCell(0, 1)->m_pFrame->GetFirstLine();
    EXPECT_TRUE(IsLineInFrameTree(&d.doc, table, cell));
    EXPECT_TRUE(IsLineOnPage(&d.doc, d.p2, cell));
    EXPECT_FALSE(IsLineOnPage(&d.doc, d.p1, cell));

    // A table anchored in the body text, and a text box anchored in one of its cells.
    TLFrame* anchored = d.Anchor(d.ab, 0, MakeTableFrame(1, 1, 8));
    // The way from this line to its page has several steps: text box, table cell, table, and then
    // the body line ab on the first page.
    TLFrame* inner = d.AddAnchored(TableOf(anchored)->GetCell(0, 0)->m_pFrame->GetFirstLine(), 0, {"i\n"});
    EXPECT_TRUE(IsLineOnPage(&d.doc, d.p1, inner->GetFirstLine()));
    EXPECT_FALSE(IsLineOnPage(&d.doc, d.p2, inner->GetFirstLine()));
}

TEST(TextPos, RoundTripThroughParagraphsAndOffsets) {
    SampleDoc d;
    struct Case {
        TLFrame* frame;
        TLLine* line;
        WORD index;
        // Offsets count nodes from the start of the paragraph, not of the line: ab holds two
        // nodes, so index 2 in cd is 2 + 2 = 4.
        DWORD para, offset;
    } cases[] = {
        {d.body1, d.ab, 1, 0, 1},
        {d.body1, d.cd, 2, 0, 4},  // the paragraph's second line continues the offset
        {d.body1, d.ef, 1, 1, 1},
        {d.body2, d.gh, 1, 2, 1},  // across the chained frame
        {d.anchored, d.xy, 2, 0, 2},
        {d.box, d.t1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TLTextPos pos;
        ASSERT_TRUE(pos.SetFrom(&d.doc, c.frame, c.line, c.index));
        EXPECT_EQ(pos.m_nPara, c.para);
        EXPECT_EQ(pos.m_nOffset, c.offset);
        EXPECT_EQ(pos.m_nFrameKind, c.frame->m_nKind);
        TLPosition back;
        // Resolving without clamping must lead back to the very line and index the position was
        // taken from.
        ASSERT_TRUE(pos.Resolve(&d.doc, &back, 0));
        EXPECT_TRUE(back.IsSame(TLPosition(c.line, c.index))) << LineText(c.line) << c.index;
    }
    TLTextPos pos;
    EXPECT_FALSE(pos.SetFrom(&d.doc, d.body1, d.t1, 0));  // not in that flow
    EXPECT_FALSE(pos.SetFrom(nullptr, d.body1, d.ab, 0));

    // Footnote text is counted from the first line of its note.
    TLFrame* notes = d.AddNoteArea(d.p1, {"n\n", "m", "o\n"});
    TLLine* m = notes->GetFirstLine()->NextInFlow();
    // The notes are numbered before a position is taken, because the numbers mark where each note
    // begins. Lines two and three both belong to note 2, so index 1 in the third line is offset 1
    // + 1 = 2.
    m->m_nNoteNumber = m->NextInFlow()->m_nNoteNumber = 2;
    notes->GetFirstLine()->m_nNoteNumber = 1;
    ASSERT_TRUE(pos.SetFrom(&d.doc, notes, m->NextInFlow(), 1));
    EXPECT_EQ(pos.m_nOffset, 2u);
    TLPosition back;
    ASSERT_TRUE(pos.Resolve(&d.doc, &back, 0));
    EXPECT_EQ(back.m_pLine, m->NextInFlow());
    EXPECT_EQ(back.m_nIndex, 1);
}

TEST(TextPos, ResolveBeyondTheFlowClampsOnlyWhenAsked) {
    SampleDoc d;
    TLTextPos pos;
    // The last two arguments are paragraph and offset. The flow ends with paragraph 2, so 7 does
    // not exist; clamping then gives the place after the last node.
    pos.Set(FRAME_BODY, 0, 1, 0, 0, 7, 0);
    TLPosition out;
    EXPECT_FALSE(pos.Resolve(&d.doc, &out, 0));
    ASSERT_TRUE(pos.Resolve(&d.doc, &out, 1));
    EXPECT_EQ(out.m_pLine, d.gh);
    EXPECT_EQ(out.m_nIndex, 3);  // the end of the last line
    // Here the paragraph exists and just the offset is too large. Clamping stops on the last node,
    // index 2, one short of the result above.
    pos.Set(FRAME_BODY, 0, 1, 0, 0, 2, 50);
    EXPECT_FALSE(pos.Resolve(&d.doc, &out, 0));
    ASSERT_TRUE(pos.Resolve(&d.doc, &out, 1));
    EXPECT_EQ(out.m_nIndex, 2);  // the last node of the last line
    pos.Set(FRAME_TEXTBOX, 0, 2, 999, 0, 0, 0);
    EXPECT_FALSE(pos.Resolve(&d.doc, &out, 1));  // no such frame
}

TEST(TextPos, CompareTellsRunsApart) {
    TLTextPos base;
    base.Set(2, 0, 1, 0, 0, 3, 10);
    struct Case {
        // With the base at offset 10 and a length of 4, the result is 1 for the same offset, 2 for
        // 10 + 4 = 14, 3 for a place in between and 4 when the length leads up to the base, 6 + 4
        // = 10. Anything else is 0, as is the length of 30000 even at the same offset.
        DWORD para, offset;
        int len, result;
    } cases[] = {
        {3, 10, 4, 1},     {3, 14, 4, 2}, {3, 12, 4, 3},
        {3, 6, 4, 4},      {3, 20, 4, 0}, {4, 10, 4, 0},  // another paragraph
        {3, 10, 30000, 0},
    };
    for (const Case& c : cases) {
        TLTextPos me;
        me.Set(2, 0, 1, 0, 0, c.para, c.offset);
        EXPECT_EQ(me.Compare(base, c.len), c.result) << c.offset << " " << c.len;
    }
}
