// Splitting pasted text into lines, inserting it at the caret, and cutting and deleting blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "model/context/selection_set.h"
#include "model/context/text_primitives.h"
#include "undo/text_range_undo.h"

namespace {

// The codes of every line of the list.
std::vector<std::vector<DWORD>> PrimitivesBlocksCodes(TLLineList* lines) {
    std::vector<std::vector<DWORD>> out;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        out.emplace_back();
        for (int i = 0; i < line->GetCharCount(); ++i) out.back().push_back(line->GetNodeAt(i)->value);
    }
    return out;
}

}  // namespace

TEST(SplitTextIntoLines, LineFeedsLengthsAndDoubleByteCodes) {
    using Lines = std::vector<std::vector<DWORD>>;
    struct Case {
        std::string text;
        Lines want;
    } cases[] = {
        {"a\r\nb", {{'a', 10}, {'b'}}},
        {"\xB0\xA1z", {{0xB0A1, 'z'}}},    // a lead byte and its trail byte are one code
        {"ab\xB0", {{'a', 'b', 0xB0}}},    // a final lead byte stays a code of its own
        {"\xB0\nc", {{0xB0, 10}, {'c'}}},  // a lead byte never takes the line feed
        {"\xB0\x30", {{0xB0, 0x30}}},      // nor a byte that cannot trail
        {"\xB0\x41\xB0\x7B", {{0xB041, 0xB0, 0x7B}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TLLineList> lines(SplitTextIntoLines(c.text.data(), int(c.text.size()), 3));
        EXPECT_EQ(PrimitivesBlocksCodes(lines.get()), c.want) << c.text;
        EXPECT_EQ(lines->GetFirst()->GetNodeAt(0)->attr, 3);
    }
    const std::string latin(250, 'x');
    std::unique_ptr<TLLineList> lines(SplitTextIntoLines(latin.data(), int(latin.size()), 0));
    std::vector<int> counts;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line))
        counts.push_back(line->GetCharCount());
    EXPECT_EQ(counts, (std::vector<int>{100, 100, 50}));
}

TEST(DoInsertString, InsertsLinesAsOneUndoneStep) {
    EditDoc d;
    TLLine* line = d.Body({"xy\n"})->GetFirstLine();
    d.Place(line, 1);
    d.Undo()->Reset();
    const char text[] = "a\r\nb";
    d.Op()->DoInsertString(text, 4, TRUE);
    EXPECT_EQ(d.Text(), "xa\nby\n");
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    EXPECT_EQ(d.TopCode(), UNDO_INSERT_LINES);
    ASSERT_TRUE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "xy\n");

    // Without undo the history goes, and a selection is replaced.
    ASSERT_TRUE(d.Undo()->Redo(d.Op()));
    TLLine* first = d.doc.GetFirstTextLine();
    d.Select(first, 0, first, 2);
    d.Op()->DoInsertString("Q", 1, FALSE);
    EXPECT_EQ(d.Text(), "Q\nby\n");
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
}

TEST(CutTextRangeToLines, RangeOutsideTheFlowChangesNothing) {
    EditDoc d;
    TLFrame* body = d.Body({"abc\n", "def\n"});
    TLLine* first = body->GetFirstLine();
    TLLine* second = first->NextInFlow();
    TLLine* other = d.AddTextBox(body->m_pPage, {"zz\n"})->GetFirstLine();  // another flow
    struct Case {
        TLLine* from;
        TLLine* to;
        WORD fromIndex, toIndex;
    } bad[] = {
        {first, first, 2, 1},                                                // backwards
        {first, first, 1, 1},                                                // empty
        {first, first, 0, 5},                                                // past the line
        {second, first, 0, 1},                                               // the to line comes first
        {first, second, 5, 1}, {first, second, 0, 9}, {first, other, 0, 1},  // not in the flow
    };
    for (const Case& c : bad) {
        TLLineList dest;
        EXPECT_EQ(TLTalOp::CutTextRangeToLines(c.from, c.to, c.fromIndex, c.toIndex, &dest), 0);
        EXPECT_TRUE(dest.IsEmpty());
        EXPECT_EQ(d.Text(), "abc\ndef\n");
    }
    TLLineList dest;
    ASSERT_EQ(TLTalOp::CutTextRangeToLines(first, second, 2, 1, &dest), 1);
    EXPECT_EQ(LineText(first) + LineText(second), "abef\n");
    ASSERT_EQ(dest.GetCount(), 2);
    EXPECT_EQ(LineText(dest.GetFirst()) + LineText(dest.GetLast()), "c\nd");
}

TEST(DeleteTextBlock, UnrecordedDeletionClearsTheHistory) {
    EditDoc d;
    TLLine* line = d.Body({"abcdef\n"})->GetFirstLine();
    d.Undo()->Reset();
    const TLCharNode node{NODE_CHAR, 0, 0, 'x'};
    ASSERT_EQ(TLTalOp::InsertChars(&d.doc, line, 6, &node, TRUE), 1);
    ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
    // The record points behind the text that goes: it must not survive the deletion.
    ASSERT_EQ(TLTalOp::DeleteTextBlock(&d.doc, line, line, 1, 3), 1);
    EXPECT_EQ(d.Text(), "adefx\n");
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
    EXPECT_FALSE(d.Undo()->Undo(d.Op()));
    EXPECT_EQ(d.Text(), "adefx\n");
}

TEST(CollectSpecialNodes, SelectionReachesTextFramesAndWhatIsAnchoredInThem) {
    SampleDoc d;
    // A bookmark mark and a footnote reference in the text box, the anchored box's text holding an
    // endnote reference: the box in the body is found through its anchor.
    d.t1->EnsureNodes()->InsertAt(1, TLCharNode{NODE_MARKER, 1, 0, 7});
    d.t1->EnsureNodes()->InsertAt(0, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 1});
    d.xy->EnsureNodes()->InsertAt(0, TLCharNode{NODE_NOTE, NOTE_ENDNOTE, 0, 1});
    TLSelectionSet selection;
    TLCharNodeArray markers, notes, anchors;
    EXPECT_EQ(TLTalOp::CollectSpecialNodesInSelection(&d.doc, &selection, &markers, &notes, &anchors), 0);
    selection.Add(d.box);
    selection.Add(d.body1);
    EXPECT_EQ(TLTalOp::CollectSpecialNodesInSelection(&d.doc, &selection, &markers, &notes, &anchors), 1);
    EXPECT_EQ(markers.GetSize(), 1);
    EXPECT_EQ(notes.GetSize(), 2);
    EXPECT_EQ(anchors.GetSize(), 1);
}
