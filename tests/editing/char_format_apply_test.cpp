// Character formatting through the context's operations: size steps, style merging, the paragraph
// end at the caret, the form size limit, frame and default targets, and undo byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "common/edit_doc.h"
#include "common/paragraph_line.h"
#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/document/char_node_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/page_form.h"
#include "platform/win/msgbox.h"

namespace {

// Starts from the default entry, so the result differs from it in size and style alone. Both size
// fields take the same value, which lets a test check either of them.
TLTextAtt Att(WORD size, WORD style = 0) {
    TLTextAtt att;
    TLTextAtt::SetDefault(&att);
    att.m_wHanSize = att.m_wLatSize = size;
    att.m_wStyle = style;
    return att;
}

// Gives nodes [from, to) of the line the attribute.
void SetAtt(CTalDoc& doc, TLLine* line, int from, int to, const TLTextAtt& att) {
    // A node holds an index into the attribute table and not the attribute itself, so the whole
    // range shares one entry.
    const WORD index = doc.m_pTextAttArray->FindOrAdd(&att);
    for (int i = from; i < to; ++i) line->GetNodeAt(i)->attr = index;
}

// Resolves the index through the table, so that checks compare the formatting itself and do not
// depend on which entry number it was given.
const TLTextAtt& NodeAtt(CTalDoc& doc, TLLine* line, int index) {
    return doc.m_pTextAttArray->GetAtOrDefault(line->GetNodeAt(index)->attr);
}

// The mask names the fields of att that count. Att fills in a whole attribute, so a change of
// size, for instance, also carries a style of 0 that must stay out of the mask.
TLTextAttChange Change(DWORD mask, const TLTextAtt& att) {
    TLTextAttChange change;
    change.m_att = att;
    change.m_dwMask = mask;
    return change;
}

}  // namespace

// Mode 1 steps up, mode 2 steps down, and mode 0 takes the size in the change. A point is 20
// units. The wanted values fit cutting the size to a whole point before stepping: 210 becomes 200,
// then 220 or 180. The smallest size is 20, so 30 and 20 both end there.
TEST(CharFormatApply, SizeModesStepWholePoints) {
    struct Case {
        BYTE mode;
        WORD size;
        WORD want;
    } cases[] = {
        {1, 200, 220}, {1, 210, 220}, {2, 200, 180}, {2, 210, 180}, {2, 30, 20}, {2, 20, 20}, {0, 210, 300},
    };
    for (const Case& c : cases) {
        EditDoc d;
        TLLine* line = d.Body({"abc\n"})->GetFirstLine();
        SetAtt(d.doc, line, 0, 3, Att(c.size));
        // The end index is exclusive: 0 to 2 covers a and b, and node 2 serves as the untouched
        // neighbour.
        d.Select(line, 0, line, 2);
        // The 300 matters in mode 0 alone; the wanted sizes of the two stepping modes do not
        // depend on it.
        const TLTextAttChange change = Change(TAM_HANSIZE | TAM_LATSIZE, Att(300));
        d.Op()->ApplyCharAtt(&change, FALSE, c.mode);
        EXPECT_EQ(NodeAtt(d.doc, line, 0).m_wHanSize, c.want) << int(c.mode) << " " << c.size;
        EXPECT_EQ(NodeAtt(d.doc, line, 1).m_wLatSize, c.want) << int(c.mode) << " " << c.size;
        EXPECT_EQ(NodeAtt(d.doc, line, 2).m_wHanSize, c.size) << "past the selection";
    }
}

TEST(CharFormatApply, StyleTogglesOverMixedText) {
    EditDoc d;
    TLLine* line = d.Body({"abcd\n"})->GetFirstLine();
    // The two halves differ in size and in every style bit set here but share face, colour and
    // strikeout, so the merged state has both kinds of field to report.
    SetAtt(d.doc, line, 0, 2, Att(200, TS_BOLD | TS_UNDERLINE));
    SetAtt(d.doc, line, 2, 4, Att(240, TS_ITALIC | TS_SUPERSCRIPT | TS_WORDSPACE));
    d.Select(line, 0, line, 4);

    // The merged state of mixed text drops the fields that differ.
    TLTextAttChange state;
    // The mask goes in full and the call takes bits out of it, so a bit that is still set
    // afterwards means that the field is the same over the whole selection.
    state.m_dwMask = TAM_ALL;
    d.Op()->GetCurCharAtt(&state, TRUE);
    EXPECT_FALSE(state.m_dwMask & (TAM_BOLD | TAM_ITALIC | TAM_HANSIZE | TAM_SCRIPT));
    EXPECT_TRUE(state.m_dwMask & (TAM_HANFACE | TAM_TEXTCOLOR | TAM_STRIKEOUT));

    // Bold sets the bit on every node and keeps the rest of each style word.
    d.Op()->ToggleCharStyle(TS_BOLD);
    EXPECT_EQ(NodeAtt(d.doc, line, 0).m_wStyle, TS_BOLD | TS_UNDERLINE);
    EXPECT_EQ(NodeAtt(d.doc, line, 3).m_wStyle, TS_BOLD | TS_ITALIC | TS_SUPERSCRIPT | TS_WORDSPACE);
    EXPECT_EQ(NodeAtt(d.doc, line, 3).m_wHanSize, 240);
    EXPECT_EQ(d.TopCode(), UNDO_CHAR_ATT);

    // Plain keeps the script and space bits only.
    d.Op()->ToggleCharStyle(0);
    EXPECT_EQ(NodeAtt(d.doc, line, 0).m_wStyle, 0);
    EXPECT_EQ(NodeAtt(d.doc, line, 3).m_wStyle, TS_SUPERSCRIPT | TS_WORDSPACE);

    // Clearing (low bits 3) takes one bit away; the shade group is set and cleared as one.
    d.Op()->ToggleCharStyle(TS_UNDERLINE);
    d.Op()->ToggleCharStyle(TS_SHADOW | TS_SHADOWDARK | 0x0200);
    EXPECT_EQ(NodeAtt(d.doc, line, 1).m_wStyle, TS_UNDERLINE | TS_SHADOW | TS_SHADOWDARK | 0x0200);
    d.Op()->ToggleCharStyle(TS_UNDERLINE | 3);
    // Naming TS_SHADOW alone is enough to clear all three bits of the group. Underline went in the
    // call before, which leaves 0.
    d.Op()->ToggleCharStyle(TS_SHADOW | 3);
    EXPECT_EQ(NodeAtt(d.doc, line, 1).m_wStyle, 0);

    // The value 2 asks for subscript. It replaces the superscript that node 2 has kept through all
    // the toggles, since the two exclude each other, and leaves the space bit alone.
    d.Op()->SetSuperSubscript(2);
    EXPECT_EQ(NodeAtt(d.doc, line, 2).m_wStyle, TS_SUBSCRIPT | TS_WORDSPACE);
    EXPECT_EQ(d.Op()->GetSuperSubscriptState(), 2);
}

TEST(CharFormatApply, ParagraphEndAtTheCaretTakesTheChangeAndUndoRestoresIt) {
    EditDoc d;
    TLLine* line = d.Body({"ab\n", "cd\n"})->GetFirstLine();
    // Index 2 is the line feed of the first paragraph. The selection 0 to 2 stops in front of it,
    // yet the line feed takes the style too, because the caret stands at the paragraph's end.
    const WORD before = line->GetNodeAt(2)->attr;
    d.Select(line, 0, line, 2);
    d.Op()->ToggleCharStyle(TS_BOLD);
    EXPECT_TRUE(NodeAtt(d.doc, line, 2).m_wStyle & TS_BOLD);
    EXPECT_FALSE(NodeAtt(d.doc, line->NextInFlow(), 0).m_wStyle & TS_BOLD);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(line->GetNodeAt(2)->attr, before);
    EXPECT_FALSE(NodeAtt(d.doc, line, 0).m_wStyle & TS_BOLD);

    // A selection that stops earlier leaves the line feed alone.
    d.Select(line, 0, line, 1);
    // The undo above has put the old index back on the line feed, so it can be compared with the
    // same value again.
    d.Op()->ToggleCharStyle(TS_BOLD);
    EXPECT_TRUE(NodeAtt(d.doc, line, 0).m_wStyle & TS_BOLD);
    EXPECT_EQ(line->GetNodeAt(2)->attr, before);
}

TEST(CharFormatApply, CaretChangesTheNextCharacterAndAnEmptyParagraphAtOnce) {
    EditDoc d;
    TLLine* text = d.Body({"ab\n", "\n"})->GetFirstLine();
    TLLine* empty = text->NextInFlow();
    // Lays out both paragraphs first, so that the ascent read below is a real measure to compare
    // the new one with.
    TLTalOp::ReformatAndRedraw(&d.doc, text, empty, 0, nullptr);
    const TLTextAttChange big = Change(TAM_HANSIZE | TAM_LATSIZE, Att(600));

    // With a bare caret in text the change goes into the caret's current attribute, to be used for
    // what is typed next, and the nodes keep theirs.
    d.Place(text, 1);
    const WORD kept = text->GetNodeAt(0)->attr;
    d.Op()->ApplyCharAtt(&big, FALSE, 0);
    EXPECT_EQ(d.Caret()->m_CurrentAtt.m_wHanSize, 600);
    EXPECT_EQ(text->GetNodeAt(0)->attr, kept);
    EXPECT_EQ(text->GetNodeAt(2)->attr, kept) << "a line feed after text waits for typing";

    const LONG ascent = empty->m_nAscent;
    d.Place(empty, 0);
    // Empties the history, so that the record on top after the call can only come from this
    // change.
    d.Undo()->Reset();
    d.Op()->ApplyCharAtt(&big, FALSE, 0);
    // An empty paragraph has nothing but its line feed to carry the size, so here the node itself
    // changes and the line grows.
    EXPECT_EQ(NodeAtt(d.doc, empty, 0).m_wHanSize, 600);
    EXPECT_GT(empty->m_nAscent, ascent) << "laid out again at once";
    EXPECT_EQ(d.TopCode(), UNDO_CHAR_ATT);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(NodeAtt(d.doc, empty, 0).m_wHanSize, 200);
}

TEST(CharFormatApply, FormModeLimitsSizesInBodyTextOnly) {
    EditDoc d;
    TLLine* body = d.Body({"ab\n"})->GetFirstLine();
    TLLine* box = d.AddTextBox(d.doc.m_pBodyPages->GetPage(1), {"cd\n"})->GetFirstLine();
    // The limit needs both the flag and the form record. The record gives the cell height, 400, to
    // which the wanted 600 is cut in body text; the text box below keeps its 600.
    d.doc.m_dwFlags |= DOC_PAGE_FORM;
    d.doc.m_pFormInfo = std::make_unique<TLFormInfo>();
    d.doc.m_pFormInfo->m_nCellHeight = 400;
    const TLTextAttChange big = Change(TAM_HANSIZE | TAM_LATSIZE, Att(600));

    d.Select(body, 0, body, 2);
    d.Op()->ApplyCharAtt(&big, FALSE, 0);
    EXPECT_EQ(NodeAtt(d.doc, body, 0).m_wHanSize, 400);
    EXPECT_EQ(NodeAtt(d.doc, body, 1).m_wLatSize, 400);

    d.Select(box, 0, box, 2);
    d.Op()->ApplyCharAtt(&big, FALSE, 0);
    EXPECT_EQ(NodeAtt(d.doc, box, 0).m_wHanSize, 600);

    // Without the form record the box says so and the size goes through.
    d.doc.m_pFormInfo.reset();
    // The recorder is set up right before the call, so the one box it counts belongs to this call.
    // The body text still has 400 from the first change, which makes the 600 below proof that the
    // limit was not applied.
    MessageBoxRecorder rec;
    d.Select(body, 0, body, 1);
    d.Op()->ApplyCharAtt(&big, FALSE, 0);
    EXPECT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(NodeAtt(d.doc, body, 0).m_wHanSize, 600);
}

TEST(CharFormatApply, FramesDefaultAndRefusals) {
    EditDoc d;
    TLLine* body = d.Body({"ab\n"})->GetFirstLine();
    TLFrame* box = d.AddTextBox(d.doc.m_pBodyPages->GetPage(1), {"cd\n", "ef\n"});
    // A colour has its red part in the low byte, so 0x0000FF is red. The lambda sets the colour,
    // which Att has no parameter for.
    const TLTextAttChange red = Change(TAM_TEXTCOLOR, [] {
        TLTextAtt att = Att(200);
        att.m_crText = 0x0000FF;
        return att;
    }());

    // Read-only and empty masks change nothing.
    d.Select(body, 0, body, 2);
    d.doc.m_dwFlags |= DOC_READ_ONLY;
    d.Op()->ApplyCharAtt(&red, FALSE, 0);
    // The document is made writable again before the next call, so that the empty mask is the sole
    // reason for that call to do nothing.
    d.doc.m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    const TLTextAttChange none = Change(0, red.m_att);
    d.Op()->ApplyCharAtt(&none, FALSE, 0);
    EXPECT_EQ(NodeAtt(d.doc, body, 0).m_crText, 0u);

    // Selected frames: every node of every line, one step more of the history.
    d.Op()->ToggleCharStyle(TS_ITALIC);
    // One step after the italic toggle also shows that neither of the two refused calls left a
    // record.
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    // Takes the caret out of the text, so that the selected frame is the target and the body keeps
    // its colour.
    d.Caret()->SetPosition(nullptr, 0, CARET_OFF, FALSE, FALSE);
    d.doc.m_pSelectionSet->Add(box);
    d.Op()->ApplyCharAtt(&red, FALSE, 0);
    for (TLLine* line = box->GetFirstLine(); line; line = TLLine::GetNextInList(line))
        for (int i = 0; i < line->GetCharCount(); ++i) EXPECT_EQ(NodeAtt(d.doc, line, i).m_crText, 0x0000FFu);
    EXPECT_EQ(d.Undo()->GetUndoCount(), 2);
    EXPECT_EQ(NodeAtt(d.doc, body, 0).m_crText, 0u);
    // The starting values differ from the expected ones, so each result must have been written by
    // the call.
    DWORD text = 0, back = 0, flags = 3;
    EXPECT_EQ(d.Op()->GetCharColorState(&text, &back, &flags), 1);
    EXPECT_EQ(text, 0x0000FFu);
    EXPECT_EQ(back, DWORD(-1));
    EXPECT_EQ(flags, 1u);
    // Undo gives the frame's text its colour back, redo the new one.
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    // Looks at the f of the frame's second line, to see that undo reaches beyond the first line.
    EXPECT_EQ(NodeAtt(d.doc, box->GetLastLine(), 1).m_crText, 0u);
    ASSERT_TRUE(d.Undo()->Redo(d.Op()));
    EXPECT_EQ(NodeAtt(d.doc, box->GetLastLine(), 1).m_crText, 0x0000FFu);

    // No caret and no frame: the default entry takes it.
    d.doc.m_pSelectionSet->RemoveAll();
    d.Op()->ApplyCharAtt(&red, FALSE, 0);
    EXPECT_EQ(d.doc.m_pTextAttArray->DefaultAtt().m_crText, 0x0000FFu);
}

TEST(CharFormatApply, SelectionAcrossChainedFramesAndBackwards) {
    EditDoc d;
    // The second line has no line feed, so its paragraph runs on into the next frame as cdef. The
    // assertion makes sure that the two frames form one flow before a selection is laid across
    // them.
    TLLine* first = d.Body({"ab\n", "cd"})->GetFirstLine();
    TLLine* second = d.Body({"ef\n"}, true)->GetFirstLine();
    ASSERT_EQ(first->NextInFlow()->NextInFlow(), second);
    // Which nodes of the flow carry the style bit (the layout may regroup the lines).
    auto marks = [&](WORD bit) {
        std::string s;
        for (TLLine* line = d.doc.GetFirstTextLine(); line; line = line->NextInFlow())
            for (int i = 0; i < line->GetCharCount(); ++i)
                s += NodeAtt(d.doc, line, i).m_wStyle & bit ? '1' : '0';
        return s;
    };
    // The anchor after the caret: the same range, whichever end moved.
    d.Select(second, 1, first, 1);
    // Counted along the flow, the selection runs from 1, the b, up to 6, the f, which is left out.
    // That gives five marks: b, the line feed, c, d and e.
    d.Op()->ToggleCharStyle(TS_BOLD);
    EXPECT_EQ(marks(TS_BOLD), "01111100");  // ab\n cd ef\n

    // The range form covers the same nodes without a record.
    TLLine* last = TLLine::GetLastLineOfFlow(d.doc.GetFirstTextLine());
    // The last line is looked up anew, since the layout after the toggle may have regrouped the
    // lines. The end is the index of the final line feed, which stays unmarked: the range form
    // does not take in a paragraph end as a caret selection does.
    const TLPosition from(d.doc.GetFirstTextLine(), 0), to(last, WORD(last->GetCharCount() - 1));
    const TLTextAttChange under = Change(TAM_UNDERLINE, Att(200, TS_UNDERLINE));
    EXPECT_EQ(TLTalOp::ApplyCharAttToRange(&d.doc, &from, &to, &under, &under.m_dwMask), 1);
    EXPECT_EQ(marks(TS_UNDERLINE), "11111110");
    // Without a start position the call changes nothing and returns 0.
    EXPECT_EQ(TLTalOp::ApplyCharAttToRange(&d.doc, nullptr, &to, &under, &under.m_dwMask), 0);
}

TEST(CharFormatUndo, EveryChangeUndoesAndRedoesExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    const char* text = "first line of text\nsecond words here\n\nlast\n";
    op->DoInsertString(text, int(strlen(text)), FALSE);
    undoprop::LayOutWhole(&doc);
    undoprop::History history(&doc, op);
    history.Baseline();
    TLCaret* caret = doc.m_pCaret.get();
    // Finds the paragraph from the start of the flow on each use, as an edit may lay the text out
    // again and a kept line could be out of date.
    auto para = [&](int n) { return ParagraphLine(doc.GetFirstTextLine(), n); };
    auto select = [&](int p1, int i1, int p2, int i2) {
        // The old anchor is dropped first, then the caret is put at the start, anchored there and
        // moved to the end, so nothing of the previous selection is left in the new one.
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(para(p1), WORD(i1), CARET_SHOWN, FALSE, FALSE);
        caret->SetAnchor(para(p1), WORD(i1));
        caret->SetPosition(para(p2), WORD(i2), CARET_SELECTION, FALSE, FALSE);
    };
    // The attribute table keeps every entry once added; a first pass makes the entries, so that the
    // snapshots compare the nodes' indices alone.
    auto edits = [&](const std::function<void()>& edited) {
        select(0, 6, 1, 6);
        op->ToggleCharStyle(TS_BOLD);
        edited();
        select(0, 0, 0, 18);  // up to the line feed, which changes too
        // A null change is allowed here, since mode 1 works out the new size from the old one.
        // This call and the next make a single edit: two size steps in a row over the same text
        // share one undo record.
        op->ApplyCharAtt(nullptr, FALSE, 1);
        TLTextAttChange change = Change(TAM_HANSIZE | TAM_LATSIZE, Att(200));
        op->ApplyCharAtt(&change, FALSE, 1);
        edited();
        // Runs from the second paragraph to the fourth, across the empty one, and changes two
        // kinds of field in one record.
        select(1, 3, 3, 2);
        change = Change(TAM_TEXTCOLOR | TAM_UNDERLINE, Att(200, TS_UNDERLINE));
        change.m_att.m_crText = 0x00FF00;
        op->ApplyCharAtt(&change, FALSE, 0);
        edited();
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(para(2), 0, CARET_SHOWN, FALSE, FALSE);  // the empty paragraph
        change = Change(TAM_HANSIZE, Att(400));
        op->ApplyCharAtt(&change, FALSE, 0);
        edited();
    };
    const TLTextAtt startAtt = caret->m_CurrentAtt;
    int made = 0;
    edits([&] { ++made; });
    // Five formatting calls give four records, as the two size steps are joined.
    ASSERT_EQ(doc.m_pUndoManager->GetUndoCount(), made);
    while (doc.m_pUndoManager->CanUndo()) ASSERT_TRUE(doc.m_pUndoManager->Undo(op));
    // The caret's current attribute is put back by hand, so that the second pass starts from the
    // same state as the first.
    caret->m_CurrentAtt = startAtt;
    history.Baseline();
    edits([&] { history.Edited(); });
    EXPECT_EQ(history.GetEditCount(), 4);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 4);
}

TEST(CharFormatState, StyleStateFollowsTheTarget) {
    EditDoc d;
    TLLine* line = d.Body({"abc\n"})->GetFirstLine();
    TLFrame* box = d.AddTextBox(d.doc.m_pBodyPages->GetPage(1), {"x\n"});
    // Each possible source gets a style of its own, so the value returned tells which one was
    // read.
    SetAtt(d.doc, line, 0, 1, Att(200, TS_BOLD));
    SetAtt(d.doc, line, 1, 2, Att(200, TS_ITALIC | TS_SCRIPT));
    SetAtt(d.doc, box->GetFirstLine(), 0, 1, Att(200, TS_UNDERLINE));

    d.Place(line, 1);
    d.Caret()->m_CurrentAtt.m_wStyle = TS_OUTLINE;
    EXPECT_EQ(d.Op()->GetCharStyleState(), TS_OUTLINE) << "a caret: its current attribute";
    // The selection runs backwards and the caret is at index 0, with no node before it.
    d.Select(line, 1, line, 0);
    EXPECT_EQ(d.Op()->GetCharStyleState(), TS_BOLD) << "index 0 reads node 0";
    d.Select(line, 0, line, 2);
    EXPECT_EQ(d.Op()->GetCharStyleState(), TS_ITALIC | TS_SCRIPT) << "the node before the caret";
    // With TS_SCRIPT set the state is -1, whereas plain subscript gives 2.
    EXPECT_EQ(d.Op()->GetSuperSubscriptState(), -1);
    // The text selection is still there, so this shows that a selected frame goes before it.
    d.doc.m_pSelectionSet->Add(box);
    EXPECT_EQ(d.Op()->GetCharStyleState(), TS_UNDERLINE) << "the first selected text frame";
    d.doc.m_pSelectionSet->RemoveAll();
    d.Caret()->SetPosition(nullptr, 0, CARET_OFF, FALSE, FALSE);
    EXPECT_EQ(d.Op()->GetCharStyleState(), d.doc.m_pTextAttArray->DefaultAtt().m_wStyle);
}
