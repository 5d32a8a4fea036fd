// Footnotes that follow the body text referring to them onto the next page.
#include <gtest/gtest.h>

#include "common/flow_fixture.h"
#include "layout/frame_flow.h"
#include "model/context/typeset_info.h"
#include "model/document/frame_list.h"
#include "model/document/note_lookup.h"
#include "model/settings/note_settings.h"

namespace {

using FlowFootnotesTexts = std::vector<std::string>;

// A body line referring to footnote number after its text; as the program's references do, it also
// holds the note's number on its page in the high half.
void AddReference(TLLine* line, WORD number, WORD pageNumber) {
    // The cast comes before the shift, so the page number moves up as a 32-bit value: number 2
    // with page number 2 is stored as 0x00020002. The node goes in behind the nodes the line
    // already has.
    line->m_pNodes->Add(TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, DWORD(pageNumber) << 16 | number});
}

// Numbers the note lines of an area in order from first.
void NumberNotes(TLFrame* area, WORD first) {
    // The number goes up per line, not per paragraph, so this fits only areas whose notes are one
    // line long, like those below.
    for (TLLine* l = area->GetFirstLine(); l; l = TLLine::GetNextInList(l)) l->m_nNoteNumber = first++;
}

struct NoteDoc : FlowDoc {
    // Any count above zero will do; with zero the searches report no reference at all, as the
    // first test checks.
    NoteDoc() { doc.m_pTypesetInfo->m_pFootnote->m_wCount = 9; }
};

TEST(FlowFootnotes, FirstReferenceFromALineOnAndThroughTheLaterColumns) {
    NoteDoc d;
    TLPage* page = d.AddPage();
    TLFrame* col1 = d.AddBody(page, {"a", "b", "c"});
    TLFrame* col2 = d.AddBody(page, {"d", "e\n"}, true);
    AddReference(col1->GetFirstLine(), 1, 1);
    AddReference(col2->GetLastLine(), 2, 2);
    TLLine* b = TLLine::GetNextInList(col1->GetFirstLine());
    // Zero means no reference was found. The search of one frame starts at the given line, so from
    // "b" it misses note 1 in "a"; the page search goes on into the second column and finds note 2
    // there.
    EXPECT_EQ(TE::FindFirstFootnoteFrom(&d.doc, col1, col1->GetFirstLine()), 1);
    EXPECT_EQ(TE::FindFirstFootnoteFrom(&d.doc, col1, b), 0);
    EXPECT_EQ(TE::FindFirstFootnoteOnPage(&d.doc, page, col1, b), 2);

    d.doc.m_pTypesetInfo->m_pFootnote->m_wCount = 0;  // a document without footnotes
    EXPECT_EQ(TE::FindFirstFootnoteOnPage(&d.doc, page, col1, col1->GetFirstLine()), 0);
}

TEST(FlowFootnotes, OverflowOntoANewPageTakesItsNotesIntoANewNoteArea) {
    NoteDoc d;
    TLPage* p1 = d.AddPage();
    TLFrame* body = d.AddBody(p1, {"a", "b"});
    AddReference(body->GetFirstLine(), 1, 1);
    AddReference(body->GetLastLine(), 2, 2);
    TLFrame* area = d.AddNoteArea(p1, {"x\n", "y\n"});
    area->m_rect = {1000, 9000, 11000, 10000};
    NumberNotes(area, 1);
    MarkLaidOut(area);
    // This extra height returns in the expected top below: 10000 - 250 = 9750 once only "x" is
    // left.
    area->GetFirstLine()->m_nExtra = 50;

    // The body line has to move first: the number of the first note to take along is then read
    // from the text now on page 2.
    ASSERT_EQ(TE::MoveOverflowToNextFrame(&d.doc, p1, body, body->GetLastLine()), 1);
    TLPage* p2 = d.doc.m_pBodyPages->GetPage(2);
    ASSERT_NE(p2, nullptr);
    TLFrame* moved = p2->GetFirstBodyFrame();
    WORD first = TE::FindFirstFootnoteOnPage(&d.doc, p2, moved, moved->GetFirstLine());
    EXPECT_EQ(first, 2);
    EXPECT_EQ(TE::MoveFootnotesWithOverflow(&d.doc, p1, body, first), 1);

    TLFrame* newArea = p2->GetFirstNoteFrame();
    ASSERT_NE(newArea, nullptr);
    EXPECT_EQ(FrameTexts(newArea), FlowFootnotesTexts{"y\n"});
    EXPECT_EQ(moved->m_nLinkedId, newArea->m_nId);
    EXPECT_EQ(FrameTexts(area), FlowFootnotesTexts{"x\n"});
    EXPECT_EQ(area->m_rect.top, 10000 - (200 + 50));  // shrunk to its remaining note
    EXPECT_EQ(FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 2), newArea->GetFirstLine());
    // The notes went to the page that the body overflow had already added, so there is no third
    // one.
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
}

TEST(FlowFootnotes, CarryingTakesTheLaterAreasAlongAndDropsEmptiedOnes) {
    NoteDoc d;
    TLPage* p1 = d.AddPage();
    TLFrame* col1 = d.AddBody(p1, {"a"});
    TLFrame* col2 = d.AddBody(p1, {"b"}, true);
    TLFrame* a1 = d.AddNoteArea(p1, {"x\n"});
    TLFrame* a2 = d.AddNoteArea(p1, {"z\n"}, true);
    col1->m_nLinkedId = a1->m_nId;
    col2->m_nLinkedId = a2->m_nId;
    NumberNotes(a1, 1);
    NumberNotes(a2, 3);
    TLPage* p2 = d.AddPage();
    TLFrame* body2 = d.AddBody(p2, {"c\n"}, true);
    TLFrame* a3 = d.AddNoteArea(p2, {"w\n"}, true);
    body2->m_nLinkedId = a3->m_nId;
    NumberNotes(a3, 4);

    // Starting from note 1, both areas of page 1 are emptied in order and put ahead of "w", which
    // keeps the numbers rising: 1, 3, 4. The gap at 2 does no harm.
    EXPECT_EQ(TE::CarryFootnotesToNextPage(&d.doc, p1, 1), 1);
    EXPECT_EQ(FrameTexts(a3), (FlowFootnotesTexts{"x\n", "z\n", "w\n"}));
    EXPECT_EQ(p1->GetFirstNoteFrame(), nullptr);
    // A column must not keep the id of an area that is gone, so its link goes back to zero.
    EXPECT_EQ(col1->m_nLinkedId, 0u);
    EXPECT_EQ(col2->m_nLinkedId, 0u);
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 2);

    EXPECT_EQ(TE::CarryFootnotesToNextPage(&d.doc, p1, 1), 0);  // the note is no longer on page 1
}

TEST(FlowFootnotes, AColumnMovesOnlyTheNotesOfItsOwnArea) {
    NoteDoc d;
    TLPage* p1 = d.AddPage();
    TLFrame* col1 = d.AddBody(p1, {"a"});
    d.AddBody(p1, {"b"}, true);
    TLFrame* a1 = d.AddNoteArea(p1, {"x\n"});
    NumberNotes(a1, 1);
    // Sharing the page is not enough: until the column's link holds the area's id, the call
    // returns 0.
    EXPECT_EQ(TE::MoveFootnotesWithOverflow(&d.doc, p1, col1, 1), 0);  // a1 is not col1's area
    col1->m_nLinkedId = a1->m_nId;
    EXPECT_EQ(TE::MoveFootnotesWithOverflow(&d.doc, p1, col1, 1), 1);
    // There was no second page before, so the move adds one. The check stops the test here if it
    // is absent, as the next line uses that page.
    ASSERT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
    EXPECT_EQ(FrameTexts(d.doc.m_pBodyPages->GetPage(2)->GetFirstNoteFrame()), FlowFootnotesTexts{"x\n"});
}

}  // namespace
