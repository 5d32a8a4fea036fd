// After an edit the changed text is laid out again by the kind of its frame: body and box text is
// typeset and announced to the views; a table cell's text is left to the table layout.
#include <gtest/gtest.h>

#include "common/edit_doc.h"
#include "common/hint_view.h"
#include "editing/relayout_frame.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"

namespace {

void Unlay(TLFrame* frame) {
    for (TLLine* line = frame->GetFirstLine(); line; line = TLLine::GetNextInList(line)) {
        line->m_nY = -1;
        line->SetFlag(LF_DIRTY, 1);
    }
}

TEST(RelayoutFrame, TextIsLaidOutAndAnnouncedCellTextGoesToTheTables) {
    EditDoc d;
    TLFrame* body = d.Body({"abc\n", "def\n"});
    TLPage* page = body->m_pPage;
    TLFrame* cell = d.AddFrame(page->m_pObjectFrames, d.doc.NewFrame(FRAME_CELL), MakeLines({"xy\n"}));
    cell->m_rect = {1000, 1000, 4000, 2000};
    Unlay(body);
    Unlay(cell);
    HintView hints;
    d.doc.m_bAutoDelete = FALSE;  // the document belongs to the test
    d.doc.AddView(&hints);

    RelayoutFrame(&d.doc, body->GetFirstLine(), body->GetFirstLine(), 0, 0, nullptr);
    EXPECT_NE(body->GetFirstLine()->m_nY, -1);
    EXPECT_NE(body->GetLastLine()->m_nY, -1);
    ASSERT_FALSE(hints.rects.empty());
    EXPECT_EQ(hints.rects[0].page, page);
    EXPECT_TRUE(d.doc.IsModified());

    hints.rects.clear();
    RelayoutFrame(&d.doc, cell->GetFirstLine(), cell->GetFirstLine(), 0, 0, nullptr);
    EXPECT_EQ(cell->GetFirstLine()->m_nY, -1);
    EXPECT_TRUE(hints.rects.empty());
    d.doc.RemoveView(&hints);
}

TEST(RelayoutFrame, ALineLeftWithoutCharactersGoesAndTheLinesAfterItFollowOn) {
    EditDoc d;
    TLFrame* body = d.Body({"abc\n", "def\n"});
    Unlay(body);
    RelayoutFrame(&d.doc, body->GetFirstLine(), body->GetFirstLine(), 0, 0, nullptr);
    TLLine* second = body->GetLastLine();
    const int y = second->m_nY;
    ASSERT_NE(y, -1);
    TLLine* empty = MakeLine("");
    body->GetLineList()->InsertAfter(body->GetFirstLine(), empty);
    empty->SetFlag(LF_DIRTY, 1);

    RelayoutFrame(&d.doc, empty, empty, 2, 0, nullptr);
    EXPECT_EQ(TLLine::GetNextInList(body->GetFirstLine()), second);
    EXPECT_EQ(second->m_nY, y);
}

}  // namespace
