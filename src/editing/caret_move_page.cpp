// Caret moves by screenful and to the ends of the document, and placing the caret at a point.
#include <algorithm>

#include "editing/caret_steps.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"
#include "model/records/vector_array.h"
#include "model/settings/paper_size.h"
#include "platform/win/user.h"

using namespace CaretSteps;

namespace {

// Turns points into caret positions and moves the caret by scrolling the view and testing the same
// screen point again. FindPositionAt does the mapping within a frame, for both SetFromPoint and
// the page moves. The screen point lives in m_ptRemembered across a run of page moves, so
// MovePageUp and MovePageDown save it around BeginMove, which clears it. The moves to the
// document's ends work on lines instead of points, and without a caret they only turn the view to
// a page.
const int kCaretMovePageHintUp = 38;
const int kCaretMovePageHintDown = 40;

// Page numbers start at 1. A missing page, frame or line gives null, and callers then fall back:
// MovePage to the old position, MoveDocStart to the first line of the caret's flow.
TLLine* FirstLineOfPage(CTalDoc* doc, int pageNumber) {
    TLPage* page = doc && doc->m_pBodyPages ? doc->m_pBodyPages->GetPage(pageNumber) : nullptr;
    TLFrame* frame = page && page->m_pBodyFrames ? page->m_pBodyFrames->GetFirst() : nullptr;
    return frame ? frame->GetFirstLine() : nullptr;
}

TLLine* LastLineOfPage(CTalDoc* doc, int pageNumber) {
    TLPage* page = doc && doc->m_pBodyPages ? doc->m_pBodyPages->GetPage(pageNumber) : nullptr;
    TLLine* last = nullptr;
    if (!page || !page->m_pBodyFrames) return nullptr;
    // Frames without lines do not overwrite the result, so empty frames at the page's end are
    // passed over.
    for (TLFrame* f = page->m_pBodyFrames->GetFirst(); f; f = TLFrame::GetNextSibling(f))
        if (TLLine* line = f->GetLastLine()) last = line;
    return last;
}

}  // namespace

BOOL TLCaret::FindPositionAt(TLFrame* frame, int x, int y, TLLine** line, WORD* index) {
    TLLineList* lines = frame ? frame->GetLineList() : nullptr;
    if (!lines) return FALSE;
    // Along the line and across it: vertical lines run down and stack leftwards from the right edge.
    const int across = frame->m_bVertical ? (frame->m_rect.right - frame->m_rect.left) - x : y;
    // In a vertical frame 100 wide, a point at x 90 is 10 across, close to the first line at the
    // right edge.
    const int along = frame->m_bVertical ? y : x;
    TLLine* found = nullptr;
    // Takes the first line whose far edge lies beyond the point. With lines at 0 and 20, each 20
    // deep, 25 fails against 20 and passes against 40, giving the second. A point before the first
    // line gives the first, one past them all the last. An m_nY of -1 ends the scan, as such a
    // line has no position to compare.
    for (TLLine* l = lines->GetFirst(); l && l->m_nY != -1; l = lines->GetNext(l)) {
        found = l;
        if (across < l->m_nY + l->m_nExtra) break;
    }
    if (!found) return FALSE;
    *line = found;
    *index = GetIndexAtX(found, along);
    return TRUE;
}

// The point is in the same coordinates as the frame's rectangle. When no line is found the caret
// is switched off, but its old line and index stay in the members.
int TLCaret::SetFromPoint(TLFrame* frame, POINT point, BOOL bShow) {
    TLLine* line = nullptr;
    WORD index = 0;
    if (!frame ||
        !FindPositionAt(frame, point.x - frame->m_rect.left, point.y - frame->m_rect.top, &line, &index)) {
        m_nState = CARET_OFF;
        return 0;
    }
    SetFrame(frame);
    if (bShow) {
        SetPosition(line, index, CARET_SHOWN, TRUE, TRUE);
        Show();
    } else {
        m_pLine = line;
        m_nIndex = index;
        m_nState = CARET_SHOWN;
    }
    return 1;
}

// Expects a non-null m_pLine and a BeginMove already done; the caret is shown again at the end on
// every path.
static int MovePage(TLCaret* caret, BOOL down) {
    TLTalOp* op = caret->m_pOp;
    CTalDoc* doc = op ? op->m_pDoc : caret->m_pLine->GetDocument();
    // Measured only when no point is remembered, and before the view scrolls, while the caret's
    // old place on the screen still holds.
    if (caret->m_ptRemembered.x == -1 && caret->m_ptRemembered.y == -1 && op) {
        TLFrame* frame = caret->m_pLine->GetFrame();
        const int along = TLLine::GetCharX(doc, caret->m_pLine, caret->m_nIndex);
        int lineAxis = caret->m_pLine->m_nY + (down ? 0 : caret->m_pLine->m_nAscent);
        int x = along, y = lineAxis;
        // Undoes the mapping of FindPositionAt: in a frame 100 wide, 10 across the lines becomes x
        // 90.
        if (frame && frame->m_bVertical) {
            x = (frame->m_rect.right - frame->m_rect.left) - lineAxis;
            y = along;
        }
        if (frame) op->FrameToScreen(frame, &x, &y);
        caret->m_ptRemembered = {x, y};
    }
    TLLine* line = nullptr;
    WORD index = 0;
    RECT client = {0, 0, 0, 0};
    HWND hwnd = op ? g_ShellServices.GetViewWindow(op) : nullptr;
    // When there is no window or the scroll reports failure, the caret goes to the start of the
    // first page or near the end of the last one instead.
    if (op && hwnd && GetClientRect(hwnd, &client) && op->ScrollHalfPage(down)) {
        // A copy, so that fitting the point into the window does not change the remembered one.
        POINT pt = caret->m_ptRemembered;
        if (pt.x < client.left) pt.x = client.left;
        if (pt.x >= client.right) pt.x = client.right - 1;
        if (pt.y < client.top) pt.y = client.bottom - 1;
        if (pt.y >= client.bottom) pt.y = client.bottom - 1;
        if (TLFrame* frame = op->HitTestAtScreenPoint(&pt)) {
            int fx = pt.x, fy = pt.y;
            op->ScreenToFrame(frame, &fx, &fy);
            caret->FindPositionAt(frame, fx, fy, &line, &index);
        }
        if (!line) {
            // Outside the text: the nearest text in the direction of the move. On a page's paper its
            // upper half lies before the page's text, its lower half after it; between pages the
            // next page shown follows (down), the first one shown precedes (up).
            int pageNo = down ? op->m_nLastPage : op->m_nFirstPage;
            if (TLPage* under = op->PageFromPoint(pt.x, pt.y, FALSE)) {
                const TLVector* origin = op->GetPageOrigin(under);
                const bool lowerHalf = origin && under->m_pPaper &&
                                       op->ClientYToDoc(pt.y) - origin->y > under->m_pPaper->m_nHeight / 2;
                // On page 3, moving down gives 3 from the upper half and 4 from the lower; moving
                // up gives 2 from the upper half and 3 from the lower.
                pageNo = under->GetPageNumber() + (down ? (lowerHalf ? 1 : 0) : (lowerHalf ? 0 : -1));
            }
            const int count = doc && doc->m_pBodyPages ? int(doc->m_pBodyPages->GetSize()) : 0;
            // The upper bound is at least 1, because std::clamp needs bounds in order even when
            // the document has no pages.
            pageNo = std::clamp(pageNo, 1, std::max(count, 1));
            line = down ? FirstLineOfPage(doc, pageNo) : LastLineOfPage(doc, pageNo);
            index = 0;
        }
    } else if (!down) {
        line = FirstLineOfPage(doc, 1);
        index = 0;
    } else {
        const int pages = doc && doc->m_pBodyPages ? int(doc->m_pBodyPages->GetSize()) : 0;
        line = LastLineOfPage(doc, pages);
        if (line) index = WORD(line->GetCharCount() > 0 ? line->GetCharCount() - 1 : 0);
    }
    // Nothing found: the caret is set back where it was, as BeginMove may have hidden it.
    if (!line) {
        line = caret->m_pLine;
        index = caret->m_nIndex;
    }
    caret->SetPosition(line, index, 255, TRUE, TRUE);
    caret->Show();
    if (op)
        op->ScrollToCaret(caret->m_pLine, caret->m_nIndex,
                          down ? kCaretMovePageHintDown : kCaretMovePageHintUp);
    return 1;
}

int TLCaret::MovePageUp() {
    if (!m_pLine || (m_nState != CARET_SHOWN && m_nState != CARET_SELECTION)) return 0;
    // BeginMove resets the point to {-1, -1}. Without saving it, each press would measure afresh
    // and the caret would drift from its first spot.
    const POINT kept = m_ptRemembered;
    BeginMove(TRUE);
    m_ptRemembered = kept;
    return MovePage(this, FALSE);
}

int TLCaret::MovePageDown() {
    if (!m_pLine || (m_nState != CARET_SHOWN && m_nState != CARET_SELECTION)) return 0;
    const POINT kept = m_ptRemembered;
    // Paging down from a selection starts at its later end, whereas MovePageUp starts at the
    // anchor.
    BeginMove(FALSE);
    m_ptRemembered = kept;
    return MovePage(this, TRUE);
}

int TLCaret::MoveDocStart() {
    if (!m_pLine || (m_nState != CARET_SHOWN && m_nState != CARET_SELECTION)) {
        // Without a caret the view goes to the first page.
        if (m_pOp) m_pOp->GoToPage(1);
        return 0;
    }
    BeginMove(TRUE);
    TLLine* first = FirstLineOfPage(m_pOp ? m_pOp->m_pDoc : m_pLine->GetDocument(), 1);
    if (!first) first = TLLine::GetFirstLineOfFlow(m_pLine);
    SetPosition(first, 0, CARET_SHOWN, TRUE, TRUE);
    Show();
    if (m_pOp) m_pOp->ScrollToCaret(m_pLine, m_nIndex, kCaretMovePageHintUp);
    return 1;
}

int TLCaret::MoveDocEnd() {
    if (!m_pLine || (m_nState != CARET_SHOWN && m_nState != CARET_SELECTION)) {
        // Without a caret the view goes to the last page.
        TLPageArray* pages = m_pOp && m_pOp->m_pDoc ? m_pOp->m_pDoc->GetCurPageArray() : nullptr;
        if (pages) m_pOp->GoToPage(int(pages->GetSize()));
        return 0;
    }
    BeginMove(FALSE);
    // The end of the text is where the layout of the whole text puts it.
    if (m_pOp) TE::FormatToEnd(m_pOp->m_pDoc);
    TLLine* last = m_pLine;
    // Must follow the layout above, since the walk stops at the first line whose m_nY is -1. It
    // starts from the caret's line, so the end reached is that of the caret's own flow.
    for (TLLine* l = m_pLine; l && l->m_nY != -1; l = l->NextInFlow()) last = l;
    SetPosition(last, LineEnd(last), CARET_SHOWN, TRUE, TRUE);
    Show();
    if (m_pOp) m_pOp->ScrollToCaret(m_pLine, m_nIndex, kCaretMovePageHintDown);
    return 1;
}
