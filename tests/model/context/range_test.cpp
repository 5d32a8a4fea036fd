/*
 * Tests text ranges, which run from an anchor to a current end, and the spelling buffer built from
 * them. The constructor takes the current end first and the anchor second, so most ranges here
 * name the later place first. Ranges are read out as codes or text, replaced, moved and exchanged
 * with the caret, and edits also pass through the layout and the undo history. The spelling part
 * needs a range set before its words are loaded; only then can byte offsets be mapped back to
 * nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/range.h"
#include "model/context/spell.h"
#include "model/context/tal_op.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "undo/undo_manager.h"

namespace {

// The buffer is prefilled with 0x5555, so the zero found at index n must have been written by the
// call and not left from the start. The buffer has one word more than the limit passed in.
std::vector<WORD> Words(const TLRange& r, DWORD max, WORD placeholder, BYTE enter) {
    std::vector<WORD> buf(max + 1, 0x5555);
    int n = r.GetWordString(buf.data(), max, placeholder, enter);
    EXPECT_EQ(buf[size_t(n)], 0);
    return std::vector<WORD>(buf.begin(), buf.begin() + n);
}

// A body frame of a real size and with an id, as a document's are: the edits lay their text out
// again, and undo finds it.
TLFrame* SizedBody(TextDoc& d, std::initializer_list<const char*> texts) {
    TLFrame* body = d.AddBody(d.AddPage(), texts);
    body->m_rect = {0, 0, 12000, 16000};
    body->m_nId = ++d.doc.m_nLastFrameId;
    return body;
}

}  // namespace

TEST(Range, StateAndWordStrings) {
    SampleDoc d;
    TLRange collapsed(d.cd, 0, d.ab, 2);  // the same place across a line end
    EXPECT_EQ(collapsed.GetState(), RANGE_COLLAPSED);
    EXPECT_EQ(collapsed.CalcWordString(TRUE, 1), 0);
    EXPECT_TRUE(Words(collapsed, 10, 0, 1).empty());
    // Index 9 lies past the end of the line, and one bad end makes the whole range invalid.
    EXPECT_EQ(TLRange(d.cd, 9, d.ab, 0).GetState(), RANGE_INVALID);

    TLRange r(d.cd, 3, d.ab, 0);  // "ab" "c#d" with the anchor of "xy\n"
    EXPECT_EQ(r.GetState(), RANGE_EXTENDED);
    // The four characters a, b, c, d. The next call also counts the anchor node, giving 5.
    // Entering the frame instead adds x, y and its paragraph mark to the four, giving 7, and the
    // anchor itself is not counted.
    EXPECT_EQ(r.CalcWordString(FALSE, 0), 4);
    EXPECT_EQ(r.CalcWordString(TRUE, 0), 5);
    EXPECT_EQ(r.CalcWordString(FALSE, 1), 7);  // with the anchored frame's x, y and mark
    EXPECT_EQ(Words(r, 10, 0, 0), (std::vector<WORD>{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(Words(r, 10, 0xFFFF, 0), (std::vector<WORD>{'a', 'b', 'c', 0xFFFF, 'd'}));
    // The limit includes the closing zero: 3 leaves room for two codes, and 1 leaves room for
    // none.
    EXPECT_EQ(Words(r, 3, 0, 0), (std::vector<WORD>{'a', 'b'}));
    EXPECT_TRUE(Words(r, 1, 0, 0).empty());
    EXPECT_EQ(Words(r, 20, 0, 1), (std::vector<WORD>{'a', 'b', 'c', 'x', 'y', 10, 'd'}));
    EXPECT_EQ(r.GetDocument(), &d.doc);
}

TEST(Range, WordStringAsTextGoesThroughCp949) {
    TextDoc d;
    TLLine* line = d.AddBody(d.AddPage(), {"a\tb\n"})->GetFirstLine();
    line->m_pNodes->InsertAt(1, TLCharNode{NODE_CHAR, 0, 0, 0xB0A1});         // 가
    line->m_pNodes->InsertAt(2, TLCharNode{NODE_EXTCHAR, 2, 0, 0xC7D10000});  // 한, stored high
    TLRange r(line, 5, line, 0);
    CString out(u"unchanged");
    // The result counts CP949 bytes, not characters: a, tab and b take one each and the two
    // syllables two each, 7 in all, while the string holds 5 characters.
    EXPECT_EQ(r.GetWordString(out, 256, 0, 0), 7);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(out)), u"a가한\tb");
    TLRange empty(line, 0, line, 0);
    // A collapsed range returns 0 and leaves the output string as it was, so the five characters
    // of the previous call are still there.
    EXPECT_EQ(empty.GetWordString(out, 256, 0, 0), 0);
    EXPECT_EQ(out.GetLength(), 5);
}

TEST(Range, ReplacingKeepsAttributesAndCollapses) {
    struct Case {
        std::vector<WORD> codes;
        std::string text;
        std::vector<WORD> attrs;
        int entries;
    } cases[] = {
        {{'X', 'Y'}, "zXY\n", {9, 5, 6, 9}, 1},  // three by two
        {{'A', 'B', 'C', 'D', 'E'},
         "zABCDE\n",
         {9, 5, 6, 7, 7, 7, 9},
         1},  // three by five: the rest take the last
        {{}, "z\n", {9, 9}, 1},
    };
    for (const Case& c : cases) {
        TextDoc d;
        TLLine* line = SizedBody(d, {"zabc\n"})->GetFirstLine();
        // z and the paragraph mark get attribute 9, and a, b, c get 5, 6, 7, so the result shows
        // which old character each new one took its attribute from.
        for (int i = 0; i < 5; ++i) line->m_pNodes->ElementAt(i).attr = i >= 1 && i <= 3 ? WORD(4 + i) : 9;
        TLRange r(line, 4, line, 1);
        // New characters take the attributes of the old ones place by place: X gets 5 and Y gets
        // 6, and the 7 of c goes with it. With no codes at all the call is a plain deletion.
        ASSERT_TRUE(r.ReplaceWordString(c.codes.data(), int(c.codes.size()), FALSE, 1));
        EXPECT_EQ(LineText(line), c.text);
        std::vector<WORD> attrs;
        for (int i = 0; i < line->GetCharCount(); ++i) attrs.push_back(line->GetNodeAt(i)->attr);
        EXPECT_EQ(attrs, c.attrs);
        EXPECT_EQ(r.GetState(), RANGE_COLLAPSED);
        // Both ends fall back to the anchor, in front of the new text, not behind it.
        EXPECT_EQ(r.m_Anchor.m_nIndex, 1);
        // The edit laid the line out again.
        EXPECT_FALSE(line->GetFlag(LF_DIRTY));
        EXPECT_NE(line->m_nY, -1);
        EXPECT_TRUE(d.doc.IsModified());
        // The replacement is one entry of the history: one undo gives the text back, one redo the
        // replacement.
        TLUndoManager* undo = d.doc.m_pUndoManager.get();
        EXPECT_EQ(undo->GetUndoCount(), c.entries);
        ASSERT_TRUE(undo->Undo(d.doc.m_pTalOp.get()));
        // The line is fetched from the document again, so the check does not depend on undo
        // keeping the same line object.
        EXPECT_EQ(LineText(d.doc.GetFirstTextLine()), "zabc\n");
        ASSERT_TRUE(undo->Redo(d.doc.m_pTalOp.get()));
        EXPECT_EQ(LineText(d.doc.GetFirstTextLine()), c.text);
    }
}

TEST(Range, InsertTextConvertsToCodesAndSkips) {
    TextDoc d;
    TLLine* line = SizedBody(d, {"abcd\n"})->GetFirstLine();
    TLRange r(line, 4, line, 0);
    // The two numbers are offsets from the range's start, the second one exclusive: 1 to 3 covers
    // b and c. Each syllable becomes a single node holding its two-byte code, so the line keeps
    // its five nodes.
    ASSERT_TRUE(r.InsertWordString(CString(u"한글"), 1, 3, FALSE, 0));  // b and c become 한 글
    ASSERT_EQ(line->GetCharCount(), 5);
    EXPECT_EQ(line->GetNodeAt(1)->value, 0xC7D1u);
    EXPECT_EQ(line->GetNodeAt(2)->value, 0xB1DBu);
    EXPECT_EQ(line->GetNodeAt(3)->value, DWORD('d'));

    TLRange back(line, 4, line, 0);
    CString text;
    back.GetWordString(text, 100, 0, 0);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(text)), u"a한글d");

    TLRange shortRange(line, 2, line, 0);
    const WORD one[] = {'Q'};
    // The range holds only a and 한, two characters, so an offset of 3 cannot be reached; the call
    // fails and the line must stay unchanged.
    EXPECT_FALSE(shortRange.InsertWordString(one, 3, 4, 1, FALSE, 0));  // fewer than skip characters
    EXPECT_EQ(line->GetCharCount(), 5);
}

TEST(Range, EditsWithRecordingOffClearTheHistory) {
    TextDoc d;
    TLLine* line = d.AddBody(d.AddPage(), {"abc\n"})->GetFirstLine();
    TLPosition p(line, 0);
    ASSERT_TRUE(p.InsertNodes(TLCharNodeArray::MakeTempNode('z', 0, NODE_CHAR, 0)));
    ASSERT_EQ(d.doc.m_pUndoManager->GetUndoCount(), 1);
    EXPECT_EQ(d.doc.m_pUndoManager->GetUndoTop()->code, UNDO_TYPING);
    {
        const ScopedOverride noUndo(g_bNoUndo, TRUE);
        // The position still stands before the inserted z, so this removes the z again. The
        // history has to go because its typing entry no longer matches the text after an edit that
        // was not recorded.
        ASSERT_TRUE(p.DeleteNextChar());
    }
    EXPECT_EQ(d.doc.m_pUndoManager->GetUndoCount(), 0);
    EXPECT_EQ(LineText(line), "abc\n");
}

TEST(Range, ReplacingAcrossALineEnd) {
    TextDoc d;
    TLFrame* body = SizedBody(d, {"ab", "cd\n"});
    TLLine* ab = body->GetFirstLine();
    TLLine* cd = ab->NextInFlow();
    // The range starts after a and ends after c, so it takes the last character of one line and
    // the first of the next.
    TLRange r(cd, 1, ab, 1);  // b c
    const WORD codes[] = {'X'};
    ASSERT_TRUE(r.ReplaceWordString(codes, 1, FALSE, 0));
    // The relayout may pull the rest up into the first line: the text of the flow tells.
    std::string text;
    for (TLLine* l = ab; l; l = l->NextInFlow()) text += LineText(l);
    EXPECT_EQ(text, "aXd\n");
    EXPECT_EQ(LineText(ab).substr(0, 2), "aX");
}

TEST(Range, CaretExchange) {
    SampleDoc d;
    TLCaret& caret = *d.doc.m_pCaret;
    // Set beforehand to show that applying a range switches column selection off.
    caret.m_bColumnSel = TRUE;
    TLRange r(d.cd, 2, d.ab, 1);
    EXPECT_EQ(r.ApplyToCaret(&caret), RANGE_EXTENDED);
    EXPECT_EQ(caret.m_nState, CARET_SELECTION);
    EXPECT_EQ(caret.m_pLine, d.cd);
    EXPECT_EQ(caret.m_nIndex, 2);
    EXPECT_EQ(caret.m_pAnchorLine, d.ab);
    EXPECT_EQ(caret.m_nAnchorIndex, 1);
    EXPECT_FALSE(caret.m_bColumnSel);

    TLRange fromCaret(&caret);
    EXPECT_EQ(fromCaret.m_Anchor.m_pLine, d.ab);
    EXPECT_EQ(fromCaret.m_Current.m_nIndex, 2);

    // Committing ends the selection: the caret goes back to its plain shown state, and one
    // inversion of the marking is counted.
    fromCaret.CommitToCaret(d.doc.m_pTalOp.get());
    EXPECT_EQ(caret.m_nState, CARET_SHOWN);
    EXPECT_EQ(caret.m_nMarkingInversions, 1);

    TLPosition pos;
    // The state is set by hand to show that taking a position from the caret also ends a
    // selection. The position comes from the caret's current end, not its anchor.
    caret.m_nState = CARET_SELECTION;
    EXPECT_TRUE(pos.SetFromCaret(&caret));
    EXPECT_EQ(caret.m_nState, CARET_SHOWN);
    EXPECT_EQ(pos.m_pLine, d.cd);

    TLPosition here(d.gh, 1);
    caret.m_nState = CARET_SELECTION;
    EXPECT_TRUE(here.MoveCaretHere(&caret));
    EXPECT_EQ(caret.m_pLine, d.gh);
    EXPECT_EQ(caret.m_nIndex, 1);
    EXPECT_EQ(caret.m_nState, CARET_SHOWN);

    // A caret that is off yields an invalid range, and applying that range reports the same state
    // back.
    caret.m_nState = CARET_OFF;
    TLRange off(&caret);
    EXPECT_EQ(off.GetState(), RANGE_INVALID);
    EXPECT_EQ(off.ApplyToCaret(&caret), RANGE_INVALID);

    MessageBoxRecorder rec;
    // This object was given no caret, which counts as an internal error; the recorder catches the
    // message box so that its text can be compared.
    TLTalOp noCaret;
    r.CommitToCaret(&noCaret);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, u"예기치 않은 상황이 발생했습니다(code:7005)");
    EXPECT_EQ(r.DrawHighlight(d.doc.m_pTalOp.get()), 0);  // no view to draw on
}

TEST(Range, SelectionsCollapsesAndMoves) {
    SampleDoc d;
    TLRange r;
    ASSERT_TRUE(r.SelectWholeDocument(&d.doc));
    EXPECT_EQ(r.m_Anchor.m_pLine, d.ab);
    EXPECT_EQ(r.m_Current.m_pLine, d.gh);
    EXPECT_EQ(r.m_Current.m_nIndex, 2);

    // A null anchor line puts both ends at the first place given.
    r.Set(d.ab, 1, nullptr, 0);
    EXPECT_EQ(r.GetState(), RANGE_COLLAPSED);
    // The paragraph runs over two lines, and the selection stops at index 3, before the paragraph
    // mark.
    ASSERT_TRUE(r.SelectParagraph());
    EXPECT_EQ(r.m_Anchor.m_pLine, d.ab);
    EXPECT_EQ(r.m_Anchor.m_nIndex, 0);
    EXPECT_EQ(r.m_Current.m_pLine, d.cd);
    EXPECT_EQ(r.m_Current.m_nIndex, 3);

    TLRange inFrame(d.xy, 1, d.xy, 1);
    // Null stands for the frame the range is already in; a given frame is selected wherever the
    // range was.
    ASSERT_TRUE(inFrame.SelectFrame(nullptr));
    EXPECT_EQ(inFrame.m_Anchor.m_nIndex, 0);
    EXPECT_EQ(inFrame.m_Current.m_nIndex, 2);
    ASSERT_TRUE(inFrame.SelectFrame(d.box));
    EXPECT_EQ(inFrame.m_Anchor.m_pLine, d.t1);

    r.CollapseToAnchor();
    EXPECT_EQ(r.GetState(), RANGE_COLLAPSED);
    // With 1 only one end moves, so a collapsed range opens up.
    EXPECT_EQ(r.MoveNextChar(1, 0), MOVE_IN_LINE);
    EXPECT_EQ(r.GetState(), RANGE_EXTENDED);
    EXPECT_EQ(r.MovePrevChar(1, 0), MOVE_IN_LINE);  // the current end moves back
    EXPECT_EQ(r.GetState(), RANGE_COLLAPSED);
    EXPECT_EQ(r.MovePrevChar(1, 0), MOVE_NONE);  // collapsed at the start: the anchor cannot move
    // With 2 both ends travel together, from index 0 to 1 and back below, so the range stays
    // collapsed.
    EXPECT_EQ(r.MoveNextChar(2, 0), MOVE_IN_LINE);
    EXPECT_EQ(r.GetState(), RANGE_COLLAPSED);
    EXPECT_EQ(r.m_Anchor.m_nIndex, 1);
    EXPECT_EQ(r.MovePrevChar(2, 0), MOVE_IN_LINE);
    EXPECT_EQ(r.m_Current.m_nIndex, 0);

    ASSERT_TRUE(r.SetToStartOfDoc(&d.doc));
    EXPECT_EQ(r.m_Current.m_pLine, d.ab);
    r.Clear();
    // A cleared range has no line from which to find a paragraph.
    EXPECT_FALSE(r.SelectParagraph());
}

TEST(Spell, PlaceholdersAreTakenOutAndMappedBack) {
    TextDoc d;
    TLLine* line = d.AddBody(d.AddPage(), {"abc\n"})->GetFirstLine();
    line->m_pNodes->InsertAt(2, TLCharNode{NODE_ANCHOR, 0, 0, 42});
    TLSpell spell;
    spell.m_nPlaceholder = 0xFFFF;
    spell.m_nEnter = 0;
    EXPECT_FALSE(spell.SetRange(TLRange(line, 9, line, 0)));
    ASSERT_TRUE(spell.SetRange(TLRange(line, 4, line, 0)));
    // The nodes are a, b, anchor, c. The anchor is read as 0xFFFF, then taken out, and its index 2
    // is remembered for mapping offsets back.
    ASSERT_TRUE(spell.LoadWordString());
    EXPECT_EQ(spell.m_nUnitCount, 3u);
    EXPECT_EQ(std::vector<WORD>(spell.GetUnits(), spell.GetUnits() + 4),
              (std::vector<WORD>{'a', 'b', 'c', 0}));
    EXPECT_EQ(spell.m_Removed, std::vector<DWORD>{2});
    EXPECT_STREQ(spell.GetBytes(), "abc");
    // Byte 2 is unit 2, and the anchor removed at index 2 shifts it by one to node 3. Byte 1 lies
    // before the anchor and stays 1.
    EXPECT_EQ(spell.ByteOffsetToNodeOffset(2), 3u);  // the c, after the anchor
    EXPECT_EQ(spell.ByteOffsetToNodeOffset(1), 1u);

    // Without a placeholder the anchor is left out and nothing is remembered.
    TLSpell plain;
    plain.SetRange(TLRange(line, 4, line, 0));
    ASSERT_TRUE(plain.LoadWordString());
    EXPECT_EQ(plain.m_nRemovedCount, 0u);
    EXPECT_EQ(plain.m_nByteCount, 3u);
}

TEST(Spell, DoubleByteCodesAndLineEndsCountAsOneUnit) {
    TextDoc d;
    TLFrame* body = d.AddBody(d.AddPage(), {"a\n", "bc\n"});
    TLLine* first = body->GetFirstLine();
    first->m_pNodes->InsertAt(0, TLCharNode{NODE_CHAR, 0, 0, 0xB0A1});
    TLSpell spell;
    ASSERT_TRUE(spell.SetRange(TLRange(first->NextInFlow(), 2, first, 0)));
    ASSERT_TRUE(spell.LoadWordString());
    EXPECT_EQ(std::string(spell.GetBytes()),
              "\xB0\xA1"
              "a\r\nbc");
    EXPECT_EQ(spell.m_nByteCount, 7u);
    spell.m_nStart = 5;  // the b
    spell.m_nEnd = 7;
    // Bytes 0-1 are the syllable, 2 is a, 3-4 the line end, 5 is b and 6 is c. Syllable and line
    // end count as one unit each, so 5 becomes 3 and the end 7 becomes 5, both overwritten in
    // place.
    spell.MapStartEnd();
    EXPECT_EQ(spell.m_nStart, 3u);
    EXPECT_EQ(spell.m_nEnd, 5u);

    TLSpell none;
    ASSERT_TRUE(none.SetRange(TLRange(first, 0, first, 0)));
    EXPECT_FALSE(none.LoadWordString());  // a collapsed range holds no word
}
