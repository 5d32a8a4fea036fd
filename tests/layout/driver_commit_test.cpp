/*
 * Runs two commit steps on a hand-filled DriverLine: ScanLineContent, which turns the nodes into
 * line flags, note numbers, index lists and heights, and PlaceAnchoredFrames, which moves anchored
 * frames to their place on the page. The placement test scans first and then sets the line's y and
 * ascent itself, because the scan is the only other step it runs.
 */
#include <gtest/gtest.h>

#include "layout/driver_fixture.h"
#include "model/format/text_att_array.h"

namespace {

// Replaces the node at index with an anchor for a new text box. The node is overwritten before the
// frame is attached, since a later assignment would wipe out whatever the attachment stored in it.
TLFrame* AnchorAt(DriverLine& d, int index, const RECT& rect, DWORD flags) {
    TLFrame* frame = d.doc.NewFrame(FRAME_TEXTBOX);
    frame->m_rect = rect;
    frame->m_dwFlags |= flags;
    TLCharNode* node = d.line->GetNodeAt(index);
    *node = TLCharNode{NODE_ANCHOR, 0, 0, 0};
    TLCharNodeArray::AttachFrame(node, &d.doc, frame);
    return frame;
}

TEST(DriverScanLine, FlagsNotesSpacesAndHeights) {
    // a <note 5> b <note 7> <bookmark end> space c space(no width) line feed
    DriverLine d("a#b#m c \n", {10, 8, 10, 8, 0, 10, 10, 0, 1}, PA_LEFT, 1000);
    *d.line->GetNodeAt(1) = TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 5};
    *d.line->GetNodeAt(3) = TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 7};
    *d.line->GetNodeAt(4) = TLCharNode{NODE_MARKER, 2, 0, 1};
    TLTextAtt styled = d.doc.m_pTextAttArray->GetAtOrDefault(0);
    styled.m_wCharStyle = 3;
    d.line->GetNodeAt(6)->attr = d.doc.m_pTextAttArray->FindOrAdd(&styled);
    d.st.m_Heights[6] = 300;

    ASSERT_EQ(d.st.ScanLineContent(), 1);
    EXPECT_EQ(d.line->GetFlag(LF_FOOTNOTE), 1);
    EXPECT_EQ(d.line->GetFlag(LF_ENDNOTE), 0);
    EXPECT_EQ(d.line->GetFlag(LF_MARKER), 1);
    EXPECT_EQ(d.line->GetFlag(LF_CHARSTYLE), 1);
    EXPECT_EQ(d.line->GetFlag(LF_PARAPOS), 3);  // first line of the flow, ends its paragraph
    EXPECT_EQ(d.line->GetFlag(LF_TABLERUN), 0);
    EXPECT_EQ(d.st.m_nFirstFootnote, 5);
    EXPECT_EQ(d.st.m_nLastFootnote, 7);
    // The fixture has already listed the space at 5, so a count of 1 also shows that the scan
    // rebuilds the list instead of adding to it.
    ASSERT_EQ(d.st.m_SpaceIndices.GetSize(), 1);
    EXPECT_EQ(d.st.m_SpaceIndices[0], 5);
    // Node 6 is 300 high and the others 200, and the tallest sets the ascent.
    EXPECT_EQ(d.st.m_nAscent, 300);
    EXPECT_EQ(d.st.m_nExtraHeight, 0);
}

TEST(DriverScanLine, ContinuedLineIsNotFirstAndInlineObjectHangsBelow) {
    DriverLine d("abc", {10, 10, 10}, PA_LEFT, 1000);
    // The line before has no line feed, so this one continues its paragraph. It has none either,
    // which leaves both LF_PARAPOS bits clear.
    TLLine* before = MakeLine("xy");
    d.line->m_pOwner->InsertBefore(d.line, before);
    TLFrame* frame = AnchorAt(d, 1, {0, 0, 50, 600}, 0xC0);
    d.st.m_Heights[1] = 600;

    ASSERT_EQ(d.st.ScanLineContent(), 1);
    EXPECT_EQ(d.line->GetFlag(LF_PARAPOS), 0);
    EXPECT_EQ(d.line->GetFlag(LF_ANCHOR), 1);
    ASSERT_EQ(d.st.m_AnchorIndices.GetSize(), 1);
    EXPECT_EQ(d.st.m_AnchorIndices[0], 1);
    EXPECT_EQ(d.st.m_nAscent, 200);
    // The object doesn't raise the ascent of 200; the rest of its height, 600 - 200, becomes extra
    // height.
    EXPECT_EQ(d.st.m_nExtraHeight, 400);
    EXPECT_EQ(d.doc.FindAnchoredFrame(frame->m_nId), frame);
}

struct PlaceCase {
    BYTE baseline;
    DWORD inlineBits;
    int height;
    int expectedTop;
};

class DriverPlaceAnchored : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(DriverPlaceAnchored, FollowsTheBaselineMode) {
    const PlaceCase& c = GetParam();
    DriverLine d("abc", {10, 10, 10}, PA_LEFT, 1000);
    TLFrame* frame = AnchorAt(d, 1, {0, 0, 50, c.height}, c.inlineBits);
    frame->m_rcMargin = {5, 6, 7, 8};
    d.para.m_byBaseline = c.baseline;
    ASSERT_EQ(d.st.ScanLineContent(), 1);
    // The y is the baseline counted from the frame's top, 2000 + 500 = 2500. With an ascent of 200
    // the line's top lies at 2300.
    d.line->m_nY = 500;
    d.line->m_nAscent = 200;
    d.st.PlaceAnchoredFrames();
    // Frame 1000,2000; baseline at 2500; node x 10 plus the left margin.
    EXPECT_EQ(frame->m_rect.left, 1015);
    EXPECT_EQ(frame->m_rect.top, c.expectedTop);
    EXPECT_EQ(frame->m_rect.right - frame->m_rect.left, 50);
}

// The tops come to 2392, 2350, 2306 and 2292. In the middle case the box's centre is at 2400,
// halfway between line top and baseline. In the last case the ascent of 200 stands in for the
// height of 300.
INSTANTIATE_TEST_SUITE_P(Modes, DriverPlaceAnchored,
                         ::testing::Values(PlaceCase{0, 0, 100, 2500 - 8 - 100},          // on the baseline
                                           PlaceCase{2, 0, 100, 2500 - (100 + 200) / 2},  // middle
                                           PlaceCase{3, 0, 100, 2500 - 200 + 6},          // top
                                           // In the line and taller than the ascent: from the line top.
                                           PlaceCase{0, 0xC0, 300, 2500 - 8 - 200}));

}  // namespace
