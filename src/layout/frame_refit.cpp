// Follow-up work on frames after their text was typeset: text boxes that fit their height to their
// text, shapes that refit around the text, vertically aligned frames, and the reformatting a frame
// gets after it was changed as a whole.
#include <algorithm>
#include <vector>

#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "layout/typeset_util.h"
#include "layout/typesetter.h"
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"
#include "platform/win/scoped_override.h"
#include "shapes/template.h"
#include "tables/relayout.h"
#include "tables/table_cell.h"

namespace TE {

namespace {

// The strip is passed by value, so the margin of 120 doesn't reach the caller's rectangle. Views
// get the address of this local copy and must use it during the call, not keep it.
void InvalidateStrip(CTalDoc* doc, TLPage* page, RECT strip) {
    InflateRect(&strip, 120, 120);
    doc->UpdateAllViews(nullptr, LPARAM(&strip), page);
}

}  // namespace

// Stretches the box to the paper's edge, down for horizontal text and left for vertical, and
// records this in g_bTextBoxGrown. FitTextBoxToText reads that flag to know that the present edge
// is only the paper's. The flag is cleared first, so a return of 0 leaves it at 0.
int GrowTextBoxToPaper(TLPage* page, TLFrame* frame) {
    g_bTextBoxGrown = 0;
    if (!page || !frame || !page->m_pPaper) return 0;
    RECT rc = frame->m_rect;
    if (!frame->m_bVertical) {
        if (rc.bottom >= page->m_pPaper->m_nHeight) return 0;
        rc.bottom = page->m_pPaper->m_nHeight;
    } else {
        if (rc.left <= 0) return 0;
        rc.left = 0;
    }
    frame->SetRect(&rc, TRUE);
    g_bTextBoxGrown = 1;
    return 1;
}

void FitTextBoxToText(TLPage* page, TLFrame* frame) {
    CTalDoc* doc = page && page->m_pPageArray ? page->m_pPageArray->m_pDocument : nullptr;
    if (!doc || !frame) return;
    // The extent is measured from the frame's edge and already holds the leading inset, so only
    // the far inset is added below.
    const int extent = GetMaxLineBottom(frame, frame->GetLastLine());
    RECT rc = frame->m_rect;
    RECT strip = rc;
    const bool grown = g_bTextBoxGrown != 0;
    if (!frame->m_bVertical) {
        // With top 1000, extent 700 and a bottom inset of 100, the new bottom is 1800.
        const int bottom = rc.top + extent + frame->m_rcInset.bottom;
        if (bottom == rc.bottom) return;
        // After a growth the old edge is the paper's, so a strip between old and new edge would
        // cover far too much. Only the inset band below the text is repainted, 1700 to 1800 in the
        // example above; otherwise it is the band between the two edges.
        if (grown) {
            strip.top = bottom - frame->m_rcInset.bottom;
            strip.bottom = bottom;
        } else {
            strip.top = std::min<LONG>(rc.bottom, bottom);
            strip.bottom = std::max<LONG>(rc.bottom, bottom);
        }
        rc.bottom = bottom;
    } else {
        // The mirror case: vertical text starts at the right edge, so the left edge moves. Right
        // 5000, extent 1200 and a left inset of 100 give 3700.
        const int left = rc.right - extent - frame->m_rcInset.left;
        if (left == rc.left) return;
        if (grown) {
            strip.left = left;
            strip.right = left + frame->m_rcInset.left;
        } else {
            strip.left = std::min<LONG>(rc.left, left);
            strip.right = std::max<LONG>(rc.left, left);
        }
        rc.left = left;
    }
    frame->SetRect(&rc, TRUE);
    // With no inset the band after a growth is empty, and the repaint is left out.
    const bool inset = frame->m_bVertical ? frame->m_rcInset.left != 0 : frame->m_rcInset.bottom != 0;
    if (!grown || inset) InvalidateStrip(doc, page, strip);
    g_bTextBoxGrown = 0;

    // Has to follow SetRect, because it works from the frame's new rectangle and may change it
    // again before the text around the box is laid out.
    RefitShapeText(doc, page, frame);
    if (frame->m_dwFlags & FF_ANCHORED) {
        ReflowAroundInlineFrame(doc, frame);
    } else if (frame->m_dwFlags & FRAME_FLOW_MASK) {
        // The run-around is rebuilt before the page is reflowed, so that the lines wrap around the
        // new size.
        page->RebuildRunAround();
        ReflowPage(doc, page);
    }
}

void RefitShapeText(CTalDoc* doc, TLPage*, TLFrame* frame) {
    if (!doc || !frame || !frame->m_pShape) return;
    const RECT before = frame->m_rcInset;
    const RECT oldRect = frame->m_rect;
    // The area inside the insets. It goes to the template by address together with the insets, and
    // both are read back afterwards.
    RECT text = {oldRect.left + before.left, oldRect.top + before.top, oldRect.right - before.right,
                 oldRect.bottom - before.bottom};
    RECT insets = before;
    if (!frame->m_pShape->EqualsTemplate(&text, &insets) || EqualRect(&insets, &before)) return;
    RECT rc = oldRect;
    // The top left corner stays and the size is built up again from the text area and the new
    // insets. A text width of 900 with side insets going from 50 to 200 each widens the frame from
    // 1000 to 1300.
    rc.right = rc.left + (text.right - text.left) + insets.left + insets.right;
    rc.bottom = rc.top + (text.bottom - text.top) + insets.top + insets.bottom;
    frame->m_rcInset = insets;
    // The frame's shape is fitted to the new rectangle and gives the insets the text ends up with.
    frame->SetRect(&rc, TRUE);
    // A reference to the live insets, read after SetRect, so the shifts follow what the shape
    // settled on and not the values asked for above.
    const RECT& now = frame->m_rcInset;
    const int dy = now.top - before.top;
    if (!frame->m_bVertical) {
        const int dx = now.left - before.left;
        if (dx || dy) TLTalOp::OffsetFrameText(doc, frame, dx, dy, 1);
        return;
    }
    // Vertical lines stand across from the frame's right edge, which moves with the width: in the
    // frame they shift by the change of the right inset, while the text area's right edge (and what
    // is placed in the text) moves on the page by the edge's move less that. The first call shifts
    // the lines and takes the placed frames part of the way, the second the rest.
    const int across = now.right - before.right;
    // If the right edge moves by 400 and the right inset grows by 150, pageDx is 250. The lines
    // shift by -150, and the placed frames by -150 and then 400, which makes 250.
    const int pageDx = (frame->m_rect.right - oldRect.right) - across;
    if (across || dy) TLTalOp::OffsetFrameText(doc, frame, -across, dy, 1);
    if (pageDx + across) TLTalOp::OffsetFrameText(doc, frame, pageDx + across, 0, 0);
}

// Closes a gap above the first line. Returns the line at which FormatLine stopped; nullptr stands
// for nothing to close, an error, or a flow formatted to its end, so callers can't tell these
// apart.
TLLine* PullLinesUp(CTalDoc* doc, TLFrame* frame) {
    TLLineList* lines = frame ? frame->GetLineList() : nullptr;
    if (!lines) {
        g_ErrorReporter.ShowUnexpectedError(kErrTypesetterFirst + 7);
        return nullptr;
    }
    TLLine* first = lines->GetFirst();
    if (!first) {
        g_ErrorReporter.ShowUnexpectedError(kErrTypesetterFirst + 8);
        return nullptr;
    }
    if (first->m_nY == -1) return nullptr;
    const int topInset = frame->m_bVertical ? frame->m_rcInset.right : frame->m_rcInset.top;
    // The gap between the inset and the top of the first line: baseline 700, ascent 200 and inset
    // 100 give 400.
    const int d = first->m_nY - first->m_nAscent - topInset;
    if (d < 1) return nullptr;
    TLLine* line = first;
    // Plain lines just move by the gap. The first line that has an anchor or no place yet ends
    // this, and from there on the lines are formatted anew.
    for (; line && line->m_nY != -1 && !line->GetFlag(LF_ANCHOR); line = lines->GetNext(line)) {
        line->m_nY -= d;
        line->SetFlag(LF_CHANGED, 1);
    }
    int bPull = 0;
    // NextInFlow can lead out of this frame, unlike GetNext above. Once an unplaced line is met,
    // bPull stays 1 for the rest of the flow.
    for (; line; line = line->NextInFlow()) {
        if (line->GetCharCount() == 0) {
            g_ErrorReporter.ShowUnexpectedError(kErrTypesetterFirst + 9);
            return nullptr;
        }
        if (line->m_nY == -1) bPull = 1;
        if (FormatLine(doc, line, bPull) == TE_STOP) return line;
    }
    return nullptr;
}

// Needs text that fits: when the first or last line has no place, nothing moves.
void ApplyVerticalAlign(CTalDoc* doc, TLFrame* frame) {
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    TLLine* last = frame ? frame->GetLastLine() : nullptr;
    if (!first || !last || first->m_nY == -1 || last->m_nY == -1) return;
    const int firstTop = first->m_nY - first->m_nAscent;
    const int used = GetMaxLineBottom(frame, last) - firstTop;
    const RECT& inset = frame->m_rcInset;
    const int available = frame->m_bVertical ? frame->GetWidth(FALSE) - inset.right - inset.left
                                             : frame->GetHeight(FALSE) - inset.top - inset.bottom;
    // 0 leaves the lines where they are, 1 centres them, and other values push them to the far
    // edge.
    const int v = GetVerticalAlign(frame);
    if (used >= available || v == 0) return;
    const int offset = v == 1 ? (available - used) / 2 : available - used;
    const int topInset = frame->m_bVertical ? inset.right : inset.top;
    // The shift counts from where the text stands now, so a second call changes nothing. With 1000
    // available, 400 used and an inset of 100, centring gives an offset of 300: a first top of 100
    // moves by 300, and at 400 the delta is 0.
    const int delta = offset - firstTop + topInset;
    if (!delta) return;
    TLLineList* lines = frame->GetLineList();
    bool anchors = false;
    for (TLLine* line = first; line && line->m_nY != -1; line = lines->GetNext(line)) {
        line->m_nY += delta;
        line->SetFlag(LF_CHANGED, 1);
        if (line->GetFlag(LF_ANCHOR)) anchors = true;
    }
    if (anchors)
        TLTalOp::OffsetFrameText(doc, frame, frame->m_bVertical ? -delta : 0, frame->m_bVertical ? 0 : delta,
                                 0);
}

void RefitTextFrames(CTalDoc* doc, const std::vector<TLFrame*>& frames, bool reformat) {
    if (!doc || frames.empty()) return;
    for (TLFrame* frame : frames) {
        TLLine* line = reformat && frame && frame->GetLineList() ? frame->GetFirstLine() : nullptr;
        if (!line) continue;
        // Marks the lines of this frame's own list; lines further on in a linked frame keep their
        // state.
        for (TLLine* l = line; l; l = TLLine::GetNextInList(l)) l->SetFlag(LF_DIRTY, 1);
        if (frame->m_nKind == FRAME_CELL) {
            // Cells fit their rows as they grow.
            RelayoutCellFrame(doc, frame, line, nullptr, CELL_FIT_BOTH, 0, nullptr);
            continue;
        }
        // Holds for this one Reformat and is restored at the end of each pass.
        const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
        Reformat(doc, line, nullptr);
    }
    // The surroundings are reflowed once, for the last frame and its page only, so the frames
    // handed in should share a page. A null last entry skips this step.
    TLFrame* last = frames.back();
    if (!last) return;
    if (last->GetAnchoringMode()) {
        ReflowAroundInlineFrame(doc, last);
        return;
    }
    bool wraps = false;
    // One wrapping frame anywhere in the list is enough to reflow the page.
    for (TLFrame* frame : frames)
        if (frame && (frame->m_dwFlags & FRAME_FLOW_MASK)) wraps = true;
    if (wraps && last->m_pPage) {
        last->m_pPage->RebuildRunAround();
        ReflowPage(doc, last->m_pPage);
    }
}

int ReformatAfterFrameChange(TLTalOp* op, TLFrame* frame) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!doc || !frame) return 0;
    TLCaret* caret = doc->m_pCaret.get();
    // The caret is hidden before lines move and shown again at the end, so it isn't left drawn at
    // its old place.
    if (caret && caret->m_nState == CARET_SHOWN && caret->m_pLine && caret->m_pLine->m_nY != -1)
        caret->Hide();
    else if (caret && caret->m_nState == CARET_SELECTION)
        caret->UpdateMS();

    int result = 0;
    if (frame->m_nKind == FRAME_TEXTBOX && !(frame->m_dwFlags & FF_AUTO_HEIGHT)) {
        // The box is fitted to its text once, as a box whose height follows its text.
        frame->m_dwFlags |= FF_AUTO_HEIGHT;
        // Has to run while FF_AUTO_HEIGHT is set; the flag is taken off right after, so the box
        // keeps its fitted height from then on. Boxes that have the flag already don't enter this
        // branch.
        if (TLLine* first = frame->GetFirstLine()) Reformat(doc, first, nullptr);
        frame->m_dwFlags &= ~DWORD(FF_AUTO_HEIGHT);
        TLLayout::InvalidateFrame(doc, frame);
        result = 1;
        if (frame->m_dwFlags & FF_ANCHORED) ReflowAroundInlineFrame(doc, frame);
    } else if (frame->m_nKind == FRAME_CELL) {
        TLFrame* table = frame->m_pOwnerCell ? TLCell::GetTableFrame(frame->m_pOwnerCell) : nullptr;
        // A cell without lines, or one whose table can't be found, is left alone and the result
        // stays 0.
        if (frame->GetFirstLine() && frame->GetLastLine() && table) {
            g_LayoutServices.RelayoutFrame(doc, frame->GetFirstLine(), frame->GetLastLine(), 0, 0, nullptr);
            if (caret && caret->m_nState == 4 && op->m_pSelection &&
                op->m_pSelection->GetFirstFrame() == table)
                TLTalOp::UnselectLinkedTableFrames(op);
            TLLayout::InvalidateFrame(doc, table);
            result = 1;
        }
    } else if (frame->m_nKind == FRAME_FOOTNOTE || frame->m_nKind == FRAME_HEADER ||
               frame->m_nKind == FRAME_FOOTER) {
        TLLine* last = frame->GetLastLine();
        // These areas are refitted only when their last line found no place, and the result stays
        // 0 even then.
        if (last && last->m_nY == -1) {
            if (frame->m_nKind == FRAME_FOOTNOTE)
                TLTalOp::ReflowFootnotesOfFrame(doc, frame, last->m_nNoteNumber);
            else
                TLTalOp::FitHeaderFrame(doc, frame);
        }
    }

    // The caret's state and line are tested anew, because the reformatting may have left its line
    // without a place.
    if (caret && caret->m_nState == CARET_SHOWN && caret->m_pLine && caret->m_pLine->m_nY != -1)
        caret->Show();
    return result;
}

}  // namespace TE
