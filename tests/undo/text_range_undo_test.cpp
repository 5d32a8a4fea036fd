/*
 * Checks that character edits (typing, Delete, Backspace, Hanja conversion) are grouped into the
 * right undo entries and that undo and redo give back text, caret and paragraph fields. An edit
 * goes through the undodrv drivers, or straight through TLTalOp::DeleteChars or RecordTyping where
 * a test needs exact control, and leaves a record on the document's undo manager. The tests then
 * read the entry count and the top record, and step the manager back and forth. Some write into
 * the top record themselves, to reach a limit quickly or to make undo fail. Line pointers are
 * mostly fetched again after an edit or an undo.
 */
#include "undo/text_range_undo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/edit_doc.h"
#include "model/context/tal_op.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "undo_drivers.h"

namespace {

// The editing tests' document, with the typing record on top.
struct CharsDoc : EditDoc {
    // The cast is unchecked: call this only while the top entry holds a TLUndoTextRange. The
    // result is null on an empty stack, and the record still belongs to the entry, so don't keep
    // the pointer over an undo or redo.
    const TLUndoTextRange* TopRange() {
        const TLUndoEntry* top = Undo()->GetUndoTop();
        return top ? static_cast<const TLUndoTextRange*>(top->record) : nullptr;
    }
};

}  // namespace

TEST(TextRangeUndo, TypedRunIsOneEntryUndoneAndRedoneWhole) {
    CharsDoc d;
    TLLine* line = d.Body({"xy\n"})->GetFirstLine();
    ASSERT_TRUE(undodrv::Type(&d.doc, line, 1, "abc"));
    EXPECT_EQ(d.Text(), "xabcy\n");
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.Undo()->GetUndoTop()->code, UNDO_TYPING);
    EXPECT_EQ(d.TopRange()->m_nCount, 3);

    // The caret object is held across undo and redo; its line and index are what change. Undo puts
    // it back at 1, where typing began, and redo at 1 + 3 = 4.
    TLCaret* caret = d.doc.m_pCaret.get();
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "xy\n");
    EXPECT_EQ(caret->m_pLine, d.doc.GetFirstTextLine());
    EXPECT_EQ(caret->m_nIndex, 1);
    EXPECT_EQ(d.Undo()->GetRedoCount(), 1);

    ASSERT_TRUE(d.Undo()->Redo(d.Op()));
    EXPECT_EQ(d.Text(), "xabcy\n");
    EXPECT_EQ(caret->m_nIndex, 4);  // behind the c
    EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
}

TEST(TextRangeUndo, TypedRunStopsGrowingAt30000) {
    CharsDoc d;
    // One paragraph of 30010 characters over three lines; the run is recorded as typed from its start.
    const std::string part(10000, 'a');
    // 10000 + 10000 + 10010 characters, the last being the line feed. The first two lines have
    // none, so paragraph offsets run on over the lines: index 9998 of the third line is offset
    // 29998.
    TLFrame* body = d.Body({part.c_str(), part.c_str(), (part + "aaaaaaaaa\n").c_str()});
    TLLine* first = body->GetFirstLine();
    TLLine* third = first->NextInFlow()->NextInFlow();
    TLUndoManager* m = d.Undo();
    // RecordTyping is called directly here; the characters it records already stand in the text,
    // so the text itself does not change.
    ASSERT_TRUE(m->RecordTyping(&d.doc, body, first, 0, 1));
    // Stands in for 29997 more keys. The run now covers offsets 0 to 29997, so a key at 29998
    // follows it without a gap.
    const_cast<TLUndoTextRange*>(d.TopRange())->m_nCount = 29998;
    ASSERT_TRUE(m->RecordTyping(&d.doc, body, third, 9998, 1));
    ASSERT_TRUE(m->RecordTyping(&d.doc, body, third, 9999, 1));
    EXPECT_EQ(m->GetUndoCount(), 1);
    EXPECT_EQ(d.TopRange()->m_nCount, 30000);
    // Offset 30000 follows the run just as closely as the two keys before did, so the full count
    // is the only reason for the second entry.
    ASSERT_TRUE(m->RecordTyping(&d.doc, body, third, 10000, 1));
    EXPECT_EQ(m->GetUndoCount(), 2);
    EXPECT_EQ(d.TopRange()->m_nCount, 1);
}

TEST(TextRangeUndo, RepeatedDeleteOrBackspaceIsOneEntryRestoredInOrder) {
    struct Case {
        bool forward;
        WORD at;
        // Paragraph offset the record must hold after three keys: that of the first node removed,
        // whichever key removed it.
        DWORD recordOffset;
    };
    // Delete at 1 takes b, c, d and Backspace from 4 takes d, c, b. Both leave "aef" and must
    // record offset 1 with the nodes in text order, or undo would give back "adcbef" for
    // Backspace.
    for (const Case& c : {Case{true, 1, 1}, Case{false, 4, 1}}) {
        SCOPED_TRACE(c.forward ? "Delete" : "Backspace");
        CharsDoc d;
        TLLine* line = d.Body({"abcdef\n"})->GetFirstLine();
        ASSERT_TRUE(c.forward ? undodrv::DeleteForward(&d.doc, line, c.at, 2)
                              : undodrv::DeleteBackward(&d.doc, line, c.at, 2));
        // Saved in between: the third key, which only extends the run, marks the document again.
        d.doc.SetModifiedFlag(FALSE);
        TLCaret* caret = d.doc.m_pCaret.get();
        // DeleteChars wants the index of the node to remove. Delete takes the one at the caret,
        // Backspace the one before it: in "abef" the caret is at 2, so b is at 1.
        const WORD at = c.forward ? caret->m_nIndex : WORD(caret->m_nIndex - 1);
        // Direction 1 is Delete and 0 is Backspace; the final TRUE asks for the edit to be
        // recorded.
        ASSERT_TRUE(TLTalOp::DeleteChars(&d.doc, caret->m_pLine, at, 1, c.forward ? 1 : 0, TRUE));
        EXPECT_TRUE(d.doc.IsModified());
        EXPECT_EQ(d.Text(), "aef\n");
        ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
        EXPECT_EQ(d.Undo()->GetUndoTop()->code, UNDO_REMOVE_CHARS);
        EXPECT_EQ(d.TopRange()->m_nCount, 3);
        EXPECT_EQ(d.TopRange()->m_pos.m_nOffset, c.recordOffset);

        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), "abcdef\n");
        // Offset 1 plus three nodes, for both keys: after Delete, too, the caret ends behind the
        // restored text and not in front of it.
        EXPECT_EQ(d.doc.m_pCaret->m_nIndex, 4);  // behind the nodes put back
        ASSERT_TRUE(d.Undo()->Redo(d.Op()));
        EXPECT_EQ(d.Text(), "aef\n");
        EXPECT_EQ(d.doc.m_pCaret->m_nIndex, 1);
    }
}

TEST(TextRangeUndo, DeleteAfterBackspaceStartsANewEntry) {
    CharsDoc d;
    TLLine* line = d.Body({"abcdef\n"})->GetFirstLine();
    // Removing c leaves "abdef", and the Delete then takes d at the same offset 2. The places
    // touch, so it is the change of key that must split the entries.
    ASSERT_TRUE(undodrv::DeleteBackward(&d.doc, line, 3, 1));  // c
    ASSERT_TRUE(undodrv::DeleteForward(&d.doc, line, 2, 1));   // d
    EXPECT_EQ(d.Text(), "abef\n");
    EXPECT_EQ(d.Undo()->GetUndoCount(), 2);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "abdef\n");
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "abcdef\n");
}

// A key made in a group that would go on with the run before the group starts a run of its own: one
// undo takes the group's edit back and leaves the key before it.
TEST(TextRangeUndo, ARunDoesNotGoOnIntoAGroup) {
    struct Case {
        const char* name;
        bool (*before)(CTalDoc*, TLLine*);
        bool (*inGroup)(CTalDoc*, TLLine*);
        // Text after both keys, then text after the first key alone, which is what undoing the
        // group must give back.
        const char* edited;
        const char* beforeGroup;
    };
    // The second key sits where it would extend the first: typing at 2 behind the x at 1, Delete
    // again at 1, Backspace at 3 after the one at 4. Anywhere else the entries would be separate
    // even without a group.
    const Case cases[] = {
        {"typing", [](CTalDoc* doc, TLLine* l) { return undodrv::Type(doc, l, 1, "x"); },
         [](CTalDoc* doc, TLLine* l) { return undodrv::Type(doc, l, 2, "y"); }, "axybcdef\n", "axbcdef\n"},
        {"Delete", [](CTalDoc* doc, TLLine* l) { return undodrv::DeleteForward(doc, l, 1, 1); },
         [](CTalDoc* doc, TLLine* l) { return undodrv::DeleteForward(doc, l, 1, 1); }, "adef\n", "acdef\n"},
        {"Backspace", [](CTalDoc* doc, TLLine* l) { return undodrv::DeleteBackward(doc, l, 4, 1); },
         [](CTalDoc* doc, TLLine* l) { return undodrv::DeleteBackward(doc, l, 3, 1); }, "abef\n", "abcef\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharsDoc d;
        d.Body({"abcdef\n"});
        ASSERT_TRUE(c.before(&d.doc, d.doc.GetFirstTextLine()));
        d.Undo()->BeginGroup();
        ASSERT_TRUE(c.inGroup(&d.doc, d.doc.GetFirstTextLine()));
        d.Undo()->EndGroup();
        EXPECT_EQ(d.Text(), c.edited);
        EXPECT_EQ(d.Undo()->GetUndoCount(), 2);
        // A count of 1 shows that the grouped key was not added to the earlier run. TopRange
        // relies here on the single edit's own record being on top after EndGroup.
        EXPECT_EQ(d.TopRange()->m_nCount, 1);
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), c.beforeGroup);
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), "abcdef\n");
    }
}

TEST(TextRangeUndo, RemovalRunsOnIntoTheNextFrameOfTheFlow) {
    CharsDoc d;
    // No line feed ends "ab", so one paragraph spans both frames. The removal below finds only b
    // in the first line and has to follow the flow link for c.
    TLLine* ab = d.Body({"ab"})->GetFirstLine();
    TLLine* cd = d.Body({"cd\n"}, true)->GetFirstLine();
    ASSERT_EQ(ab->NextInFlow(), cd);
    ASSERT_TRUE(TLTalOp::DeleteChars(&d.doc, ab, 1, 2, 1, TRUE));  // b, then c on the next page
    EXPECT_EQ(LineText(ab), "a");
    EXPECT_EQ(LineText(cd), "d\n");
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);

    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    // From here on just the joined text is compared, not how the layout divides it between the two
    // lines.
    EXPECT_EQ(d.Text(), "abcd\n");
    ASSERT_TRUE(d.Undo()->Redo(d.Op()));
    EXPECT_EQ(d.Text(), "ad\n");
}

// Keys that cross a page boundary of the body text go on with the same run: one entry, undone whole.
TEST(TextRangeUndo, RemovalRunOverAPageBoundaryStaysOneEntry) {
    struct Case {
        const char* name;
        int direction;
        bool firstOnLowerPage;  // the first key's node: the lower page's "c", else the upper's "b"
        // Indexes of the node removed, within its own line, for Backspace as well, because
        // DeleteChars is called without a driver.
        WORD firstAt, secondAt;
        bool secondOnLowerPage;
    };
    // Backspace takes c at 0 of the lower page, then b at 1 of the upper; Delete takes the same
    // two the other way round.
    for (const Case& c : {Case{"Backspace", 0, true, 0, 1, false}, Case{"Delete", 1, false, 1, 0, true}}) {
        SCOPED_TRACE(c.name);
        CharsDoc d;
        TLLine* ab = d.Body({"ab"})->GetFirstLine();
        TLLine* cd = d.Body({"cd\n"}, true)->GetFirstLine();
        // If both lines were in one frame, the keys would cross no boundary and the test would
        // prove nothing.
        ASSERT_NE(ab->GetFrame()->m_nId, cd->GetFrame()->m_nId);
        ASSERT_TRUE(
            TLTalOp::DeleteChars(&d.doc, c.firstOnLowerPage ? cd : ab, c.firstAt, 1, c.direction, TRUE));
        ASSERT_TRUE(
            TLTalOp::DeleteChars(&d.doc, c.secondOnLowerPage ? cd : ab, c.secondAt, 1, c.direction, TRUE));
        EXPECT_EQ(d.Text(), "ad\n");
        EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), "abcd\n");
        ASSERT_TRUE(d.Undo()->Redo(d.Op()));
        EXPECT_EQ(d.Text(), "ad\n");
    }
}

TEST(TextRangeUndo, JoinedParagraphGetsItsOwnFieldsBackOnUndo) {
    CharsDoc d;
    TLParaAtt spaced = *d.doc.GetDefaultParaAtt();
    spaced.m_wSpaceAfter = 400;
    const WORD upperAtt = d.doc.m_pParaAttArray->FindOrAdd(d.doc.GetDefaultParaAtt());
    const WORD lowerAtt = d.doc.m_pParaAttArray->FindOrAdd(&spaced);
    // With equal indexes the checks below could not tell whose attribute a paragraph carries.
    ASSERT_NE(upperAtt, lowerAtt);
    TLLine* upper = d.Body({"ab\n", "cd\n"})->GetFirstLine();
    TLLine* lower = upper->NextInFlow();
    upper->m_nParaAtt = upperAtt;
    lower->m_nParaAtt = lowerAtt;
    lower->m_nStyleId = 3;

    // Backspace at index 0 removes the line feed that ends the line before. The joined paragraph
    // takes the upper one's attribute, so the lower one's fields survive only in the undo record.
    ASSERT_TRUE(undodrv::DeleteBackward(&d.doc, lower, 0, 1));  // joins the paragraphs
    EXPECT_EQ(d.Text(), "abcd\n");
    // Walks the whole flow, so the check holds however many lines the joined text takes.
    for (TLLine* l = d.doc.GetFirstTextLine(); l; l = l->NextInFlow()) EXPECT_EQ(l->m_nParaAtt, upperAtt);

    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    // Fetched again, so that nothing depends on upper and lower having outlived the join.
    TLLine* first = d.doc.GetFirstTextLine();
    ASSERT_EQ(LineText(first), "ab\n");
    TLLine* second = first->NextInFlow();
    ASSERT_TRUE(second);
    EXPECT_EQ(LineText(second), "cd\n");
    EXPECT_EQ(first->m_nParaAtt, upperAtt);
    EXPECT_EQ(second->m_nParaAtt, lowerAtt);
    EXPECT_EQ(second->m_nStyleId, 3);
    EXPECT_TRUE(second->IsParaStart());

    // Redo joins them as the key did, and a second undo still knows the lower paragraph's fields.
    ASSERT_TRUE(d.Undo()->Redo(d.Op()));
    EXPECT_EQ(d.Text(), "abcd\n");
    EXPECT_EQ(d.doc.GetFirstTextLine()->m_nParaAtt, upperAtt);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    ASSERT_TRUE(d.doc.GetFirstTextLine()->NextInFlow());
    EXPECT_EQ(d.doc.GetFirstTextLine()->NextInFlow()->m_nParaAtt, lowerAtt);
}

// A Backspace run back over a line feed into a paragraph of one character or none joins the
// paragraphs one key at a time, each after the layout of the key before; redo cuts the run at once
// and must leave the paragraph the fields the keys left it.
TEST(TextRangeUndo, BackspaceRunOverANearlyEmptyParagraphRedoesToTheSameFields) {
    // The count is the number of keys from index 1 of "lorem": one for the l, one for the line
    // feed above, and for " \n" one more for the blank. " \n" ends as "orem", "x\n" as "xorem".
    const struct {
        const char* upper;
        int count;
    } kCases[] = {{" \n", 3}, {"\n", 2}, {"x\n", 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.upper);
        CharsDoc d;
        TLLine* upper = d.Body({c.upper, "lorem\n", "end\n"})->GetFirstLine();
        // Upper and lower get different fields, so a redo that kept the wrong paragraph's would
        // show.
        upper->m_nParaAtt = 2;
        upper->m_nStyleId = 4;
        TLLine* lower = upper->NextInFlow();
        lower->m_nParaAtt = 0;
        // One pair for each line of the flow, so comparing two results also compares the number of
        // lines.
        const auto fields = [&d] {
            std::vector<std::pair<WORD, WORD>> out;
            for (TLLine* l = d.doc.GetFirstTextLine(); l; l = l->NextInFlow())
                out.emplace_back(l->m_nParaAtt, l->m_nStyleId);
            return out;
        };
        ASSERT_TRUE(undodrv::DeleteBackward(&d.doc, lower, 1, c.count));
        // What the keys left is the expected value; the test fixes no particular fields, just that
        // redo arrives at the same ones.
        const std::string joined = d.Text();
        const auto byKeys = fields();
        ASSERT_TRUE(d.Undo()->Undo(d.Op()));
        ASSERT_TRUE(d.Undo()->Redo(d.Op()));
        EXPECT_EQ(d.Text(), joined);
        EXPECT_EQ(fields(), byKeys);
    }
}

TEST(TextRangeUndo, ExtendingARunAfterAnUndoEmptiesTheRedoStack) {
    CharsDoc d;
    TLLine* line = d.Body({"xy\n"})->GetFirstLine();
    ASSERT_TRUE(undodrv::Type(&d.doc, line, 0, "A"));
    line = d.doc.GetFirstTextLine();
    ASSERT_TRUE(undodrv::Type(&d.doc, line, 3, "B"));  // "AxyB\n": elsewhere
    ASSERT_EQ(d.Undo()->GetUndoCount(), 2);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Undo()->GetRedoCount(), 1);

    // No new entry is made, yet B's redo must go: it was recorded at 3 of "Axy", and in "ACxy"
    // that place lies between x and y.
    ASSERT_TRUE(undodrv::Type(&d.doc, d.doc.GetFirstTextLine(), 1, "C"));  // behind A: the run grows
    EXPECT_EQ(d.Text(), "ACxy\n");
    EXPECT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.Undo()->GetRedoCount(), 0);
    EXPECT_FALSE(d.Undo()->Redo(d.Op()));
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "xy\n");
}

TEST(TextRangeUndo, HanjaConversionSwapsBackAndForth) {
    const WORD ga = 0xB0A1, hanja = 0xCAA2;
    CharsDoc d;
    TLLine* line = d.Body({"x\n"})->GetFirstLine();
    // Put in as a node without a record, so the conversion below is the only entry.
    line->m_pNodes->InsertAt(0, TLCharNode{NODE_CHAR, 0, 0, ga});
    ASSERT_TRUE(undodrv::ReplaceWithHanja(&d.doc, line, 0, 1, {hanja}));
    line = d.doc.GetFirstTextLine();
    EXPECT_EQ(line->GetNodeAt(0)->value, hanja);
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.Undo()->GetUndoTop()->code, UNDO_REPLACE_TEXT);

    // With a single entry CanUndo alternates: undo gives ga, redo hanja, undo ga again. The third
    // pass shows that the record still holds the right character after being swapped twice.
    for (WORD expected : {ga, hanja, ga}) {
        ASSERT_TRUE(d.Undo()->CanUndo() ? d.Undo()->Undo(d.Op()) : d.Undo()->Redo(d.Op()));
        line = d.doc.GetFirstTextLine();
        EXPECT_EQ(line->GetNodeAt(0)->value, expected);
        EXPECT_EQ(LineText(line).substr(1), "x\n");
        EXPECT_EQ(d.doc.m_pCaret->m_nIndex, 1);  // behind the character now in the text
    }
}

TEST(TextRangeUndo, FailuresLeaveTheTextAlone) {
    {
        SCOPED_TRACE("the recorded paragraph is gone");
        CharsDoc d;
        TLLine* line = d.Body({"abc\n"})->GetFirstLine();
        ASSERT_TRUE(undodrv::Type(&d.doc, line, 3, "d"));
        // The document has one paragraph, so 7 names none. Undo must report failure and leave the
        // typed d in place.
        const_cast<TLUndoTextRange*>(d.TopRange())->m_pos.m_nPara = 7;
        EXPECT_FALSE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.Text(), "abcd\n");
    }
    {
        SCOPED_TRACE("a replacement holding other than its count");
        CharsDoc d;
        TLLine* line = d.Body({"abc\n"})->GetFirstLine();
        ASSERT_TRUE(undodrv::ReplaceWithHanja(&d.doc, line, 0, 1, {0xCAA2}));
        auto* record = static_cast<TLUndoTextReplace*>(d.Undo()->GetUndoTop()->record);
        // The record holds one replaced character but now claims two. Undo has to notice this
        // before it changes anything, so both the value and the length are checked: hanja, b, c
        // and line feed make 4.
        record->m_nRemoved = 2;
        EXPECT_FALSE(d.Undo()->Undo(d.Op()));
        EXPECT_EQ(d.doc.GetFirstTextLine()->GetNodeAt(0)->value, 0xCAA2u);
        EXPECT_EQ(d.doc.GetFirstTextLine()->GetCharCount(), 4);
    }
    {
        SCOPED_TRACE("a removal beyond the end of the flow");
        CharsDoc d;
        TLLine* line = d.Body({"abc\n"})->GetFirstLine();
        // From index 2 just c and the line feed are left, two nodes for a count of five. The call
        // must refuse as a whole, removing no part of the range and recording no entry.
        EXPECT_FALSE(TLTalOp::DeleteChars(&d.doc, line, 2, 5, 1, TRUE));
        EXPECT_EQ(d.Text(), "abc\n");
        EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
    }
}
