#include <gtest/gtest.h>

#include "common/text_doc.h"
#include "layout/typesetter.h"

namespace {

struct AlignedBox : TextDoc {
    // A text box 1000 twips high with insets of 100 above and below, holding two laid-out lines
    // from the top inset down: 400 twips of text.
    explicit AlignedBox(int valign, int height = 1000) {
        TLPage* page = AddPage();
        box = AddTextBox(page, {"ab", "cd\n"});
        box->m_rect = {0, 0, 2000, height};
        box->m_rcInset = {50, 100, 50, 100};
        box->m_dwFlags |= DWORD(valign) << 2;
        int y = 300;
        for (TLLine* line = box->GetFirstLine(); line; line = line->NextInFlow()) {
            line->m_nY = y;
            line->m_nAscent = 200;
            y += 200;
        }
    }
    std::vector<int> Ys() const {
        std::vector<int> ys;
        for (TLLine* line = box->GetFirstLine(); line; line = line->NextInFlow()) ys.push_back(line->m_nY);
        return ys;
    }
    TLFrame* box;
};

TEST(DriverVerticalAlign, CentreBottomAndOverfull) {
    struct Case {
        int valign, height;
        std::vector<int> ys;
    };
    const Case cases[] = {
        {1, 1000, {500, 700}},  // (800 - 400) / 2 down
        {1, 1001, {500, 700}},  // the odd twip is dropped
        {2, 1000, {700, 900}},  // the whole difference
        {0, 1000, {300, 500}},  // not aligned
        {1, 500, {300, 500}},   // text taller than the room: nothing moves
    };
    for (const Case& c : cases) {
        AlignedBox b(c.valign, c.height);
        TE::ApplyVerticalAlign(&b.doc, b.box);
        EXPECT_EQ(b.Ys(), c.ys) << "align " << c.valign << " height " << c.height;
        if (c.ys.front() != 300) {
            EXPECT_TRUE(b.box->GetFirstLine()->GetFlag(LF_CHANGED));
        }
    }
}

TEST(DriverVerticalAlign, PullLinesUpMovesTextBackToTheInset) {
    AlignedBox b(1);
    for (TLLine* line = b.box->GetFirstLine(); line; line = line->NextInFlow()) line->m_nY += 250;
    TE::PullLinesUp(&b.doc, b.box);
    EXPECT_EQ(b.Ys(), (std::vector<int>{300, 500}));
}

TEST(DriverPages, EmptyPagesAfterTheTextGo) {
    TextDoc t;
    TLPage* p1 = t.AddPage();
    t.AddBody(p1, {"ab\n"});
    TLPage* p2 = t.AddPage();
    t.AddBody(p2, {});
    TLPage* p3 = t.AddPage();
    t.AddBody(p3, {});
    t.AddTextBox(p3, {"box\n"});  // an object keeps its page
    TLPage* p4 = t.AddPage();
    t.AddBody(p4, {});
    EXPECT_EQ(TE::DeleteEmptyPagesFrom(&t.doc, 2), 1);
    ASSERT_EQ(t.doc.m_pBodyPages->GetCount(), 2);
    EXPECT_EQ(t.doc.m_pBodyPages->GetPage(2), p3);
    EXPECT_EQ(TE::DeleteEmptyPagesFrom(&t.doc, 3), 0);
}

TEST(DriverPages, ReformatOfAnEmptyRunWithoutTextDoesNothing) {
    TextDoc t;
    TLPage* p1 = t.AddPage();
    TLFrame* body = t.AddBody(p1, {""});
    TLLine* line = body->GetFirstLine();
    line->m_nY = -1;
    EXPECT_EQ(TE::Reformat(&t.doc, line, nullptr), nullptr);
    EXPECT_EQ(TE::ReformatFrom(&t.doc, line), nullptr);
}

}  // namespace
