// Keeping the caret in view. A position on a shown page (or one next to them) scrolls just far enough:
// along the text the view overshoots by a third of its size, across the lines it shows the whole
// line. A position further away sets the scroll origin at once, where the key that moved the caret
// wants the line. Body text that has not been typeset yet is typeset page by page up to the line.
#include <cstdlib>

#include "layout/text_metrics.h"
#include "layout/typesetter.h"
#include "model/base/mem_helpers.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"
#include "model/records/vector_array.h"
#include "platform/win/user.h"

namespace {

// Page Up leaves a caret this close to the top or left edge (pixels) where it is.
const int kCaretPageUpSlack = 8;

// Typesets the body text page by page until the caret's line is laid out: a line never laid out, or
// one on or past the page where the layout stopped early. Stops when a page typesets nothing new
// (the line would never be reached).
bool LayOutCaretLine(TLTalOp* op, TLCaret* caret) {
    CTalDoc* doc = op->m_pDoc;
    TLPageArray* pages = doc ? doc->m_pBodyPages.get() : nullptr;
    if (!pages) return false;
    while (caret->m_pLine && !TE::IsLineLaidOut(doc, caret->m_pLine)) {
        TLPage* page = caret->m_pLine->GetPage();
        if (!page) return false;
        const int count = int(pages->GetCount());
        const int pageNo = page->GetPageNumber();
        const short pending = doc->m_nPendingPage;
        TE::FormatToPage(op, pageNo + 1);
        TLLine* line = caret->m_pLine;
        if (line && !TE::IsLineLaidOut(doc, line) && doc->m_nPendingPage == pending &&
            int(pages->GetCount()) == count && line->GetPage() == page)
            return false;
    }
    return caret->m_pLine != nullptr;
}

// Scrolls the view by a signed amount of pixels on one axis, a step toward a point outside the
// client area on that side.
void ScrollCaretAxis(TLTalOp* op, HDC hdc, const RECT& rc, int amount, bool vertical) {
    if (amount == 0) return;
    POINT outside = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    if (vertical)
        outside.y = amount > 0 ? rc.bottom : rc.top - 1;
    else
        outside.x = amount > 0 ? rc.right : rc.left - 1;
    op->ScrollToPoint(hdc, &outside, amount > 0 ? amount : -amount, 0);
}

}  // namespace

void TLTalOp::ScrollToCaret(TLLine* line, WORD index, int key) {
    if (!line || !m_pCaret || m_pCaret->m_nState == CARET_OFF || !m_pDoc) return;
    // A context without a view has nothing to scroll, nor a reason to typeset ahead.
    HWND hwnd = g_ShellServices.GetViewWindow(this);
    if (!hwnd) return;
    // The system caret does not move with the scrolled pixels: once the view moved it is placed
    // again where its line now shows.
    struct CaretFollowsScroll {
        TLTalOp* op;
        POINT before;
        ~CaretFollowsScroll() {
            const POINT now = op->m_ptScroll;
            if ((now.x != before.x || now.y != before.y) && op->m_pCaret->m_bShown) op->m_pCaret->Show();
        }
    } follow{this, m_ptScroll};
    if (!TE::IsLineLaidOut(m_pDoc, line)) {
        const TLFrame* frame = line->GetFrame();
        if (!frame || frame->m_nKind != FRAME_BODY) {
            if (line->m_nY == -1) return;
        } else if (!LayOutCaretLine(this, m_pCaret)) {
            return;
        }
        line = m_pCaret->m_pLine;
        if (index > line->GetCharCount()) index = WORD(line->GetCharCount());
    }
    // A document that draws nothing is not shown: its view scrolls when it is drawn again.
    if (m_pDoc->m_dwFlags & DOC_NO_DRAW) return;
    TLFrame* frame = line->GetFrame();
    TLPage* page = frame ? frame->m_pPage : nullptr;
    if (!page) return;
    const bool vertical = frame->m_bVertical != 0;
    const RECT& fr = frame->m_rect;
    const int along = TLLine::GetCharX(m_pDoc, line, index);
    const int height = line->m_nAscent;
    const int lineTop = line->m_nY - height;
    const int spacing = TE::GetLineSpacing(m_pDoc, line, false);
    const int pageNo = page->GetPageNumber();

    if (pageNo < m_nFirstPage - 1 || pageNo > m_nLastPage + 1) {
        const TLVector* origin = GetPageOrigin(page);
        const int gx = origin ? origin->x : 0, gy = origin ? origin->y : 0;
        const int margin = MulDiv(20, 14400, 254);
        int x, y;
        if (!vertical) {
            x = along + gx + fr.left;
            if (key == VK_PRIOR || key == VK_HOME || key == VK_UP) {
                y = lineTop + gy + fr.top;
            } else if (key == VK_NEXT || key == VK_END || key == VK_DOWN) {
                RECT rc = {0, 0, 0, 0};
                ::GetClientRect(hwnd, &rc);
                y = line->m_nY + spacing - ScreenToDocY(rc.bottom - rc.top) + gy + fr.top;
            } else {
                y = lineTop - margin + gy + fr.top;
            }
        } else {
            x = fr.right + gx - line->m_nY;
            y = along - margin + gy + fr.top;
        }
        ScrollToDocPoint(x, y);
        return;
    }

    RECT rc = {0, 0, 0, 0};
    if (!::GetClientRect(hwnd, &rc)) return;
    const int width = fr.right - fr.left;
    POINT p = vertical ? POINT{width - lineTop, along} : POINT{along, lineTop};
    FrameToScreen(frame, &p.x, &p.y);
    const auto inside = [&rc](POINT q) {
        return q.x >= rc.left && q.x < rc.right && q.y >= rc.top && q.y < rc.bottom;
    };
    HDC hdc = GetDC();

    if (key == VK_PRIOR && !vertical) {
        const int dx = std::abs(int(p.x - rc.left)), dy = std::abs(int(p.y - rc.top));
        if (!((dx < kCaretPageUpSlack || dy < kCaretPageUpSlack) && inside(p))) {
            ScrollCaretAxis(this, hdc, rc, p.x > rc.left ? dx : -dx, false);
            ScrollCaretAxis(this, hdc, rc, p.y > rc.top ? dy : -dy, true);
        }
        if (hdc) ReleaseDC(hdc);
        return;
    }

    const int across = vertical ? DocToScreenX(height + spacing) : DocToScreenY(height + spacing);
    if (inside(p)) {
        const int extent = vertical ? rc.right - rc.left : rc.bottom - rc.top;
        bool visible = extent <= across;  // the line cannot fit: leave the view as it is
        if (!visible) {
            if (vertical)
                p.x -= across;
            else
                p.y += across;
            visible = inside(p);
        }
        if (visible) {
            if (hdc) ReleaseDC(hdc);
            return;
        }
    } else if (!vertical && p.y >= rc.top && p.y < rc.bottom) {
        p.y += across;
    } else if (vertical && p.x >= rc.left && p.x < rc.right) {
        p.x -= across;
    }

    const int thirdH = (rc.bottom - rc.top) / 3, thirdW = (rc.right - rc.left) / 3;
    int dy = 0;
    if (p.y >= rc.bottom)
        dy =
            (vertical ? FrameYToScreen(frame, along) + thirdH : FrameYToScreen(frame, line->m_nY + spacing)) -
            rc.bottom;
    else if (p.y <= rc.top)
        dy = -(rc.top - p.y + (vertical ? thirdH : 0));
    int dx = 0;
    if (p.x >= rc.right)
        dx = (vertical ? FrameXToScreen(frame, height + spacing - line->m_nY + width)
                       : FrameXToScreen(frame, along) + thirdW) -
             rc.right;
    else if (p.x <= rc.left)
        dx = -(rc.left - p.x + (vertical ? 0 : thirdW));
    ScrollCaretAxis(this, hdc, rc, dx, false);
    ScrollCaretAxis(this, hdc, rc, dy, true);
    if (hdc) ReleaseDC(hdc);
}
