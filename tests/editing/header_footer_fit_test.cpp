// Header and footer frames fitted to their text after an edit: growing with more lines, shrinking
// when lines go, and keeping their size for a text of 6 cm or more.
#include <gtest/gtest.h>

#include "editing/header_footer_fixture.h"
#include "editing/header_footer_frames.h"
#include "editing/relayout_frame.h"
#include "layout/typesetter.h"

namespace {

void Relayout(CTalDoc* doc, TLFrame* frame) {
    RelayoutFrame(doc, frame->GetFirstLine(), frame->GetLastLine(), 0, 0, nullptr);
}

}  // namespace

TEST(HeaderFooterFit, ThreeLinesGrowTheFrameDeletingThemShrinksIt) {
    for (const int which : {1, 2}) {
        AreaDoc d(1);
        TLPage* page = d.Page(1);
        TLFrame* frame = CreateHeaderFooterFrame(page, which);
        TE::ReformatFrame(&d.doc, frame);
        const RECT one = frame->m_rect;

        AreaDoc::SetText(frame, {"a\n", "b\n", "c\n"});
        Relayout(&d.doc, frame);
        EXPECT_NE(frame->GetLastLine()->m_nY, -1) << which;
        const int extent = GetHeaderFooterContentExtent(frame);
        EXPECT_EQ(AreaDoc::Height(frame), extent);
        EXPECT_GE(extent, 3 * (one.bottom - one.top));
        if (which == 1) {
            EXPECT_EQ(frame->m_rect.top, one.top);  // a header grows downwards
        } else {
            EXPECT_EQ(frame->m_rect.bottom, one.bottom);  // a footer upwards, the body with it
            EXPECT_EQ(page->GetFirstBodyFrame()->m_rect.bottom, frame->m_rect.top - 57);
        }

        // "a" + "\nb\nc" removed: one paragraph is left.
        ASSERT_NE(TLTalOp::DeleteChars(&d.doc, frame->GetFirstLine(), 1, 4, 1, FALSE), 0);
        Relayout(&d.doc, frame);
        EXPECT_EQ(frame->GetFirstLine(), frame->GetLastLine());
        EXPECT_TRUE(EqualRect(&frame->m_rect, &one))
            << which << ": " << frame->m_rect.top << " " << frame->m_rect.bottom;
        if (which == 2) {
            EXPECT_EQ(page->GetFirstBodyFrame()->m_rect.bottom, one.top - 57);
        }
    }
}

TEST(HeaderFooterFit, TextOfSixCentimetresOrMoreKeepsTheSize) {
    AreaDoc d(1);
    TLFrame* header = CreateHeaderFooterFrame(d.Page(1), 1);
    TE::ReformatFrame(&d.doc, header);
    const RECT one = header->m_rect;
    // Lines of 10 points: 20 of them need far more than 3402 twips.
    AreaDoc::SetText(header,
                     {"1\n",  "2\n",  "3\n",  "4\n",  "5\n",  "6\n",  "7\n",  "8\n",  "9\n",  "10\n",
                      "11\n", "12\n", "13\n", "14\n", "15\n", "16\n", "17\n", "18\n", "19\n", "20\n"});
    Relayout(&d.doc, header);
    EXPECT_TRUE(EqualRect(&header->m_rect, &one));
    // No line stays laid out beyond the frame.
    for (TLLine* line = header->GetFirstLine(); line && line->m_nY != -1; line = TLLine::GetNextInList(line))
        EXPECT_LE(line->m_nY, AreaDoc::Height(header));
    EXPECT_EQ(header->GetLastLine()->m_nY, -1);

    // Fewer lines fit under the limit and are taken.
    AreaDoc e(1);
    TLFrame* fits = CreateHeaderFooterFrame(e.Page(1), 1);
    AreaDoc::SetText(fits, {"1\n", "2\n", "3\n", "4\n", "5\n"});
    Relayout(&e.doc, fits);
    EXPECT_GT(AreaDoc::Height(fits), AreaDoc::Height(header));
    EXPECT_LT(AreaDoc::Height(fits), kHeaderFooterMaxExtent);
}

// The deleting keys lay the header out as headers are: a line that goes takes its height along.
TEST(HeaderFooterFit, DeletingKeysShrinkTheHeader) {
    struct Case {
        const char* key;
        bool onSecondLine;
        int at;
        void (*press)(TLCaret*);
    } const cases[] = {
        {"Backspace", true, 0, [](TLCaret* c) { c->OnChar(8, 1, TRUE); }},
        {"Delete", false, 1, [](TLCaret* c) { c->OnKeyDown(VK_DELETE, 1); }},
        {"Shift+Delete", false, 0, [](TLCaret* c) { c->DeleteCurrentLine(); }},
    };
    for (const Case& c : cases) {
        AreaDoc d(1);
        TLFrame* header = CreateHeaderFooterFrame(d.Page(1), 1);
        TE::ReformatFrame(&d.doc, header);
        const int one = AreaDoc::Height(header);
        AreaDoc::SetText(header, {"a\n", "b\n"});
        Relayout(&d.doc, header);
        ASSERT_GT(AreaDoc::Height(header), one) << c.key;
        d.Place(c.onSecondLine ? header->GetLastLine() : header->GetFirstLine(), c.at);
        c.press(d.Caret());
        EXPECT_EQ(header->GetFirstLine(), header->GetLastLine()) << c.key;
        EXPECT_EQ(AreaDoc::Height(header), one) << c.key;
    }
}
