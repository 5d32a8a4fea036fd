// Paragraph formatting at the caret, over a selection, in selected frames and as the defaults, with
// the character spacing the paragraphs carry, undone through the history.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "common/paragraph_line.h"
#include "common/undo_property.h"
#include "model/context/selection_set.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att_array.h"

namespace {

// Runs the paragraph and spacing commands on small documents and reads the outcome back from their
// lines. Lines and characters hold only indices into the document's attribute tables, so the
// helpers resolve an index before anything is compared. A typical test builds a body, places a
// caret or selection, clears the history, applies one change and then checks the lines together
// with the undo entries. The last test chains four edits and compares the document through a full
// undo and redo.
const TLParaAtt& ParaOf(EditDoc& d, const TLLine* line) {
    return d.doc.m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt);
}

int AlignOf(EditDoc& d, const TLLine* line) {
    return ParaOf(d, line).m_byParaFlags & PA_ALIGNMASK;
}

const TLTextAtt& TextOf(EditDoc& d, const TLLine* line, int index) {
    return d.doc.m_pTextAttArray->GetAtOrDefault(line->GetNodeAt(index)->attr);
}

// The alignment of every paragraph of the body, in order, each taken from all its lines: -1 when its
// lines disagree.
std::vector<int> ParagraphAligns(EditDoc& d) {
    std::vector<int> out;
    // -2 means no line of this paragraph has been seen yet. It has to differ from -1, which
    // already stands for lines that disagree.
    int current = -2;
    for (TLLine* line = d.doc.GetFirstTextLine(); line; line = line->NextInFlow()) {
        const int align = AlignOf(d, line);
        // Once -1 is reached it stays until the paragraph ends, because a masked alignment never
        // equals -1. Lines aligned 2, 2, 0 give 2, 2, -1.
        current = current == -2 || current == align ? align : -1;
        // A value is added only at a paragraph's end line, so lines after the last paragraph end
        // would add nothing to the result.
        if (line->IsParaEnd()) {
            out.push_back(current);
            current = -2;
        }
    }
    return out;
}

// A paragraph attribute like the default one with another alignment, in the table.
WORD AddAligned(EditDoc& d, int align) {
    TLParaAtt att = d.doc.m_pParaAttArray->DefaultAtt();
    // The old alignment bits are cleared before the new ones are set. A plain OR would blend the
    // two values, while the other flags must stay as the default has them.
    att.m_byParaFlags = BYTE((att.m_byParaFlags & ~PA_ALIGNMASK) | align);
    return d.doc.m_pParaAttArray->FindOrAdd(&att);
}

TEST(ParaFormat, CentreChangesTheCaretParagraphOnlyAndUndoRestoresEachLine) {
    EditDoc d;
    // Only a string ending in a line feed closes a paragraph, so the first three lines form one
    // paragraph and "gh" is the second.
    TLFrame* body = d.Body({"ab", "cd", "ef\n", "gh\n"});
    TLLine* ab = body->GetFirstLine();
    TLLine* cd = ab->NextInFlow();
    TLLine* gh = cd->NextInFlow()->NextInFlow();
    const WORD right = AddAligned(d, PA_RIGHT);
    // The second paragraph gets an alignment of its own, so a change or an undo that spilled into
    // it would show.
    gh->m_nParaAtt = right;
    d.Place(cd, 1);
    // The history and the modified flag start clean, so the single entry and the mark checked
    // below can come only from the alignment command.
    d.Undo()->Reset();
    d.doc.SetModifiedFlag(FALSE);

    d.Op()->SetParaAlign(PA_CENTER);
    // The caret stands in the middle line of three. Had only that line changed, the first value
    // would be -1.
    EXPECT_EQ(ParagraphAligns(d), (std::vector<int>{PA_CENTER, PA_RIGHT}));
    EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.TopCode(), UNDO_PARA_ATT);
    EXPECT_TRUE(d.doc.IsModified());
    EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);

    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(ParagraphAligns(d), (std::vector<int>{PA_LEFT, PA_RIGHT}));
    ASSERT_TRUE(d.Undo()->Redo(d.Op()));
    EXPECT_EQ(ParagraphAligns(d), (std::vector<int>{PA_CENTER, PA_RIGHT}));

    // Out of the table of alignments: nothing.
    d.Undo()->Reset();
    d.Op()->SetParaAlign(6);
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
}

TEST(ParaFormat, SelectionFormatsWholeParagraphsFromEitherEnd) {
    // The second pass swaps the two ends, so the caret ends up before the anchor. The result has
    // to be the same.
    for (bool backwards : {false, true}) {
        EditDoc d;
        TLFrame* body = d.Body({"one\n", "two\n", "three\n", "four\n"});
        TLLine* two = body->GetFirstLine()->NextInFlow();
        TLLine* three = two->NextInFlow();
        if (backwards) {
            d.Select(three, 2, two, 1);
        } else {
            d.Select(two, 1, three, 2);
        }
        d.Op()->SetParaAlign(PA_DISTRIBUTEALL);
        // The selection starts inside "two" and stops inside "three". Both take the alignment, and
        // the paragraphs on either side keep theirs.
        EXPECT_EQ(ParagraphAligns(d),
                  (std::vector<int>{PA_LEFT, PA_DISTRIBUTEALL, PA_DISTRIBUTEALL, PA_LEFT}))
            << backwards;
        EXPECT_EQ(d.Caret()->m_nState, CARET_SELECTION);
    }
}

TEST(ParaFormat, HangingFirstLineNeverStartsLeftOfTheParagraph) {
    // The stored indent is the larger of the requested indent and minus the left margin. With a
    // left margin of 300, -600 becomes -300 and -200 stays; with a margin of 0, -100 becomes 0.
    struct Case {
        short indent, left, stored;
    } cases[] = {
        {-600, 300, -300}, {-300, 300, -300}, {-200, 300, -200}, {400, 0, 400}, {-100, 0, 0},
    };
    for (const Case& c : cases) {
        EditDoc d;
        d.Place(d.Body({"text\n"})->GetFirstLine(), 0);
        TLParaAttChange change;
        // Filling the change from the current state first gives the fields that are not set below
        // their present values.
        d.Op()->GetCurrentParaAtt(&change, FALSE);
        change.m_att.m_nIndent = c.indent;
        change.m_att.m_nLeft = c.left;
        // The mask names the fields to apply. Indent and left margin go in together because the
        // limit on one depends on the other.
        change.m_dwMask = PAM_INDENT | PAM_LEFT;
        d.Op()->ApplyParaAtt(&change, FALSE, 0);
        const TLParaAtt& att = ParaOf(d, d.doc.GetFirstTextLine());
        EXPECT_EQ(att.m_nIndent, c.stored) << c.indent << " " << c.left;
        EXPECT_EQ(att.m_nLeft, c.left);
    }
}

TEST(ParaFormat, SpaceAfterMovesTheNextParagraph) {
    EditDoc d;
    TLFrame* body = d.Body({"ab\n", "cd\n", "ef\n"});
    // The test compares vertical positions, so the text must be laid out before the old ones are
    // noted. The assertion on cdBefore confirms that the second line really was placed.
    undoprop::LayOutWhole(&d.doc);
    TLLine* cd = body->GetFirstLine()->NextInFlow();
    TLLine* ef = cd->NextInFlow();
    const LONG cdBefore = cd->m_nY;
    const LONG efBefore = ef->m_nY;
    ASSERT_GT(cdBefore, 0);
    d.Place(body->GetFirstLine(), 0);

    TLParaAttChange change;
    d.Op()->GetCurrentParaAtt(&change, FALSE);
    change.m_att.m_wSpaceAfter = 400;
    change.m_dwMask = PAM_SPACEAFTER;
    d.Op()->ApplyParaAtt(&change, FALSE, 0);
    TLLine* next = d.doc.GetFirstTextLine()->NextInFlow();
    // Only the first paragraph gained space, so both later lines move down by the same 400; the
    // shift does not add up from line to line.
    EXPECT_EQ(next->m_nY, cdBefore + 400);
    EXPECT_EQ(next->NextInFlow()->m_nY, efBefore + 400);
}

TEST(ParaFormat, LineSpacingStepsFromEachParagraphsOwnValue) {
    EditDoc d;
    TLFrame* body = d.Body({"ab\n", "cd\n"});
    TLLine* cd = body->GetFirstLine()->NextInFlow();
    TLParaAtt wide = d.doc.m_pParaAttArray->DefaultAtt();
    wide.m_nLineSpace = 200;
    cd->m_nParaAtt = d.doc.m_pParaAttArray->FindOrAdd(&wide);
    d.Select(body->GetFirstLine(), 0, cd, 1);
    // With 1 as the second argument each paragraph steps up by 20 from its own value: 120 becomes
    // 140 and 200 becomes 220.
    d.Op()->SetLineSpacing(0, 1);
    EXPECT_EQ(ParaOf(d, d.doc.GetFirstTextLine()).m_nLineSpace, 140);
    EXPECT_EQ(ParaOf(d, d.doc.GetFirstTextLine()->NextInFlow()).m_nLineSpace, 220);
    // With 2 the step goes down, so two calls take the first paragraph from 140 through 120 to
    // 100.
    d.Op()->SetLineSpacing(0, 2);
    d.Op()->SetLineSpacing(0, 2);
    EXPECT_EQ(ParaOf(d, d.doc.GetFirstTextLine()).m_nLineSpace, 100);
    // A value in the first argument replaces the spacing outright, so both paragraphs get 160
    // whatever they had before.
    d.Op()->SetLineSpacing(160, 0);
    EXPECT_EQ(ParaOf(d, d.doc.GetFirstTextLine()->NextInFlow()).m_nLineSpace, 160);
}

TEST(ParaFormat, CharSpacingAtTheCaretChangesItsParagraphAndUndoRestoresIt) {
    EditDoc d;
    TLFrame* body = d.Body({"ab", "cd\n", "ef\n"});
    TLLine* ab = body->GetFirstLine();
    d.Place(ab->NextInFlow(), 1);
    d.Undo()->Reset();

    d.Op()->SetCharSpacing(100, 0);
    // The command gives one value, which sets character and word spacing alike, in the caret's own
    // attribute as well as in the text.
    EXPECT_EQ(d.Caret()->m_CurrentAtt.m_nCharSpace, 100);
    EXPECT_EQ(d.Caret()->m_CurrentAtt.m_nWordSpace, 100);
    for (TLLine* line = d.doc.GetFirstTextLine(); line; line = line->NextInFlow()) {
        // "ab" and "cd" make up the caret's paragraph. The letter e occurs only in the other one,
        // so it tells the lines apart.
        const bool inParagraph = LineText(line).find('e') == std::string::npos;
        for (int i = 0; i < line->GetCharCount(); ++i) {
            EXPECT_EQ(TextOf(d, line, i).m_nCharSpace, inParagraph ? 100 : 0) << LineText(line) << i;
            EXPECT_EQ(TextOf(d, line, i).m_nWordSpace, inParagraph ? 100 : 0) << LineText(line) << i;
        }
    }
    // The spacing alone is a character change: one entry, which gives the spacing back.
    EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.TopCode(), UNDO_CHAR_ATT);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    for (TLLine* line = d.doc.GetFirstTextLine(); line; line = line->NextInFlow())
        for (int i = 0; i < line->GetCharCount(); ++i) EXPECT_EQ(TextOf(d, line, i).m_nCharSpace, 0);
}

TEST(ParaFormat, SpacingWithOtherBitsIsUndoneInTwoEntries) {
    EditDoc d;
    TLFrame* body = d.Body({"abcd\n", "ef\n"});
    TLLine* first = body->GetFirstLine();
    // The end index is exclusive: from 1 to 3 covers "b" and "c".
    d.Select(first, 1, first, 3);
    d.Undo()->Reset();
    TLParaAttChange change;
    d.Op()->GetCurrentParaAtt(&change, FALSE);
    change.m_nCharSpace = 40;
    change.m_nWordSpace = -20;
    change.m_att.m_byParaFlags = BYTE((change.m_att.m_byParaFlags & ~PA_ALIGNMASK) | PA_RIGHT);
    change.m_dwMask = PAM_SPACING | PAM_ALIGN;
    d.Op()->ApplyParaAtt(&change, FALSE, 0);

    // Only the selected characters take the spacing; the paragraph takes the alignment.
    first = d.doc.GetFirstTextLine();
    // Five entries for four letters, since the line end is a node of its own and must keep its
    // spacing too.
    const short want[] = {0, 40, 40, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOf(d, first, i).m_nCharSpace, want[i]) << i;
    EXPECT_EQ(TextOf(d, first, 1).m_nWordSpace, -20);
    EXPECT_EQ(AlignOf(d, first), PA_RIGHT);
    ASSERT_EQ(d.Undo()->GetUndoCount(), 2);
    EXPECT_EQ(d.TopCode(), UNDO_PARA_ATT);
    // The character entry was recorded first and lies beneath the paragraph entry. One undo
    // therefore gives back only the alignment, and the spacing needs a second.
    EXPECT_EQ(d.Undo()->GetUndoTop()->next->code, UNDO_CHAR_ATT);

    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    first = d.doc.GetFirstTextLine();
    EXPECT_EQ(AlignOf(d, first), PA_LEFT);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOf(d, first, i).m_nCharSpace, 0) << i;
}

TEST(ParaFormat, RefusalsAndTheDefaults) {
    // Read-only: nothing changes and nothing is marked.
    {
        EditDoc d;
        d.Place(d.Body({"ab\n"})->GetFirstLine(), 0);
        d.doc.SetModifiedFlag(FALSE);
        d.doc.m_dwFlags |= DOC_READ_ONLY;
        d.Op()->SetParaAlign(PA_CENTER);
        EXPECT_EQ(AlignOf(d, d.doc.GetFirstTextLine()), PA_LEFT);
        EXPECT_FALSE(d.doc.IsModified());
        // An empty mask is refused as well.
        d.doc.m_dwFlags &= ~DWORD(DOC_READ_ONLY);
        TLParaAttChange change;
        d.Op()->GetCurrentParaAtt(&change, FALSE);
        change.m_dwMask = 0x4000;
        d.Op()->ApplyParaAtt(&change, FALSE, 0);
        EXPECT_FALSE(d.doc.IsModified());
    }
    // No caret and no frame: the change becomes the document's default.
    {
        EditDoc d;
        d.Body({"ab\n"});
        // With the caret reset and no frame selected, the commands have no text to act on and fall
        // through to the defaults.
        d.Caret()->Reset();
        d.Op()->SetParaAlign(PA_JUSTIFY);
        d.Op()->SetCharSpacing(60, 0);
        EXPECT_EQ(d.doc.GetDefaultParaAtt()->m_byParaFlags & PA_ALIGNMASK, PA_JUSTIFY);
        EXPECT_EQ(d.doc.GetDefaultTextAtt()->m_nCharSpace, 60);
        EXPECT_EQ(d.doc.GetDefaultTextAtt()->m_nWordSpace, 60);
        // The state queries fall back to the same defaults, so they report what was just set.
        EXPECT_EQ(d.Op()->GetParaAlignState(), PA_JUSTIFY);
        EXPECT_EQ(d.Op()->GetCharSpacing(), 60);
    }
}

TEST(ParaFormat, SelectedFramesChangeWithoutARecordAndFramesWithoutTextArePassedOver) {
    EditDoc d;
    TLFrame* body = d.Body({"ab\n"});
    TLFrame* box = d.AddTextBox(body->m_pPage, {"xy", "z\n"});
    box->m_rect = {1000, 1000, 5000, 3000};
    TLFrame* empty = d.AddTextBox(body->m_pPage, {"q\n"});
    // This frame has no line list and is added to the selection first, so the command must get
    // past it to reach the box.
    empty->SetLineList(nullptr);
    d.Caret()->Reset();
    d.doc.m_pSelectionSet->Add(empty);
    d.doc.m_pSelectionSet->Add(box);
    d.Undo()->Reset();

    d.Op()->SetParaAlign(PA_CENTER);
    d.Op()->SetCharSpacing(20, 0);
    for (TLLine* line = box->GetFirstLine(); line; line = TLLine::GetNextInList(line)) {
        EXPECT_EQ(AlignOf(d, line), PA_CENTER);
        for (int i = 0; i < line->GetCharCount(); ++i) EXPECT_EQ(TextOf(d, line, i).m_nCharSpace, 20);
    }
    EXPECT_EQ(AlignOf(d, body->GetFirstLine()), PA_LEFT);
    // Formatting selected frames leaves no undo entry, though the document is still marked as
    // modified.
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
    EXPECT_TRUE(d.doc.IsModified());

    d.doc.m_pSelectionSet->RemoveAll();
    d.doc.m_pSelectionSet->Add(box);
    EXPECT_EQ(d.Op()->GetParaAlignState(), PA_CENTER);
    EXPECT_EQ(d.Op()->GetCharSpacing(), 20);
    EXPECT_EQ(d.Op()->GetLineSpacing(), 120);

    // Vertical alignment of the selected text frames; the same value again still marks the document.
    d.Op()->SetVerticalAlign(4325);
    // Command 4325 is stored as the value 1, shifted into its own bit field of the frame's flags.
    EXPECT_EQ(d.Op()->GetVerticalAlign(), 1);
    EXPECT_EQ(box->m_dwFlags & FF_VALIGN_MASK, DWORD(1) << FF_VALIGN_SHIFT);
    d.doc.SetModifiedFlag(FALSE);
    d.Op()->SetVerticalAlign(4325);
    EXPECT_TRUE(d.doc.IsModified());
    d.Op()->SetVerticalAlign(4327);  // not a vertical alignment command
    EXPECT_EQ(d.Op()->GetVerticalAlign(), 1);
}

TEST(ParaFormat, EveryChangeUndoesAndRedoesExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    const char* text = "first paragraph of text\nsecond one\nthird here\nlast\n";
    op->DoInsertString(text, int(strlen(text)), FALSE);
    undoprop::LayOutWhole(&doc);
    undoprop::History history(&doc, op);
    TLCaret* caret = doc.m_pCaret.get();
    auto para = [&](int n) { return ParagraphLine(doc.GetFirstTextLine(), n); };
    auto at = [&](int n, int index) {
        // The old anchor is dropped before the caret moves, so no selection is left over from the
        // previous step.
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(para(n), WORD(index), CARET_SHOWN, FALSE, FALSE);
    };
    // The caret goes to the start, the anchor is set there, and only then does the caret move on
    // to the far end.
    auto select = [&](int n1, int i1, int n2, int i2) {
        at(n1, i1);
        caret->SetAnchor(para(n1), WORD(i1));
        caret->SetPosition(para(n2), WORD(i2), CARET_SELECTION, FALSE, FALSE);
    };

    // The attribute tables keep every entry once made; a first run fills them, so that the
    // comparisons see the lines' indices alone.
    auto run = [&](auto edited) {
        // The callback runs after each of the four changes. The first run passes an empty one, the
        // second records a state.
        at(0, 3);
        op->SetParaAlign(PA_CENTER);
        edited();
        select(1, 2, 2, 4);
        op->SetLineSpacing(200, 0);
        edited();
        at(2, 1);
        op->SetCharSpacing(60, 0);
        edited();
        select(0, 4, 1, 3);
        TLParaAttChange change;
        op->GetCurrentParaAtt(&change, FALSE);
        change.m_att.m_nLeft = 600;
        // Beyond the left margin of 600, so the indent is held at -600. Undo and redo must
        // reproduce that limited value.
        change.m_att.m_nIndent = -900;
        change.m_att.m_wSpaceBefore = 200;
        change.m_nCharSpace = -40;
        // Spacing together with paragraph bits is the combination that is recorded as two entries,
        // not one.
        change.m_dwMask = PAM_LEFT | PAM_INDENT | PAM_SPACEBEFORE | PAM_CHARSPACE;
        op->ApplyParaAtt(&change, FALSE, 0);
        edited();
    };
    run([] {});
    while (doc.m_pUndoManager->CanUndo()) ASSERT_TRUE(doc.m_pUndoManager->Undo(op));
    // The baseline is taken after everything is undone but with the tables already filled, so the
    // second run finds its entries there and adds none.
    history.Baseline();
    run([&] { history.Edited(); });
    EXPECT_EQ(history.GetEditCount(), 4);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 4);
}

}  // namespace
