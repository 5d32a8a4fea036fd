#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/document/para_index.h"

namespace {

// The body flow's lines and, for each, its paragraph counted from the first line.
struct Walk {
    std::vector<TLLine*> lines;
    std::vector<DWORD> paras;
    std::vector<TLLine*> starts;  // first line of each paragraph
};

Walk WalkBody(CTalDoc& doc) {
    Walk w;
    DWORD para = 0;
    bool start = true;
    for (TLLine* l = doc.GetFirstTextLine(); l; l = l->NextInFlow()) {
        if (start) w.starts.push_back(l);
        w.lines.push_back(l);
        w.paras.push_back(para);
        start = l->IsParaEnd();
        if (start) ++para;
    }
    return w;
}

// Every line's paragraph, asked in flow order and then backwards, and the start of every
// paragraph, agree with the walk; a paragraph past the last is refused with the last line.
void ExpectMatchesWalk(CTalDoc& doc, const char* after) {
    SCOPED_TRACE(after);
    Walk w = WalkBody(doc);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < w.lines.size(); ++k) {
            size_t i = pass == 0 ? k : w.lines.size() - 1 - k;
            DWORD para = 99;
            ASSERT_TRUE(doc.m_ParaIndex.FindPara(&doc, w.lines[i], &para)) << LineText(w.lines[i]);
            EXPECT_EQ(para, w.paras[i]) << LineText(w.lines[i]);
        }
    }
    for (size_t p = 0; p < w.starts.size(); ++p) {
        TLLine *first = nullptr, *before = nullptr;
        ASSERT_TRUE(doc.m_ParaIndex.FindParaStart(&doc, DWORD(p), &first, &before));
        EXPECT_EQ(first, w.starts[p]) << p;
    }
    TLLine *first = nullptr, *before = nullptr;
    EXPECT_FALSE(doc.m_ParaIndex.FindParaStart(&doc, DWORD(w.starts.size() + 1), &first, &before));
    EXPECT_EQ(before, w.lines.empty() ? nullptr : w.lines.back());
}

// Three pages of body text, each frame with lines "<page><n>" and a paragraph end on every second.
struct ThreePages : TextDoc {
    ThreePages() {
        for (int p = 0; p < 3; ++p) {
            TLPage* page = AddPage();
            pages.push_back(page);
            bodies.push_back(AddBody(page, {"a0", "a1\n", "a2", "a3\n", "a4", "a5\n"}, p > 0));
        }
    }
    TLLine* Line(int page, int n) {
        TLLine* l = bodies[page]->GetFirstLine();
        while (n-- > 0) l = l->NextInFlow();
        return l;
    }
    std::vector<TLPage*> pages;
    std::vector<TLFrame*> bodies;
};

}  // namespace

TEST(ParaIndex, FollowsEveryChangeOfTheFlow) {
    ThreePages d;
    ExpectMatchesWalk(d.doc, "built");

    // Paragraph ends set and cleared early in the text move every later paragraph; tags left from
    // before must not be believed once the index has walked as far again.
    d.Line(0, 0)->SetParaEnd(TRUE);
    ExpectMatchesWalk(d.doc, "end set");
    d.Line(1, 1)->SetFlag(LF_PARAPOS, 0);
    ExpectMatchesWalk(d.doc, "end cleared through the flag");

    // Lines linked after, before and at the head of a frame, and unlinked.
    d.bodies[1]->GetLineList()->InsertAfter(d.Line(1, 2), MakeLine("new\n"));
    ExpectMatchesWalk(d.doc, "linked after");
    d.bodies[2]->GetLineList()->AddHead(MakeLine("head\n"));
    ExpectMatchesWalk(d.doc, "linked at a frame's head");
    d.bodies[0]->GetLineList()->AddHead(MakeLine("first\n"));
    ExpectMatchesWalk(d.doc, "linked at the flow's head");
    d.Line(0, 3)->Delete();
    ExpectMatchesWalk(d.doc, "deleted");
    TLLine* moved = d.Line(2, 4);
    d.bodies[2]->GetLineList()->Remove(moved);
    d.bodies[0]->GetLineList()->InsertAfter(d.Line(0, 0), moved);
    ExpectMatchesWalk(d.doc, "moved to an earlier frame");

    // A copy carries no tag of its own.
    d.bodies[2]->GetLineList()->AddTail(new TLLine(*d.Line(0, 1)));
    ExpectMatchesWalk(d.doc, "copy linked");

    // Whole lists moved between frames.
    TLLineList* list = MakeLines({"m0", "m1\n", "m2\n"});
    d.bodies[1]->GetLineList()->MoveListBefore(d.Line(1, 1), list);
    delete list;
    ExpectMatchesWalk(d.doc, "list moved in");
    d.bodies[2]->GetLineList()->AppendList(d.bodies[1]->GetLineList());
    ExpectMatchesWalk(d.doc, "frame emptied into the next");

    // Pages and frames relinked.
    TLPage* last = d.pages[2];
    d.doc.m_pBodyPages->RemovePages(3, 1, FALSE);
    d.doc.m_pBodyPages->InsertBefore(1, last);
    ExpectMatchesWalk(d.doc, "last page moved first");
    d.bodies[0]->SetLineList(MakeLines({"r0\n", "r1\n"}));
    ExpectMatchesWalk(d.doc, "frame took new lines");
    d.pages[1]->m_pBodyFrames->Remove(d.bodies[1]);
    ExpectMatchesWalk(d.doc, "frame unlinked");
    d.pages[1]->m_pBodyFrames->AddTail(d.bodies[1]);
    ExpectMatchesWalk(d.doc, "frame linked again");
}

TEST(ParaIndex, KeepsWhatLiesBeforeAChange) {
    ThreePages d;
    DWORD para = 0;
    ASSERT_TRUE(d.doc.m_ParaIndex.FindPara(&d.doc, d.Line(2, 5), &para));
    EXPECT_EQ(para, 8u);
    EXPECT_EQ(d.doc.m_ParaIndex.Count(), 9u);
    // A change in the second page's second paragraph keeps the four paragraphs before it.
    d.Line(1, 3)->SetParaEnd(FALSE);
    EXPECT_EQ(d.doc.m_ParaIndex.Count(), 4u);
    d.bodies[1]->GetLineList()->InsertAfter(d.Line(1, 0), MakeLine("x"));
    EXPECT_EQ(d.doc.m_ParaIndex.Count(), 3u);
    // Lines of a text box or of another document leave it alone.
    TextDoc other;
    TLPage* page = other.AddPage();
    other.AddBody(page, {"o\n"});
    TLFrame* box = d.AddTextBox(d.pages[0], {"t\n"});
    box->GetFirstLine()->SetParaEnd(FALSE);
    other.doc.m_pBodyPages->GetPage(1)->GetFirstLine()->SetParaEnd(FALSE);
    EXPECT_EQ(d.doc.m_ParaIndex.Count(), 3u);
    ExpectMatchesWalk(d.doc, "after");
}
