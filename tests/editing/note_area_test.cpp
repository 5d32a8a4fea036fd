// Footnote areas: their rectangles under the text and above the footer, where note lines go in
// them, and the notes that move on to the next page when the text leaves them no room.
#include <gtest/gtest.h>

#include "common/flow_fixture.h"
#include "editing/header_footer_fixture.h"
#include "editing/header_footer_frames.h"
#include "editing/note_areas.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/run_around.h"
#include "model/settings/note_settings.h"
#include "platform/win/msgbox.h"

namespace {

using NoteAreaTexts = std::vector<std::string>;

struct NoteAreaDoc : AreaDoc {
    explicit NoteAreaDoc(int pages) : AreaDoc(pages) {}
    TLFrame* BodyOf(int n) const { return Page(n)->GetFirstBodyFrame(); }
    // A note area of the page's first column, at its foot, holding one line per note number.
    TLFrame* AddArea(int n, const std::vector<WORD>& numbers) {
        TLFrame* body = BodyOf(n);
        RECT rect;
        TLTalOp::LayoutFootnoteArea(body, &rect, 1);
        TLFrame* area = TLTalOp::CreateFootnoteFrame(body, &rect);
        Page(n)->m_pAreaFrames->AddTail(area);
        TLLineList* lines = new TLLineList;
        for (WORD number : numbers) {
            TLLine* line = MakeLine("note\n");
            line->m_byFlags[0] |= LINE_PARA_START;
            CopyAtts(BodyOf(1)->GetFirstLine(), line);
            line->m_nNoteNumber = number;
            lines->AddTail(line);
        }
        area->SetLineList(lines);
        doc.m_pTypesetInfo->m_pFootnote->m_wCount =
            WORD(doc.m_pTypesetInfo->m_pFootnote->m_wCount + numbers.size());
        return area;
    }
    static void CopyAtts(const TLLine* model, TLLine* line) {
        line->m_nParaAtt = model->m_nParaAtt;
        line->m_nStyleId = model->m_nStyleId;
        for (int i = 0; i < line->GetCharCount(); ++i) line->GetNodeAt(i)->attr = model->GetNodeAt(0)->attr;
        line->m_nY = -1;
        line->SetFlag(LF_DIRTY, 1);
    }
    // The line refers to footnote number at its start, the first note of its page (the program's
    // references hold that number in the high half).
    static void AddReference(TLLine* line, WORD number) {
        line->m_pNodes->InsertAt(
            0, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, line->GetNodeAt(0)->attr, DWORD(1) << 16 | number});
        line->SetFlag(LF_FOOTNOTE, 1);
    }
    static int CountLines(TLFrame* area) { return int(FrameTexts(area).size()); }
    // The first page's column holds the texts, laid out, and ends at the foot of its last line;
    // that line is returned.
    TLLine* FillFirstColumn(std::initializer_list<const char*> texts) {
        TLFrame* body = BodyOf(1);
        AreaDoc::SetText(body, texts);
        TE::ReformatFrame(&doc, body);
        TLLine* last = body->GetLastLine();
        body->m_rect.bottom = body->m_rect.top + TE::GetMaxLineBottom(body, last);
        return last;
    }
};

TEST(NoteArea, InitialAndGrownRectanglesMirrorOnVerticalPagesAndKeepClearOfTheFooter) {
    NoteAreaDoc d(1);
    TLPage* page = d.Page(1);
    TLFrame* body = d.BodyOf(1);
    body->m_rect = {1000, 2000, 9000, 14000};
    const int line = GetFootnoteLineHeight(&d.doc);
    ASSERT_GT(line, 0);
    TLFrame* footer = CreateHeaderFooterFrame(page, 2);
    ASSERT_NE(footer, nullptr);
    page->m_pFooter->m_nSeparatorGap = 150;
    page->m_pFooter->m_bSeparatorShown = 0;
    struct Case {
        BYTE vertical;
        RECT footer;
        RECT initial, grown;
    } cases[] = {
        // Footer below the body: the area ends its clearance above the footer.
        {0,
         {1000, 13500, 9000, 14500},
         {1000, 13350 - line, 9000, 13350},
         {1000, 13350 - 2 * line, 9000, 13350}},
        // Footer out of the way: the area sits at the body's foot.
        {0,
         {1000, 15000, 9000, 16000},
         {1000, 14000 - line, 9000, 14000},
         {1000, 14000 - 2 * line, 9000, 14000}},
        // Vertical: the foot is the left edge, the footer lies to the left.
        {1, {500, 2000, 1200, 14000}, {1350, 2000, 1350 + line, 14000}, {1350, 2000, 1350 + 2 * line, 14000}},
        {1, {0, 2000, 500, 14000}, {1000, 2000, 1000 + line, 14000}, {1000, 2000, 1000 + 2 * line, 14000}},
    };
    for (const Case& c : cases) {
        body->m_bVertical = c.vertical;
        footer->m_rect = c.footer;
        RECT initial;
        TLTalOp::LayoutFootnoteArea(body, &initial, 1);
        EXPECT_TRUE(EqualRect(&initial, &c.initial))
            << int(c.vertical) << " " << initial.left << "," << initial.top;
        TLFrame* area = TLTalOp::CreateFootnoteFrame(body, &initial);
        RECT grown;
        TLTalOp::LayoutFootnoteArea(area, &grown, 0);
        EXPECT_TRUE(EqualRect(&grown, &c.grown)) << int(c.vertical) << " " << grown.left << "," << grown.top;
        EXPECT_EQ(area->m_bVertical, c.vertical);
        EXPECT_EQ(body->m_nLinkedId, area->m_nId);
        EXPECT_EQ(area->m_nLinkedId, body->m_nId);
        // Only the side facing the text keeps the separator's room.
        const LONG separator = GetNoteSeparatorHeight(&d.doc);
        EXPECT_EQ(c.vertical ? area->m_rcMargin.right : area->m_rcMargin.top, separator);
        EXPECT_EQ(c.vertical ? area->m_rcMargin.top : area->m_rcMargin.right, 0);
        area->Delete();
    }
}

TEST(NoteArea, AFooterPushesTheAreasUpAndTheirBodyFootIsTheLowest) {
    for (const BYTE vertical : {0, 1}) {
        NoteAreaDoc d(1);
        TLFrame* body = d.BodyOf(1);
        body->m_rect = {1000, 2000, 9000, 14000};
        body->m_bVertical = vertical;
        TLFrame* area = d.AddArea(1, {1});
        const RECT before = area->m_rect;
        const int height = vertical ? before.right - before.left : before.bottom - before.top;
        d.Page(1)->AdjustFootnoteAreas(vertical ? 1800 : 12000);
        if (!vertical) {
            EXPECT_EQ(area->m_rect.bottom, 12000);
            EXPECT_EQ(area->m_rect.bottom - area->m_rect.top, height);
        } else {
            EXPECT_EQ(area->m_rect.left, 1800);
            EXPECT_EQ(area->m_rect.right - area->m_rect.left, height);
        }
        // A footer gone: back to the body's foot, not past it.
        d.Page(1)->AdjustFootnoteAreas(vertical ? 0 : 20000);
        EXPECT_TRUE(EqualRect(&area->m_rect, &before)) << int(vertical);
    }
}

// The layout collapses an area to a line while its notes wait for their references: grown again,
// its corners (which the document stores) are its rectangle's, whatever it was before.
TEST(NoteArea, AnAreaGrownFromALineHasTheCornersOfItsRectangle) {
    NoteAreaDoc d(1);
    TLFrame* area = d.AddArea(1, {1});
    RECT rect = area->m_rect;
    const RECT line = {rect.left, rect.bottom, rect.right, rect.bottom};
    area->SetRect(&line, TRUE);
    rect.top -= 300;
    area->SetRect(&rect, TRUE);
    const POINT want[4] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(area->m_ptCorner[i].x, want[i].x) << i;
        EXPECT_EQ(area->m_ptCorner[i].y, want[i].y) << i;
    }
}

TEST(NoteArea, InsertPositionOfANoteAfterItsPredecessor) {
    NoteAreaDoc d(1);
    TLFrame* area = d.AddArea(1, {2, 2, 3, 5});
    TLLine* l2b = TLLine::GetNextInList(area->GetFirstLine());
    TLLine* l3 = TLLine::GetNextInList(l2b);
    struct Case {
        WORD prev;
        int where;
        TLLine* after;
    } cases[] = {{0, 0, nullptr}, {1, 0, nullptr}, {2, 2, l2b}, {3, 2, l3}, {4, 1, nullptr}, {5, 1, nullptr}};
    for (const Case& c : cases) {
        TLLine* after = nullptr;
        EXPECT_EQ(FindFootnoteInsertPos(area, c.prev, &after), c.where) << c.prev;
        EXPECT_EQ(after, c.after) << c.prev;
    }
}

TEST(NoteArea, LastFittingLineKeepsWholeNotesWhenLaterOnesWait) {
    NoteAreaDoc d(1);
    TLFrame* area = d.AddArea(1, {1, 2, 2, 3});
    std::vector<TLLine*> lines;
    for (TLLine* l = area->GetFirstLine(); l; l = TLLine::GetNextInList(l)) lines.push_back(l);
    struct Case {
        int placed;  // lines laid out from the first
        WORD number;
        int fit;  // index of the result, -1 none
    } cases[] = {{0, 3, -1}, {4, 3, 3}, {4, 2, 2}, {2, 3, 1}, {3, 3, 2}, {2, 1, 0}, {3, 1, 0}};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) lines[i]->m_nY = i < c.placed ? 200 + 300 * i : -1;
        TLLine* fit = FindLastFittingNoteLine(area, c.number);
        EXPECT_EQ(fit, c.fit < 0 ? nullptr : lines[c.fit]) << c.placed << " " << c.number;
    }
}

TEST(NoteArea, MovingTheNotesOnEmptiesTheAreaWhichGoesWithItsLink) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    TLFrame* area = d.AddArea(1, {1, 2});
    const DWORD id = area->m_nId;
    EXPECT_EQ(TLTalOp::MoveFootnotesToNextPage(&d.doc, d.Page(1), body, 3), 0);  // not in this area
    ASSERT_EQ(TLTalOp::MoveFootnotesToNextPage(&d.doc, d.Page(1), body, 1), 1);
    ASSERT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
    EXPECT_EQ(d.Page(1)->GetNoteFrame(id), nullptr);
    EXPECT_EQ(body->m_nLinkedId, 0u);
    TLFrame* moved = d.Page(2)->GetFirstNoteFrame();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(d.BodyOf(2)->m_nLinkedId, moved->m_nId);
    EXPECT_EQ(FrameTexts(moved), (NoteAreaTexts{"note\n", "note\n"}));
    EXPECT_EQ(moved->GetFirstLine()->m_nY, -1);  // to be laid out under its reference
}

TEST(NoteArea, EmptyAreasAlongTheChainGoAndAPagesAreasMergeIntoItsFirst) {
    NoteAreaDoc d(2);
    TLFrame* a1 = d.AddArea(1, {1});
    TLFrame* a2 = d.AddArea(2, {2});
    a2->GetLineList()->DeleteLine(a2->GetFirstLine());
    RemoveEmptyFootnoteAreas(a1);
    EXPECT_EQ(d.Page(1)->GetFirstNoteFrame(), a1);
    EXPECT_EQ(d.Page(2)->GetFirstNoteFrame(), nullptr);
    EXPECT_EQ(d.BodyOf(2)->m_nLinkedId, 0u);

    // A second column with its own area; after the columns change the first area holds both notes.
    TLFrame* col2 = d.doc.NewFrame(FRAME_BODY);
    d.Page(1)->m_pBodyFrames->AddTail(col2);
    col2->SetPage(d.Page(1), 0);
    col2->m_rect = d.BodyOf(1)->m_rect;
    TLFrame* body = d.BodyOf(1);
    RECT rect;
    TLTalOp::LayoutFootnoteArea(col2, &rect, 1);
    TLFrame* a3 = TLTalOp::CreateFootnoteFrame(col2, &rect);
    d.Page(1)->m_pAreaFrames->AddTail(a3);
    a3->SetLineList(MakeLines({"second\n"}));
    MergeFootnoteAreasOfPage(d.Page(1));
    EXPECT_EQ(FrameTexts(a1), (NoteAreaTexts{"note\n", "second\n"}));
    EXPECT_EQ(d.Page(1)->GetLastNoteFrame(), a1);
    EXPECT_EQ(col2->m_nLinkedId, 0u);
    EXPECT_EQ(body->m_nLinkedId, a1->m_nId);
    EXPECT_EQ(a1->m_rect.top, body->m_rect.bottom);
    EXPECT_EQ(a1->GetFirstLine()->m_nY, -1);
}

TEST(NoteArea, AReferenceOnAFullPagesLastLineSendsItsNoteToANewPage) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    // The text fills the column to its foot.
    TLLine* last = d.FillFirstColumn({"one\n", "two\n", "three\n"});
    ASSERT_NE(last->m_nY, -1);
    TLFrame* area = d.AddArea(1, {1});
    const DWORD id = area->m_nId;
    NoteAreaDoc::AddReference(last, 1);

    ASSERT_EQ(TLTalOp::ReflowFootnotesOnPages(&d.doc, body, last, 1, 1), 1);
    EXPECT_EQ(g_bMovingNotes, 0);
    EXPECT_EQ(g_nNoteMoveCount, 0);
    ASSERT_EQ(d.doc.m_pBodyPages->GetCount(), 2);  // added at the end
    EXPECT_EQ(d.Page(1)->GetNoteFrame(id), nullptr);
    EXPECT_EQ(body->m_nLinkedId, 0u);
    TLFrame* moved = d.Page(2)->GetFirstNoteFrame();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(d.BodyOf(2)->m_nLinkedId, moved->m_nId);
    EXPECT_EQ(FrameTexts(moved), NoteAreaTexts{"note\n"});
    EXPECT_NE(moved->GetFirstLine()->m_nY, -1);
    EXPECT_EQ(moved->m_rect.bottom, d.BodyOf(2)->m_rect.bottom);  // shrunk to its line at the foot
}

TEST(NoteArea, LayingOutAReferenceLaysItsNoteOutUnderTheTextAndTheTextKeepsClearOfIt) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    AreaDoc::SetText(body, {"one\n", "two\n", "three\n"});
    TLFrame* area = d.AddArea(1, {1});
    NoteAreaDoc::AddReference(body->GetFirstLine(), 1);

    TE::ReformatFrame(&d.doc, body);
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 1);
    ASSERT_EQ(d.Page(1)->GetNoteFrame(body->m_nLinkedId), area);
    EXPECT_NE(area->GetFirstLine()->m_nY, -1);
    EXPECT_FALSE(area->GetFirstLine()->GetFlag(LF_DIRTY));
    EXPECT_EQ(area->m_rect.bottom, body->m_rect.bottom);
    EXPECT_EQ(area->m_rect.bottom - area->m_rect.top, TE::GetMaxLineBottom(area, area->GetFirstLine()));
    // The page's run-around list holds the area as it now stands.
    ASSERT_NE(d.Page(1)->m_pRunAround, nullptr);
    RECT outer;
    area->GetOuterRect(&outer);
    bool listed = false;
    for (const TLRunAroundEntry& e : d.Page(1)->m_pRunAround->m_entries)
        if (e.id == area->m_nId) listed = EqualRect(&e.rect, &outer);
    EXPECT_TRUE(listed);
}

// A layout that carried the notes on to the next page while their references went further leaves
// them behind: laying out the reference brings them under it, and the area they left goes.
TEST(NoteArea, NotesLeftOnAnEarlierPageComeToTheirReference) {
    NoteAreaDoc d(3);
    for (int n = 1; n <= 3; ++n) AreaDoc::SetText(d.BodyOf(n), {"one\n", "two\n"});
    d.AddArea(2, {1, 2});
    TLFrame* body = d.BodyOf(3);
    NoteAreaDoc::AddReference(body->GetFirstLine(), 1);
    NoteAreaDoc::AddReference(body->GetLastLine(), 2);

    TE::ReformatFrame(&d.doc, body);
    TLFrame* area = d.Page(3)->GetNoteFrame(body->m_nLinkedId);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(NoteAreaDoc::CountLines(area), 2);
    EXPECT_EQ(area->GetFirstLine()->m_nNoteNumber, 1);
    EXPECT_NE(area->GetLastLine()->m_nY, -1);
    EXPECT_EQ(d.Page(2)->GetFirstNoteFrame(), nullptr);
}

// An area standing off its column's foot (a footer that went, a place kept from before) is laid
// out at the foot again with its notes.
TEST(NoteArea, LayingOutAReferencePutsItsAreaBackAtTheFoot) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    AreaDoc::SetText(body, {"one\n", "two\n"});
    TLFrame* area = d.AddArea(1, {1});
    NoteAreaDoc::AddReference(body->GetFirstLine(), 1);
    RECT off = area->m_rect;
    OffsetRect(&off, 0, -500);
    area->SetRect(&off, TRUE);

    TE::ReformatFrame(&d.doc, body);
    EXPECT_EQ(area->m_rect.bottom, body->m_rect.bottom);
    EXPECT_EQ(area->m_rect.bottom - area->m_rect.top, TE::GetMaxLineBottom(area, area->GetFirstLine()));
}

// Notes that do not fit under their reference go into the next page's area where an earlier layout
// left it (a footer moved since): the area stands at that column's foot again, as an area made there
// anew would, so that where it stands does not depend on the layouts before.
TEST(NoteArea, NotesMovedOnIntoAnAreaOffItsFootPutItBackAtTheFoot) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    TLLine* last = d.FillFirstColumn({"one\n", "two\n", "three\n"});
    d.AddArea(1, {1});
    d.doc.EnsurePageBodyFrames(d.AddPage());
    NoteAreaDoc::AddReference(last, 1);
    TLFrame* next = d.AddArea(2, {2});
    RECT off = next->m_rect;
    OffsetRect(&off, 0, -500);
    next->SetRect(&off, TRUE);

    ASSERT_EQ(TLTalOp::ReflowFootnotesOnPages(&d.doc, body, last, 1, 1), 1);
    ASSERT_EQ(d.Page(2)->GetFirstNoteFrame(), next);
    EXPECT_EQ(next->GetFirstLine()->m_nNoteNumber, 1);
    EXPECT_EQ(next->m_rect.bottom, d.BodyOf(2)->m_rect.bottom);
}

TEST(NoteArea, NotesThatFindNoPageStayInTheirAreaToBeLaidOutAgain) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    TLLine* last = d.FillFirstColumn({"one\n", "two\n"});
    TLFrame* area = d.AddArea(1, {1});
    NoteAreaDoc::AddReference(last, 1);
    d.AddPage();  // a page after it without a column: nowhere to go, and no page is added
    MarkLaidOut(area);

    EXPECT_EQ(TLTalOp::ReflowFootnotesOnPages(&d.doc, body, last, 1, 1), 0);
    EXPECT_EQ(g_bMovingNotes, 0);
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
    EXPECT_EQ(d.Page(1)->GetNoteFrame(body->m_nLinkedId), area);
    EXPECT_EQ(FrameTexts(area), NoteAreaTexts{"note\n"});
    EXPECT_EQ(area->GetFirstLine()->m_nY, -1);
    EXPECT_TRUE(area->GetFirstLine()->GetFlag(LF_DIRTY));
}

TEST(NoteArea, ALongFootnoteSplitsAndContinuesAtTheHeadOfTheNextPagesArea) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    AreaDoc::SetText(body, {"one\n"});
    TE::ReformatFrame(&d.doc, body);
    ASSERT_NE(TLTalOp::InsertPage(&d.doc, 1, 0), nullptr);
    TLLine* ref = body->GetFirstLine();
    NoteAreaDoc::AddReference(ref, 1);
    TLFrame* next = d.AddArea(2, {2});
    TLFrame* area = d.AddArea(1, std::vector<WORD>(120, 1));
    // The area's own list order: page 1's area comes first in the chain.
    ASSERT_EQ(TLFrame::GetNextLinkedFrame(area), next);

    ASSERT_EQ(TLTalOp::ReflowFootnotesOnPages(&d.doc, body, ref, 1, 1), 1);
    const int kept = NoteAreaDoc::CountLines(area);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 120);
    // The area starts below the text and its separator.
    EXPECT_GE(area->m_rect.top,
              body->m_rect.top + TE::GetMaxLineBottom(body, ref) + GetNoteSeparatorHeight(&d.doc));
    EXPECT_NE(area->GetLastLine()->m_nY, -1);
    // The rest goes before page 2's own note, which waits for its reference.
    ASSERT_EQ(d.Page(2)->GetFirstNoteFrame(), next);
    int total = kept;
    for (TLFrame* f = next; f; f = TLFrame::GetNextLinkedFrame(f)) total += NoteAreaDoc::CountLines(f);
    EXPECT_EQ(total, 121);
    EXPECT_EQ(next->GetFirstLine()->m_nNoteNumber, 1);
    TLFrame* lastArea = next;
    while (TLFrame* f = TLFrame::GetNextLinkedFrame(lastArea)) lastArea = f;
    EXPECT_EQ(lastArea->GetLastLine()->m_nNoteNumber, 2);
}

// Every note area of the document in page order, with its line count; each must be laid out whole.
std::vector<int> AreaLineCounts(NoteAreaDoc& d) {
    std::vector<int> counts;
    for (int n = 1; n <= d.doc.m_pBodyPages->GetCount(); ++n) {
        for (TLFrame* f = d.Page(n)->GetFirstNoteFrame(); f; f = d.Page(n)->m_pAreaFrames->GetNext(f)) {
            if (f->m_nKind != FRAME_FOOTNOTE) continue;
            counts.push_back(NoteAreaDoc::CountLines(f));
            for (TLLine* l = f->GetFirstLine(); l; l = TLLine::GetNextInList(l)) EXPECT_NE(l->m_nY, -1) << n;
        }
    }
    return counts;
}

TEST(NoteArea, NoteTextTypedPastItsAreaGoesOnFromItsReference) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    AreaDoc::SetText(body, {"one\n", "two\n"});
    TLFrame* area = d.AddArea(1, {1});
    NoteAreaDoc::AddReference(body->GetFirstLine(), 1);
    TE::ReformatFrame(&d.doc, body);
    ASSERT_EQ(NoteAreaDoc::CountLines(area), 1);
    // The note grows by far more lines than the page holds, as typing into it would make them.
    for (int i = 0; i < 119; ++i) {
        TLLine* line = MakeLine("note\n");
        line->m_byFlags[0] |= LINE_PARA_START;
        NoteAreaDoc::CopyAtts(body->GetFirstLine(), line);
        line->m_nNoteNumber = 1;
        area->GetLineList()->AddTail(line);
    }
    TLTalOp::ReflowFootnotesOfFrame(&d.doc, area, 1);
    EXPECT_GE(d.doc.m_pBodyPages->GetCount(), 2);
    const std::vector<int> counts = AreaLineCounts(d);
    ASSERT_GE(counts.size(), 2u);
    int total = 0;
    for (int c : counts) total += c;
    EXPECT_EQ(total, 120);
}

TEST(NoteArea, AFootnoteLongerThanAPageFillsThePagesTheMoveAdds) {
    NoteAreaDoc d(1);
    TLFrame* body = d.BodyOf(1);
    AreaDoc::SetText(body, {"one\n"});
    TE::ReformatFrame(&d.doc, body);
    TLLine* ref = body->GetFirstLine();
    NoteAreaDoc::AddReference(ref, 1);
    d.AddArea(1, std::vector<WORD>(400, 1));

    ASSERT_EQ(TLTalOp::ReflowFootnotesOnPages(&d.doc, body, ref, 1, 1), 1);
    EXPECT_GE(d.doc.m_pBodyPages->GetCount(), 3);
    const std::vector<int> counts = AreaLineCounts(d);
    int total = 0;
    for (int c : counts) {
        EXPECT_GT(c, 0);  // no area is left empty
        total += c;
    }
    EXPECT_EQ(total, 400);
    EXPECT_EQ(int(counts.size()), d.doc.m_pBodyPages->GetCount());
}

TEST(NoteArea, MissingArgumentsEndTheMoveWithTheUnexpectedError) {
    NoteAreaDoc d(1);
    MessageBoxRecorder boxes;
    EXPECT_EQ(TLTalOp::ReflowFootnotesOnPages(&d.doc, nullptr, nullptr, 1, 1), 0);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(g_bMovingNotes, 0);
}

}  // namespace
