// Keeping notes and references numbered alike: deleting references, pasting notes, renumbering,
// jumping between the halves, and undo over text that holds notes.
#include <gtest/gtest.h>

#include "common/undo_property.h"
#include "editing/note_store.h"
#include "model/context/tal_op.h"
#include "model/format/para_att_array.h"
#include "note_fixture.h"

namespace {

using NoteNumbersStrings = std::vector<std::string>;

// Three pages: "a#b" referring to 1, "c#d#e" to 2 and 3, "f#g#h" to 4 and 5; an area per page.
struct FiveFootnotes : NoteDoc {
    FiveFootnotes() {
        for (const char* text : {"abc\n", "cde\n", "fgh\n"}) bodies.push_back(Body({text}));
        Ref(Line(0), 1, NOTE_FOOTNOTE, 1, 1);
        Ref(Line(1), 2, NOTE_FOOTNOTE, 3, 2);
        Ref(Line(1), 1, NOTE_FOOTNOTE, 2, 1);
        Ref(Line(2), 2, NOTE_FOOTNOTE, 5, 2);
        Ref(Line(2), 1, NOTE_FOOTNOTE, 4, 1);
        areas = {Area(bodies[0], 1, 1), Area(bodies[1], 2, 3), Area(bodies[2], 4, 5)};
        Footnotes()->m_wCount = 5;
    }
    TLLine* Line(int page) { return bodies[page]->GetFirstLine(); }
    std::vector<TLFrame*> bodies, areas;
};

TEST(NoteNumbers, DeletingTwoReferencesTakesTheirNotesAndAnEmptiedArea) {
    FiveFootnotes d;
    TLPage* page2 = d.bodies[1]->m_pPage;
    ASSERT_TRUE(TLTalOp::DeleteTextBlock(&d.doc, d.Line(1), d.Line(1), 1, 4));
    EXPECT_EQ(d.Refs(NOTE_FOOTNOTE), (NoteNumbersStrings{"1/1", "2/1", "3/2"}));
    EXPECT_EQ(d.Footnotes()->m_wCount, 3);
    EXPECT_EQ(page2->GetFirstNoteFrame(), nullptr);
    EXPECT_EQ(d.bodies[1]->m_nLinkedId, 0u);
    EXPECT_EQ(NoteDoc::Notes(d.areas[2]), (NoteNumbersStrings{"2:2/1", "3:3/2"}));
    EXPECT_EQ(FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 3), d.areas[2]->GetLastLine());
}

TEST(NoteNumbers, RenumberingFromAReferenceRestartsThePageNumbersOnEachPage) {
    FiveFootnotes d;
    // Stale numbers after an edit: the references of pages 2 and 3 as if they ran on.
    for (int page = 1; page < 3; ++page)
        for (int i = 0; i < d.Line(page)->GetCharCount(); ++i)
            if (d.Line(page)->GetNodeAt(i)->kind == NODE_NOTE) d.Line(page)->GetNodeAt(i)->value |= 9u << 16;
    TLTalOp::RenumberFootnotesFrom(d.Line(0), nullptr, 0, 0, 0);
    EXPECT_EQ(d.Refs(NOTE_FOOTNOTE), (NoteNumbersStrings{"1/1", "2/1", "3/2", "4/1", "5/2"}));
    EXPECT_EQ(NoteDoc::Notes(d.areas[2]), (NoteNumbersStrings{"4:4/1", "5:5/2"}));
    // Beyond the count nothing happens; the stop line ends the walk.
    d.Line(2)->GetNodeAt(1)->value = 77;
    TLTalOp::RenumberFootnotesFrom(d.Line(0), nullptr, 0, 6, 1);
    TLTalOp::RenumberFootnotesFrom(d.Line(0), d.Line(1), 0, 1, 1);
    EXPECT_EQ(d.Line(2)->GetNodeAt(1)->value, 77u);
}

TEST(NoteNumbers, ThePositionGivesTheNextNumberAndThePreviousNote) {
    FiveFootnotes d;
    struct Case {
        int page, index, number, pageNumber;
    } cases[] = {{0, 0, 1, 1}, {0, 2, 2, 2}, {1, 0, 2, 1}, {1, 2, 3, 2}, {1, 5, 4, 3}, {2, 0, 4, 1}};
    for (const Case& c : cases) {
        WORD pageNumber = 0;
        TLLine* note = nullptr;
        EXPECT_EQ(TLTalOp::FindPrevFootnoteNumber(d.Line(c.page), c.index, &pageNumber, &note), c.number)
            << c.page << "," << c.index;
        EXPECT_EQ(pageNumber, c.pageNumber) << c.page << "," << c.index;
        EXPECT_EQ(note,
                  c.number > 1 ? FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, WORD(c.number - 1)) : nullptr);
    }
}

TEST(NoteNumbers, PastedFootnotesAfterTheFourthOfSixAreFiveAndSix) {
    FiveFootnotes d;
    // A sixth note on page 3, after the fifth.
    NoteDoc::Ref(d.Line(2), 4, NOTE_FOOTNOTE, 6, 3);
    d.areas[2]->GetLineList()->AddTail(NoteDoc::NoteLine(0x02, 6, 3));
    d.Footnotes()->m_wCount = 6;
    TLLineList pasted;
    pasted.AddTail(NoteDoc::NoteLine(0x02, 1));
    pasted.AddTail(NoteDoc::NoteLine(0x02, 2));
    const DWORD first = TLTalOp::RenumberPastedFootnotes(d.Line(2), 2, &pasted);
    EXPECT_EQ(first, 2u << 16 | 5u);
    EXPECT_TRUE(pasted.IsEmpty());
    EXPECT_EQ(d.Footnotes()->m_wCount, 8);
    NoteNumbersStrings numbers;
    for (TLLine* l = d.areas[2]->GetFirstLine(); l; l = TLLine::GetNextInList(l))
        numbers.push_back(std::to_string(l->m_nNoteNumber) + ":" +
                          std::to_string(l->GetFirstNode()->value & 0xFFFF));
    EXPECT_EQ(numbers, (NoteNumbersStrings{"4:4", "5:5", "6:6", "7:7", "8:8"}));
    EXPECT_EQ(d.Refs(NOTE_FOOTNOTE).back(), "8/3");  // the old sixth reference made room
}

TEST(NoteNumbers, TheCaretJumpsBetweenAReferenceAndItsNote) {
    FiveFootnotes d;
    d.Place(d.Line(1), 3);  // on the reference to 3
    EXPECT_EQ(d.Op()->GoToNoteAtCaret(), 1);
    EXPECT_EQ(d.Caret()->m_pLine, FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 3));
    EXPECT_EQ(d.Caret()->m_nIndex, 0);
    EXPECT_EQ(d.Op()->GoToNoteAtCaret(), 1);
    EXPECT_EQ(d.Caret()->m_pLine, d.Line(1));
    EXPECT_EQ(d.Caret()->m_nIndex, 3);
    d.Place(d.Line(0), 2);  // just after the reference to 1
    EXPECT_EQ(d.Op()->GoToNoteAtCaret(), 1);
    EXPECT_EQ(d.Caret()->m_pLine, d.areas[0]->GetFirstLine());
    d.Place(d.Line(0), 3);  // no note node here
    EXPECT_EQ(d.Op()->GoToNoteAtCaret(), 0);
}

TEST(NoteNumbers, EndnotesAreFoundFromTheEndOfTheText) {
    NoteDoc d;
    TLFrame* body = d.Body({"ab\n"});
    d.Endnotes(3);
    TLLine* second = TLLine::GetNextInList(body->GetFirstLine())->NextInFlow();
    EXPECT_EQ(FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 2), second);
    EXPECT_EQ(FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 4), nullptr);
    EXPECT_EQ(GetNoteLastLine(second), second);
    TLLine* after = nullptr;
    EXPECT_EQ(TLTalOp::FindPrevEndnoteNumber(body->GetFirstLine(), 1, &after), 1);
    EXPECT_EQ(after, body->GetFirstLine());
}

// A pasted endnote goes before the first later note that has a line: a note whose text was joined
// into the body text has none, and the pasted one does not wait for it.
TEST(NoteNumbers, PastedEndnotesGoBeforeTheFirstLaterNoteWithALine) {
    for (const bool joined : {false, true}) {
        SCOPED_TRACE(joined ? "the note after has no line of its own" : "every note has its line");
        NoteDoc d;
        TLFrame* body = d.Body({"ab\n"});
        d.Endnotes(3);
        d.EndnoteSettings()->m_wCount = 3;
        if (joined) FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 2)->m_nNoteNumber = 0;
        TLLineList pasted;
        TLLine* note = NoteDoc::NoteLine(0x08, 1);
        pasted.AddTail(note);
        TLTalOp::MergePastedEndnotes(body->GetFirstLine(), 2, 1, &pasted);
        EXPECT_TRUE(pasted.IsEmpty());
        EXPECT_EQ(d.EndnoteSettings()->m_wCount, 4);
        EXPECT_EQ(note->m_nNoteNumber, 2);
        EXPECT_EQ(note->NextInFlow(), FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, joined ? 4 : 3));
    }
}

TEST(NoteUndo, DeletingTextWithNotesUndoesAndRedoesExactly) {
    ThreeParagraphDoc d;
    CTalDoc& doc = d.doc;
    TLTalOp* op = d.op;
    TLCaret* caret = doc.m_pCaret.get();
    d.At(1, 6);
    ASSERT_NE(op->InsertFootnote(), 0);
    op->DoInsertString("note", 4, FALSE);
    d.At(0, 5);
    ASSERT_NE(op->InsertFootnote(), 0);
    d.At(2, 2);
    ASSERT_NE(op->InsertEndnote(), 0);
    undoprop::LayOutWhole(&doc);
    undoprop::History history(&doc, op);
    history.Baseline();
    // Deleting the second paragraph's footnote reference, then the endnote reference.
    TLLine* line = d.At(1, 6)->m_pLine;
    caret->SetAnchor(line, 5);
    caret->SetPosition(line, 8, CARET_SELECTION, FALSE, FALSE);
    ASSERT_TRUE(caret->DeleteChar(FALSE, TRUE));
    history.Edited();
    line = d.At(2, 4)->m_pLine;
    caret->SetAnchor(line, 1);
    caret->SetPosition(line, 4, CARET_SELECTION, FALSE, FALSE);
    ASSERT_TRUE(caret->DeleteChar(FALSE, TRUE));
    history.Edited();
    EXPECT_EQ(doc.GetFootnoteCount(), 1);
    EXPECT_EQ(doc.GetEndnoteCount(), 0);
    EXPECT_EQ(history.GetEditCount(), 2);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
}

// A selection holding the references of the first endnotes: the separator's room above the first
// endnote passes to the first one that stays, or stays with the notes when none does, and undo gives
// every endnote back the attribute it had (the room went round the notes leaving one by one, and
// came back on the wrong one).
TEST(NoteUndo, DeletingTheFirstEndnotesTogetherGivesTheSeparatorRoomBackToTheFirst) {
    for (const int staying : {0, 1}) {
        SCOPED_TRACE(staying ? "a third endnote stays" : "no endnote stays");
        ThreeParagraphDoc d;
        CTalDoc& doc = d.doc;
        TLCaret* caret = doc.m_pCaret.get();
        // References in the first and second paragraphs, and in the third when one stays; the
        // notes' own paragraph attribute differs from the room's and from the body text's.
        if (staying) {
            d.At(2, 2);
            ASSERT_NE(d.op->InsertEndnote(), 0);
        }
        d.At(1, 3);
        ASSERT_NE(d.op->InsertEndnote(), 0);
        d.At(0, 3);
        ASSERT_NE(d.op->InsertEndnote(), 0);
        const int notes = 2 + staying;
        TLParaAtt indented = doc.m_pParaAttArray->GetAtOrDefault(0);
        indented.m_nLeft = 720;
        FindNoteLine(&doc, NOTE_KIND_ENDNOTE, 2)->m_nParaAtt = doc.m_pParaAttArray->FindOrAdd(&indented);
        std::vector<WORD> atts;
        for (int n = 1; n <= notes; ++n)
            atts.push_back(FindNoteLine(&doc, NOTE_KIND_ENDNOTE, WORD(n))->m_nParaAtt);
        ASSERT_NE(atts[0], atts[1]);
        if (staying) {
            ASSERT_NE(atts[1], atts[2]);
        }
        undoprop::LayOutWhole(&doc);
        undoprop::History history(&doc, d.op);
        history.Baseline();
        TLLine* from = d.At(0, 1)->m_pLine;
        TLLine* to = ParagraphLine(doc.GetFirstTextLine(), 1);
        caret->SetAnchor(from, 1);
        caret->SetPosition(to, 5, CARET_SELECTION, FALSE, FALSE);
        ASSERT_TRUE(caret->DeleteChar(FALSE, TRUE));
        history.Edited();
        ASSERT_EQ(doc.GetEndnoteCount(), staying);
        if (staying) {
            EXPECT_EQ(FindNoteLine(&doc, NOTE_KIND_ENDNOTE, 1)->m_nParaAtt, atts[0]);
        }
        const std::string walk = history.UndoAllRedoAll();
        EXPECT_EQ(walk, "");
        if (!walk.empty() || !doc.m_pUndoManager->Undo(d.op)) continue;
        for (int n = 1; n <= notes; ++n)
            EXPECT_EQ(FindNoteLine(&doc, NOTE_KIND_ENDNOTE, WORD(n))->m_nParaAtt, atts[size_t(n - 1)]) << n;
    }
}

// A footnote inserted after one whose note the layout carried on to the next page's area goes after
// that note, where redo puts it back: made first in an area of its own page, it stood before its
// predecessor in the chain of areas, and the layout left the two in the wrong order.
TEST(NoteUndo, AFootnoteAfterOneCarriedOnFollowsItInTheChainOfAreas) {
    ThreeParagraphDoc d;
    CTalDoc& doc = d.doc;
    std::string text;
    for (int i = 0; i < 80; ++i) text += "typed words\n";
    d.At(0, 0);
    d.op->DoInsertString(text.c_str(), int(text.size()), FALSE);
    // References near the top and on the first page's last line: the notes of both go on to the
    // second page.
    d.At(42, 3);
    ASSERT_NE(d.op->InsertFootnote(), 0);
    d.At(2, 3);
    ASSERT_NE(d.op->InsertFootnote(), 0);
    undoprop::LayOutWhole(&doc);
    TLPage* first = doc.m_pBodyPages->GetPage(1);
    ASSERT_EQ(ParagraphLine(doc.GetFirstTextLine(), 42)->GetPage(), first);
    ASSERT_NE(FindNoteLine(&doc, NOTE_KIND_FOOTNOTE, 1)->GetPage(), first);
    undoprop::History history(&doc, d.op);
    history.Baseline();
    d.At(5, 3);
    ASSERT_NE(d.op->InsertFootnote(), 0);
    history.Edited();
    std::vector<int> order;
    for (TLLine* line : CollectNoteLines(&doc, NOTE_KIND_FOOTNOTE)) order.push_back(line->m_nNoteNumber);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(history.UndoAllRedoAll(), "");
}

// Paragraphs typed before the second of two footnotes on a page carry its reference onto a later
// page, where it is the first: the layout numbers it, and its note's mark, 1 on that page (the
// number is kept in either numbering, shown or not).
TEST(NoteNumbers, AReferenceTheTextCarriesToAnotherPageIsNumberedOnThatPage) {
    ThreeParagraphDoc d;
    d.At(0, 5);
    ASSERT_NE(d.op->InsertFootnote(), 0);
    d.At(1, 6);
    ASSERT_NE(d.op->InsertFootnote(), 0);
    ASSERT_EQ(NoteDoc::RefsOf(&d.doc, NOTE_FOOTNOTE), (NoteNumbersStrings{"1/1", "2/2"}));
    std::string lines;
    for (int i = 0; i < 80; ++i) lines += "typed\n";
    d.At(1, 0);
    d.op->DoInsertString(lines.c_str(), int(lines.size()), TRUE);
    TLLine* note = FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 2);
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->GetPage(), d.doc.m_pBodyPages->GetPage(1));
    EXPECT_EQ(NoteDoc::RefsOf(&d.doc, NOTE_FOOTNOTE), (NoteNumbersStrings{"1/1", "2/1"}));
    EXPECT_EQ(note->GetFirstNode()->value, 1u << 16 | 2u);
}

// A selection from the body text into the endnotes after it is not deleted, with or without the
// reference of the note it reaches: the note's text and the body text stay apart (the body text kept
// its final line feed only by chance before, or lost the rest of the note's text).
// The note after the ones taken out may stand on a later page than its reference (the layout
// carried it on): the notes put back go under their own text, as they went in, and not on ahead of
// it to that later page.
TEST(NoteNumbers, FootnotesPutBackGoUnderTheirTextWhenTheNextNoteWasCarriedOn) {
    FiveFootnotes d;
    // Note 3 (referred to on page 2) carried on to the head of the third page's area.
    TLLine* third = FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 3);
    third->m_pOwner->Remove(third);
    d.areas[2]->GetLineList()->AddHead(third);
    TLCharNodeArray refs;
    refs.Add(d.Line(1)->GetNodeAt(1)[0]);  // the reference to note 2
    TLLineList taken;
    TLNoteAreaPlace dropped;
    ASSERT_TRUE(
        TLTalOp::RemoveNoteLines(&d.doc, &refs, nullptr, nullptr, nullptr, &taken, nullptr, &dropped));
    ASSERT_EQ(taken.GetCount(), 1);
    ASSERT_TRUE(TLTalOp::PutBackNoteLines(&d.doc, NOTE_KIND_FOOTNOTE, &taken, d.Line(1), &dropped));
    TLLine* second = FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPage(), d.bodies[1]->m_pPage);
    EXPECT_EQ(NoteDoc::Notes(d.areas[2]), (NoteNumbersStrings{"3:3/2", "4:4/1", "5:5/2"}));
    EXPECT_EQ(d.Footnotes()->m_wCount, 5);
}

TEST(NoteNumbers, ASelectionFromTheBodyIntoTheEndnotesIsNotDeleted) {
    const struct {
        const char* what;
        int para, index, noteIndex;  // where the selection starts and ends in the note's line
    } cases[] = {{"over the reference to the note's mark", 0, 1, 1},
                 {"from after the reference into the note's text", 2, 1, 3},
                 {"up to the note's start", 2, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeParagraphDoc d;
        d.At(0, 3);
        ASSERT_NE(d.op->InsertEndnote(), 0);
        d.op->DoInsertString("note", 4, FALSE);
        TLLine* note = FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 1);
        ASSERT_NE(note, nullptr);
        auto text = [&] {
            std::string all;  // the body's text and the note's after it
            for (TLLine* l = d.doc.GetFirstTextLine(); l; l = l->NextInFlow()) all += LineText(l);
            return all;
        };
        const std::string before = text();
        TLCaret* caret = d.At(c.para, c.index);
        caret->SetAnchor(caret->m_pLine, caret->m_nIndex);
        caret->SetPosition(note, WORD(c.noteIndex), CARET_SELECTION, FALSE, FALSE);
        EXPECT_FALSE(caret->DeleteChar(TRUE, TRUE));
        EXPECT_EQ(text(), before);
        EXPECT_EQ(FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 1), note);
        EXPECT_EQ(NoteDoc::RefsOf(&d.doc, NOTE_ENDNOTE), (NoteNumbersStrings{"1/0"}));
    }
}

// A line feed replaced (by the Hanja conversion or a replacement) joins its paragraph with the
// next one only within one text: the body's last paragraph does not take in the endnote after it.
TEST(NoteNumbers, ALineFeedIsReplacedOnlyWithinItsText) {
    const struct {
        int para;
        bool replaced;
    } cases[] = {{0, true}, {3, false}};  // the text ends with an empty paragraph
    for (const auto& c : cases) {
        SCOPED_TRACE(c.para);
        ThreeParagraphDoc d;
        d.At(0, 3);
        ASSERT_NE(d.op->InsertEndnote(), 0);
        TLLine* note = FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 1);
        TLLine* line = d.At(c.para, 0)->m_pLine;
        const WORD end = WORD(line->GetCharCount() - 1);
        ASSERT_EQ(line->GetNodeAt(end)->GetCode(), 10);
        TLCharNodeArray hanja;
        hanja.Add(TLCharNode{NODE_CHAR, 0, 0, 0xCAA1});
        EXPECT_EQ(TLTalOp::ReplaceCharsWithNodes(&d.doc, line, end, 1, &hanja, TRUE, FALSE),
                  c.replaced ? 1 : 0);
        EXPECT_EQ(line->GetNodeAt(end)->GetCode(), c.replaced ? 0xCAA1 : 10);
        EXPECT_EQ(FindNoteLine(&d.doc, NOTE_KIND_ENDNOTE, 1), note);
        EXPECT_EQ(note->m_nNoteNumber, 1);
    }
}

}  // namespace
