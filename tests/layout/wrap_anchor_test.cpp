// Finding the anchors of frames placed in text, the anchor cache, and hit tests of such frames.
#include <gtest/gtest.h>

#include <unordered_map>

#include "layout/anchor_hit.h"
#include "layout/line_segments.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "wrap_fixture.h"

namespace {

// Page 1: body "ab" "cd\n"; page 2: body "gh" "ij" "kl\n" with a text box anchored at k|l, and a
// plain text box in the object list.
struct AnchorDoc : WrapDoc {
    AnchorDoc() {
        p1 = AddPage();
        p2 = AddPage();
        body1 = AddBody(p1, {"ab", "cd\n"});
        body2 = AddBody(p2, {"gh", "ij", "kl\n"});
        loose = AddTextBox(p2, {"T\n"});
        kl = body2->GetLastLine();
        box = Anchor(kl, 1, Box({"xy\n"}));
    }
    TLFrame* Box(std::initializer_list<const char*> texts) {
        TLFrame* f = doc.NewFrame(FRAME_TEXTBOX);
        f->SetLineList(MakeLines(texts));
        return f;
    }
    // A box anchored in the anchored box's text, and a group of one rectangle anchored in page 1's
    // first line.
    void AddNested() {
        inner = Anchor(box->GetFirstLine(), 1, Box({"in\n"}));
        member = doc.NewFrame(FRAME_RECTANGLE);
        group = doc.NewFrame(FRAME_GROUP);
        group->SetChildList(new TLFrameList);
        group->GetChildList()->AddTail(member);
        Anchor(body1->GetFirstLine(), 2, group);
    }
    TLPage *p1, *p2;
    TLFrame *body1, *body2, *loose, *box;
    TLFrame *inner = nullptr, *member = nullptr, *group = nullptr;
    TLLine* kl;
};

TEST(AnchorSearch, FindsTheAnchorAndAnswersRepeatedQuestionsFromTheCache) {
    AnchorDoc d;
    TLPosition pos;
    ASSERT_EQ(TE::GetAnchorPositionInPage(&d.doc, d.box->m_nId, &pos, ANCHOR_SEARCH_ALL), 1);
    EXPECT_EQ(pos.m_pLine, d.kl);
    EXPECT_EQ(pos.m_nIndex, 1);

    // Out of the page's text the line is found no more, but the cache still knows it.
    TLLineList* lines = d.body2->GetLineList();
    lines->Remove(d.kl);
    TLPosition cached;
    EXPECT_EQ(TE::GetAnchorPositionInPageOne(&d.doc, d.p2, d.box->m_nId, &cached, ANCHOR_SEARCH_PAGE), 1);
    EXPECT_EQ(cached.m_pLine, d.kl);
    lines->AddTail(d.kl);

    // Once the node no longer anchors the frame the cached answer is dropped.
    const TLCharNode anchor = *d.kl->GetNodeAt(1);
    d.kl->m_pNodes->RemoveAt(1);
    EXPECT_EQ(TE::GetAnchorPositionInPage(&d.doc, d.box->m_nId, &pos, ANCHOR_SEARCH_ALL), 0);
    d.kl->m_pNodes->InsertAt(0, anchor);
    ASSERT_EQ(TE::GetAnchorPositionInPage(&d.doc, d.box->m_nId, &pos, ANCHOR_SEARCH_ALL), 1);
    EXPECT_EQ(pos.m_nIndex, 0);
}

TEST(AnchorSearch, TheCacheLetsGoOfDeletedLinesAndDocuments) {
    AnchorDoc d;
    TLPosition pos;
    ASSERT_EQ(TE::GetAnchorPositionInPage(&d.doc, d.box->m_nId, &pos, ANCHOR_SEARCH_ALL), 1);
    // The cached line goes: asking again must not look at it (the sanitizer watches).
    d.kl->Delete();
    EXPECT_EQ(TE::GetAnchorPositionInPage(&d.doc, d.box->m_nId, &pos, ANCHOR_SEARCH_ALL), 0);

    DWORD id = 0;
    {
        AnchorDoc other;
        id = other.box->m_nId;
        ASSERT_EQ(TE::GetAnchorPositionInPage(&other.doc, id, &pos, ANCHOR_SEARCH_ALL), 1);
    }
    // A new document with the same frame id starts from its own text.
    AnchorDoc again;
    ASSERT_EQ(again.box->m_nId, id);
    again.body2->GetLineList()->Remove(again.kl);
    EXPECT_EQ(TE::GetAnchorPositionInPage(&again.doc, id, &pos, ANCHOR_SEARCH_ALL), 0);
    again.body2->GetLineList()->AddTail(again.kl);
}

TEST(AnchorSearch, AFreedLineMakesTheCachedAnswerStale) {
    AnchorDoc d;
    TLPosition pos;
    ASSERT_EQ(TE::GetAnchorPositionInPage(&d.doc, d.box->m_nId, &pos, ANCHOR_SEARCH_ALL), 1);
    // The cached line is out of the text but alive; once any line is freed a new line may take a
    // freed address, so the cache is not asked and the search finds nothing.
    TLLineList* lines = d.body2->GetLineList();
    lines->Remove(d.kl);
    d.body1->GetFirstLine()->Delete();
    EXPECT_EQ(TE::GetAnchorPositionInPageOne(&d.doc, d.p2, d.box->m_nId, &pos, ANCHOR_SEARCH_PAGE), 0);
    lines->AddTail(d.kl);
    ASSERT_EQ(TE::GetAnchorPositionInPageOne(&d.doc, d.p2, d.box->m_nId, &pos, ANCHOR_SEARCH_PAGE), 1);
    EXPECT_EQ(pos.m_pLine, d.kl);
}

// After edits the cached answer counts only while its line lives on the page asked about and the
// node there still anchors the frame; otherwise the text is searched again.
TEST(AnchorSearch, TheCachedAnswerFollowsEdits) {
    AnchorDoc d;
    TLPosition pos;
    auto ask = [&](TLPage* page) {
        d.doc.NoteEdit();
        pos.Clear();
        return TE::GetAnchorPositionInPageOne(&d.doc, page, d.box->m_nId, &pos, ANCHOR_SEARCH_PAGE);
    };
    ASSERT_EQ(ask(d.p2), 1);
    EXPECT_EQ(pos.m_pLine, d.kl);
    EXPECT_EQ(pos.m_nIndex, 1);
    ASSERT_EQ(ask(d.p2), 1);
    EXPECT_EQ(pos.m_pLine, d.kl);
    EXPECT_EQ(pos.m_nIndex, 1);

    // A character typed in front of the anchor moves it along its line.
    const TLCharNode k = *d.kl->GetNodeAt(0);
    const TLCharNode anchor = *d.kl->GetNodeAt(1);
    d.kl->m_pNodes->InsertAt(0, k);
    ASSERT_EQ(ask(d.p2), 1);
    EXPECT_EQ(pos.m_pLine, d.kl);
    EXPECT_EQ(pos.m_nIndex, 2);

    // The anchor goes to another line of the page.
    TLLine* ij = d.body2->GetLineList()->GetPrev(d.kl);
    d.kl->m_pNodes->RemoveAt(2);
    ij->m_pNodes->InsertAt(1, anchor);
    ij->SetFlag(LF_ANCHOR, 1);
    ASSERT_EQ(ask(d.p2), 1);
    EXPECT_EQ(pos.m_pLine, ij);
    EXPECT_EQ(pos.m_nIndex, 1);

    // Its line goes to the first page: the second has it no more.
    d.body2->GetLineList()->Remove(ij);
    d.body1->GetLineList()->AddTail(ij);
    EXPECT_EQ(ask(d.p2), 0);
    ASSERT_EQ(ask(d.p1), 1);
    EXPECT_EQ(pos.m_pLine, ij);
}

// Where a frame was just anchored is noted without a search, and checked like an answer from before
// an edit: on its line's page only, and while its node there anchors the frame.
TEST(AnchorSearch, ANotedAnchorIsCheckedBeforeItIsGiven) {
    AnchorDoc d;
    TLPosition pos;
    TE::NoteAnchorPosition(&d.doc, d.box->m_nId, d.kl, 1);
    EXPECT_EQ(TE::GetAnchorPositionInPageOne(&d.doc, d.p1, d.box->m_nId, &pos, ANCHOR_SEARCH_PAGE), 0);
    TE::NoteAnchorPosition(&d.doc, d.box->m_nId, d.kl, 1);
    ASSERT_EQ(TE::GetAnchorPositionInPageOne(&d.doc, d.p2, d.box->m_nId, &pos, ANCHOR_SEARCH_PAGE), 1);
    EXPECT_EQ(pos.m_pLine, d.kl);
    EXPECT_EQ(pos.m_nIndex, 1);
    TE::NoteAnchorPosition(&d.doc, d.box->m_nId, d.kl, 0);
    ASSERT_EQ(TE::GetAnchorPositionInPageOne(&d.doc, d.p2, d.box->m_nId, &pos, ANCHOR_SEARCH_PAGE), 1);
    EXPECT_EQ(pos.m_nIndex, 1);
}

TEST(AnchorSearch, FramesAnchoredInAnchoredFramesAndGroups) {
    AnchorDoc d;
    TLFrame* inner = d.Anchor(d.box->GetFirstLine(), 1, d.Box({"in\n"}));
    TLPosition pos;
    ASSERT_EQ(TE::GetAnchorPositionInPage(&d.doc, inner->m_nId, &pos, ANCHOR_SEARCH_ALL), 1);
    EXPECT_EQ(pos.m_pLine, d.box->GetFirstLine());
    EXPECT_EQ(pos.m_nIndex, 1);
    EXPECT_EQ(TE::GetAnchorTextFrame(&d.doc, inner), d.box);
    EXPECT_EQ(TE::GetAnchorTextFrame(&d.doc, d.box), d.body2);
    EXPECT_EQ(TE::FindAnchorHostFrame(&d.doc, d.box), d.body2);
    EXPECT_EQ(TE::FindAnchorHostFrame(&d.doc, inner), nullptr);

    // A group in the text: its members have no anchor of their own.
    TLFrame* member = d.doc.NewFrame(FRAME_RECTANGLE);
    TLFrame* group = d.doc.NewFrame(FRAME_GROUP);
    group->SetChildList(new TLFrameList);
    group->GetChildList()->AddTail(member);
    TLLine* ab = d.body1->GetFirstLine();
    d.Anchor(ab, 2, group);
    ASSERT_EQ(TE::GetAnchorPositionInPageOne(&d.doc, d.p1, member->m_nId, &pos, 0x009F0300), 1);
    EXPECT_EQ(pos.m_pLine, ab);
    EXPECT_EQ(pos.m_nIndex, 2);
    EXPECT_EQ(TE::GetAnchorPositionInPage(&d.doc, member->m_nId, &pos, ANCHOR_SEARCH_ALL), 0);
    EXPECT_EQ(TE::FindFrameById(&d.doc, member->m_nId), member);
    TLPosition found;
    EXPECT_EQ(TE::FindFrameByIdEx(&d.doc, member->m_nId, &found, 0x019F0300), member);
    EXPECT_EQ(found.m_pLine, ab);

    // A frame of a page list has no anchor, but is found.
    EXPECT_EQ(TE::GetAnchorPositionInPage(&d.doc, d.loose->m_nId, &pos, ANCHOR_SEARCH_ALL), 0);
    TLPosition untouched(ab, 1);
    EXPECT_EQ(TE::FindFrameByIdEx(&d.doc, d.loose->m_nId, &untouched, ANCHOR_SEARCH_ALL), d.loose);
    EXPECT_EQ(untouched.m_nIndex, 1);
    EXPECT_EQ(TE::FindFrameById(&d.doc, d.body1->m_nId = 77), d.body1);
    // Only the lists and arrays the flags name are searched.
    EXPECT_EQ(TE::FindFrameByIdEx(&d.doc, d.loose->m_nId, &pos, ANCHOR_MASTER_PAGES | 0x1F0300), nullptr);
    EXPECT_EQ(TE::FindFrameByIdEx(&d.doc, d.loose->m_nId, &pos, ANCHOR_BODY_PAGES | ANCHOR_BODY_LIST),
              nullptr);
    EXPECT_EQ(TE::GetAnchorPositionInPage(nullptr, d.box->m_nId, &pos, ANCHOR_SEARCH_ALL), 0);
    EXPECT_EQ(TE::GetAnchorPositionInPage(&d.doc, 0, &pos, ANCHOR_SEARCH_ALL), 0);
}

// Frames looked for together in one walk are the ones a search for each alone finds: list members,
// a frame anchored in an anchored frame, a group member in text, the first of two frames sharing an
// id; nothing for an unknown id or id 0, whatever the map held for them.
TEST(AnchorSearch, FramesLookedForTogetherAreTheOnesFoundOneByOne) {
    AnchorDoc d;
    d.AddNested();
    TLFrame* twin = d.AddTextBox(d.p2, {"U\n"});
    twin->m_nId = d.loose->m_nId;

    std::unordered_map<DWORD, TLFrame*> frames = {{999, d.box}, {0, d.box}};
    for (TLFrame* f : {d.body1, d.body2, d.loose, d.box, d.inner, d.group, d.member})
        frames[f->m_nId] = nullptr;
    TE::FindFramesById(&d.doc, &frames);
    for (const auto& [id, frame] : frames) {
        SCOPED_TRACE(id);
        EXPECT_EQ(frame, id ? TE::FindFrameById(&d.doc, id) : nullptr);
    }
    EXPECT_EQ(frames[d.loose->m_nId], d.loose);
    EXPECT_EQ(frames[d.inner->m_nId], d.inner);
    EXPECT_EQ(frames[d.member->m_nId], d.member);
    EXPECT_EQ(frames[999], nullptr);
}

// A frame looked for from the page a record names is the one the walk over every page finds, named
// by any page (none, either page, past the last, the master page), also after frames moved to the
// other page or out of the text; of two frames sharing an id, the one on the page named.
TEST(AnchorSearch, FramesLookedForFromAPageAreTheOnesTheWalkFinds) {
    AnchorDoc d;
    d.AddNested();
    const auto expectTheWalks = [&d](const char* what) {
        SCOPED_TRACE(what);
        for (DWORD id = 0; id <= d.doc.m_nLastFrameId + 1; ++id)
            for (int page = -1; page <= 3; ++page)
                EXPECT_EQ(TE::FindFrameByIdNear(&d.doc, id, page), TE::FindFrameById(&d.doc, id))
                    << "id " << id << ", page " << page;
    };
    expectTheWalks("as made");
    EXPECT_EQ(TE::FindFrameByIdNear(&d.doc, d.inner->m_nId, 1), d.inner);

    // The loose box moved to page 1, the box holding the inner one out of the text.
    d.p2->m_pObjectFrames->Remove(d.loose);
    d.p1->AddObjectFrame(d.loose);
    d.kl->m_pNodes->RemoveAt(1);
    expectTheWalks("moved and taken out");
    EXPECT_EQ(TE::FindFrameByIdNear(&d.doc, d.inner->m_nId, 2), nullptr);

    TLFrame* twin = d.AddTextBox(d.p2, {"U\n"});
    twin->m_nId = d.loose->m_nId;
    EXPECT_EQ(TE::FindFrameByIdNear(&d.doc, twin->m_nId, 2), twin);
    EXPECT_EQ(TE::FindFrameByIdNear(&d.doc, twin->m_nId, 1), d.loose);
    EXPECT_EQ(TE::FindFrameByIdNear(&d.doc, twin->m_nId, 0), d.loose);
}

TEST(AnchorSearch, ACycleOfAnchoredFramesEndsTheSearch) {
    AnchorDoc d;
    // The box's text anchors a second box, whose text anchors the first one twice.
    TLFrame* second = d.Anchor(d.box->GetFirstLine(), 0, d.Box({"zz\n"}));
    TLLine* z = second->GetFirstLine();
    for (int i = 0; i < 2; ++i) {
        TLCharNode node{NODE_ANCHOR, 0, 0, d.box->m_nId};
        z->m_pNodes->InsertAt(0, node);
    }
    z->SetFlag(LF_ANCHOR, 1);
    TLPosition pos;
    EXPECT_EQ(TE::GetAnchorPositionInPage(&d.doc, 999, &pos, ANCHOR_SEARCH_ALL), 0);
    EXPECT_EQ(TE::FindFrameById(&d.doc, 999), nullptr);

    // Every frame of the cycle covers the point: the hit test gives up.
    for (TLFrame* f : {d.body2, d.box, second}) f->m_rect = {0, 0, 5000, 5000};
    for (TLLine* l : {d.kl, d.box->GetFirstLine(), z}) Place(l, 100, 100, 100);
    EXPECT_EQ(TE::HitAnchoredFrame(&d.doc, d.body2, POINT{100, 100}), nullptr);
}

TEST(AnchorHit, TheInnermostFrameUnderThePointWins) {
    WrapDoc w;
    TLPage* page = w.AddPage();
    TLFrame* body = w.AddBody(page, {"a", "b\n"});
    body->m_rect = {0, 0, 10000, 14000};
    TLLine* line = body->GetLastLine();
    Place(body->GetFirstLine(), 200, 200, 100);
    Place(line, 3000, 200, 100);
    TLFrame* table = MakeTableFrame(2, 2);  // 1000..3000 x 2000..3001
    table->m_nId = ++w.doc.m_nLastFrameId;
    w.Anchor(line, 0, table);
    TLFrame* cellText = TableOf(table)->GetCell(0, 0)->m_pFrame;
    Place(cellText->GetFirstLine(), 100, 100, 100);
    TLFrame* picture = w.doc.NewFrame(FRAME_RECTANGLE);
    picture->m_rect = {1100, 2100, 1400, 2400};
    w.Anchor(cellText->GetFirstLine(), 0, picture);

    EXPECT_EQ(TE::HitAnchoredFrame(&w.doc, body, POINT{1200, 2200}), picture);
    EXPECT_EQ(TE::HitAnchoredFrameOnPage(&w.doc, page, POINT{1200, 2200}), picture);
    EXPECT_EQ(TE::HitAnchoredFrame(&w.doc, body, POINT{2500, 2800}), table);
    EXPECT_EQ(TE::HitAnchoredFrame(&w.doc, body, POINT{8000, 8000}), body);
    EXPECT_EQ(TE::HitAnchoredFrameOnPage(&w.doc, page, POINT{8000, 8000}), nullptr);
    EXPECT_EQ(TE::HitAnchoredFrame(&w.doc, picture, POINT{1200, 2200}), nullptr);
    cellText->m_pPage = page;
    EXPECT_EQ(TE::FindAnchorHostFrame(&w.doc, cellText), body);
    // Lines from the first one not laid out on are not looked at.
    Place(body->GetFirstLine(), -1, 0, 0);
    EXPECT_EQ(TE::HitAnchoredFrame(&w.doc, body, POINT{1200, 2200}), body);
}

TEST(AnchorHit, AFrameAnchoredInACellIsHitWhereItReachesIntoTheNextCell) {
    WrapDoc w;
    TLPage* page = w.AddPage();
    TLFrame* table = MakeTableFrame(1, 2);  // cells 1000..2000 and 2000..3000 x 2000..2500
    table->m_nId = ++w.doc.m_nLastFrameId;
    page->AddFrame(table, PAGELIST_OBJECT);
    for (int c = 0; c < 2; ++c) Place(TableOf(table)->GetCell(0, c)->m_pFrame->GetFirstLine(), 100, 100, 100);
    TLFrame* picture = w.doc.NewFrame(FRAME_RECTANGLE);
    picture->m_rect = {1700, 2100, 2600, 2400};
    w.Anchor(TableOf(table)->GetCell(0, 0)->m_pFrame->GetFirstLine(), 0, picture);

    EXPECT_EQ(TE::HitAnchoredFrameInTable(&w.doc, table, POINT{1800, 2200}), picture);
    EXPECT_EQ(TE::HitAnchoredFrameInTable(&w.doc, table, POINT{2300, 2200}), picture);
    EXPECT_EQ(TE::HitAnchoredFrameInTable(&w.doc, table, POINT{2800, 2200}), table);
}

TEST(AnchorSearch, FramesGoBackIntoTheirPageAndSelectionKnowsGroupMembers) {
    AnchorDoc d;
    TLFrame* member = d.doc.NewFrame(FRAME_RECTANGLE);
    TLFrame* group = d.doc.NewFrame(FRAME_GROUP);
    group->SetChildList(new TLFrameList);
    group->GetChildList()->AddTail(member);
    d.p2->m_pObjectFrames->AddTail(group);

    TLFrame* head = d.doc.NewFrame(FRAME_RECTANGLE);
    TE::InsertFrameIntoPage(&d.doc, 2, 0, head);
    EXPECT_EQ(d.p2->GetFirstObjectFrame(), head);
    EXPECT_EQ(head->m_pPage, d.p2);
    TLFrame* after = d.doc.NewFrame(FRAME_RECTANGLE);
    TE::InsertFrameIntoPage(&d.doc, 2, head->m_nId, after);
    EXPECT_EQ(d.p2->m_pObjectFrames->GetNext(head), after);
    TLFrame* tail = d.doc.NewFrame(FRAME_RECTANGLE);
    TE::InsertFrameIntoPage(&d.doc, 2, member->m_nId, tail);  // inside a group: at the tail
    EXPECT_EQ(d.p2->GetLastObjectFrame(), tail);
    TLFrame* header = d.doc.NewFrame(FRAME_HEADER);
    TE::InsertFrameIntoPage(&d.doc, 1, 0, header);
    EXPECT_EQ(d.p1->GetFirstAreaFrame(), header);
    TLFrame* nowhere = d.doc.NewFrame(FRAME_RECTANGLE);
    TE::InsertFrameIntoPage(&d.doc, 3, 0, nowhere);
    TE::InsertFrameIntoPage(&d.doc, 0, 0, nowhere);
    EXPECT_EQ(nowhere->m_pOwnerList, nullptr);
    delete nowhere;

    EXPECT_FALSE(TE::IsFrameIdSelected(&d.doc, member->m_nId));
    d.doc.m_pSelectionSet->Add(group);
    EXPECT_TRUE(TE::IsFrameIdSelected(&d.doc, member->m_nId));
    EXPECT_TRUE(TE::IsFrameIdSelected(&d.doc, group->m_nId));
    EXPECT_FALSE(TE::IsFrameIdSelected(&d.doc, head->m_nId));
}

}  // namespace
