#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "layout/typesetter.h"
#include "shapes/template_families.h"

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

// A shape whose text area no longer fits its template's text box is refitted: its margins and
// rectangle change, the right edge moves. The text keeps its place on the text area, across and
// along, in both writing directions, and a frame placed in the text moves with the text area's
// start corner (top left, or top right for vertical text).
TEST(DriverShapeText, RefitKeepsTheLinesOnTheTextArea) {
    for (const BOOL vertical : {FALSE, TRUE}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        TextDoc d;
        TLPage* page = d.AddPage();
        TLFrame* box = d.AddTextBox(page, {"abc\n"});
        auto* star = new TLStar;
        star->m_rcLogical = {0, 0, 1000, 500};
        star->m_rcTextBox = {100, 50, 900, 450};
        box->SetShapeObject(star);
        box->m_bVertical = BYTE(vertical);
        box->m_rect = {1000, 1000, 2800, 1900};
        box->m_rcInset = {100, 50, 100, 50};
        TLLine* line = box->GetFirstLine();
        TLFrame* inner = d.AddAnchored(line, 1, {"x\n"});
        inner->m_rect = {1500, 1200, 1600, 1300};
        line->m_nY = 400;
        line->m_nAscent = 200;
        line->m_XPos.RemoveAll();
        for (int x : {60, 200, 300, 400, 500}) line->m_XPos.Add(DWORD(x));
        line->SetFlag(LF_DIRTY, 0);
        line->SetFlag(LF_XPOSVALID, 1);
        // The text area's start corner on the page, and the line's place measured from it.
        const auto corner = [&] {
            const RECT& r = box->m_rect;
            const RECT& in = box->m_rcInset;
            return POINT{vertical ? r.right - in.right : r.left + in.left, r.top + in.top};
        };
        const auto onArea = [&] {
            const POINT c = corner();
            const int across =
                vertical ? c.x - (box->m_rect.right - line->m_nY) : box->m_rect.top + line->m_nY - c.y;
            const int along = (vertical ? box->m_rect.top : box->m_rect.left) + int(line->m_XPos[0]) -
                              (vertical ? c.y : c.x);
            return std::vector<int>{across, along};
        };
        const std::vector<int> before = onArea();
        const POINT from = corner();
        TE::RefitShapeText(&d.doc, page, box);
        ASSERT_NE(box->m_rect.right, 2800);
        EXPECT_EQ(onArea(), before);
        const POINT to = corner();
        EXPECT_EQ(inner->m_rect.left, 1500 + to.x - from.x);
        EXPECT_EQ(inner->m_rect.top, 1200 + to.y - from.y);
    }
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

// A text box too low for its first line, as a covered cell's collapsed frame, leaves its lines
// unplaced and waiting, a line holding a paragraph mark split at it; room left by a negative inset
// places the line.
TEST(DriverFrameRoom, AFrameWithoutRoomLeavesItsLinesUnplaced) {
    struct Case {
        const char* text;
        int height, insetBottom;
        std::vector<std::string> lines;
        bool placed;
    };
    const Case cases[] = {
        {"ab\n", 0, 100, {"ab\n"}, false},
        {"ab\n", 150, 100, {"ab\n"}, false},
        {"ab\ncd\n", 0, 100, {"ab\n", "cd\n"}, false},
        {"ab\n", 0, -1000, {"ab\n"}, true},
    };
    for (const Case& c : cases) {
        TextDoc t;
        TLFrame* box = t.AddTextBox(t.AddPage(), {c.text});
        box->m_rect = {0, 0, 2000, c.height};
        box->m_rcInset = {50, 100, 50, c.insetBottom};
        TE::Reformat(&t.doc, box->GetFirstLine(), nullptr);
        std::vector<std::string> texts;
        for (TLLine* line = box->GetFirstLine(); line; line = TLLine::GetNextInList(line)) {
            texts.push_back(LineText(line));
            EXPECT_EQ(line->m_nY != -1, c.placed) << c.text << " in " << c.height;
            EXPECT_EQ(line->GetFlag(LF_DIRTY) != 0, !c.placed) << c.text << " in " << c.height;
        }
        EXPECT_EQ(texts, c.lines) << c.text << " in " << c.height;
    }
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
