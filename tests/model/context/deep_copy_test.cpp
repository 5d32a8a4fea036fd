/*
 * Checks that copied frames, lines and pages own their parts, and that ids, bookmark markers and
 * anchored frames in the copy fit its destination. The clip data passed to TLFrame::Clone and
 * CloneLineList steers this: its kind decides whether ids are kept, and its lists take in the
 * bookmarks and anchored frames met in the text. Null clip data means a copy within the document,
 * with new ids, no markers, and anchored frames added to the document's own list. CopyFrame,
 * ClonePage and CopyPageArray are further entry points with rules of their own.
 */
#include <gtest/gtest.h>

#include "common/text_doc.h"
#include "drawing/draw_obj.h"
#include "model/context/bookmark.h"
#include "model/context/clip_data.h"
#include "model/context/deep_copy.h"
#include "model/context/typeset_info.h"
#include "model/settings/paper_size.h"
#include "shapes/linker.h"

namespace {

// The flags are compared as a whole value, not bit by bit, so a marker with flags 3 would count
// neither as 1 nor as 2.
int CountNodes(const TLLine* line, BYTE kind, BYTE flags) {
    int n = 0;
    for (int i = 0; i < line->GetCharCount(); ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (node->kind == kind && node->flags == flags) ++n;
    }
    return n;
}

// Appends behind the line's last node, and sets LF_MARKER along with it so that the flag agrees
// with the nodes.
void AddMarker(TLLine* line, BYTE flags, WORD id) {
    line->m_pNodes->Add(TLCharNode{NODE_MARKER, flags, 0, id});
    line->SetFlag(LF_MARKER, 1);
}

// Keeps the receiving lists beside the clip data that points to them. Members are destroyed in
// reverse order, so both lists are gone before data is; the destructor therefore clears the
// pointers first, or data would be left pointing at dead lists.
struct Clip {
    Clip(BYTE kind) { data.m_nKind = kind; }
    ~Clip() {
        data.m_pBookmarks = nullptr;  // the fixture's own lists
        data.m_pAnchoredFrames = nullptr;
    }
    TLClipData data;
    TLBkMkArray bookmarks;
    TLFrameList anchored;
};

}  // namespace

TEST(DeepCopy, FrameIdsAreNewWithoutContextOrForKindTwoAndKeptOtherwise) {
    TextDoc d;
    TLPage* page = d.AddPage();
    // A group with two children of different content, so that ids and ownership are checked below
    // the top frame too.
    TLFrame* group = d.doc.NewFrame(FRAME_GROUP);
    TLFrameList* children = new TLFrameList;
    TLFrame* c1 = d.doc.NewFrame(FRAME_TEXTBOX);
    c1->SetLineList(MakeLines({"a\n"}));
    TLFrame* c2 = d.doc.NewFrame(FRAME_RECTANGLE);
    c2->m_pContent = new TLDrawRectangle;
    children->AddTail(c1);
    children->AddTail(c2);
    group->SetChildList(children);
    page->AddObjectFrame(group);

    // Kind 0 stands for no clip data at all: the call below then passes null.
    for (BYTE kind : {BYTE(0), BYTE(CLIP_NEW_IDS), BYTE(1)}) {
        Clip clip(kind);
        // New ids are counted from here: with a counter of 10 the group gets 11, the text box 12
        // and the rectangle 13. Kind 1 must leave the counter alone.
        const DWORD before = d.doc.m_nLastFrameId;
        TLFrame* copy = TLFrame::Clone(&d.doc, group, kind ? &clip.data : nullptr);
        ASSERT_TRUE(copy);
        TLFrameList* list = copy->GetChildList();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_NE(list->GetFirst(), c1);
        EXPECT_NE(list->GetFirst()->GetLineList(), c1->GetLineList());
        EXPECT_NE(list->GetLast()->m_pContent, c2->m_pContent);
        if (kind == 1) {
            EXPECT_EQ(copy->m_nId, group->m_nId);
            EXPECT_EQ(list->GetFirst()->m_nId, c1->m_nId);
            EXPECT_EQ(d.doc.m_nLastFrameId, before);
        } else {
            // In the order they are copied: the group, then its children.
            EXPECT_EQ(copy->m_nId, before + 1);
            EXPECT_EQ(list->GetFirst()->m_nId, before + 2);
            EXPECT_EQ(list->GetLast()->m_nId, before + 3);
        }
        // The clone is not put on a page, so it is the caller's to delete.
        delete copy;
    }
}

TEST(DeepCopy, BookmarksKeepCompletePairsAndDropALoneEnd) {
    TextDoc d;
    TLPage* page = d.AddPage();
    TLFrame* box = d.AddTextBox(page, {"ab\n"});
    TLLine* line = box->GetFirstLine();
    // Flags 1 is a start and 2 an end, so 5 is a complete pair, 6 a lone end and 7 a lone start.
    // The copy keeps two starts, those of 5 and 7, but one end.
    AddMarker(line, 1, 5);
    AddMarker(line, 2, 5);
    AddMarker(line, 2, 6);  // its start is not in the copied text
    AddMarker(line, 1, 7);  // its end is not either
    // The document knows all three ids, so what is absent from the clip's list below is absent
    // because its pair is incomplete.
    for (WORD id : {5, 6, 7}) {
        TLBookmark* mark = new TLBookmark;
        mark->m_wId = id;
        d.doc.m_pTypesetInfo->m_pBookmarks->Add(mark);
    }

    Clip clip(1);
    clip.data.m_pBookmarks = &clip.bookmarks;
    TLFrame* kept = TLFrame::Clone(&d.doc, box, &clip.data);
    TLLine* copied = kept->GetFirstLine();
    EXPECT_EQ(CountNodes(copied, NODE_MARKER, 1), 2);
    EXPECT_EQ(CountNodes(copied, NODE_MARKER, 2), 1);  // the lone end of 6 is gone
    ASSERT_EQ(clip.bookmarks.GetSize(), 1);
    EXPECT_EQ(clip.bookmarks.GetBookmark(0)->m_wId, 5);
    // The clip's entry is a separate object, which is why it can be deleted below while the
    // document keeps its own.
    EXPECT_NE(clip.bookmarks.GetBookmark(0), d.doc.m_pTypesetInfo->m_pBookmarks->FindById(5));
    EXPECT_EQ(CountNodes(line, NODE_MARKER, 2), 2);  // the source is untouched
    clip.bookmarks.DeleteAll();
    delete kept;

    // Without clip data no marker survives, not even those of the complete pair 5.
    TLFrame* fresh = TLFrame::Clone(&d.doc, box, nullptr);
    EXPECT_EQ(CountNodes(fresh->GetFirstLine(), NODE_MARKER, 1), 0);
    EXPECT_EQ(CountNodes(fresh->GetFirstLine(), NODE_MARKER, 2), 0);
    delete fresh;
}

TEST(DeepCopy, ABulletAfterLeadingMarksAsksForTheBulletTable) {
    const TLCharNode mark = {NODE_MARKER, 1, 0, 5};
    const TLCharNode bullet = {NODE_CHAR, NODE_BULLET_CHAR, 0, '*'};
    const TLCharNode text = {NODE_CHAR, 0, 0, 'a'};
    // A bullet counts when nothing but markers stands before it; a plain character in front ends
    // the search. The last case has its bullet first but a kind that never asks for the table. The
    // needs member is the expected m_bUsesBullets.
    struct Case {
        std::vector<TLCharNode> nodes;
        BYTE kind;
        DWORD needs;
    } cases[] = {
        {{bullet, text}, 1, 1}, {{mark, bullet, text}, 1, 1}, {{mark, mark, bullet}, 1, 1},
        {{text, bullet}, 1, 0}, {{mark, text}, 1, 0},         {{bullet, text}, CLIP_NEW_IDS, 0},
    };
    TextDoc d;
    for (const Case& c : cases) {
        TLLineList* source = MakeLines({"\n"});
        TLCharNodeArray* nodes = source->GetFirst()->EnsureNodes();
        for (size_t i = 0; i < c.nodes.size(); ++i) nodes->InsertAt(int(i), c.nodes[i]);
        Clip clip(c.kind);
        // The cloned lines are thrown away at once, since the result looked at is what the call
        // left in the clip data.
        delete CloneLineList(&d.doc, source, &clip.data);
        EXPECT_EQ(clip.data.m_bUsesBullets, c.needs) << c.nodes.size() << " nodes, kind " << int(c.kind);
        delete source;
    }
}

TEST(DeepCopy, AnchoredFramesAreClonedOuterBeforeInner) {
    TextDoc d;
    TLPage* page = d.AddPage();
    TLFrame* box = d.AddTextBox(page, {"ab\n"});
    // The anchors are nested: node 1 of the box holds outer, and node 0 of outer holds inner.
    TLFrame* outer = d.AddAnchored(box->GetFirstLine(), 1, {"xy\n"});
    TLFrame* inner = d.AddAnchored(outer->GetFirstLine(), 0, {"z\n"});
    for (TLFrame* f : {box, outer}) f->GetFirstLine()->m_nY = -1;  // not laid out: nodes are looked at

    Clip clip(1);
    clip.data.m_pAnchoredFrames = &clip.anchored;
    TLFrame* copy = TLFrame::Clone(&d.doc, box, &clip.data);
    ASSERT_EQ(clip.anchored.GetCount(), 2);
    TLFrame* outerCopy = clip.anchored.GetFirst();
    TLFrame* innerCopy = clip.anchored.GetLast();
    EXPECT_NE(outerCopy, outer);
    // An anchor node's value is the id of the frame it holds, so the copied text must point to the
    // copied frames on both levels.
    EXPECT_EQ(outerCopy->GetFirstLine()->GetNodeAt(0)->value, innerCopy->m_nId);
    EXPECT_EQ(copy->GetFirstLine()->GetNodeAt(1)->value, outerCopy->m_nId);
    EXPECT_EQ(LineText(innerCopy->GetFirstLine()), LineText(inner->GetFirstLine()));
    clip.anchored.RemoveAll();
    delete copy;

    // Without a clip list the clones join the document's anchored frames.
    const int before = d.doc.m_pAnchoredFrames->GetCount();
    // Both levels are added, hence two more frames. The copied anchor node carries the clone's new
    // id, so looking that id up must not lead back to outer.
    TLFrame* again = TLFrame::Clone(&d.doc, box, nullptr);
    EXPECT_EQ(d.doc.m_pAnchoredFrames->GetCount(), before + 2);
    TLFrame* anchoredCopy = d.doc.FindAnchoredFrame(again->GetFirstLine()->GetNodeAt(1)->value);
    ASSERT_TRUE(anchoredCopy);
    EXPECT_NE(anchoredCopy, outer);
    delete again;

    // A clean laid-out line is copied without looking at its nodes.
    box->GetFirstLine()->m_nY = 240;
    // The flag is cleared although node 1 is still an anchor. The copied node keeping outer's old
    // id proves that the cloning went by the line's state and never reached the node.
    box->GetFirstLine()->SetFlag(LF_ANCHOR, 0);
    TLFrame* clean = TLFrame::Clone(&d.doc, box, nullptr);
    EXPECT_EQ(clean->GetFirstLine()->GetNodeAt(1)->value, outer->m_nId);
    delete clean;
}

TEST(DeepCopy, ContentIsOwnedAndFollowsWhatTheSourceHolds) {
    TLFrame linker(FRAME_LINKER);
    TLLinker* obj = new TLLinker;
    obj->m_pen.m_nWidth = 30;
    obj->m_nStartFrameId = 7;
    obj->m_nEndFrameId = 8;
    linker.m_pContent = obj;
    // CopyFrame takes the pen but drops the connections, while TLFrame::Clone below keeps them, so
    // the end id 8 is still there.
    TLFrame* plain = CopyFrame(&linker);
    auto* plainObj = dynamic_cast<TLLinker*>(plain->m_pContent);
    ASSERT_TRUE(plainObj);
    EXPECT_NE(plainObj, obj);
    EXPECT_EQ(plainObj->m_pen.m_nWidth, 30);
    EXPECT_FALSE(plainObj->IsConnected());  // a plain copy starts free
    delete plain;
    TextDoc d;
    TLFrame* cloned = TLFrame::Clone(&d.doc, &linker, nullptr);
    EXPECT_EQ(dynamic_cast<TLLinker*>(cloned->m_pContent)->GetConnectedId(TRUE), 8u);
    delete cloned;

    // A connector frame holding a rectangle is copied as a rectangle; none gives none.
    TLFrame odd(FRAME_LINKER);
    // The class of the copied content follows the object held, not the kind of the frame.
    odd.m_pContent = new TLDrawRectangle;
    TLFrame* oddCopy = CopyFrame(&odd);
    EXPECT_TRUE(dynamic_cast<TLDrawRectangle*>(oddCopy->m_pContent));
    EXPECT_FALSE(dynamic_cast<TLLinker*>(oddCopy->m_pContent));
    delete oddCopy;
    for (BYTE kind : {BYTE(FRAME_RECTANGLE), BYTE(FRAME_LINKER), BYTE(FRAME_TEXTART), BYTE(0), BYTE(11),
                      BYTE(17), BYTE(30)}) {
        // The first three kinds have no content to copy; the other four hold a rectangle that is
        // not copied for such a kind. The copy must then have null, because sharing the pointer
        // would leave two frames owning one object.
        TLFrame src(kind);
        if (kind == 0 || kind == 11 || kind == 17 || kind == 30) src.m_pContent = new TLDrawRectangle;
        TLFrame* copy = CopyFrame(&src);
        EXPECT_EQ(copy->m_pContent, nullptr) << int(kind);  // never the source's
        delete copy;
    }
    // A text frame without lines gives content 0.
    TLFrame empty(FRAME_TEXTBOX);
    TLFrame* emptyCopy = CopyFrame(&empty);
    EXPECT_EQ(emptyCopy->m_pContent, nullptr);
    delete emptyCopy;
}

TEST(DeepCopy, PagesTakeNewPageDefaultsAndArraysNumberTheirPages) {
    TextDoc d;
    TLPage* p1 = d.AddPage();
    TLPage* p2 = d.AddPage();
    d.AddBody(p2, {"ab\n"});
    d.AddTextBox(p2, {"T\n"});
    // The master index, the guide and the page number 2 must fall back to a new page's values in
    // the clone, whereas the paper size is taken over.
    p2->m_nMasterIndex = 2;
    p2->AddHGuide(500, 0);
    p2->m_pPaper->SetSize(10000, 14000);
    TLPage* page = ClonePage(&d.doc, p2, nullptr);
    EXPECT_EQ(page->m_nPageNumber, 1);
    EXPECT_EQ(page->m_nMasterIndex, 1);
    EXPECT_EQ(page->m_nHGuides, 0);
    EXPECT_EQ(page->m_pPaper->m_nWidth, 10000);
    ASSERT_EQ(page->m_pBodyFrames->GetCount(), 1);
    EXPECT_EQ(page->m_pBodyFrames->GetFirst()->m_pPage, page);
    EXPECT_EQ(page->m_pObjectFrames->GetFirst()->m_pPage, page);
    EXPECT_NE(page->m_pObjectFrames->GetFirst()->m_nId, p2->m_pObjectFrames->GetFirst()->m_nId);
    delete page;

    // Unlike ClonePage, copying the array keeps the frame ids and numbers the pages by their place
    // in it.
    TLPageArray* pages = CopyPageArray(d.doc.m_pBodyPages.get());
    ASSERT_EQ(pages->GetCount(), 2);
    EXPECT_EQ(pages->GetPage(1)->m_nPageNumber, 1);
    EXPECT_EQ(pages->GetPage(2)->m_nPageNumber, 2);
    EXPECT_EQ(pages->GetPage(2)->m_pPageArray, pages);
    EXPECT_EQ(pages->GetPage(2)->m_pObjectFrames->GetFirst()->m_nId, p2->m_pObjectFrames->GetFirst()->m_nId);
    (void)p1;
    delete pages;
}
