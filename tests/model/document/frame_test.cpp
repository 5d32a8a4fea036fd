/*
 * Tests TLFrame: its stored record field by field, the older records that may stand between record
 * and content, damaged input, and how content and page are attached. Most tests store a frame,
 * change some bytes of the record and load the result again. The record is of fixed size, and
 * bytes near its end announce what follows it, so a test that changes those has to add the
 * matching blocks. Loading failures show up as message boxes, with or without an exception.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/mem_archive.h"
#include "drawing/draw_obj.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/records/record_block.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "tables/frame_content.h"

using namespace memarchive;

namespace {

// A header of 12 bytes, the record and one closing byte. Whatever follows the frame's own block
// starts at this offset.
const size_t kFrameBlock = 12 + FRAME_RECORD_SIZE + 1;

// The fixed part of the first block in bytes.
Bytes BodyOf(const Bytes& stored) {
    // The fixed part begins after the 12 header bytes. Its length is the size at offset 4 less the
    // variable part at offset 8.
    return Bytes(stored.begin() + 12, stored.begin() + 12 + DwordAt(stored, 4) - DwordAt(stored, 8));
}

// A frame with every stored field set to a distinct value.
void FillFields(TLFrame* f) {
    f->m_nId = 0x1234;
    f->m_nLinkedId = 0x5678;
    f->m_nKind = FRAME_TEXTBOX;
    f->m_bVertical = 1;
    f->m_nSpare1 = 0xA1;
    f->m_nSpare2 = 0xA2;
    f->m_dwSpare2 = 0xB2B2B2B2;
    f->m_dwSpare3 = 0xB3;
    f->m_rect = {100, 200, 3100, 4200};
    f->m_rcMargin = {1, 2, 3, 4};
    f->m_rcInset = {-5, 6, 7, 8};
    // The corners are derived from m_rect, so this has to follow its assignment.
    f->ResetCorners();
    f->m_dwSpare4 = 0xC4;
    f->m_dwSpare5 = 0xC5;
    // The image flag is masked out because it would announce a record that is not stored here.
    f->m_dwFlags = 0x12345672 & ~DWORD(FF_IMAGE_FOLLOWS);
}

// Loads one frame and checks that the bytes were used up to the last. The caller owns the result.
// Without a document a stored page number cannot be turned into a page.
TLFrame* ReadFrame(const Bytes& bytes, CTalDoc* doc = nullptr) {
    Loader in(bytes);
    in.ar.m_pDocument = doc;
    TLFrame* f = new TLFrame;
    f->Serialize(in.ar);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    return f;
}

// A stored rectangle frame with its drawing object.
Bytes StoredRectangle(int width, int height) {
    TLFrame f(FRAME_RECTANGLE);
    f.m_rect = {0, 0, width, height};
    f.EnsureContent();
    // EnsureContent changes the kind to FRAME_ROUNDRECT, so it is set back for the stored record
    // to say rectangle.
    f.m_nKind = FRAME_RECTANGLE;
    return Store([&](CArchive& ar) { f.Serialize(ar); });
}

}  // namespace

TEST(Frame, RecordByteForByteAndBack) {
    TLFrame f;
    FillFields(&f);
    Bytes out = Store([&](CArchive& ar) { f.Serialize(ar); });
    ASSERT_EQ(out.size(), kFrameBlock);  // no shape object, no content: nothing follows
    EXPECT_EQ(DwordAt(out, 0), DWORD(TAG_FRAME));
    const Bytes body = BodyOf(out);
    ASSERT_EQ(body.size(), size_t(FRAME_RECORD_SIZE));
    EXPECT_EQ(DwordAt(body, 0), 1u);  // no page
    EXPECT_EQ(DwordAt(body, 4), 0x1234u);
    EXPECT_EQ(DwordAt(body, 8), 0x5678u);
    EXPECT_EQ(body[12], FRAME_TEXTBOX);
    EXPECT_EQ(body[13], 1);
    EXPECT_EQ(body[14], 0xA1);
    EXPECT_EQ(body[15], 0xA2);
    EXPECT_EQ(DwordAt(body, 16), 0xB2B2B2B2u);
    // The rectangle takes bytes 24 to 39, the margins start at 40, the inset at 56 and the four
    // corners at 72, with 8 bytes to a corner.
    EXPECT_EQ(DwordAt(body, 24), 100u);
    EXPECT_EQ(DwordAt(body, 36), 4200u);
    EXPECT_EQ(DwordAt(body, 40), 1u);
    EXPECT_EQ(DwordAt(body, 56), DWORD(-5));
    EXPECT_EQ(DwordAt(body, 72 + 8 * 2), 3100u);  // x2
    EXPECT_EQ(DwordAt(body, 104), 0xC4u);
    EXPECT_EQ(DwordAt(body, 108), 0xC5u);
    EXPECT_EQ(DwordAt(body, 112), f.m_dwFlags);
    EXPECT_EQ(DwordAt(body, 116), 0u);
    // These four bytes announce older records and content. They are zero because nothing follows
    // the frame.
    EXPECT_EQ(DwordAt(body, 120), 0u);

    std::unique_ptr<TLFrame> back(ReadFrame(out));
    EXPECT_EQ(back->m_nStoredPage, 1);
    EXPECT_EQ(back->m_nLinkedId, 0x5678u);
    EXPECT_EQ(back->m_nSpare2, 0xA2);
    EXPECT_EQ(back->m_dwSpare3, 0xB3u);
    EXPECT_EQ(back->m_dwSpare5, 0xC5u);
    EXPECT_EQ(back->m_dwFlags, f.m_dwFlags);
    EXPECT_EQ(back->m_rcInset.left, -5);
    EXPECT_EQ(back->m_ptCorner[3].y, 4200);
    EXPECT_EQ(back->m_pContent, nullptr);
    EXPECT_EQ(back->m_pPage, nullptr);
}

TEST(Frame, MasterPageNumberIsStoredNegative) {
    CTalDoc doc;
    // A new document already has one master page, so the two insertions make the frame's page
    // number 3.
    doc.m_pMasterPages->InsertAfter(1, new TLPage);
    doc.m_pMasterPages->InsertAfter(2, new TLPage);
    TLPage* master3 = doc.m_pMasterPages->GetPage(3);
    TLFrame* f = doc.NewFrame(FRAME_RECTANGLE);
    master3->AddObjectFrame(f);
    ASSERT_TRUE(f->IsOnMasterPage());
    Bytes out = Store([&](CArchive& ar) { f->Serialize(ar); });
    EXPECT_EQ(LONG(DwordAt(BodyOf(out), 0)), -3);

    std::unique_ptr<TLFrame> back(ReadFrame(out, &doc));
    EXPECT_EQ(back->m_pPage, master3);
    // The sign marks a master page in the record and is gone after loading.
    EXPECT_EQ(back->m_nStoredPage, 3);
    // Without a document the frame stays unplaced.
    std::unique_ptr<TLFrame> loose(ReadFrame(out));
    EXPECT_EQ(loose->m_pPage, nullptr);
}

TEST(Frame, EmbeddedObjectReadsAsRectangle) {
    Bytes body(FRAME_RECORD_SIZE, 0);
    body[12] = FRAME_OLEOBJECT;
    const LONG rect[4] = {1000, 2000, 4000, 3500};
    // Writes the rectangle into the record at offset 24, low byte first.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) body[24 + 4 * i + k] = BYTE(DWORD(rect[i]) >> (8 * k));
    for (BYTE content : {0, 1}) {
        SCOPED_TRACE(int(content));
        // Byte 122 says whether content follows. With 1 an object block is added, which the reader
        // must pass over to reach the end of the archive.
        body[122] = content;
        Bytes stored = Block(TAG_FRAME, body);
        if (content) stored = Concat(stored, Block(0x11011400, Bytes(64, 9)));
        std::unique_ptr<TLFrame> f(ReadFrame(stored));
        EXPECT_EQ(f->m_nKind, FRAME_RECTANGLE);
        auto* box = static_cast<TLDrawObj*>(f->m_pContent);
        ASSERT_NE(box, nullptr);
        // The box is measured from the frame's own corner: 4000 - 1000 = 3000 wide and 3500 - 2000
        // = 1500 high.
        EXPECT_EQ(box->m_rcLogical.right, 3000);
        EXPECT_EQ(box->m_rcLogical.bottom, 1500);
        EXPECT_EQ(box->m_pen.m_nStyle, 1);
        EXPECT_EQ(box->m_pen.m_nWidth, 50);
        EXPECT_EQ(box->m_pen.m_crSecond, 0xFFFFFFu);
    }
}

TEST(Frame, LegacyRecordsBeforeTheContentAreSkipped) {
    const Bytes stored = StoredRectangle(500, 300);
    Bytes body = BodyOf(stored);
    // Bytes 120 and 121 announce the two older records that are put between the frame's block and
    // its drawing object.
    body[120] = 1;
    body[121] = 1;
    Bytes legacy = Block(0x11012200, Bytes(48, 2), Bytes(10, 3));
    Bytes withLegacy = Concat(Concat(Block(TAG_FRAME, body), Block(0x11060000, Bytes(24, 1))), legacy);
    withLegacy = Concat(withLegacy, Bytes(stored.begin() + kFrameBlock, stored.end()));
    std::unique_ptr<TLFrame> f(ReadFrame(withLegacy));
    ASSERT_NE(f->m_pContent, nullptr);
    EXPECT_EQ(static_cast<TLDrawObj*>(f->m_pContent)->m_rcLogical.right, 500);

    // Writing never announces them.
    Bytes again = Store([&](CArchive& ar) { f->Serialize(ar); });
    EXPECT_EQ(again, stored);
}

TEST(Frame, DamagedContentLeavesTheFrameEmptyAndReadingGoesOn) {
    const Bytes stored = StoredRectangle(500, 300);
    Bytes damaged = stored;
    // The length stays the same, so the second frame still begins where the reader expects it.
    damaged.back() ^= 0xFF;  // the sum of the drawing object's end arrow
    Bytes list = Block(TAG_FRAMELIST, {2, 0, 0, 0});
    list = Concat(Concat(list, damaged), stored);

    MessageBoxRecorder rec;
    Loader in(list);
    TLFrameList frames;
    frames.Serialize(in.ar);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    ASSERT_EQ(frames.GetCount(), 2);
    EXPECT_EQ(frames.GetFirst()->m_pContent, nullptr);
    EXPECT_NE(frames.GetLast()->m_pContent, nullptr);
    // One failure gives two messages: first from the arrow that could not be read, then from the
    // frame that gives up its content.
    ASSERT_EQ(rec.Boxes().size(), 2u);
    EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(IDS_ERR_READ_ARROW));
    EXPECT_EQ(rec.Boxes()[1].text,
              u"틀의 내용(Frame EDS)을 읽는 중 오류가 발생했습니다.\nEDS를 삭제한 후 계속 진행하겠습니다.");
}

TEST(Frame, UnreadableRecordShowsItsMessage) {
    Bytes cut = StoredRectangle(10, 10);
    // Forty bytes hold the header and 28 bytes of the record, so reading breaks off inside the
    // fixed part.
    cut.resize(40);
    TLFrame f;
    EXPECT_EQ(RefusalText(f, cut), u"틀을 읽는 중 오류가 발생하였습니다.");
}

// A page number beyond what pages can be numbered is a damaged record: the frame's message, and no
// negative page after loading (INT_MIN cannot even be negated).
TEST(Frame, PageNumberOutsideThePageRangeIsADamagedRecord) {
    const Bytes stored = StoredRectangle(10, 10);
    // Both extremes of the type and the first values beyond the limit on either side.
    for (LONG page : {LONG(0x80000000), -MAX_PAGES - 1, MAX_PAGES + 1, LONG(0x7FFFFFFF)}) {
        SCOPED_TRACE(page);
        Bytes body = BodyOf(stored);
        for (int k = 0; k < 4; ++k) body[k] = BYTE(DWORD(page) >> (8 * k));
        Bytes damaged = Concat(Block(TAG_FRAME, body), Bytes(stored.begin() + kFrameBlock, stored.end()));
        // The range is checked with and without a document, so the refusal does not hang on a page
        // lookup.
        for (bool withDoc : {false, true}) {
            CTalDoc doc;
            MessageBoxRecorder rec;
            Loader in(damaged);
            in.ar.m_pDocument = withDoc ? &doc : nullptr;
            TLFrame f;
            EXPECT_THROW(f.Serialize(in.ar), CUserException);
            ASSERT_EQ(rec.Boxes().size(), 1u);
            EXPECT_EQ(rec.Boxes()[0].text, FindResourceString(IDS_ERR_READ_FRAME));
        }
    }
    // The ends of the range still read.
    for (LONG page : {-MAX_PAGES, MAX_PAGES}) {
        Bytes body = BodyOf(stored);
        for (int k = 0; k < 4; ++k) body[k] = BYTE(DWORD(page) >> (8 * k));
        std::unique_ptr<TLFrame> f(
            ReadFrame(Concat(Block(TAG_FRAME, body), Bytes(stored.begin() + kFrameBlock, stored.end()))));
        // Both ends give the same positive number, as the sign is dropped on loading.
        EXPECT_EQ(f->m_nStoredPage, MAX_PAGES);
    }
}

TEST(Frame, ContentByKind) {
    TLFrame empty(FRAME_ELLIPSE);
    EXPECT_EQ(empty.EnsureContent(), nullptr);
    // The kind is changed to FRAME_ROUNDRECT even though no content could be made.
    EXPECT_EQ(empty.m_nKind, FRAME_ROUNDRECT);

    TLFrame box(FRAME_RECTANGLE);
    box.m_rect = {100, 100, 600, 400};
    auto* obj = static_cast<TLDrawObj*>(box.EnsureContent());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(box.m_nKind, FRAME_ROUNDRECT);
    // The drawing object starts at its own origin, so a frame from 100 to 600 gives a right edge
    // of 500.
    EXPECT_EQ(obj->m_rcLogical.right, 500);
    EXPECT_EQ(obj->m_pen.m_nStyle, 0);
    EXPECT_EQ(obj->m_brush.m_nFillKind, 21);
    EXPECT_TRUE(box.IsPlainBox());
    obj->m_nCornerRadius = 5;
    // A rounded corner is enough to make the box no longer plain.
    EXPECT_FALSE(box.IsPlainBox());

    // These kinds have no content to create and give null, as does the shape tag below.
    for (int kind : {11, 13, 14, 17, 23}) EXPECT_EQ(TLFrame::CreateContent(kind), nullptr) << kind;
    EXPECT_EQ(TLFrame::CreateShapeObject(0x11010B06), nullptr);
}

TEST(Frame, SetPagePropagatesOnlyOnChange) {
    TLPage p1, p2;
    TLFrame* group = new TLFrame(FRAME_GROUP);
    group->SetChildList(new TLFrameList);
    TLFrame* child = new TLFrame(FRAME_LINE);
    group->GetChildList()->AddTail(child);
    p1.AddFrame(group, PAGELIST_OBJECT);
    EXPECT_EQ(child->m_pPage, &p1);

    // Set by hand to differ from the group's page, so that any propagation to the child would
    // show.
    child->m_pPage = &p2;
    group->SetPage(&p1, 7);  // already there: the child is not touched
    EXPECT_EQ(child->m_pPage, &p2);
    group->SetPage(&p2, 0);  // the frame alone
    EXPECT_EQ(child->m_pPage, &p2);
    // The group stands on p2 by now, so this is a real change and the flag carries it to the
    // child.
    group->SetPage(&p1, SETPAGE_CHILDREN);
    EXPECT_EQ(child->m_pPage, &p1);
}

TEST(Frame, ReplaceAndCopy) {
    TLFrameList list;
    TLFrame* a = new TLFrame(FRAME_TEXTBOX);
    TLFrame* old = new TLFrame(FRAME_TEXTBOX);
    TLFrame* c = new TLFrame(FRAME_TEXTBOX);
    list.AddTail(a);
    list.AddTail(old);
    list.AddTail(c);
    old->SetLineList(new TLLineList);
    old->m_dwSpare4 = 44;

    // The copy shares the content and leaves spare words 4 and 5 out.
    TLFrame* copy = old->CopyTo(nullptr);
    // Frame and copy point to one line list, so its owner has to be settled when the copy takes
    // over below.
    EXPECT_EQ(copy->m_pContent, old->m_pContent);
    EXPECT_EQ(copy->m_dwSpare4, 0u);

    TLFrame* cell = new TLFrame(FRAME_CELL);
    TLFrame* holder = nullptr;
    // The cell stands in no list, and the call leaves the holder null. The cell is not taken over,
    // so the test deletes it.
    ReplaceFrame(&holder, cell, copy, TRUE);
    EXPECT_EQ(holder, nullptr);
    delete cell;

    // The copy takes the place of old between a and c, the holder points to it, and the shared
    // line list names it as owner. The test does not use old after this call.
    ReplaceFrame(&holder, old, copy, TRUE);
    EXPECT_EQ(holder, copy);
    EXPECT_EQ(list.GetNext(a), copy);
    EXPECT_EQ(list.GetNext(copy), c);
    EXPECT_EQ(copy->GetLineList()->m_pOwnerFrame, copy);
}
