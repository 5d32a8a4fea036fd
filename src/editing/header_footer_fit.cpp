// Header and footer frames that grow and shrink with their text, and their refitting to a page.
#include <algorithm>

#include "editing/header_footer_frames.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/header_footer.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"
#include "platform/win/scoped_override.h"
#include "undo/header_footer_undo.h"

namespace {

// The frame's length across its text lines' growth: its height, or its width on a vertical page.
int FrameExtent(const TLFrame* frame) {
    return frame->m_bVertical ? frame->m_rect.right - frame->m_rect.left
                              : frame->m_rect.bottom - frame->m_rect.top;
}

// Every line of the frame laid out again from the first, none stopping early.
void LayOutAll(CTalDoc* doc, TLFrame* frame) {
    TLLineList* lines = frame->GetLineList();
    TLLine* first = lines ? lines->GetFirst() : nullptr;
    if (!first) return;
    for (TLLine* line = first; line; line = lines->GetNext(line)) line->SetFlag(LF_DIRTY, 1);
    const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
    TE::Reformat(doc, first, nullptr);
}

// Gives the frame the extent: a header keeps its top (right) edge, a footer its bottom (left) edge
// and its text moves with the edge that moved. Then the page follows: the body and note areas make
// room for a footer, the text flows around the area anew and the strip that changed is redrawn.
void SetFrameExtent(CTalDoc* doc, TLFrame* frame, int extent) {
    TLPage* page = frame->m_pPage;
    const RECT old = frame->m_rect;
    RECT r = old;
    const bool header = frame->m_nKind == FRAME_HEADER;
    if (!frame->m_bVertical) {
        if (header)
            r.bottom = r.top + extent;
        else
            r.top = r.bottom - extent;
    } else {
        if (header)
            r.left = r.right - extent;
        else
            r.right = r.left + extent;
    }
    if (EqualRect(&r, &old)) return;
    frame->SetRect(&r, TRUE);
    if (!header) {
        // Its lines count from its top edge and went with it; the frames placed in them follow.
        TLTalOp::OffsetFrameText(doc, frame, r.right - old.right, r.top - old.top, 0);
        if (page) {
            PlaceBodyAgainstFooter(page);
            const int limit = frame->m_bVertical ? frame->m_rect.right + frame->m_rcMargin.right
                                                 : frame->m_rect.top - frame->m_rcMargin.top;
            page->AdjustFootnoteAreas(limit);
        }
    }
    if (!page) return;
    page->RebuildRunAround();
    TE::ReflowPage(doc, page);

    RECT changed;
    UnionRect(&changed, &old, &r);
    changed.left -= frame->m_rcMargin.left;
    changed.top -= frame->m_rcMargin.top;
    changed.right += frame->m_rcMargin.right;
    changed.bottom += frame->m_rcMargin.bottom;
    doc->UpdateAllViews(nullptr, LPARAM(&changed), page);
    TLCaret* caret = doc->m_pCaret.get();
    if (caret && caret->m_nState == CARET_SHOWN && caret->m_pLine && caret->m_pLine->m_nY != -1) {
        if (doc->m_pTalOp) doc->m_pTalOp->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
        caret->Show();
    }
}

void FitToText(CTalDoc* doc, TLFrame* frame) {
    TLLine* last = frame ? frame->GetLastLine() : nullptr;
    if (!doc || !last) return;
    if (last->m_nY == -1)
        TLTalOp::GrowHeaderFooterFrame(doc, frame);
    else
        TLTalOp::ShrinkHeaderFooterFrame(doc, frame);
}

}  // namespace

int GetHeaderFooterContentExtent(TLFrame* frame) {
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    if (!first || first->m_nY == -1) return -1;
    const int inset = frame->m_bVertical ? frame->m_rcInset.left : frame->m_rcInset.bottom;
    return TE::GetMaxLineBottom(frame, frame->GetLastLine()) + inset;
}

int GetHeaderFooterSlack(TLFrame* frame) {
    return GetHeaderFooterContentExtent(frame) - FrameExtent(frame);
}

void LayoutHeaderFooterWithRoom(TLFrame* frame) {
    CTalDoc* doc = frame ? frame->GetDocument() : nullptr;
    if (!doc) return;
    const RECT rect = frame->m_rect;
    POINT corners[4];
    std::copy(std::begin(frame->m_ptCorner), std::end(frame->m_ptCorner), corners);
    if (frame->m_bVertical)
        frame->m_rect.left -= kHeaderFooterMaxExtent;
    else
        frame->m_rect.bottom += kHeaderFooterMaxExtent;
    LayOutAll(doc, frame);
    frame->m_rect = rect;
    std::copy(std::begin(corners), std::end(corners), frame->m_ptCorner);
}

void TLTalOp::GrowHeaderFooterFrame(CTalDoc* doc, TLFrame* frame) {
    TLLine* last = frame ? frame->GetLastLine() : nullptr;
    if (!doc || !last || last->m_nY != -1) return;
    LayoutHeaderFooterWithRoom(frame);
    const int extent = GetHeaderFooterContentExtent(frame);
    // A text that needs the whole room, or more, keeps the frame as it is; its lines are laid out
    // again in the frame, so that none stands outside it. (The layout may have joined or split
    // lines: the last one is looked up again.)
    last = frame->GetLastLine();
    if (!last || last->m_nY == -1 || extent < 0 || extent >= kHeaderFooterMaxExtent) {
        LayOutAll(doc, frame);
        return;
    }
    SetFrameExtent(doc, frame, extent);
}

void TLTalOp::ShrinkHeaderFooterFrame(CTalDoc* doc, TLFrame* frame) {
    TLLine* last = frame ? frame->GetLastLine() : nullptr;
    if (!doc || !last || last->m_nY == -1) return;
    const int slack = GetHeaderFooterSlack(frame);
    if (slack >= 0) return;
    SetFrameExtent(doc, frame, FrameExtent(frame) + slack);
}

void TLTalOp::FitHeaderFrame(CTalDoc* doc, TLFrame* frame) {
    FitToText(doc, frame);
}

void TLTalOp::FitFooterFrame(CTalDoc* doc, TLFrame* frame) {
    FitToText(doc, frame);
}

void TLTalOp::FitHeaderFooterToPage(TLPage* page, int which) {
    if (!m_pDoc || !page || !page->m_pPaper || !page->m_pColumn) return;
    const TLColumn& c = *page->m_pColumn;
    const bool vertical = c.m_bVertical == 1;
    const LONG paperW = page->m_pPaper->m_nWidth, paperH = page->m_pPaper->m_nHeight;
    const LONG length = vertical ? paperH - c.m_wTop - c.m_wBottom : paperW - c.m_wLeft - c.m_wRight;
    for (const int part : {1, 2}) {
        if (!(which & part)) continue;
        const bool header = part == 1;
        TLFrame* frame = header ? page->GetHeaderFrame() : page->GetFooterFrame();
        if (!frame) continue;
        TurnHeaderFooterFrame(page, frame);
        const LONG distance = LONG((header ? page->m_pHeader : page->m_pFooter)->m_nDistance);
        RECT r = frame->m_rect;
        LONG oldLength;
        if (!vertical) {
            oldLength = r.right - r.left;
            r.left = c.m_wLeft;
            r.right = r.left + length;
            if (!header) OffsetRect(&r, 0, paperH - distance - r.bottom);
        } else {
            oldLength = r.bottom - r.top;
            r.top = c.m_wTop;
            r.bottom = r.top + length;
            if (!header) OffsetRect(&r, distance - r.left, 0);
        }
        frame->SetRect(&r, TRUE);
        if (!header) {
            PlaceBodyAgainstFooter(page);
            page->AdjustFootnoteAreas(vertical ? frame->m_rect.right + frame->m_rcMargin.right
                                               : frame->m_rect.top - frame->m_rcMargin.top);
        }
        LayOutAll(m_pDoc, frame);
        if (oldLength < length)
            ShrinkHeaderFooterFrame(m_pDoc, frame);
        else if (oldLength > length)
            GrowHeaderFooterFrame(m_pDoc, frame);
    }
    page->RebuildRunAround();
}
