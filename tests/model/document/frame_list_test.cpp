/*
 * Tests TLFrameList, the doubly linked list of frames: linking, moving whole lists, searching and
 * shifting through nested groups, and the stored form. Stored lists are a block with the frame
 * count followed by the frames, and several tests cut or assemble these bytes by hand before
 * loading them. The helpers build frames with known ids, so that an order can be compared as a
 * list of numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/mem_archive.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"

using namespace memarchive;

namespace {

// Because it also walks from the tail, a comparison of ids checks the backward links as well as
// the forward ones.
std::vector<DWORD> FrameListIds(const TLFrameList& list) {
    std::vector<DWORD> ids;
    for (TLFrame* f = list.GetFirst(); f; f = list.GetNext(f)) ids.push_back(f->m_nId);
    // The walk backwards sees the same frames.
    std::vector<DWORD> back;
    for (TLFrame* f = list.GetLast(); f; f = list.GetPrev(f)) back.insert(back.begin(), f->m_nId);
    EXPECT_EQ(ids, back);
    return ids;
}

// The frame is allocated with new and belongs to no list yet. The tests hand it to one by linking
// it.
TLFrame* Frame(DWORD id, BYTE kind = FRAME_TEXTBOX) {
    TLFrame* f = new TLFrame(kind);
    f->m_nId = id;
    return f;
}

void FrameListFill(TLFrameList& list, std::initializer_list<DWORD> ids) {
    for (DWORD id : ids) list.AddTail(Frame(id));
}

}  // namespace

TEST(FrameList, EmptyList) {
    TLFrameList list;
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    RECT r = {1, 2, 3, 4};
    list.GetBoundRect(&r, 1);
    // With no frames GetBoundRect leaves the rectangle as it was, whereas GetUnionRect below
    // clears it.
    EXPECT_EQ(r.right, 3);
    list.GetUnionRect(&r);
    EXPECT_EQ(r.left + r.top + r.right + r.bottom, 0);
    Bytes out = Store([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(out, Block(TAG_FRAMELIST, {0, 0, 0, 0}));
}

TEST(FrameList, LinkingAndMovingKeepOrder) {
    TLFrameList list;
    list.InsertAfter(nullptr, Frame(2));
    // A null position means the head here: frame 1 lands in front of frame 2.
    list.InsertBefore(nullptr, Frame(1));
    list.InsertAfter(list.GetLast(), Frame(4));
    list.InsertBefore(list.FindById(4), Frame(3));
    EXPECT_EQ(FrameListIds(list), (std::vector<DWORD>{1, 2, 3, 4}));
    EXPECT_EQ(list.GetFirst()->m_pOwnerList, &list);

    TLFrameList src;
    FrameListFill(src, {10, 11, 12});
    // The frames keep their order and change owner, and the source ends up empty but usable, so
    // src is filled again below.
    list.MoveListBefore(list.FindById(3), &src);
    EXPECT_EQ(FrameListIds(list), (std::vector<DWORD>{1, 2, 10, 11, 12, 3, 4}));
    EXPECT_EQ(src.GetCount(), 0);
    EXPECT_EQ(list.FindById(11)->m_pOwnerList, &list);

    FrameListFill(src, {20, 21});
    list.MoveListToHead(&src);
    FrameListFill(src, {30, 31});
    list.MoveListAfter(list.FindById(1), &src);
    FrameListFill(src, {40});
    list.AppendList(&src);
    // 20 and 21 went to the head, 30 and 31 behind frame 1, and 40 to the tail.
    EXPECT_EQ(FrameListIds(list), (std::vector<DWORD>{20, 21, 1, 30, 31, 2, 10, 11, 12, 3, 4, 40}));

    // Remove leaves the frame's links; linking it elsewhere overwrites them.
    TLFrame* f = list.FindById(10);
    list.Remove(f);
    EXPECT_EQ(f->m_pOwnerList, &list);
    src.AddTail(f);
    EXPECT_EQ(FrameListIds(src), std::vector<DWORD>{10});
    // Twelve frames less the one that was removed.
    EXPECT_EQ(list.GetCount(), 11);
    list.DeleteFrame(list.FindById(40));
    EXPECT_EQ(list.GetLast()->m_nId, 4u);
}

// The line sits two groups deep, so both the search and the shift have to descend through child
// lists.
TEST(FrameList, FindsKindsInsideNestedGroups) {
    TLFrameList list;
    TLFrame* outer = Frame(1, FRAME_GROUP);
    outer->SetChildList(new TLFrameList);
    TLFrame* inner = Frame(2, FRAME_GROUP);
    inner->SetChildList(new TLFrameList);
    inner->GetChildList()->AddTail(Frame(3, FRAME_LINE));
    outer->GetChildList()->AddTail(inner);
    list.AddTail(outer);
    EXPECT_TRUE(list.HasFrameOfKind(FRAMECLASS_DRAWING));
    EXPECT_FALSE(list.HasFrameOfKind(FRAMECLASS_TEXT));
    EXPECT_FALSE(list.HasFrameOfKind(FRAMECLASS_OLE));

    const POINT delta = {100, -50};
    inner->GetChildList()->GetFirst()->m_rect = {100, 100, 200, 200};
    list.OffsetAll(&delta);
    // OffsetAll subtracts the delta: left is 100 - 100 = 0 and bottom is 200 - (-50) = 250.
    EXPECT_EQ(inner->GetChildList()->GetFirst()->m_rect.left, 0);
    EXPECT_EQ(inner->GetChildList()->GetFirst()->m_rect.bottom, 250);
}

TEST(FrameList, StoredFramesWithImageRecordsOfTheEarlierGeneration) {
    TLFrameList list;
    FrameListFill(list, {1, 2, 3});
    list.FindById(2)->m_dwFlags = FF_IMAGE_FOLLOWS | 0x4;
    list.FindById(3)->m_dwFlags = FF_IMAGE_FOLLOWS;
    Bytes out = Store([&](CArchive& ar) { list.Serialize(ar); });
    // The list block takes 17 bytes: 12 of header, 4 of count and 1 at the end. A frame takes 137.
    // The size shows that no image records are written, even for frames whose flag announces them.
    ASSERT_EQ(out.size(), 17 + 3 * (12 + 124 + 1u));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 17), Block(TAG_FRAMELIST, {3, 0, 0, 0}));

    // After frame 2 an image record; after frame 3 one that announces a list record with one item.
    const size_t frame = 137;
    Bytes image(308, 0);
    Bytes withList = image;
    // This bit in the image record tells the reader that a list record follows it.
    withList[264] = 0x40;
    Bytes legacy = Concat(Block(0x11040000, {0, 0, 0, 0, 1, 0, 0, 0}), Block(0x11050000, {7}));
    // Cut after frame 2, at 17 + 2 * 137 = 291 bytes, so that its image record can be placed
    // before frame 3.
    Bytes stored(out.begin(), out.begin() + 17 + 2 * frame);
    stored = Concat(stored, Block(0x11030000, image));
    stored = Concat(stored, Bytes(out.begin() + 17 + 2 * frame, out.end()));
    stored = Concat(Concat(stored, Block(0x11030000, withList)), legacy);

    Loader in(stored);
    TLFrameList back;
    back.Serialize(in.ar);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    EXPECT_EQ(FrameListIds(back), (std::vector<DWORD>{1, 2, 3}));
    // Reading consumes the image record and clears the flag that announced it, while the other
    // flag bit stays.
    EXPECT_EQ(back.FindById(2)->m_dwFlags, 0x4u);
    EXPECT_EQ(back.FindById(3)->m_dwFlags, 0u);
}

TEST(FrameList, DamagedListsKeepWhatWasRead) {
    TLFrameList list;
    FrameListFill(list, {1, 2});
    Bytes out = Store([&](CArchive& ar) { list.Serialize(ar); });

    // The second frame cut short: the first stays.
    Bytes cut(out.begin(), out.end() - 20);
    {
        MessageBoxRecorder rec;
        Loader in(cut);
        TLFrameList back;
        EXPECT_THROW(back.Serialize(in.ar), CUserException);
        EXPECT_EQ(FrameListIds(back), std::vector<DWORD>{1});
        ASSERT_EQ(rec.Boxes().size(), 1u);
        EXPECT_EQ(rec.Boxes()[0].text, u"틀 리스트를 읽는 중 오류가 발생하였습니다.");
    }
    // A count far beyond what the archive holds is refused before reading.
    Bytes huge = Concat(Block(TAG_FRAMELIST, {0xFF, 0xFF, 0xFF, 0x0F}), Bytes(out.begin() + 17, out.end()));
    {
        MessageBoxRecorder rec;
        Loader in(huge);
        TLFrameList back;
        EXPECT_THROW(back.Serialize(in.ar), CUserException);
        EXPECT_EQ(back.GetCount(), 0);
        EXPECT_EQ(rec.Boxes().size(), 1u);
    }
}

// Loading limits how deep groups may nest, so that a stored file cannot drive the recursion
// without bound. A depth of 40 loads in full and one of 200 does not.
TEST(FrameList, GroupsNestedBeyondAnyDocumentAreRefused) {
    // Builds a chain of groups, one inside the other, with a line frame in the innermost, and
    // returns its stored bytes. The line tells later whether the reader got to the bottom.
    auto nested = [](int depth) {
        TLFrameList* top = new TLFrameList;
        TLFrameList* list = top;
        for (int i = 0; i < depth; ++i) {
            TLFrame* group = Frame(DWORD(i + 1), FRAME_GROUP);
            group->SetChildList(new TLFrameList);
            list->AddTail(group);
            list = group->GetChildList();
        }
        list->AddTail(Frame(999, FRAME_LINE));
        Bytes out = Store([&](CArchive& ar) { top->Serialize(ar); });
        delete top;
        return out;
    };
    {
        Loader in(nested(40));
        TLFrameList back;
        back.Serialize(in.ar);
        EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
        EXPECT_TRUE(back.HasFrameOfKind(FRAMECLASS_DRAWING));
    }
    MessageBoxRecorder rec;
    Loader in(nested(200));
    TLFrameList back;
    // The innermost groups lose their content; the damage surfaces as the message of the list.
    EXPECT_NO_THROW(back.Serialize(in.ar));
    // The line at the bottom was lost with the innermost groups, though the outer list loaded
    // without an exception.
    EXPECT_FALSE(back.HasFrameOfKind(FRAMECLASS_DRAWING));
    EXPECT_FALSE(rec.Boxes().empty());
}
