// Entering header and footer editing on a page, and the header/footer command's work undone and
// redone byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "common/undo_property.h"
#include "common/view_window.h"
#include "editing/header_footer_fixture.h"
#include "editing/header_footer_frames.h"
#include "model/document/frame_list.h"
#include "undo/header_footer_undo.h"

TEST(HeaderFooterEdit, CaretGoesIntoNewFramesOnlyWithAView) {
    AreaDoc d(1);
    TLPage* page = d.Page(1);
    EXPECT_EQ(d.Op()->EditHeaderFooter(page, 3), 0);  // the document's own context has no view
    EXPECT_EQ(page->GetHeaderFrame(), nullptr);
    EXPECT_EQ(page->GetFooterFrame(), nullptr);

    ViewWindow window;
    ASSERT_TRUE(window.Open(&d.doc, 600, 400));
    TLTalOp* op = window->GetTalOp();
    EXPECT_EQ(op->EditHeaderFooter(nullptr, 3), 0);
    ASSERT_EQ(op->EditHeaderFooter(page, 3), 1);
    TLFrame* header = page->GetHeaderFrame();
    TLFrame* footer = page->GetFooterFrame();
    ASSERT_TRUE(header && footer);
    EXPECT_EQ(d.Caret()->m_pLine, header->GetFirstLine());
    EXPECT_EQ(d.Caret()->m_nState, CARET_SHOWN);
    EXPECT_EQ(op->m_ViewOption.Get(VO_HEADERS), 1);
    EXPECT_EQ(op->m_ViewOption.Get(VO_FOOTERS), 1);
    EXPECT_EQ(page->GetFirstBodyFrame()->m_rect.bottom, footer->m_rect.top - 57);
    EXPECT_TRUE(d.doc.IsModified());

    // Entered again with other distances the frames move there, keeping their size and ids.
    const int headerHeight = AreaDoc::Height(header);
    page->m_pHeader->m_nDistance = 500;
    page->m_pFooter->m_nDistance = 800;
    page->m_pFooter->m_nSeparatorGap = 100;
    ASSERT_EQ(op->EditHeaderFooter(page, 3), 1);
    EXPECT_EQ(page->GetHeaderFrame(), header);
    EXPECT_EQ(header->m_rect.top, 500);
    EXPECT_EQ(AreaDoc::Height(header), headerHeight);
    EXPECT_EQ(footer->m_rect.bottom, page->m_pPaper->m_nHeight - 800);
    EXPECT_EQ(footer->m_rcMargin.top, 100);
    EXPECT_EQ(page->GetFirstBodyFrame()->m_rect.bottom, footer->m_rect.top - 100);
}

TEST(HeaderFooterEdit, CommandUndoesAndRedoesExactly) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const char* text = "first paragraph\nsecond one\n";
    doc.m_pTalOp->DoInsertString(text, int(strlen(text)), FALSE);
    // The header and footer styles take their tab stops from the first frames made; the record holds
    // the frames and settings, not the styles, so the styles are set up before the history starts.
    TLPage* first = doc.m_pBodyPages->GetPage(1);
    ASSERT_TRUE(CreateHeaderFooterFrame(first, 1) && CreateHeaderFooterFrame(first, 2));
    RemoveHeaderFooterFrames(&doc, 1, 1, 3, -1);
    undoprop::LayOutWhole(&doc);
    ViewWindow window;
    ASSERT_TRUE(window.Open(&doc, 600, 400));
    TLTalOp* op = window->GetTalOp();
    TLUndoManager* manager = doc.m_pUndoManager.get();
    undoprop::History history(&doc, op);
    history.Baseline();

    // The command: the current page keeps copies of its frames, the record takes the old ones.
    auto command = [&](int mask, DWORD distance) {
        TLPage* page = doc.m_pBodyPages->GetPage(1);
        TLFrame* keep[2] = {};
        if ((mask & 1) && page->GetHeaderFrame())
            keep[0] = TLFrame::Clone(&doc, page->GetHeaderFrame(), nullptr);
        if ((mask & 2) && page->GetFooterFrame())
            keep[1] = TLFrame::Clone(&doc, page->GetFooterFrame(), nullptr);
        ASSERT_TRUE(manager->AddUndo(UNDO_HEADER_FOOTER,
                                     TLUndoManager::MakeHeaderFooterRecord(&doc, 1, 1, mask, -1)));
        for (TLFrame* frame : keep) {
            if (!frame) continue;
            page->m_pAreaFrames->AddTail(frame);
            frame->SetPage(page, 7);
        }
        if (mask & 1) page->m_pHeader->m_nDistance = distance;
        if (mask & 2) page->m_pFooter->m_nDistance = distance;
        ASSERT_EQ(op->EditHeaderFooter(page, mask), 1);
        history.Edited();
    };
    command(3, 1134);
    command(1, 700);
    command(2, 900);
    ASSERT_EQ(history.GetEditCount(), 3);
    EXPECT_EQ(history.UndoAllRedoAll(), "");
    EXPECT_EQ(history.GetUndone(), 3);
}
