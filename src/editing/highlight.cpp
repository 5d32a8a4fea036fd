// The text selection shown by inverting the rectangles of its character spans on the view's device
// context: drawing it twice takes it away, so a growing selection only inverts the strip it gained
// or lost.
#include "editing/highlight.h"

#include <utility>

#include "layout/line_extents.h"
#include "layout/line_segments.h"
#include "layout/text_metrics.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "platform/win/gdi.h"

// InvertSelection chooses between a block being dragged, a standing column selection and running
// text. Whichever it takes, the range is split into lines, each line gives one character span, and
// the span's segments are inverted with PatBlt. Lines not laid out and pages outside the shown
// range are left undrawn. The state kept here records the end line and block x of the last dragged
// block, so it has to change in step with what is on the screen.
TLBlockDragHighlight g_SelectionHighlightState;

namespace {

bool HighlightIsLaidOut(const TLLine* line) {
    return line && line->m_nY != -1;
}

}  // namespace

bool TLTalOp::IsPageShown(const TLPage* page) const {
    return page && page->GetPageNumber() >= m_nFirstPage && page->GetPageNumber() <= m_nLastPage;
}

void TLTalOp::InvertLineSpan(HDC hdc, TLLine* line, WORD from, WORD to) {
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    if (!frame || !HighlightIsLaidOut(line)) return;
    RECT span;
    if (TE::GetLineSpanRect(m_pDoc, frame, line, from, to, &span))
        InvertLineSegments(hdc, frame->m_pPage, frame, line, &span);
}

// Takes the line's full rectangle and narrows it to the span along the writing direction, so the
// highlight is as deep as the line; GetLineSegments then cuts it into the pieces to invert. An
// empty span draws nothing.
void TLTalOp::InvertLineSegments(HDC hdc, TLPage* page, TLFrame* frame, TLLine* line, const RECT* span) {
    if (!hdc || !frame || !line || !span || !IsPageShown(page)) return;
    const bool vertical = frame->m_bVertical != 0;
    if (vertical ? span->top >= span->bottom : span->left >= span->right) return;
    RECT box;
    if (!TE::GetLineRect(m_pDoc, frame, line, &box)) return;
    if (vertical) {
        box.top = span->top;
        box.bottom = span->bottom;
    } else {
        box.left = span->left;
        box.right = span->right;
    }
    TELineSegments work;
    const int count = TE::GetLineSegments(work, m_pDoc, page, frame, line, &box, false, false);
    for (int i = 0; i < count && i <= TE_MAX_SEGMENTS; ++i) {
        const TELineSegment& seg = work.segments[i];
        if (seg.end <= seg.start) continue;
        RECT r = box;
        if (vertical) {
            r.top = seg.start;
            r.bottom = seg.end;
        } else {
            r.left = seg.start;
            r.right = seg.end;
        }
        // The mapping may turn the edges round, so they are put in order before width and height
        // are taken.
        DocRectToScreen(page, &r);
        if (r.right < r.left) std::swap(r.left, r.right);
        if (r.bottom < r.top) std::swap(r.top, r.bottom);
        PatBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
    }
}

void TLTalOp::InvertTextRange(HDC hdc, TLLine* from, TLLine* to, WORD fromIndex, WORD toIndex) {
    if (!hdc || !from || !to || g_bImporting) return;
    if (from == to && fromIndex == toIndex) return;
    // The anchor may follow the caret.
    TE::OrderLinePositions(from, fromIndex, to, toIndex);
    if (!HighlightIsLaidOut(from)) return;
    if (m_pCaret && m_pCaret->m_bColumnSel) {
        InvertBlockLines(hdc, from, to);
        return;
    }
    if (from == to) {
        InvertLineSpan(hdc, from, fromIndex, toIndex);
        return;
    }
    // From index 4 of a 10-character line to index 3 of a later one, this inverts 4 to 10, the
    // loop whole lines, and the last call 0 to 3.
    InvertLineSpan(hdc, from, fromIndex, WORD(from->GetCharCount()));
    TLLine* line = from->NextInFlow();
    for (; line && line != to; line = line->NextInFlow()) {
        TLPage* page = line->GetPage();
        // A line not yet laid out ends the walk before the end line is reached, so the closing
        // span is not drawn either.
        if (!HighlightIsLaidOut(line) || !page) break;
        if (page->GetPageNumber() > m_nLastPage) return;
        if (page->GetPageNumber() < m_nFirstPage) continue;
        InvertLineSpan(hdc, line, 0, WORD(line->GetCharCount()));
    }
    if (line == to && HighlightIsLaidOut(to)) InvertLineSpan(hdc, to, 0, toIndex);
}

void TLTalOp::InvertBlockLines(HDC hdc, TLLine* first, TLLine* last) {
    if (!hdc || !first || !last || !m_pCaret) return;
    // Both indices are zero because only the order of the lines matters; the caret supplies each
    // line's own span.
    WORD a = 0, b = 0;
    TE::OrderLinePositions(first, a, last, b);
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        TLPage* page = line->GetPage();
        // Unlike running text, a line that cannot be shown is skipped and the walk goes on to the
        // last line.
        if (HighlightIsLaidOut(line) && IsPageShown(page)) {
            WORD from = 0, to = 0;
            m_pCaret->GetLineSelSpan(line, &from, &to);
            if (from != to) InvertLineSpan(hdc, line, from, to);
        }
        if (line == last) break;
    }
}

void TLTalOp::InvertBlockSelectionDelta(HDC hdc, TLLine* a, TLLine* b) {
    if (!a || !b) return;
    InvertBlockLines(hdc, a, b);
}

void TLTalOp::InvertSelection(HDC hdc, TLLine* from, TLLine* to, WORD fromIndex, WORD toIndex) {
    if (!from || !to) return;
    TLCaret* caret = m_pCaret;
    TLBlockDragHighlight& drag = g_SelectionHighlightState;
    if (drag.active && caret && caret->m_pAnchorLine && caret->m_pLine) {
        // Without a previous line no block has been drawn in this drag, so there is nothing to
        // take away.
        if (drag.prevLine) {
            // The old block, drawn once more with its own x, goes.
            const int x = caret->m_nBlockRightX;
            // The spans depend on the caret's block x, so it is lent the old value: with prevX 300
            // and a present x of 500, the old block is inverted at 300, then 500 is put back for
            // the new one.
            caret->m_nBlockRightX = drag.prevX;
            InvertBlockLines(hdc, caret->m_pAnchorLine, drag.prevLine);
            caret->m_nBlockRightX = x;
        }
        InvertBlockLines(hdc, caret->m_pAnchorLine, caret->m_pLine);
        drag.prevLine = caret->m_pLine;
        drag.prevX = caret->m_nBlockRightX;
        return;
    }
    if (caret && caret->m_bColumnSel) {
        InvertBlockLines(hdc, caret->m_pAnchorLine, caret->m_pLine);
        return;
    }
    if (from == to && fromIndex == toIndex) return;
    InvertTextRange(hdc, from, to, fromIndex, toIndex);
}
