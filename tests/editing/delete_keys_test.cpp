// Delete and Backspace at the caret: runs merged into one undo entry, joined characters, joined
// paragraphs, what is selected or refused instead of deleted, and the ends of the flow.
#include <gtest/gtest.h>

#include "common/edit_doc.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "platform/win/msgbox.h"
#include "undo/text_range_undo.h"

namespace {

// The cast checks nothing, so use this only when the top entry's record is a text range, as after
// UNDO_REMOVE_CHARS; with no top entry it returns null.
const TLUndoTextRange* DeleteKeysTopRange(EditDoc& d) {
    const TLUndoEntry* top = d.Undo()->GetUndoTop();
    return top ? static_cast<const TLUndoTextRange*>(top->record) : nullptr;
}

}  // namespace

// Delete from index 1 takes b, c, d with the caret standing still; Backspace from 4 takes d, c, b
// and walks back to 1. Both must leave one record of three characters that starts at 1, so the
// Backspace run has to move its record's start towards the front.
TEST(DeleteChar, RunsOfKeysAreOneEntry) {
    struct Case {
        BOOL forward;
        int at;
        DWORD offset;  // where the record ends up
    } cases[] = {{TRUE, 1, 1}, {FALSE, 4, 1}};
    for (const Case& c : cases) {
        EditDoc d;
        TLLine* line = d.Body({"abcdef\n"})->GetFirstLine();
        d.Place(line, c.at);
        // Drops whatever the setup recorded, so the count below covers the three keys alone.
        d.Undo()->Reset();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.Caret()->DeleteChar(c.forward, TRUE));
        EXPECT_EQ(d.Text(), "aef\n");
        EXPECT_EQ(d.Caret()->m_nIndex, 1);
        ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
        EXPECT_EQ(d.TopCode(), UNDO_REMOVE_CHARS);
        ASSERT_TRUE(DeleteKeysTopRange(d)->m_pRemoved);
        EXPECT_EQ(DeleteKeysTopRange(d)->m_pRemoved->GetSize(), 3);
        EXPECT_EQ(DeleteKeysTopRange(d)->m_pos.m_nOffset, c.offset);
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), "abcdef\n");
    }
}

TEST(DeleteChar, StopsAtTheEndsOfTheFlow) {
    EditDoc d;
    TLLine* line = d.Body({"abcdef\n"})->GetFirstLine();
    // Backspace five times two characters in: two go, then nothing more.
    d.Place(line, 2);
    int done = 0;
    // The BOOL results are added up as numbers, so each press that deletes has to return exactly
    // 1.
    for (int i = 0; i < 5; ++i) done += d.Caret()->DeleteChar(FALSE, TRUE);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(d.Text(), "cdef\n");
    // The two deletions merge, and the three refused presses add no entry.
    EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
    // Delete on the flow's final line feed does nothing.
    d.Place(d.doc.GetFirstTextLine(), 4);
    // Index 4 of "cdef\n" is the line feed itself, and no paragraph follows for it to join.
    EXPECT_FALSE(d.Caret()->DeleteChar(TRUE, TRUE));
    EXPECT_EQ(d.Text(), "cdef\n");
    EXPECT_EQ(d.Caret()->m_nIndex, 4);
    // A read-only document refuses silently.
    d.doc.m_dwFlags |= DOC_READ_ONLY;
    d.Place(d.doc.GetFirstTextLine(), 1);
    EXPECT_FALSE(d.Caret()->DeleteChar(TRUE, TRUE));
    EXPECT_EQ(d.Text(), "cdef\n");
}

// Delete in front of b and Backspace behind c meet the joined pair from either side; both must
// remove b and c in one press and leave the caret at 1, between a and d.
TEST(DeleteChar, JoinedCharactersGoTogether) {
    struct Case {
        BOOL forward;
        int at;
    } cases[] = {{TRUE, 1}, {FALSE, 3}};
    for (const Case& c : cases) {
        EditDoc d;
        TLLine* line = d.Body({"abcd\n"})->GetFirstLine();
        TLTextAtt att = d.doc.m_pTextAttArray->GetAtOrDefault(0);
        att.m_byFlags |= 0x04;
        // Only b's node refers to the changed attribute; c keeps the one it had, so Backspace
        // behind c has to look at the character before it to find the join.
        line->GetNodeAt(1)->attr = d.doc.m_pTextAttArray->FindOrAdd(&att);  // b joined to c
        d.Place(line, c.at);
        ASSERT_TRUE(d.Caret()->DeleteChar(c.forward, TRUE));
        EXPECT_EQ(d.Text(), "ad\n") << c.forward;
        EXPECT_EQ(d.Caret()->m_nIndex, 1);
        EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
    }
}

TEST(DeleteChar, BackspaceAtAParagraphStartJoinsIt) {
    EditDoc d;
    TLFrame* body = d.Body({"ab\n", "cd", "ef\n"});
    TLLine* first = body->GetFirstLine();
    first->m_nParaAtt = 2;
    // The second paragraph spans two lines, both with 5, so the test sees whether the join reaches
    // its last line and not just the one at the caret.
    first->NextInFlow()->m_nParaAtt = 5;
    first->NextInFlow()->NextInFlow()->m_nParaAtt = 5;
    d.Place(first->NextInFlow(), 0);
    ASSERT_TRUE(d.Caret()->DeleteChar(FALSE, TRUE));
    EXPECT_EQ(d.Text(), "abcdef\n");
    // The joined paragraph keeps the front paragraph's 2 on all its lines.
    for (TLLine* l = d.doc.GetFirstTextLine(); l; l = l->NextInFlow()) EXPECT_EQ(l->m_nParaAtt, 2);
    EXPECT_EQ(d.Caret()->m_pLine, d.doc.GetFirstTextLine());
    EXPECT_EQ(d.Caret()->m_nIndex, 2);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "ab\ncdef\n");
}

TEST(DeleteChar, NoteReferenceIsSelectedFirstThenDeletedAsABlock) {
    EditDoc d;
    TLLine* line = d.Body({"ab\n"})->GetFirstLine();
    line->EnsureNodes()->InsertAt(1, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 1});
    line->SetFlag(LF_FOOTNOTE, 1);
    d.Undo()->Reset();
    MessageBoxRecorder rec;
    d.Place(line, 1);
    // FALSE here means that nothing was deleted, though the press did change the selection. The
    // next press depends on that: it finds the reference selected and deletes it.
    EXPECT_FALSE(d.Caret()->DeleteChar(TRUE, TRUE));
    EXPECT_EQ(rec.BeepCount(), 1);
    EXPECT_EQ(d.Caret()->m_nState, CARET_SELECTION);
    EXPECT_EQ(d.Caret()->m_nAnchorIndex, 1);
    EXPECT_EQ(d.Caret()->m_nIndex, 2);
    EXPECT_EQ(d.Text(), "a#b\n");
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);

    ASSERT_TRUE(d.Caret()->DeleteChar(TRUE, TRUE));
    EXPECT_EQ(d.Text(), "ab\n");
    EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.TopCode(), UNDO_DELETE_BLOCK);

    // Backspace behind the reference selects it too and leaves the caret's text alone.
    EditDoc e;
    TLLine* other = e.Body({"ab\n"})->GetFirstLine();
    other->EnsureNodes()->InsertAt(1, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 1});
    e.Place(other, 2);
    EXPECT_FALSE(e.Caret()->DeleteChar(FALSE, TRUE));
    EXPECT_EQ(e.Caret()->m_nState, CARET_SELECTION);
    EXPECT_EQ(e.Text(), "a#b\n");
}

TEST(DeleteChar, NoteNumbersAreNotDeletedFromTheNoteArea) {
    struct Case {
        bool footnote;
        const char16_t* caption;
        const char16_t* text;
    } cases[] = {
        {true, u"각주", u"각주 항목 삭제는 본문에서 해당하는 각주를 지우십시오."},
        {false, u"미주", u"미주 항목 삭제는 본문에서 해당하는 미주를 지우십시오."},
    };
    for (const Case& c : cases) {
        EditDoc d;
        TLPage* page = d.AddPage();
        TLFrame* body = d.AddBody(page, {"body\n"});
        body->m_rect = {0, 0, 12000, 16000};
        // Footnotes sit in the page's note area, endnotes at the end of the body text.
        TLFrame* notes = c.footnote ? d.AddNoteArea(page, {"1note\n"}) : body;
        TLLine* note = c.footnote ? notes->GetFirstLine() : MakeLine("1note\n");
        if (!c.footnote) body->GetLineList()->AddTail(note);
        note->m_nNoteNumber = 1;
        // Replaces the typed 1 with a note node, the number at the head of the note, which
        // LineText shows as #.
        note->m_pNodes->ElementAt(0) = TLCharNode{NODE_NOTE, BYTE(c.footnote ? 0x02 : 0x08), 0, 1};
        MessageBoxRecorder rec;
        // The range takes in the number at index 0 as well as n and o; the number alone is what
        // blocks it.
        d.Select(note, 0, note, 3);
        EXPECT_FALSE(d.Caret()->CanDeleteSelection());
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].caption, c.caption);
        EXPECT_EQ(rec.Boxes()[0].text, c.text);
        EXPECT_EQ(rec.Boxes()[0].type & MB_ICONMASK, UINT(MB_ICONSTOP));
        EXPECT_FALSE(d.Caret()->DeleteChar(TRUE, TRUE));
        EXPECT_EQ(LineText(note), "#note\n");
        // The note's own text may go.
        d.Select(note, 2, note, 4);
        // Indexes 2 to 4 of "#note\n" cover o and t and miss the number.
        EXPECT_TRUE(d.Caret()->DeleteChar(TRUE, TRUE));
        EXPECT_EQ(LineText(note), "#ne\n");
    }
}

// TRUE here doesn't mean that text went: the press is used up by collapsing the empty selection,
// so Backspace doesn't go on to delete b.
TEST(DeleteChar, EmptySelectionBeepsAndCollapses) {
    EditDoc d;
    TLLine* line = d.Body({"abc\n"})->GetFirstLine();
    MessageBoxRecorder rec;
    d.Select(line, 2, line, 2);
    EXPECT_TRUE(d.Caret()->DeleteChar(FALSE, TRUE));
    EXPECT_EQ(rec.BeepCount(), 1);
    EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
    EXPECT_EQ(d.Text(), "abc\n");
}

TEST(DeleteSelectedText, BlockSelectionIsOneEntryPerLine) {
    EditDoc d;
    TLFrame* body = d.Body({"abcdef\n", "abcdef\n", "abcdef\n", "end\n"});
    TLTalOp::ReformatAndRedraw(&d.doc, body->GetFirstLine(), nullptr, 0, 0);
    TLLine* first = body->GetFirstLine();
    TLLine* third = first->NextInFlow()->NextInFlow();
    d.Undo()->Reset();
    d.Select(first, 1, third, 3);
    d.Caret()->m_bColumnSel = TRUE;
    // Each line loses the span its highlight shows: the block's columns, wherever the ends lie.
    d.Caret()->m_nBlockLeftX = TLLine::GetCharX(&d.doc, first, 2);
    // The edges lie at characters 2 and 4, the selection's ends at 1 and 3. Going by the edges
    // removes cd and leaves abef; going by the ends would remove bc and leave adef.
    d.Caret()->m_nBlockRightX = TLLine::GetCharX(&d.doc, first, 4);
    ASSERT_TRUE(d.Caret()->DeleteChar(TRUE, TRUE));
    EXPECT_EQ(d.Text(), "abef\nabef\nabef\nend\n");
    EXPECT_EQ(d.Undo()->GetUndoCount(), 3);
    EXPECT_EQ(d.TopCode(), UNDO_DELETE_BLOCK);
    EXPECT_EQ(d.Caret()->m_pLine, d.doc.GetFirstTextLine());
    EXPECT_EQ(d.Caret()->m_nIndex, 2);
    EXPECT_FALSE(d.Caret()->m_bColumnSel);
    // One entry per line means one Undo per line; the fourth line was outside the block.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "abcdef\nabcdef\nabcdef\nend\n");
}

TEST(DeleteChar, AnchoredFrameIsSelectedAndMarkersAreSteppedOver) {
    SampleDoc d;  // "c#d\n" with a text box anchored at index 1
    MessageBoxRecorder rec;
    TLCaret* caret = d.doc.m_pCaret.get();
    caret->SetPosition(d.cd, 1, CARET_SHOWN, FALSE, FALSE);
    EXPECT_FALSE(caret->DeleteChar(TRUE, TRUE));
    EXPECT_EQ(rec.BeepCount(), 1);
    EXPECT_EQ(caret->m_nState, CARET_SELECTION);
    EXPECT_EQ(caret->m_nAnchorIndex, 1);
    EXPECT_EQ(caret->m_nIndex, 2);
    EXPECT_EQ(LineText(d.cd), "c#d\n");

    // A bookmark mark is neither deleted nor in the way: the key deletes the character behind it.
    EditDoc e;
    TLLine* line = e.Body({"abc\n"})->GetFirstLine();
    line->EnsureNodes()->InsertAt(1, TLCharNode{NODE_MARKER, 1, 0, 3});
    e.Place(line, 1);
    // The text is "a#bc\n" with the caret before the mark; the key passes over # and takes b.
    EXPECT_TRUE(e.Caret()->DeleteChar(TRUE, TRUE));
    EXPECT_EQ(LineText(line), "a#c\n");
    e.Place(line, 2);
    // From behind the mark Backspace passes over it and takes a, which leaves the caret in front
    // of the mark at 0.
    EXPECT_TRUE(e.Caret()->DeleteChar(FALSE, TRUE));
    EXPECT_EQ(LineText(line), "#c\n");
    EXPECT_EQ(e.Caret()->m_nIndex, 0);
}
