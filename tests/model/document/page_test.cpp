/*
 * Checks what a page stores, how it copes with damaged or older data, and how it manages guides,
 * column frames and its master page. The record tests save a page, then compare bytes at fixed
 * offsets or edit them before loading into a fresh page. A block is twelve header bytes, the body
 * and one sum byte, which is why body offsets start at 12 and one more byte is skipped after the
 * record. A changed body is wrapped in a new block so that its sum is right again, unless a bad
 * sum is the point.
 */
#include <gtest/gtest.h>

#include "common/hint_view.h"
#include "common/mem_archive.h"
#include "common/text_doc.h"
#include "drawing/draw_obj.h"
#include "model/context/tal_op.h"
#include "model/document/header_footer.h"
#include "model/document/run_around.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"

using memarchive::Block;
using memarchive::Bytes;
using memarchive::DwordAt;
using memarchive::Loader;
using memarchive::RefusalText;
using memarchive::Store;

namespace {

// A page with every stored field of its record set.
void FillPage(TLPage& page) {
    page.m_pPaper->SetSize(16838, 11906);
    page.m_pPaper->m_wMarkFlags = 0x0101;
    page.m_pPaper->m_rcLengths = {10, 20, 30, 40};
    page.m_nPageNumber = 7;
    page.m_nMasterIndex = 2;
    page.m_dwFlags = 0x80000001;
    page.m_nHGuides = 2;
    for (int i = 0; i < MAX_GUIDES; ++i) {
        page.m_nHGuide[i] = 1000 + i;  // positions beyond the count are kept too
        page.m_nVGuide[i] = -i;
    }
    page.m_nVGuides = 10;
    page.m_dwSpare1 = 0x11111111;
    page.m_dwSpare2 = 0x22;
    page.m_pColumn->m_nColumns[0] = 2;
    page.m_pColumn->m_nReserved15 = 0x5A;
    page.m_pColumn->m_nColumnLineColor = 0x00FF00;
}

}  // namespace

TEST(Page, RecordWithColumnBlockAndWhatFollows) {
    TLPage page;
    FillPage(page);
    TLFrame* box = new TLFrame(FRAME_RECTANGLE);
    box->m_rect = {0, 0, 500, 500};
    box->EnsureContent();
    page.AddFrame(box, PAGELIST_OBJECT);
    page.AddFrame(new TLFrame(FRAME_BODY), PAGELIST_BODY);
    page.m_pBodyFrames->GetFirst()->SetLineList(MakeLines({"ab\n"}));

    Bytes out = Store([&](CArchive& ar) { page.Serialize(ar); });
    ASSERT_EQ(DwordAt(out, 0), DWORD(TAG_PAGE));
    ASSERT_EQ(DwordAt(out, 4), DWORD(PAGE_RECORD_SIZE));
    const Bytes body(out.begin() + 12, out.begin() + 12 + PAGE_RECORD_SIZE);
    EXPECT_EQ(DwordAt(body, 0), 16838u);
    EXPECT_EQ(body[8], 0);  // A4
    EXPECT_EQ(body[9], 1);  // landscape
    EXPECT_EQ(body[10], 1);
    EXPECT_EQ(DwordAt(body, 24), 40u);
    // Two 16-bit values share this DWORD: page number 7 in the low half, master index 2 in the
    // high half.
    EXPECT_EQ(DwordAt(body, 28), 0x00020007u);
    EXPECT_EQ(DwordAt(body, 32), 0x80000001u);
    EXPECT_EQ(DwordAt(body, 36), 2u);
    // Ten slots of four bytes start at 40, so the last one, at 76, holds 1009 even though the
    // count is 2.
    EXPECT_EQ(DwordAt(body, 40 + 4 * 9), 1009u);
    EXPECT_EQ(DwordAt(body, 80), 10u);
    EXPECT_EQ(DwordAt(body, 124), 0x11111111u);
    BYTE column[COLUMN_BLOCK_SIZE];
    page.m_pColumn->ToBytes(column);
    EXPECT_EQ(Bytes(body.begin() + 132, body.begin() + 432), Bytes(column, column + COLUMN_BLOCK_SIZE));
    // Zero here means that neither a run-around list nor a legacy record follows.
    EXPECT_EQ(DwordAt(body, 432), 0u);
    // Header settings come right after the record.
    EXPECT_EQ(DwordAt(out, 12 + PAGE_RECORD_SIZE + 1), 0x11011300u);

    Loader in(out);
    TLPage back;
    back.Serialize(in.ar);
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    EXPECT_EQ(back.m_pPaper->m_nWidth, 16838);
    EXPECT_EQ(back.m_pPaper->m_wMarkFlags, 0x0101);
    EXPECT_EQ(back.m_nPageNumber, 7);
    EXPECT_EQ(back.m_nMasterIndex, 2);
    EXPECT_EQ(back.m_dwFlags, 0x80000001u);
    EXPECT_EQ(back.m_nHGuides, 2);
    EXPECT_EQ(back.m_nHGuide[9], 1009);
    EXPECT_EQ(back.m_nVGuide[3], -3);
    EXPECT_EQ(back.m_dwSpare2, 0x22u);
    BYTE backColumn[COLUMN_BLOCK_SIZE];
    back.m_pColumn->ToBytes(backColumn);
    EXPECT_EQ(Bytes(backColumn, backColumn + COLUMN_BLOCK_SIZE), Bytes(column, column + COLUMN_BLOCK_SIZE));
    ASSERT_EQ(back.m_pObjectFrames->GetCount(), 1);
    ASSERT_EQ(back.m_pBodyFrames->GetCount(), 1);
    EXPECT_EQ(back.GetFirstObjectFrame()->m_pPage, &back);
    EXPECT_EQ(back.GetFirstBodyFrame()->m_pPage, &back);
    EXPECT_EQ(LineText(back.GetFirstLine()), "ab\n");
    EXPECT_EQ(back.m_pRunAround, nullptr);
}

TEST(Page, RunAroundListAndLegacyRecordFollowTheRecord) {
    TLPage page;
    page.m_pRunAround = std::make_unique<TLRunAroundArray>();
    page.m_pRunAround->m_entries.push_back({9, {1, 2, 3, 4}, 1, 2, 3, 0});
    Bytes out = Store([&](CArchive& ar) { page.Serialize(ar); });
    // Byte 432 of the body tells the reader that a run-around list follows.
    EXPECT_EQ(out[12 + 432], 1);

    // The same page as an older release wrote it: a legacy record between the list and the settings.
    Bytes body(out.begin() + 12, out.begin() + 12 + PAGE_RECORD_SIZE);
    // Byte 433 announces the legacy record. Block below builds a fresh header and sum for the
    // changed body.
    body[433] = 1;
    // One entry: 12 header bytes, 4 + 24 body bytes and the sum, 41 in all.
    const size_t runAround = 12 + 4 + 24 + 1;
    const size_t after = 12 + PAGE_RECORD_SIZE + 1;
    Bytes stored = Block(TAG_PAGE, body);
    stored.insert(stored.end(), out.begin() + after, out.begin() + after + runAround);
    // Two items, the second with a wrong sum: it is dropped like the first and the page goes on.
    Bytes legacyPage(69, 0);
    legacyPage[36] = 2;
    Bytes damaged = Block(0x11011802, {7, 8});
    // The sum is the last byte of a block, so this spoils the item without touching its data.
    damaged.back() ^= 0x5A;
    const Bytes legacy = memarchive::Concat(
        memarchive::Concat(Block(0x16000000, legacyPage), Block(0x11011802, {5, 6})), damaged);
    stored.insert(stored.end(), legacy.begin(), legacy.end());
    stored.insert(stored.end(), out.begin() + after + runAround, out.end());

    Loader in(stored);
    TLPage back;
    back.Serialize(in.ar);
    // Reaching the end exactly shows that both items were skipped by their full length, the
    // damaged one too.
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    ASSERT_NE(back.m_pRunAround, nullptr);
    ASSERT_EQ(back.m_pRunAround->m_entries.size(), 1u);
    EXPECT_EQ(back.m_pRunAround->m_entries[0].id, 9u);
    EXPECT_EQ(back.m_pRunAround->m_entries[0].rect.bottom, 4);
    EXPECT_EQ(back.m_pRunAround->m_entries[0].anchoring, 3);
}

TEST(Page, CountsFromTheFileStayWithinTheirArrays) {
    TLPage page;
    Bytes out = Store([&](CArchive& ar) { page.Serialize(ar); });
    Bytes body(out.begin() + 12, out.begin() + 12 + PAGE_RECORD_SIZE);
    // 50 is cut to MAX_GUIDES and -1 below becomes 0, so loops over the slots stay inside the
    // arrays.
    body[36] = 50;                                     // horizontal guides
    body[80] = body[81] = body[82] = body[83] = 0xFF;  // -1 vertical guides
    // The column block starts at 132 and its count for group 0 is 8 bytes in.
    body[132 + 8] = 200;                               // columns of group 0
    Bytes stored = Block(TAG_PAGE, body);
    stored.insert(stored.end(), out.begin() + 12 + PAGE_RECORD_SIZE + 1, out.end());

    Loader in(stored);
    TLPage back;
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_nHGuides, MAX_GUIDES);
    EXPECT_EQ(back.m_nVGuides, 0);
    EXPECT_EQ(back.m_pColumn->m_nColumns[0], MAX_GROUP_COLUMNS);
    EXPECT_FALSE(back.AddHGuide(5, 0));
    back.RemoveHGuide(10);
    EXPECT_EQ(back.m_nHGuides, 9);
    back.BuildColumnFrames();  // eight columns, of which only the first is numbered
    EXPECT_EQ(back.m_pBodyFrames->GetCount(), 1);
}

TEST(Page, UnreadableRecordShowsItsMessage) {
    TLPage page;
    Bytes out = Store([&](CArchive& ar) { page.Serialize(ar); });
    // Changing a body byte without a new sum makes the block unreadable.
    out[100] ^= 1;
    TLPage back;
    EXPECT_EQ(RefusalText(back, out), u"쪽 정보를 읽는 중 오류가 발생하였습니다.");
}

TEST(Page, Guides) {
    TLPage page;
    EXPECT_TRUE(page.AddHGuide(1000, 100));
    EXPECT_FALSE(page.AddHGuide(1100, 100));  // within the tolerance, inclusive
    // 1100 lies exactly 100 from the guide at 1000: too close for a tolerance of 100, far enough
    // for 99.
    EXPECT_TRUE(page.AddHGuide(1100, 99));
    for (int i = 2; i < MAX_GUIDES; ++i) EXPECT_TRUE(page.AddHGuide(5000 + 1000 * i, 0));
    EXPECT_FALSE(page.AddHGuide(100, 0));  // an eleventh
    // The result is the guide's number, here 2 for the one at 1100, and 0 when none is near.
    EXPECT_EQ(page.FindHGuide(1090, 10), 2);
    EXPECT_EQ(page.FindHGuide(3000, 10), 0);

    // Moving guide 1 to within half the tolerance of guide 2 removes it.
    page.MoveHGuide(1, 1150, 100);
    EXPECT_EQ(page.m_nHGuides, 9);
    EXPECT_EQ(page.m_nHGuide[0], 1100);
    page.MoveHGuide(1, 1300, 100);
    EXPECT_EQ(page.m_nHGuide[0], 1300);
    page.MoveHGuide(11, 0, 0);

    for (int x : {10, 20, 30}) page.AddVGuide(x * 100, 0);
    page.RemoveVGuide(2);
    EXPECT_EQ(page.m_nVGuides, 2);
    EXPECT_EQ(page.m_nVGuide[1], 3000);
    // Number 0 removes the vertical guides all at once.
    page.RemoveVGuide(0);
    EXPECT_EQ(page.m_nVGuides, 0);
    page.ClearGuides();
    EXPECT_EQ(page.m_nHGuides, 0);
}

TEST(Page, AGuideRedrawsTwoPixelsEitherSideInEveryView) {
    TextDoc d;
    // The document is a member of d, so it must not delete itself when RemoveView takes its last
    // view away.
    d.doc.m_bAutoDelete = FALSE;
    HintView view;
    d.doc.AddView(&view);
    TLPage* page = d.AddPage();
    // 0 stands for having no context and comes last, because the reset destroys the one the other
    // passes use.
    for (short zoom : {100, 200, 0}) {
        TLTalOp* op = d.doc.m_pTalOp.get();
        if (zoom)
            op->m_nZoom = zoom;
        else
            d.doc.m_pTalOp.reset();  // without a context: one twip either side
        view.rects.clear();
        page->AddHGuide(3000, 0);
        page->AddVGuide(3000, 0);
        ASSERT_EQ(view.rects.size(), 2u) << zoom;
        EXPECT_EQ(view.rects[0].page, page);
        RECT h = view.rects[0].rect;
        RECT v = view.rects[1].rect;
        if (zoom) {
            // The position and the redrawn rectangles go through the same conversion, so the
            // margin is two pixels at zoom 100 and at 200.
            POINT at = {3000, 3000};
            op->DocPointToScreen(page, &at);
            op->DocRectToScreen(page, &h);
            op->DocRectToScreen(page, &v);
            EXPECT_EQ(h.top, at.y - 2) << zoom;
            EXPECT_EQ(h.bottom, at.y + 2) << zoom;
            EXPECT_EQ(v.left, at.x - 2) << zoom;
            EXPECT_EQ(v.right, at.x + 2) << zoom;
        } else {
            EXPECT_EQ(h.top, 2999);
            EXPECT_EQ(h.bottom, 3001);
            EXPECT_EQ(h.right, page->m_pPaper->m_nWidth);
            EXPECT_EQ(v.left, 2999);
            EXPECT_EQ(v.right, 3001);
        }
        // Without this the next pass would be refused: a guide at the same position is within even
        // a tolerance of 0.
        page->ClearGuides();
    }
    // The view is destroyed before d, so it is detached while it still exists.
    d.doc.RemoveView(&view);
}

TEST(Page, ColumnFramesInColumnNumberOrder) {
    TLPage page;
    TLColumn& c = *page.m_pColumn;
    c.m_bVertical = 1;
    c.m_nColumns[0] = 2;
    c.m_nColumns[1] = 1;
    c.m_wGroupSize[0] = c.m_wGroupSize[1] = 4000;
    c.m_wLength[0][0] = c.m_wLength[0][1] = c.m_wLength[1][0] = 3000;
    // Reading order is not storage order here.
    c.m_nNumber[0][0] = 2;
    c.m_nNumber[0][1] = 3;
    c.m_nNumber[1][0] = 1;
    TLFrame* first = page.BuildColumnFrames();
    ASSERT_EQ(page.m_pBodyFrames->GetCount(), 3);
    RECT rects[6][8];
    c.GetColumnRects(rects, page.m_pPaper->m_nWidth);
    EXPECT_EQ(first->m_rect.left, rects[1][0].left);
    TLFrame* second = page.m_pBodyFrames->GetNext(first);
    EXPECT_EQ(second->m_rect.top, rects[0][0].top);
    for (TLFrame* f = first; f; f = page.m_pBodyFrames->GetNext(f)) {
        EXPECT_EQ(f->m_nKind, FRAME_BODY);
        EXPECT_EQ(f->m_nId, 0u);
        EXPECT_EQ(f->m_bVertical, 1);
        EXPECT_EQ(f->m_pPage, &page);
        EXPECT_EQ(f->m_ptCorner[2].x, f->m_rect.right);  // corners follow the rectangle
    }
    TLPage none;
    none.m_pColumn->m_nColumns[0] = 0;
    EXPECT_EQ(none.BuildColumnFrames(), nullptr);
}

TEST(Page, EmptinessAndMasterPage) {
    TextDoc d;
    TLPage* page = d.AddPage();
    EXPECT_TRUE(page->IsEmpty(TRUE));
    d.AddBody(page, {"\n"});
    EXPECT_TRUE(page->IsEmpty(TRUE));
    // The one line holds just a paragraph end: TRUE lets that pass as empty, FALSE counts it as
    // content.
    EXPECT_FALSE(page->IsEmpty(FALSE));
    TLPage* text = d.AddPage();
    d.AddBody(text, {"a\n"});
    EXPECT_FALSE(text->IsEmpty(TRUE));
    TLPage* object = d.AddPage();
    object->AddObjectFrame(d.doc.NewFrame(FRAME_LINE));
    EXPECT_FALSE(object->IsEmpty(TRUE));
    EXPECT_TRUE(d.doc.IsModified());

    EXPECT_EQ(page->GetMasterPage(&d.doc), d.doc.m_pMasterPages->GetPage(1));
    d.doc.m_dwFlags |= DOC_EDIT_MASTER;
    EXPECT_EQ(page->GetMasterPage(&d.doc), nullptr);
    d.doc.m_dwFlags = 0;
    // One master exists, so index 2 finds nothing and does not fall back to master 1.
    page->m_nMasterIndex = 2;
    EXPECT_EQ(page->GetMasterPage(&d.doc), nullptr);
    d.doc.m_pMasterPages->ClearMasterRefs();
    EXPECT_EQ(d.doc.m_pMasterPages->GetPage(1)->m_dwFlags & PF_MASTER_APPLIES, 0u);
}
