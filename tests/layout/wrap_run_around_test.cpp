// The page's run-around list, the room measures around it and the text-flow commands.
#include <gtest/gtest.h>

#include <vector>

#include "common/mem_archive.h"
#include "layout/line_segments.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "wrap_fixture.h"

using namespace memarchive;

namespace {

// Lists the entry ids in stored order, so comparing against the result checks order as well as
// membership. A page whose list was never made gives an empty result too; a test that cares about
// the difference looks at m_pRunAround itself.
std::vector<DWORD> Ids(const TLPage* page) {
    std::vector<DWORD> ids;
    if (page->m_pRunAround)
        for (const TLRunAroundEntry& e : page->m_pRunAround->m_entries) ids.push_back(e.id);
    return ids;
}

// The group is put into no list and gets no page here; the caller does that. The mode is OR-ed
// into the flags, which can set flow bits but not clear them.
TLFrame* MakeGroup(WrapDoc& w, int mode, std::initializer_list<TLFrame*> members) {
    TLFrame* group = w.doc.NewFrame(FRAME_GROUP);
    group->SetChildList(new TLFrameList);
    for (TLFrame* m : members) group->GetChildList()->AddTail(m);
    group->m_dwFlags |= FlowFlags(mode);
    return group;
}

// Unlike WrapDoc::AddObject this leaves the frame outside any page list, so that MakeGroup can
// take it as a member.
TLFrame* Loose(WrapDoc& w, int mode) {
    TLFrame* f = w.doc.NewFrame(FRAME_RECTANGLE);
    f->m_dwFlags |= FlowFlags(mode);
    return f;
}

// The expected order is the page's objects, with opened groups giving their members in place, then
// the area frames, then the master page's objects. The note area is added before the objects and
// still comes after them.
TEST(RunAroundList, IsRebuiltFromObjectsAreasAndTheMasterPage) {
    WrapDoc w;
    TLPage* page = w.AddPage();
    // RebuildRunAround is given no document, so the links from the page to its array and from the
    // array to the document are set by hand.
    w.doc.m_pBodyPages->m_pDocument = &w.doc;
    page->m_pPageArray = w.doc.m_pBodyPages.get();
    TLPage* master = w.doc.m_pMasterPages->GetPage(1);
    ASSERT_NE(master, nullptr);
    // Of the two master objects the first has a flow mode and is expected in the list; the second,
    // with mode 0, must stay out.
    TLFrame* masterFlow = w.AddObject(master, {0, 0, 10, 10}, 1);
    w.AddObject(master, {0, 0, 10, 10}, 0);

    TLFrame* note = w.AddNoteArea(page, {"n\n"});
    note->m_dwFlags |= FlowFlags(2);
    TLFrame* flowing = w.AddObject(page, {100, 200, 300, 400}, 1, {10, 20, 30, 40});
    w.AddObject(page, {0, 0, 10, 10}, 0);
    // A group that does not flow text is opened; one that does is one entry.
    TLFrame* inner = Loose(w, 2);
    // The frame sits two groups deep, and neither group flows text, so it is listed only if
    // opening a group goes on into the groups inside it.
    TLFrame* closed = MakeGroup(w, 0, {Loose(w, 0), MakeGroup(w, 0, {inner})});
    page->m_pObjectFrames->AddTail(closed);
    // The mode 2 member would be listed if this group were opened; its absence below shows that a
    // flowing group stands for its members.
    TLFrame* whole = MakeGroup(w, 1, {Loose(w, 0), Loose(w, 2)});
    page->m_pObjectFrames->AddTail(whole);
    // A group inside an area frame list is not opened.
    page->m_pAreaFrames->AddTail(MakeGroup(w, 0, {Loose(w, 1)}));

    page->RebuildRunAround();
    EXPECT_EQ(Ids(page), (std::vector<DWORD>{flowing->m_nId, inner->m_nId, whole->m_nId, note->m_nId,
                                             masterFlow->m_nId}));
    // The entry holds the outer rectangle, each side moved out by its own margin: 100 - 10 = 90,
    // 200 - 20 = 180, 300 + 30 = 330 and 400 + 40 = 440.
    const TLRunAroundEntry& e = page->m_pRunAround->m_entries[0];
    EXPECT_EQ(e.rect.left, 90);
    EXPECT_EQ(e.rect.top, 180);
    EXPECT_EQ(e.rect.right, 330);
    EXPECT_EQ(e.rect.bottom, 440);
    EXPECT_EQ(e.flowMode, 1);

    // Rebuilding empties the list first; without the master page its objects stay out.
    page->m_dwFlags &= ~DWORD(PF_MASTER_APPLIES);
    page->RebuildRunAround();
    EXPECT_EQ(Ids(page), (std::vector<DWORD>{flowing->m_nId, inner->m_nId, whole->m_nId, note->m_nId}));
}

TEST(RunAroundList, AddingAFrameAgainUpdatesItsEntry) {
    WrapDoc w;
    TLPage* page = w.AddPage();
    // The list does not exist until something is added or the page is rebuilt, so code reading it
    // has to allow for null.
    EXPECT_EQ(page->m_pRunAround, nullptr);
    TLFrame* f = w.AddObject(page, {0, 0, 100, 100}, 1);
    page->AddRunAroundFrame(f);
    f->m_rect = {50, 50, 150, 150};
    // The old flow bits are cleared before the new ones are OR-ed in, or mode 1 and mode 2 would
    // mix. The extra 0x100 is what comes back as anchoring 1 in the entry.
    f->m_dwFlags = (f->m_dwFlags & ~DWORD(FRAME_FLOW_MASK)) | FlowFlags(2, 1) | 0x100;
    page->AddRunAroundFrame(f);
    ASSERT_EQ(page->m_pRunAround->m_entries.size(), 1u);
    const TLRunAroundEntry& e = page->m_pRunAround->m_entries[0];
    EXPECT_EQ(e.rect.left, 50);
    EXPECT_EQ(e.flowMode, 2);
    EXPECT_EQ(e.layout, 1);
    EXPECT_EQ(e.anchoring, 1);
    EXPECT_EQ(e.zero, 0);
    // Without a page nothing is collected and the count is 0.
    TLPage* none = nullptr;
    TELineSegments work;
    EXPECT_EQ(TE::CollectRunAroundRects(work, none, &e.rect), 0);
}

TEST(RunAroundList, RecordKeepsTheEntriesAndRefusesDamage) {
    TLRunAroundArray list;
    list.m_entries.push_back({5, {-10, 20, 30, 40}, 1, 1, 2, 0});
    list.m_entries.push_back({6, {1, 2, 3, 4}, 2, 0, 0, 0});
    const Bytes stored = Store([&](CArchive& ar) { list.Serialize(ar); });
    // The record is 12 bytes of header, a 4-byte count, two entries of 24 bytes and one closing
    // byte.
    ASSERT_EQ(stored.size(), 12u + 4 + 48 + 1);
    {
        Loader in(stored);
        TLRunAroundArray back;
        back.Serialize(in.ar);
        ASSERT_EQ(back.m_entries.size(), 2u);
        EXPECT_EQ(back.m_entries[0].rect.left, -10);
        EXPECT_EQ(back.m_entries[0].anchoring, 2);
        EXPECT_EQ(back.m_entries[1].id, 6u);
    }
    // A count beyond the stored entries keeps those present.
    Bytes body;
    PutDword(body, 9);
    // The first entry starts after header and count, at 12 + 4 = 16, and is 24 bytes long. The
    // block built from it claims nine entries but carries this one, so loading has to stop where
    // the data ends.
    const Bytes entry(stored.begin() + 16, stored.begin() + 16 + 24);
    {
        Loader in(Block(0x11011700, body, entry));
        TLRunAroundArray back;
        back.Serialize(in.ar);
        EXPECT_EQ(back.m_entries.size(), 1u);
    }
    Bytes bad = stored;
    // Flipping all bits of the closing byte makes sure it differs from the stored one; the load
    // must then be refused with the run-around message, not merely return fewer entries.
    bad.back() ^= 0xFF;
    TLRunAroundArray back;
    EXPECT_EQ(RefusalText(back, bad), FindResourceString(IDS_ERR_READ_RUNAROUND));
}

TEST(RunAroundMeasures, RoomBelowStopsAtAboveAndBelowFrames) {
    WrapDoc w;
    TLPage* page = w.AddPage();
    TLFrame* body = w.AddBody(page, {"a\n"});
    body->m_rect = {1000, 1000, 9000, 11000};
    // The position counts from the frame's top: 2000 lies at 1000 + 2000 = 3000 on the page, and
    // the frame's bottom at 11000 leaves 8000. This also runs before the page has a run-around
    // list.
    EXPECT_EQ(TE::GetRoomBelow(&w.doc, page, body, 2000), 8000);
    // The room becomes 6000 - 3000 = 3000. The object ends at x 500, left of the body's edge at
    // 1000, and limits the room all the same: its horizontal place does not matter.
    w.AddObject(page, {0, 6000, 500, 7000}, 2);  // below the point: the room ends at its top
    w.AddObject(page, {0, 2000, 500, 2500}, 2);  // above the point: no limit
    w.AddObject(page, {0, 4000, 500, 5000}, 1);  // flow frames do not limit the room
    // AddObject changes the object list alone, so the run-around list has to be built before the
    // room is measured.
    page->RebuildRunAround();
    EXPECT_EQ(TE::GetRoomBelow(&w.doc, page, body, 2000), 3000);
}

TEST(RunAroundMeasures, HeaderNoteAreaAndFooterIntrusion) {
    WrapDoc w;
    TLPage* page = w.AddPage();
    TLFrame* body = w.AddBody(page, {"a\n"});
    body->m_rect = {1000, 1000, 9000, 11000};
    EXPECT_EQ(TE::GetHeaderIntrusion(page, body), 0);
    EXPECT_EQ(TE::GetBodyOverflow(page, body), 0);
    EXPECT_EQ(TE::GetNoteAreaTop(page, body), 0);

    TLFrame* header = w.AddFrame(page->m_pAreaFrames, w.doc.NewFrame(FRAME_HEADER), MakeLines({"h\n"}));
    header->m_rect = {1000, 500, 9000, 1300};
    TLFrame* footer = w.AddFrame(page->m_pAreaFrames, w.doc.NewFrame(FRAME_FOOTER), MakeLines({"f\n"}));
    footer->m_rect = {1000, 10500, 9000, 11500};
    // Each value is an overlap with the body: the header's bottom 1300 is 300 below the body's top
    // 1000, and the footer's top 10500 is 500 above the body's bottom 11000. With no note area,
    // GetNoteAreaTop answers with the footer's top.
    EXPECT_EQ(TE::GetHeaderIntrusion(page, body), 300);
    EXPECT_EQ(TE::GetBodyOverflow(page, body), 500);
    EXPECT_EQ(TE::GetNoteAreaTop(page, body), 10500);

    // The frame's own note area comes before the footer.
    TLFrame* note = w.AddNoteArea(page, {"n\n"});
    note->m_rect = {1000, 9000, 9000, 10400};
    // The link by id makes this note area the body's own. Its top at 9000 then counts instead of
    // the footer's, and the overflow grows to 11000 - 9000 = 2000.
    body->m_nLinkedId = note->m_nId;
    EXPECT_EQ(TE::GetBodyOverflow(page, body), 2000);
    EXPECT_EQ(TE::GetNoteAreaTop(page, body), 9000);
    // The header now ends 100 above the body's top; the result is 0, not -100.
    header->m_rect.bottom = 900;
    EXPECT_EQ(TE::GetHeaderIntrusion(page, body), 0);
}

TEST(RunAroundMeasures, MaxLineBottomCoversEarlierTallerLines) {
    WrapDoc w;
    TLPage* page = w.AddPage();
    TLFrame* body = w.AddBody(page, {"a", "b", "c", "d\n"});
    TLLine* a = body->GetFirstLine();
    TLLine* b = a->NextInFlow();
    TLLine* c = b->NextInFlow();
    TLLine* d = c->NextInFlow();
    Place(a, 200, 200, 900);  // reaches 1100
    Place(b, 500, 200, 50);
    Place(c, 800, 200, 100);
    Place(d, -1, 0, 0);
    // A line's bottom is its y plus its extra height, without the ascent: 200 + 900 = 1100 for the
    // first line against 500 + 50 = 550 for the line asked about. The larger one counts.
    EXPECT_EQ(TE::GetMaxLineBottom(body, b), 1100);
    // With the tall line flattened to 200 the third line's own bottom, 800 + 100 = 900, is the
    // largest.
    a->m_nExtra = 0;
    EXPECT_EQ(TE::GetMaxLineBottom(body, c), 900);
    EXPECT_EQ(TE::GetMaxLineBottom(body, d), 900);  // the walk stops at a line not laid out
    EXPECT_EQ(TE::GetMaxLineBottom(body, nullptr), 0);
    EXPECT_EQ(TE::GetMaxLineBottom(nullptr, a), 0);
}

// The tests dereference the operation object and its selection, so SetUp asserts both; a fatal
// failure there keeps the test body from running. The raw pointers refer into the document held by
// w.
class TextFlowSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        page = w.AddPage();
        body = w.AddBody(page, {"a\n"});
        op = w.doc.m_pTalOp.get();
        ASSERT_NE(op, nullptr);
        ASSERT_NE(op->m_pSelection, nullptr);
    }
    WrapDoc w;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
    TLTalOp* op = nullptr;
};

TEST_F(TextFlowSettings, WithoutSelectionTheDocumentDefaultsChange) {
    // The values are mode, layout, then the left, top, right and bottom margins. In the flags the
    // mode starts at bit 4 and the layout at bit 6, so mode 2 with layout 1 reads 0x20 + 0x40 =
    // 0x60.
    const TLTextFlowSetting set = {2, 1, 10, 20, 30, 40};
    w.doc.SetModifiedFlag(FALSE);
    op->SetTextFlowSetting(&set);
    EXPECT_EQ(w.doc.m_dwFlags & 0xF0, 0x60u);
    EXPECT_EQ(w.doc.m_rcFlowMargin.bottom, 40);
    EXPECT_TRUE(w.doc.IsModified());
    TLTextFlowSetting got = {};
    op->GetTextFlowSetting(&got);
    EXPECT_EQ(got.flowMode, 2);
    EXPECT_EQ(got.layout, 1);
    EXPECT_EQ(got.marginLeft, 10);
    // Setting just the mode keeps the layout bit: 0x10 + 0x40 = 0x50.
    op->SetTextFlowMode(1);
    EXPECT_EQ(w.doc.m_dwFlags & 0xF0, 0x50u);
}

TEST_F(TextFlowSettings, SelectedFramesTakeTheSettingAndThePageIsRebuilt) {
    TLFrame* a = w.AddObject(page, {0, 0, 100, 100}, 0);
    TLFrame* b = w.AddObject(page, {200, 0, 300, 100}, 2);
    b->m_rcMargin = {5, 6, 7, 8};
    // The selection is filled against page order on purpose: the setting read back is that of b,
    // selected first, while the rebuilt list further down follows the page, a before b.
    op->m_pSelection->Add(b);
    op->m_pSelection->Add(a);
    TLTextFlowSetting got = {};
    op->GetTextFlowSetting(&got);
    EXPECT_EQ(got.flowMode, 2);  // the first selected frame speaks
    EXPECT_EQ(got.marginBottom, 8);
    EXPECT_TRUE(op->SelectionWrapsText());

    const TLTextFlowSetting set = {1, 0, 100, 100, 100, 100};
    op->SetTextFlowSetting(&set);
    EXPECT_EQ(a->m_dwFlags & 0xF0, 0x10u);
    EXPECT_EQ(b->m_rcMargin.left, 100);
    ASSERT_NE(page->m_pRunAround, nullptr);
    EXPECT_EQ(Ids(page), (std::vector<DWORD>{a->m_nId, b->m_nId}));
    // The outer rectangle may leave the page: 0 - 100 stays -100 and is not cut to 0.
    EXPECT_EQ(page->m_pRunAround->m_entries[0].rect.left, -100);

    op->SetTextFlowMode(0);
    EXPECT_FALSE(op->SelectionWrapsText());
    EXPECT_TRUE(Ids(page).empty());
}

TEST_F(TextFlowSettings, AnAnchoredFrameReflowsTheTextAroundItsAnchor) {
    // The anchor's line is laid out again; from the line before when the anchor starts its line.
    for (int index : {1, 0}) {
        SCOPED_TRACE(index);
        // Each round has a document of its own, so a line marked as changed or a frame selected in
        // one round cannot carry over into the next.
        WrapDoc d;
        TLPage* p = d.AddPage();
        TLFrame* text = d.AddBody(p, {"ab", "cd", "ef\n"});
        TLLine* ab = text->GetFirstLine();
        TLLine* cd = ab->NextInFlow();
        TLFrame* box = d.Anchor(cd, index, d.doc.NewFrame(FRAME_RECTANGLE));
        d.doc.m_pTalOp->m_pSelection->Add(box);
        const TLTextFlowSetting set = {1, 1, 0, 0, 0, 0};
        d.doc.m_pTalOp->SetTextFlowSetting(&set);
        EXPECT_EQ(box->m_dwFlags & 0xF0, 0x50u);
        EXPECT_TRUE((index == 0 ? ab : cd)->GetFlag(LF_CHANGED));
        // The page's list is left alone: the frame travels with the text.
        EXPECT_EQ(p->m_pRunAround, nullptr);
    }
}

TEST_F(TextFlowSettings, AGroupWrapsTextWhenAMemberDoes) {
    // The flowing frame is two groups down and everything around it has mode 0, so the answer
    // depends on it alone; clearing its bits must turn the answer to false.
    TLFrame* deep = Loose(w, 1);
    TLFrame* group = MakeGroup(w, 0, {Loose(w, 0), MakeGroup(w, 0, {deep})});
    page->m_pObjectFrames->AddTail(group);
    op->m_pSelection->Add(group);
    EXPECT_TRUE(op->SelectionWrapsText());
    deep->m_dwFlags &= ~DWORD(FRAME_FLOW_MASK);
    EXPECT_FALSE(op->SelectionWrapsText());
}

}  // namespace
