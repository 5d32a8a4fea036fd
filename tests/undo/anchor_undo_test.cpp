/*
 * Swaps frame A for frame B as a finished command would leave them, then runs the undo record back
 * and forth over that state. The tests build the state by hand, because the record expects B
 * already in A's place and A out of its list. Undo must come before Redo, and the record's
 * m_dwOwned follows the swap: 1 while A is out of the document, 0 once A is back. The last two
 * tests cover the refusals, where 0 or a null record comes back.
 */
#include <gtest/gtest.h>

#include "common/text_doc.h"
#include "model/context/tal_op.h"
#include "model/document/line.h"
#include "undo/anchor_undo.h"

namespace {

bool InList(const TLFrameList* list, const TLFrame* frame) {
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
        if (f == frame) return true;
    return false;
}

// The anchor node in the text of the frame; the undo lays that text out again, which may move it.
const TLCharNode* FirstAnchorNode(TLFrame* body) {
    for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow())
        for (int i = 0; i < line->GetCharCount(); ++i)
            if (line->GetNodeAt(i)->kind == NODE_ANCHOR) return line->GetNodeAt(i);
    // Null when the text holds no anchor, so callers assert on the result before reading its
    // value.
    return nullptr;
}

struct AnchorUndoDoc : SampleDoc {
    AnchorUndoDoc() {
        op.m_pDoc = &doc;
        // A marker value: a successful undo moves the 7 to m_nPrevTool and leaves 0 here, while a
        // failed one leaves the 7.
        op.m_nTool = 7;
    }
    TLTalOp op;
};

}  // namespace

TEST(AnchorUndo, PagePlacedFrameSwapsBothWays) {
    AnchorUndoDoc d;
    TLFrame* a = d.box;
    TLFrame* b = d.doc.NewFrame(FRAME_TEXTBOX);
    b->m_pPage = d.p2;
    // The command has put B in A's place.
    TLFrameList* objects = d.p2->m_pObjectFrames;
    // B goes in while A still marks the place; with A removed first, the position would be lost.
    objects->InsertAfter(a, b);
    objects->Remove(a);
    a->m_pNext = a->m_pPrev = a;
    TLUndoAnchorRecord* rec = NewAnchorUndoRecord(nullptr, &d.doc, a, b, 0);
    ASSERT_NE(nullptr, rec);
    EXPECT_EQ(1u, rec->m_dwOwned);

    ASSERT_EQ(1, TLUndoAnchorRecord::Undo(&d.op, rec));
    EXPECT_TRUE(InList(objects, a));
    EXPECT_FALSE(InList(objects, b));
    // B is not handed to the record on undo: it waits in the document's anchored list, with A's id
    // in m_dwSpare2, until redo puts it back on the page and clears both.
    EXPECT_TRUE(InList(d.doc.m_pAnchoredFrames.get(), b));
    EXPECT_EQ(1, b->GetAnchoringMode());
    // Of the two bits in the mask 0xC00, 0x800 is set and 0x400 is clear.
    EXPECT_EQ(0x800u, b->m_dwFlags & 0xC00);
    EXPECT_EQ(a->m_nId, b->m_dwSpare2);
    EXPECT_EQ(0u, rec->m_dwOwned);
    EXPECT_EQ(0, d.op.m_nTool);
    EXPECT_EQ(7, d.op.m_nPrevTool);

    ASSERT_EQ(1, TLUndoAnchorRecord::Redo(&d.op, rec));
    EXPECT_TRUE(InList(objects, b));
    EXPECT_FALSE(InList(objects, a));
    EXPECT_FALSE(InList(d.doc.m_pAnchoredFrames.get(), b));
    EXPECT_EQ(0, b->GetAnchoringMode());
    EXPECT_EQ(0u, b->m_dwFlags & 0xC00);
    EXPECT_EQ(0u, b->m_dwSpare2);
    EXPECT_EQ(1u, rec->m_dwOwned);
    delete rec;  // deletes A, which is out of the document
}

TEST(AnchorUndo, AnchoredFrameSwapsTheAnchorNode) {
    AnchorUndoDoc d;
    TLFrame* a = d.anchored;
    // The command anchored B where A was.
    TLFrame* b = d.doc.NewFrame(FRAME_TEXTBOX);
    b->m_dwFlags |= 0x100;
    b->m_pPage = d.p1;
    // The anchor node names its frame by id, so writing B's id here makes the text point to B;
    // undo has to write A's id back.
    d.cd->m_pNodes->ElementAt(1).value = b->m_nId;
    d.doc.m_pAnchoredFrames->Remove(a);
    a->m_pNext = a->m_pPrev = a;
    d.doc.m_pAnchoredFrames->AddTail(b);
    TLUndoAnchorRecord* rec = NewAnchorUndoRecord(nullptr, &d.doc, a, b, 1);

    ASSERT_EQ(1, TLUndoAnchorRecord::Undo(&d.op, rec));
    ASSERT_NE(FirstAnchorNode(d.body1), nullptr);
    EXPECT_EQ(a->m_nId, FirstAnchorNode(d.body1)->value);
    EXPECT_TRUE(InList(d.doc.m_pAnchoredFrames.get(), a));
    EXPECT_EQ(0u, rec->m_dwOwned);

    ASSERT_EQ(1, TLUndoAnchorRecord::Redo(&d.op, rec));
    ASSERT_NE(FirstAnchorNode(d.body1), nullptr);
    EXPECT_EQ(b->m_nId, FirstAnchorNode(d.body1)->value);
    EXPECT_FALSE(InList(d.doc.m_pAnchoredFrames.get(), a));
    EXPECT_EQ(1u, rec->m_dwOwned);
    delete rec;
}

TEST(AnchorUndo, LostAnchorChangesNothing) {
    AnchorUndoDoc d;
    TLFrame* a = d.anchored;
    TLFrame* b = d.doc.NewFrame(FRAME_TEXTBOX);
    b->m_pPage = d.p1;
    b->m_dwFlags |= 0x100;
    d.doc.m_pAnchoredFrames->AddTail(b);
    d.doc.m_pAnchoredFrames->Remove(a);
    a->m_pNext = a->m_pPrev = a;
    d.cd->m_pNodes->RemoveAt(1);  // no anchor of B (nor of A) in the text
    TLUndoAnchorRecord* rec = NewAnchorUndoRecord(nullptr, &d.doc, a, b, 1);
    // Taken before the failing undo, to show that the missing anchor is noticed before B is
    // touched.
    const DWORD flags = b->m_dwFlags;

    EXPECT_EQ(0, TLUndoAnchorRecord::Undo(&d.op, rec));
    EXPECT_EQ(flags, b->m_dwFlags);
    EXPECT_EQ(0u, b->m_dwSpare2);
    EXPECT_EQ(1u, rec->m_dwOwned);
    EXPECT_FALSE(InList(d.doc.m_pAnchoredFrames.get(), a));
    EXPECT_EQ(7, d.op.m_nTool);
    delete rec;  // still owns A
}

TEST(AnchorUndo, RefusesMissingParts) {
    AnchorUndoDoc d;
    EXPECT_EQ(nullptr, NewAnchorUndoRecord(nullptr, nullptr, d.box, d.anchored, 0));
    EXPECT_EQ(nullptr, NewAnchorUndoRecord(nullptr, &d.doc, d.box, nullptr, 0));
    TLUndoAnchorRecord rec(d.box, d.anchored, 0);
    // The document still holds the box, so the record must not own it when it goes out of scope.
    rec.m_dwOwned = 0;
    EXPECT_EQ(0, TLUndoAnchorRecord::Undo(nullptr, &rec));
    EXPECT_EQ(0, TLUndoAnchorRecord::Redo(&d.op, nullptr));
}
