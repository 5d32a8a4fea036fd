// The free segments of a line between the frames its text flows around.
#include <gtest/gtest.h>

#include <vector>

#include "layout/line_segments.h"
#include "model/settings/page_form.h"
#include "wrap_fixture.h"

namespace {

using Segments = std::vector<std::pair<int, int>>;

// The margins go left, top, right, bottom and widen the rectangle when the run-around list is
// built; an empty initializer means no margins.
struct Blocker {
    RECT rect;
    int mode;
    RECT margin;
};

// The expected segments are start and end pairs along the line, in ascending order. An empty list
// means the line has no room at all.
struct SegmentCase {
    const char* name;
    std::vector<Blocker> frames;
    Segments expected;
};

// The body starts at 0,0, so positions in the frame and on the page agree and the cases can be
// written in page coordinates. The work buffer is shared by the calls of a test, and each call
// that measures a line writes its segments there.
class LineSegments : public ::testing::Test {
  protected:
    void SetUp() override {
        page = w.AddPage();
        body = w.AddBody(page, {"text\n"});
        body->m_rect = {0, 0, 10000, 14000};
    }
    // The count returned by the measuring call has to be passed on, since slots beyond it are not
    // part of the result.
    Segments Read(int n) const {
        Segments out;
        for (int i = 0; i < n; ++i) out.push_back({work.segments[i].start, work.segments[i].end});
        return out;
    }
    // The list is rebuilt on each call because adding or deleting objects does not go through it
    // here. The two flags at the end stay off: the first fits segments to a paper form's columns,
    // the second leaves the page's objects out of account.
    int Segment(const RECT& box) {
        page->RebuildRunAround();
        return TE::GetLineSegments(work, &w.doc, page, body, body->GetFirstLine(), &box, false, false);
    }
    WrapDoc w;
    TELineSegments work;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
    const RECT box = {1000, 2000, 9000, 2300};
};

TEST_F(LineSegments, FlowFramesCutTheLineBox) {
    // The line box is 1000..9000 by 2000..2300. In the margin cases the left edge 4000 - 100 gives
    // 3900 and the right edge 5000 + 200 gives 5200, and a bottom of 1900 + 200 = 2100 reaches
    // into the box. Edges that merely touch do not block. A mode 2 frame that meets the box
    // anywhere takes the whole line, however small it is.
    const SegmentCase cases[] = {
        {"nothing", {}, {{1000, 9000}}},
        {"middle, by its outer rectangle",
         {{{4000, 1500, 5000, 3000}, 1, {100, 0, 200, 0}}},
         {{1000, 3900}, {5200, 9000}}},
        {"left part", {{{0, 1500, 3000, 3000}, 1, {}}}, {{3000, 9000}}},
        {"right part", {{{6000, 1500, 9500, 3000}, 1, {}}}, {{1000, 6000}}},
        {"whole box", {{{500, 1000, 9500, 3000}, 1, {}}}, {}},
        {"bottom touches the box top", {{{4000, 1000, 5000, 2000}, 1, {}}}, {{1000, 9000}}},
        {"top touches the box bottom", {{{4000, 2300, 5000, 2600}, 1, {}}}, {{1000, 9000}}},
        {"right edge touches the box left", {{{0, 1500, 1000, 3000}, 1, {}}}, {{1000, 9000}}},
        {"margin makes it reach the box",
         {{{4000, 1000, 5000, 1900}, 1, {0, 0, 0, 200}}},
         {{1000, 4000}, {5000, 9000}}},
        {"overlapping frames act as their union",
         {{{3000, 1500, 5000, 3000}, 1, {}}, {{4000, 1500, 6000, 3000}, 1, {}}},
         {{1000, 3000}, {6000, 9000}}},
        {"second frame inside the first",
         {{{3000, 1500, 6000, 3000}, 1, {}}, {{4000, 1500, 5000, 3000}, 1, {}}},
         {{1000, 3000}, {6000, 9000}}},
        {"frames in any order",
         {{{6000, 1500, 7000, 3000}, 1, {}}, {{2000, 1500, 3000, 3000}, 1, {}}},
         {{1000, 2000}, {3000, 6000}, {7000, 9000}}},
        {"overlap mode and mode 3 are ignored",
         {{{4000, 1500, 5000, 3000}, 0, {}}, {{6000, 1500, 7000, 3000}, 3, {}}},
         {{1000, 9000}}},
        {"above-and-below blocks the whole line",
         {{{2000, 1500, 3000, 3000}, 1, {}}, {{8500, 2200, 8600, 2250}, 2, {}}},
         {}},
        {"above-and-below that misses the line", {{{2000, 2300, 3000, 3000}, 2, {}}}, {{1000, 9000}}},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TLFrame*> frames;
        for (const Blocker& b : c.frames) frames.push_back(w.AddObject(page, b.rect, b.mode, b.margin));
        EXPECT_EQ(Read(Segment(box)), c.expected);
        // The frames have to leave the page before the next case, or its rebuild would list them
        // again.
        for (TLFrame* f : frames) f->Delete();
    }
}

TEST_F(LineSegments, AtMostFiftyRectanglesBlockALine) {
    // Sixty narrow frames: only the first fifty cut the line, leaving fifty-one segments.
    for (int i = 0; i < 60; ++i) w.AddObject(page, {1050 + 100 * i, 1500, 1100 + 100 * i, 3000}, 1);
    // The last of the fifty spans 5950..6000, so the final segment runs from 6000 to 9000 straight
    // across the ten frames that are left out. No error is reported for them.
    const int n = Segment(box);
    ASSERT_EQ(n, 51);
    EXPECT_EQ(work.segments[0].start, 1000);
    EXPECT_EQ(work.segments[0].end, 1050);
    EXPECT_EQ(work.segments[50].start, 1100 + 100 * 49);
    EXPECT_EQ(work.segments[50].end, 9000);
    // Valid indexes are 0 to n - 1 = 50, and a segment that can be used at the index asked for is
    // returned itself. An index past the end or below zero gives -1.
    EXPECT_EQ(TE::FindNextSegment(work, n, 50), 50);
    EXPECT_EQ(TE::FindNextSegment(work, n, 51), -1);
    EXPECT_EQ(TE::FindNextSegment(work, n, -1), -1);
    int start = 0, length = 0;
    // Success is told by the return value, 0 for an index past the last segment. The second output
    // is a length, not an end: 1050 - 1000 = 50.
    EXPECT_EQ(TE::GetSegment(work, 51, &start, &length), 0);
    ASSERT_EQ(TE::GetSegment(work, 0, &start, &length), 1);
    EXPECT_EQ(start, 1000);
    EXPECT_EQ(length, 50);
}

TEST_F(LineSegments, OnlyBodyFramesAvoidThePageObjects) {
    w.AddObject(page, {4000, 1500, 5000, 3000}, 1);
    page->RebuildRunAround();
    // With the last flag set even a body frame ignores the object; the text box below ignores it
    // without the flag.
    EXPECT_EQ(Read(TE::GetLineSegments(work, &w.doc, page, body, body->GetFirstLine(), &box, false, true)),
              (Segments{{1000, 9000}}));
    TLFrame* textBox = w.AddTextBox(page, {"t\n"});
    EXPECT_EQ(
        Read(TE::GetLineSegments(work, &w.doc, page, textBox, textBox->GetFirstLine(), &box, false, false)),
        (Segments{{1000, 9000}}));
    // A body frame needs its page.
    EXPECT_EQ(TE::GetLineSegments(work, &w.doc, nullptr, body, body->GetFirstLine(), &box, false, false), 0);
}

TEST_F(LineSegments, VerticalLinesAreCutByTopAndBottom) {
    body->m_bVertical = 1;
    w.AddObject(page, {1500, 4000, 3000, 5000}, 1);
    const RECT column = {2000, 1000, 2300, 9000};
    // For vertical text the axes change places: the object's x range decides whether it meets the
    // column, and its top 4000 and bottom 5000 cut the segment.
    EXPECT_EQ(Read(Segment(column)), (Segments{{1000, 4000}, {5000, 9000}}));
}

TEST_F(LineSegments, FramesLaidOutInSeveralLinesPushLaterLinesAside) {
    TLLineList* lines = body->GetLineList();
    lines->AddTail(MakeLine("second\n"));
    lines->AddTail(MakeLine("third\n"));
    TLLine* first = body->GetFirstLine();
    TLLine* second = first->NextInFlow();
    TLLine* third = second->NextInFlow();
    Place(first, 200, 200, 2000);  // the box hangs 2000 twips below the baseline
    Place(second, 2400, 200, 50);
    // No rebuild is needed here, as these frames are found through the lines that anchor them and
    // not through the page's list.
    TLFrame* several = w.Anchor(first, 0, w.doc.NewFrame(FRAME_RECTANGLE));
    several->m_rect = {0, 0, 3000, 2000};
    several->m_rcMargin = {100, 100, 200, 100};
    // The flow mode is 0; it is layout 1 that makes later lines give way. The other frame lacks
    // it, so 5000..6000 stays free.
    several->m_dwFlags |= FlowFlags(0, 1);
    TLFrame* oneLine = w.Anchor(first, 1, w.doc.NewFrame(FRAME_RECTANGLE));
    oneLine->m_rect = {5000, 0, 6000, 2000};

    // Only the margins along the line count.
    const RECT line2 = {0, 1800, 10000, 2100};
    EXPECT_EQ(Read(TE::GetLineSegments(work, &w.doc, page, body, second, &line2, false, false)),
              (Segments{{3200, 10000}}));
    // The third line lies below the first line's bottom: nothing reaches it.
    const RECT line3 = {0, 2300, 10000, 2600};
    EXPECT_EQ(Read(TE::GetLineSegments(work, &w.doc, page, body, third, &line3, false, false)),
              (Segments{{0, 10000}}));
    // A line that is not laid out ends nothing but is passed over.
    Place(first, -1, 0, 0);
    EXPECT_EQ(Read(TE::GetLineSegments(work, &w.doc, page, body, second, &line2, false, false)),
              (Segments{{0, 10000}}));
}

TEST_F(LineSegments, PaperFormsPutSegmentEndsOnColumnBoundaries) {
    TLFormInfo* form = new TLFormInfo;
    form->m_wColumns = 4;
    form->m_wRows = 1;
    form->m_nCellWidth = 2000;
    form->m_nCellHeight = 500;
    // The boundaries are replaced by uneven use of the width: columns start every 2500 while a
    // cell is 2000 wide, and four columns need five boundaries.
    form->m_xPositions.RemoveAll();
    form->m_yPositions.RemoveAll();
    for (int x : {0, 2500, 5000, 7500, 10000}) form->m_xPositions.Add(DWORD(x));
    for (int y : {0, 600}) form->m_yPositions.Add(DWORD(y));
    // The document takes over the form object here, so the test must not delete it.
    w.doc.m_pFormInfo.reset(form);
    w.doc.m_dwFlags |= DOC_PAGE_FORM;
    // Moving the body makes frame and page positions differ, which shows that boundaries are
    // counted from the frame's left edge.
    body->m_rect.left = 1000;
    w.AddObject(page, {4000, 1500, 4500, 3000}, 1);
    page->RebuildRunAround();
    const RECT line = {1000, 2000, 11000, 2300};
    // In the frame: the end 3000 goes back to its column's start 2500, the start 3500 on to 5000.
    EXPECT_EQ(Read(TE::GetLineSegments(work, &w.doc, page, body, body->GetFirstLine(), &line, true, false)),
              (Segments{{1000, 3500}, {6000, 11000}}));
    EXPECT_EQ(Read(TE::GetLineSegments(work, &w.doc, page, body, body->GetFirstLine(), &line, false, false)),
              (Segments{{1000, 4000}, {4500, 11000}}));
}

}  // namespace
