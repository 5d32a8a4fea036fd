// Headers and footers made for a page and copied to the pages of a range: the side filter of a
// double-sided document, the style's tab stops, turning to a vertical page, and removal.
#include <gtest/gtest.h>

#include "editing/header_footer_fixture.h"
#include "editing/header_footer_frames.h"
#include "layout/typesetter.h"
#include "model/document/frame_list.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/settings/pagination.h"

// Page 5 only supplies the header, so pages 1 to 4 start without one and any header found there
// came from the copy. In a double-sided document an odd page has the side given by the start side
// and an even page the other one: with start side 0, asking for side 1 selects pages 2 and 4.
TEST(HeaderFooterPages, SideFilterChoosesThePagesOfADoubleSidedDocument) {
    struct Case {
        BYTE doubleSided, startSide;
        // -1 switches the filter off; 0 and 1 are compared with the side of the page.
        int side;
        bool want[4];  // pages 1..4 have a header
    } cases[] = {
        {1, 1, 1, {true, false, true, false}},  // odd pages are side 1
        {1, 1, 0, {false, true, false, true}},
        {1, 0, 1, {false, true, false, true}},  // even pages are side 1
        {1, 1, -1, {true, true, true, true}},   // every page
        {0, 1, 1, {true, true, true, true}},    // a single-sided document ignores the side
    };
    for (const Case& c : cases) {
        AreaDoc d(5);
        d.doc.m_pPagination->m_byDoubleSided = c.doubleSided;
        d.doc.m_pPagination->m_byStartSide = c.startSide;
        TLPage* source = d.Page(5);
        // Set before the frame is made, since the frame's place is derived from it. 900 differs
        // from the default 1134, so a page that received the setting can be told from one left
        // alone.
        source->m_pHeader->m_nDistance = 900;
        ASSERT_NE(CreateHeaderFooterFrame(source, 1), nullptr);
        for (int n = 1; n <= 4; ++n) {
            const int applied = d.Op()->ApplyHeaderFooterToPage(n, source, 1, c.side);
            TLFrame* header = d.Page(n)->GetHeaderFrame();
            EXPECT_EQ(applied != 0, c.want[n - 1])
                << int(c.doubleSided) << " side " << c.side << " page " << n;
            ASSERT_EQ(header != nullptr, c.want[n - 1]) << "page " << n;
            // The distance travels with the frame: a page that the filter turns down keeps its own
            // 1134 as well as staying without a header.
            EXPECT_EQ(d.Page(n)->m_pHeader->m_nDistance, c.want[n - 1] ? 900u : 1134u);
            if (!header) continue;
            // The copy is a frame of its own, with a fresh id and the target as its page, rather
            // than a second reference to the source's frame.
            EXPECT_NE(header->m_nId, source->GetHeaderFrame()->m_nId);
            EXPECT_EQ(header->m_pPage, d.Page(n));
            EXPECT_EQ(header->m_rect.top, 900);
        }
        // Mask 1 stands for the header, 2 for the footer and 3 for both, so nothing here may
        // create a footer.
        EXPECT_EQ(d.Page(5)->GetFooterFrame(), nullptr);
    }
    // A page beyond the last is neither copied to nor removed from.
    AreaDoc d(1);
    EXPECT_EQ(CopyHeaderFooterToPage(&d.doc, 2, d.Page(1), 3), 0);
    RemoveHeaderFooterFrames(&d.doc, 2, 9, 3, -1);
}

TEST(HeaderFooterPages, NewFrameSpansTheBodyWithTabsAtHalfAndFullWidth) {
    AreaDoc d(1);
    TLPage* page = d.Page(1);
    RECT body;
    ASSERT_EQ(GetPageBodyRect(page, &body), 1);
    TLFrame* header = CreateHeaderFooterFrame(page, 1);
    TLFrame* footer = CreateHeaderFooterFrame(page, 2);
    ASSERT_TRUE(header && footer);
    EXPECT_EQ(page->GetHeaderFrame(), header);
    EXPECT_EQ(page->GetFooterFrame(), footer);
    EXPECT_EQ(header->m_rect.left, body.left);
    EXPECT_EQ(header->m_rect.right, body.right);
    EXPECT_EQ(header->m_rect.top, 1134);
    EXPECT_EQ(AreaDoc::Height(header), 200);  // the style's 10 points
    EXPECT_EQ(footer->m_rect.bottom, page->m_pPaper->m_nHeight - 1134);
    // The margin facing the paper's edge repeats the distance setting and the one facing the body
    // holds the 57 twips of clearance, so header and footer mirror each other.
    EXPECT_EQ(header->m_rcMargin.top, 1134);
    EXPECT_EQ(header->m_rcMargin.bottom, 57);
    EXPECT_EQ(footer->m_rcMargin.top, 57);
    EXPECT_EQ(footer->m_rcMargin.bottom, 1134);
    EXPECT_EQ(header->m_dwFlags & 0x31, 0x21u);

    const int w = header->m_rect.right - header->m_rect.left;
    const TLLine* line = header->GetFirstLine();
    TLStyleAtt* style = d.doc.m_pStyleAttArray->FindById(line->m_nStyleId);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_strName, CString(u"머리말"));
    // The stops must be in the style and also in the paragraph attributes that the line refers to
    // by index. The cast gives both elements of the braced list the same pointer type, without
    // which the list's type can't be deduced.
    for (const TLParaAtt* att : {const_cast<const TLParaAtt*>(&style->m_paraAtt),
                                 &d.doc.m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt)}) {
        EXPECT_EQ(att->m_wTabPos[0], w / 2);
        EXPECT_EQ(att->m_byTabKind[0], TAB_CENTER);
        EXPECT_EQ(att->m_wTabPos[1], w);
        EXPECT_EQ(att->m_byTabKind[1], TAB_RIGHT);
        EXPECT_EQ(att->m_wTabPos[2], 0);
    }
    EXPECT_EQ(d.doc.m_pStyleAttArray->FindById(footer->GetFirstLine()->m_nStyleId)->m_strName,
              CString(u"꼬리말"));

    // Text after one tab is centred on the middle, after the second it ends at the right edge.
    AreaDoc::SetText(header, {"\tMM\tRR\n"});
    // SetText leaves its lines dirty with a position of -1, so they have to be laid out before
    // their character positions can be read.
    TE::ReformatFrame(&d.doc, header);
    const TLLine* text = header->GetFirstLine();
    ASSERT_NE(text->m_nY, -1);
    ASSERT_GE(text->m_XPos.GetSize(), 6);
    // Character positions count from inside the left inset while the tab stops count from the
    // frame's edge, hence the inset is added before comparing.
    const int inset = header->m_rcInset.left;
    // Characters 1 and 2 are "MM", so positions 1 and 3 are its two ends and their mean is its
    // middle. Position 6, where the line break stands, is the right end of "RR".
    EXPECT_NEAR((int(text->m_XPos[1]) + int(text->m_XPos[3])) / 2 + inset, w / 2, 2);
    EXPECT_NEAR(int(text->m_XPos[6]) + inset, w, 2);
}

// Only the target page is vertical. There the header lies along the right edge of the paper: its
// distance is measured from that edge, its former height becomes its width, and it runs from the
// column block's top margin to its bottom margin.
TEST(HeaderFooterPages, HorizontalHeaderTurnsOnAVerticalPage) {
    AreaDoc d(2);
    TLPage* source = d.Page(1);
    TLPage* target = d.Page(2);
    target->m_pColumn->m_bVertical = 1;
    TLFrame* header = CreateHeaderFooterFrame(source, 1);
    const int height = AreaDoc::Height(header);
    ASSERT_EQ(d.Op()->ApplyHeaderFooterToPage(2, source, 1, -1), 1);
    TLFrame* turned = target->GetHeaderFrame();
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->m_bVertical, 1);
    EXPECT_EQ(turned->m_rect.right, target->m_pPaper->m_nWidth - 1134);
    EXPECT_EQ(turned->m_rect.right - turned->m_rect.left, height);
    EXPECT_EQ(turned->m_rect.top, target->m_pColumn->m_wTop);
    EXPECT_EQ(turned->m_rect.bottom, target->m_pPaper->m_nHeight - target->m_pColumn->m_wBottom);
    EXPECT_EQ(turned->m_rcMargin.left, 57);  // the clearance towards the body
    EXPECT_EQ(turned->m_rcMargin.right, 1134);
    // The copy arrives already laid out in its new direction, with no separate reformatting call.
    EXPECT_NE(turned->GetFirstLine()->m_nY, -1);
}

TEST(HeaderFooterPages, FooterPushesBodyAndNotesUpUntilItGoes) {
    AreaDoc d(2);
    TLPage* page = d.Page(1);
    TLFrame* body = page->GetFirstBodyFrame();
    const LONG bodyBottom = body->m_rect.bottom;
    TLFrame* notes = d.AddNoteArea(page, {"note\n"});
    // The note area is tied to its body frame by id and takes up the lowest 300 twips of it.
    notes->m_nLinkedId = body->m_nId;
    notes->m_rect = {body->m_rect.left, bodyBottom - 300, body->m_rect.right, bodyBottom};
    TLFrame* tall = CreateHeaderFooterFrame(d.Page(2), 2);
    // Raising only the top edge makes the footer 2000 twips taller, enough for its copy to reach
    // above the old bottom of the body on page 1.
    tall->m_rect.top -= 2000;

    ASSERT_EQ(CopyHeaderFooterToPage(&d.doc, 1, d.Page(2), 2), 1);
    TLFrame* footer = page->GetFooterFrame();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->m_rect.bottom, page->m_pPaper->m_nHeight - 1134);
    const LONG limit = footer->m_rect.top - 57;
    EXPECT_LT(limit, bodyBottom);
    EXPECT_EQ(body->m_rect.bottom, limit);
    EXPECT_EQ(notes->m_rect.bottom, limit);
    // The notes are moved up as a block, not cut: both edges shift by the same amount.
    EXPECT_EQ(notes->m_rect.bottom - notes->m_rect.top, 300);

    RemoveHeaderFooterFrames(&d.doc, 1, 1, 2, -1);
    EXPECT_EQ(page->GetFooterFrame(), nullptr);
    // With the footer gone, body and notes return to exactly the bottom edge they had before the
    // copy.
    EXPECT_EQ(body->m_rect.bottom, bodyBottom);
    EXPECT_EQ(notes->m_rect.bottom, bodyBottom);
}

// A footer that grows for its text keeps its bottom edge; its lines count from its top edge, so
// they rise with it and fill it from its top inset down to its bottom inset, and a frame placed in
// its text stays inside it.
TEST(HeaderFooterPages, AFooterGrownForItsTextKeepsItsLinesInside) {
    AreaDoc d(1);
    TLPage* page = d.Page(1);
    TLFrame* footer = CreateHeaderFooterFrame(page, 2);
    ASSERT_NE(footer, nullptr);
    AreaDoc::SetText(footer, {"one\n", "two\n", "three\n", "four\n"});
    TLFrame* inner = d.AddAnchored(footer->GetFirstLine(), 0, {"x\n"});
    const RECT size = {0, 0, 300, 300};
    inner->SetRect(&size, TRUE);
    // Taken after the text is replaced but before fitting, so the comparison shows what the fit
    // alone changes.
    const RECT before = footer->m_rect;
    TLTalOp::FitFooterFrame(&d.doc, footer);
    ASSERT_LT(footer->m_rect.top, before.top);
    EXPECT_EQ(footer->m_rect.bottom, before.bottom);
    TLLine* first = footer->GetFirstLine();
    ASSERT_NE(first->m_nY, -1);
    // A line's position is its baseline measured from the frame's top, so subtracting the ascent
    // gives the top of the text, which must not rise into the inset.
    EXPECT_GE(first->m_nY - first->m_nAscent, footer->m_rcInset.top);
    EXPECT_EQ(GetHeaderFooterSlack(footer), 0);
    // Both rectangles are in page coordinates, so an inner frame left behind when the lines moved
    // up with the footer's top edge would show here.
    EXPECT_GE(inner->m_rect.top, footer->m_rect.top);
    EXPECT_LE(inner->m_rect.bottom, footer->m_rect.bottom);
}
