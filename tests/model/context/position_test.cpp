#include <gtest/gtest.h>

#include <string>

#include "common/table_frame.h"
#include "common/text_doc.h"
#include "model/context/position.h"
#include "model/format/text_att_array.h"
#include "platform/win/msgbox.h"

TEST(Position, LineEndsAndLineStartsAreTheSamePlace) {
    SampleDoc d;
    struct Case {
        TLPosition a, b;
        BOOL same;
    } cases[] = {
        {{d.ab, 2}, {d.cd, 0}, TRUE},  {{d.ef, 3}, {d.gh, 0}, TRUE},   // across chained body frames and pages
        {{d.ab, 1}, {d.cd, 0}, FALSE}, {{d.gh, 3}, {d.t1, 0}, FALSE},  // another flow
        {{d.ab, 1}, {d.ab, 1}, TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsSame(c.b), c.same);
        EXPECT_EQ(c.b.IsSame(c.a), c.same);
    }
    TLLine bare;  // no node array: never a valid position
    EXPECT_FALSE(TLPosition(&bare, 0).IsValid());
    EXPECT_FALSE(TLPosition(d.ab, 3).IsValid());
    EXPECT_TRUE(TLPosition(d.ab, 2).IsValid());
    EXPECT_FALSE(TLPosition().IsValid());
    EXPECT_EQ(TLPosition(d.ab, 0).GetDocument(), &d.doc);
    EXPECT_EQ(TLPosition(d.xy, 0).GetDocument(), &d.doc);
    EXPECT_EQ(TLPosition(d.gh, 0).GetPageNumber(), 2);
    d.anchored->m_pPage = nullptr;  // a frame not on a page knows no document
    EXPECT_EQ(TLPosition(d.xy, 0).GetDocument(), nullptr);
}

TEST(Position, CharacterMovesWithoutEntering) {
    SampleDoc d;
    struct Case {
        TLPosition from;
        int result;
        TLLine* line;
        WORD index;
    } cases[] = {
        {{d.ab, 0}, MOVE_IN_LINE, d.ab, 1},
        {{d.ab, 2}, MOVE_NEXT_LINE, d.cd, 1},  // the paragraph goes on: past the first character
        {{d.cd, 3}, MOVE_NEXT_PARA, d.ef, 0},  // the paragraph mark is not a stop of its own
        {{d.ef, 2}, MOVE_NEXT_PARA, d.gh, 0},  // into the next body frame: still text, not a frame move
        {{d.cd, 1}, MOVE_IN_LINE, d.cd, 2},    // over the anchor
        {{d.gh, 2}, MOVE_NONE, d.gh, 2},       // end of the body text
    };
    for (const Case& c : cases) {
        TLPosition p(c.from);
        EXPECT_EQ(p.MoveToNextCharacter(0), c.result) << LineText(c.from.m_pLine) << c.from.m_nIndex;
        EXPECT_EQ(p.m_pLine, c.line);
        EXPECT_EQ(p.m_nIndex, c.index);
    }
    TLPosition back(d.cd, 0);
    EXPECT_EQ(back.MoveToPrevCharacter(0), MOVE_NEXT_LINE);
    EXPECT_EQ(back.m_pLine, d.ab);
    EXPECT_EQ(back.m_nIndex, 1);
    back.Set(d.ef, 0);
    EXPECT_EQ(back.MoveToPrevCharacter(0), MOVE_NEXT_PARA);
    EXPECT_EQ(back.m_nIndex, 3);
    back.Set(d.ab, 0);
    EXPECT_EQ(back.MoveToPrevCharacter(1), MOVE_NONE);  // start of the body text
}

TEST(Position, EnteringAndLeavingAnchoredFrames) {
    SampleDoc d;
    TLPosition p(d.cd, 1);
    EXPECT_EQ(p.MoveToNextCharacter(1), MOVE_OTHER_FRAME);
    EXPECT_EQ(p.m_pLine, d.xy);
    EXPECT_EQ(p.m_nIndex, 0);

    p.Set(d.xy, 2);  // before the frame's last paragraph mark
    EXPECT_EQ(p.MoveToNextCharacter(1), MOVE_OTHER_FRAME);
    EXPECT_EQ(p.m_pLine, d.cd);
    EXPECT_EQ(p.m_nIndex, 2);  // right after the anchor

    EXPECT_EQ(p.MoveToPrevCharacter(1), MOVE_OTHER_FRAME);
    EXPECT_EQ(p.m_pLine, d.xy);
    EXPECT_EQ(p.m_nIndex, 2);  // the end of the frame's text, before its final mark
    p.Set(d.xy, 0);
    EXPECT_EQ(p.MoveToPrevCharacter(1), MOVE_OTHER_FRAME);
    EXPECT_EQ(p.m_pLine, d.cd);
    EXPECT_EQ(p.m_nIndex, 1);  // before the anchor
}

TEST(Position, DocumentOrderWalk) {
    SampleDoc d;
    TLPosition p;
    ASSERT_TRUE(p.SetPositionToStartOfDoc(&d.doc));
    std::string passed;
    std::string results;
    for (int guard = 0; guard < 100; ++guard) {
        const TLCharNode* node = p.GetAdjacentNode(0);
        passed += !node ? '?' : TLCharNodeArray::IsPlainNode(node) ? char(node->GetCode()) : '#';
        int r = p.MoveToNextCharacter(1);
        results += char('0' + r);
        if (!r) break;
    }
    // The body text, the anchored frame's text at its anchor, then the text boxes of the pages.
    EXPECT_EQ(passed, "abc#xy\nd\nef\ngh\nT1\n");
    EXPECT_EQ(results, "112411413113114110");
    EXPECT_EQ(p.m_pLine, d.t1);

    // Back from the first text box: no earlier text frame and no anchor: the end of the document.
    p.Set(d.t1, 0);
    EXPECT_EQ(p.MoveToPrevCharacter(1), MOVE_OTHER_FRAME);
    EXPECT_EQ(p.m_pLine, d.gh);
    EXPECT_EQ(p.m_nIndex, 2);
}

TEST(Position, ATableAnchoredInTextIsLeftAtItsAnchor) {
    TextDoc d;
    TLPage* page = d.AddPage();
    TLLine* ab = d.AddBody(page, {"ab\n", "cd\n"})->GetFirstLine();
    TLFrame* table = MakeTableFrame(1, 2);
    table->m_nId = ++d.doc.m_nLastFrameId;
    table->SetPage(page, SETPAGE_CELLS);
    d.Anchor(ab, 1, table);
    TLLine* first = TableOf(table)->GetCell(0, 0)->m_pFrame->GetFirstLine();
    TLLine* last = TableOf(table)->GetCell(0, 1)->m_pFrame->GetFirstLine();

    // Forward out of the last cell: right after the anchor.
    TLPosition p(last, 2);
    EXPECT_EQ(p.MoveToNextCharacter(1), MOVE_OTHER_FRAME);
    EXPECT_EQ(p.m_pLine, ab);
    EXPECT_EQ(p.m_nIndex, 2);
    // Backward out of the first cell: before the anchor, not the end of the document.
    p.Set(first, 0);
    EXPECT_EQ(p.MoveToPrevCharacter(1), MOVE_OTHER_FRAME);
    EXPECT_EQ(p.m_pLine, ab);
    EXPECT_EQ(p.m_nIndex, 1);
}

TEST(Position, ChainedNoteAreasOnAnotherPageGiveResultFive) {
    TextDoc d;
    TLPage* p1 = d.AddPage();
    TLPage* p2 = d.AddPage();
    d.AddBody(p1, {"a\n"});
    TLFrame* n1 = d.AddNoteArea(p1, {"n1"});
    TLFrame* n2 = d.AddNoteArea(p2, {"n2\n"}, true);
    TLPosition p(n1->GetFirstLine(), 2);
    TLPosition plain(p);
    EXPECT_EQ(plain.MoveToNextCharacter(0), MOVE_NEXT_LINE);
    EXPECT_EQ(p.MoveToNextCharacter(1), MOVE_OTHER_PAGE);
    EXPECT_EQ(p.m_pLine, n2->GetFirstLine());
    EXPECT_EQ(p.m_nIndex, 1);
}

TEST(Position, LineParagraphFramePageAndDocumentEnds) {
    SampleDoc d;
    TLPosition p(d.ab, 1);
    EXPECT_TRUE(p.MoveToEndOfLine());
    EXPECT_EQ(p.m_nIndex, 2);
    p.Set(d.gh, 0);
    EXPECT_TRUE(p.MoveToEndOfLine());
    EXPECT_EQ(p.m_nIndex, 2);  // last line of the flow: before the final mark

    p.Set(d.cd, 2);
    EXPECT_TRUE(p.MoveToStartOfPara());
    EXPECT_EQ(p.m_pLine, d.ab);
    p.Set(d.ab, 1);
    EXPECT_TRUE(p.MoveToEndOfPara());
    EXPECT_EQ(p.m_pLine, d.cd);
    EXPECT_EQ(p.m_nIndex, 3);
    p.Set(d.ab, 0);
    EXPECT_TRUE(p.MoveToNextPara());
    EXPECT_EQ(p.m_pLine, d.ef);
    p.Set(d.gh, 1);
    EXPECT_FALSE(p.MoveToNextPara());

    p.Set(d.ab, 0);
    EXPECT_TRUE(p.MoveToEndOfPage());
    EXPECT_EQ(p.m_pLine, d.ef);
    EXPECT_EQ(p.m_nIndex, 3);  // the flow goes on to page 2
    p.Set(d.gh, 0);
    EXPECT_TRUE(p.MoveToEndOfPage());
    EXPECT_EQ(p.m_nIndex, 2);
    EXPECT_TRUE(p.MoveToStartOfPage());
    EXPECT_EQ(p.m_nIndex, 0);
    EXPECT_TRUE(p.MoveToEndOfFrame(d.anchored));
    EXPECT_EQ(p.m_pLine, d.xy);
    EXPECT_EQ(p.m_nIndex, 2);
    EXPECT_TRUE(p.MoveToStartOfFrame(nullptr));
    EXPECT_EQ(p.m_nIndex, 0);

    EXPECT_TRUE(p.SetPositionToEndOfDoc(&d.doc));
    EXPECT_EQ(p.m_pLine, d.gh);
    EXPECT_EQ(p.m_nIndex, 2);
    EXPECT_TRUE(p.SetPositionToStartOfDoc(&d.doc));
    EXPECT_EQ(p.m_pLine, d.ab);

    // A last line that ends a paragraph but holds no node is an internal error.
    d.gh->m_pNodes->RemoveAll();
    MessageBoxRecorder rec;
    EXPECT_TRUE(p.SetPositionToEndOfDoc(&d.doc));
    EXPECT_EQ(p.m_nIndex, 0);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, u"예기치 않은 상황이 발생했습니다(code:7004)");
}

TEST(Position, WordMovesStopAtBreaks) {
    TextDoc d;
    TLLine* line = d.AddBody(d.AddPage(), {"one two\n"})->GetFirstLine();
    TLPosition p(line, 5);
    EXPECT_TRUE(p.MoveToWordStart());
    EXPECT_EQ(p.m_nIndex, 4);
    EXPECT_TRUE(p.MoveToWordEnd());
    EXPECT_EQ(p.m_nIndex, 7);
    p.Set(line, 1);
    EXPECT_TRUE(p.MoveToWordStart());
    EXPECT_EQ(p.m_nIndex, 0);
}

TEST(Position, NodeSearchesByKindFlagsAndValue) {
    TextDoc d;
    TLPage* page = d.AddPage();
    TLLine* line = d.AddBody(page, {"ab c\n"})->GetFirstLine();
    // a, control node with code 32, b, footnote reference, space, c
    line->m_pNodes->InsertAt(1, TLCharNode{NODE_FIELD, 0, 0, ' '});
    line->m_pNodes->InsertAt(3, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 1});
    TLPosition start(line, 0);

    struct Case {
        BYTE kind, flags;
        WORD value;
        BOOL invert;
        int found;  // index, or -1 for none
    } cases[] = {
        {ANY_KIND, ANY_FLAGS, ' ', FALSE, 4},  // the space, not the control node
        {NODE_FIELD, ANY_FLAGS, ANY_VALUE, FALSE, 1},
        {NODE_NOTE, 0x05, ANY_VALUE, FALSE, 3},  // flags sharing a bit
        {NODE_NOTE, 0x02, ANY_VALUE, FALSE, -1},
        {NODE_CHAR, ANY_FLAGS, 'c', FALSE, 5},
        {NODE_CHAR, ANY_FLAGS, ANY_VALUE, TRUE, 1},  // the first node of another kind
        {ANY_KIND, ANY_FLAGS, 'z', FALSE, -1},
    };
    for (const Case& c : cases) {
        TLPosition p(start);
        EXPECT_EQ(p.MoveToNextNodeBy(c.kind, c.flags, c.value, c.invert), c.found >= 0 ? 1 : 0)
            << int(c.kind) << " " << c.value;
        EXPECT_EQ(p.m_nIndex, c.found >= 0 ? c.found : 0);
    }

    TLPosition end(line, 6);
    EXPECT_TRUE(end.MoveToPrevNodeBy(NODE_NOTE, ANY_FLAGS, ANY_VALUE, FALSE));
    EXPECT_EQ(end.m_nIndex, 4);  // right after the reference
    end.Set(line, 6);
    EXPECT_TRUE(end.MoveToPrevNodeBy(NODE_CHAR, ANY_FLAGS, ANY_VALUE, TRUE));
    EXPECT_EQ(end.m_nIndex, 4);

    TLPosition field(start);
    line->m_pNodes->ElementAt(1).flags = 1;
    line->m_pNodes->ElementAt(1).value = 0x00010020;
    EXPECT_EQ(field.MoveToNextFieldStart(), 0x00010020u);
    EXPECT_EQ(field.m_nIndex, 2);
}

TEST(Position, MoveToNextCountsTextNodes) {
    SampleDoc d;
    TLPosition p(d.ab, 0);
    EXPECT_TRUE(p.MoveToNext(3, FALSE, 0));
    EXPECT_EQ(p.m_pLine, d.cd);
    EXPECT_EQ(p.m_nIndex, 1);
    EXPECT_TRUE(p.MoveToNext(1, FALSE, 0));  // the anchor is passed without counting
    EXPECT_EQ(p.m_nIndex, 3);
    p.Set(d.ab, 0);
    EXPECT_TRUE(p.MoveToNext(2, FALSE, 0));  // resting at a line end: on to the next line
    EXPECT_EQ(p.m_pLine, d.cd);
    EXPECT_EQ(p.m_nIndex, 0);
    p.Set(d.gh, 0);
    EXPECT_FALSE(p.MoveToNext(5, TRUE, 0));
    EXPECT_EQ(p.m_nIndex, 0);
}

TEST(Position, StyleSearchEntersAnchoredFrames) {
    SampleDoc d;
    TLTextAttArray& atts = *d.doc.m_pTextAttArray;
    TLTextAtt styled = atts.GetAtOrDefault(0);
    styled.m_wCharStyle = 4;
    WORD index = atts.FindOrAdd(&styled);
    d.xy->m_pNodes->ElementAt(1).attr = index;  // the y in the anchored frame
    d.gh->m_pNodes->ElementAt(0).attr = index;
    TLPosition p(d.ab, 0);
    EXPECT_TRUE(p.FindNextPositionOfStyleID(4, &atts));
    EXPECT_EQ(p.m_pLine, d.xy);
    EXPECT_EQ(p.m_nIndex, 1);
    p.Set(d.cd, 2);
    EXPECT_TRUE(p.FindNextPositionOfStyleID(4, &atts));
    EXPECT_EQ(p.m_pLine, d.gh);
    EXPECT_FALSE(p.FindNextPositionOfStyleID(9, &atts));

    // Paragraph styles: a hard break in a line of that style.
    d.ef->m_nStyleId = 6;
    d.ef->m_pNodes->ElementAt(2).flags = NODE_PAGE_BREAK;
    p.Set(d.ab, 0);
    EXPECT_TRUE(p.FindNextPositionOfStyleID(6, nullptr));
    EXPECT_EQ(p.m_pLine, d.ef);
    EXPECT_EQ(p.m_nIndex, 2);
}

TEST(Position, AdjacentAndNeighbourNodes) {
    SampleDoc d;
    TLPosition p(d.ab, 2);
    EXPECT_EQ(p.GetAdjacentNode(0)->value, DWORD('c'));
    EXPECT_EQ(p.GetAdjacentNode(1)->value, DWORD('b'));
    p.Set(d.cd, 0);
    EXPECT_EQ(p.GetAdjacentNode(1)->value, DWORD('b'));
    p.Set(d.gh, 3);
    EXPECT_EQ(p.GetAdjacentNode(0), nullptr);

    // The next node crosses into the next chained frame; with move the position follows it.
    p.Set(d.ef, 2);
    EXPECT_EQ(p.GetNextNode(FALSE)->value, DWORD('g'));
    EXPECT_EQ(p.m_pLine, d.ef);
    EXPECT_EQ(p.GetNextNode(TRUE)->value, DWORD('g'));
    EXPECT_EQ(p.m_pLine, d.gh);
    EXPECT_EQ(p.m_nIndex, 0);
    EXPECT_EQ(p.GetPrevNode(TRUE)->value, DWORD(10));
    EXPECT_EQ(p.m_pLine, d.ef);
    EXPECT_EQ(p.m_nIndex, 2);
    EXPECT_EQ(p.GetPrevNode(FALSE)->value, DWORD('f'));
    p.Set(d.ab, 0);
    EXPECT_EQ(p.GetPrevNode(TRUE), nullptr);
}
