// Laying text out again after the frames it flows around changed.
#include "layout/frame_flow.h"
#include "layout/line_segments.h"
#include "model/context/anchor_search.h"
#include "model/context/area_frames.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/wait_cursor.h"
#include "tables/relayout.h"

namespace {

// Frames anchored in frames anchored in text; a damaged file can make the chain a cycle.
const int kMaxAnchorChain = 32;

}  // namespace

namespace TE {

void ReflowPage(CTalDoc* doc, TLPage* page) {
    TLFrame* body = page ? page->GetFirstBodyFrame() : nullptr;
    if (!doc || !body) return;
    CWaitCursor wait;
    if (TLLine* first = body->GetFirstLine()) {
        TLTalOp::ReformatAndRedraw(doc, first, page->GetLastLine(), 2, 0);
        return;
    }
    // The page's text has gone: the first line of a later page comes back to start the flow again.
    TLPageArray* pages = doc->m_pBodyPages.get();
    if (!pages) return;
    for (int n = page->GetPageNumber(); n <= int(pages->GetSize()); ++n) {
        TLPage* other = pages->GetPage(n);
        TLLine* line = other ? other->GetFirstLine() : nullptr;
        if (!line) continue;
        if (!MergeFrameLines(body, line->GetFrame())) return;
        TLLine* first = body->GetFirstLine();
        if (first) TLTalOp::ReformatAndRedraw(doc, first, first->NextInFlow(), 2, 0);
        return;
    }
}

void ReflowAroundInlineFrame(CTalDoc* doc, TLFrame* frame) {
    if (!doc) return;
    for (int depth = 0; frame && frame->GetAnchoringMode() && depth < kMaxAnchorChain; ++depth) {
        TLPosition pos;
        if (!GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, &pos, ANCHOR_SEARCH_PAGE)) return;
        TLLine* line = pos.m_pLine;
        TLFrame* host = line ? line->GetFrame() : nullptr;
        if (!host) return;
        if (host->m_nKind == FRAME_CELL) {
            // The cell's own layout fits its row and moves the rows below.
            RelayoutCellFrame(doc, host, line, line, CELL_FIT_BOTH, 0, nullptr);
            return;
        }
        {
            CWaitCursor wait;
            TLLine* from = line;
            if (pos.m_nIndex == 0)
                if (TLLine* prev = line->PrevInFlow()) from = prev;
            // The frame's line is laid out again even when the one before comes out as it was.
            line->SetFlag(LF_DIRTY, 1);
            TLTalOp::ReformatAndRedraw(doc, from, nullptr, 2, 0);
        }
        if (host->m_nKind == FRAME_FOOTNOTE || host->m_nKind == FRAME_HEADER ||
            host->m_nKind == FRAME_FOOTER) {
            RefreshFrameAreas(doc, host);
            return;
        }
        frame = host;
    }
}

}  // namespace TE
