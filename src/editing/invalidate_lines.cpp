// Announcing changed lines to the views: one rectangle per frame, the rest of a frame the text left,
// painted at once in the view that made the change when asked, and postponed while input waits.
#include "editing/highlight.h"
#include "layout/invalidate.h"
#include "layout/line_extents.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/shell_services.h"
#include "platform/win/rect.h"

BOOL g_bRedrawPending = FALSE;

namespace {

// Around what the text left behind and around frames.
const int kMargin = 120;

struct Announcer {
    CTalDoc* doc;
    CTalView* view;  // paint at once there; nullptr announces to every view
    void operator()(TLFrame* frame, RECT rc, int margin) const {
        if (!frame || !frame->m_pPage) return;
        InflateRect(&rc, margin, margin);
        if (view)
            g_ShellServices.DrawPageRectNow(view, frame->m_pPage, &rc);
        else
            doc->UpdateAllViews(nullptr, LPARAM(&rc), frame->m_pPage);
    }
};

// Where the line ends towards the frame's bottom (left edge in vertical frames), page twips.
int LineEnd(const TLFrame* frame, const TLLine* line) {
    const int depth = line->m_nY + line->m_nExtra;
    return frame->m_bVertical ? frame->m_rect.right - depth : frame->m_rect.top + depth;
}

// The part of the frame beyond the line's end.
RECT RestOfFrame(const TLFrame* frame, const TLLine* line) {
    RECT rc = frame->m_rect;
    if (frame->m_bVertical)
        rc.right = LineEnd(frame, line);
    else
        rc.top = LineEnd(frame, line);
    return rc;
}

// How far the line's end lies from the frame's bottom (left edge).
int RoomAfter(const TLFrame* frame, const TLLine* line) {
    return frame->m_bVertical ? LineEnd(frame, line) - frame->m_rect.left
                              : frame->m_rect.bottom - LineEnd(frame, line);
}

// After a postponed call: the first run of lines still marked as moved, from the end line on.
void InvalidateMovedRun(CTalDoc* doc, TLLine* end) {
    TLLine* line = end;
    while (line && !line->GetFlag(LF_CHANGED)) line = line->NextInFlow();
    if (!line) return;
    TLLine* runLast = line;
    for (TLLine* next = line->NextInFlow(); next && next->GetFlag(LF_CHANGED); next = next->NextInFlow())
        runLast = next;
    TLLayout::InvalidateLineSpan(doc, end, runLast, 0, nullptr);
}

}  // namespace

void TLTalOp::InvalidateLines(CTalDoc* doc, TLLine* from, TLLine* to, int flags, CTalView* view) {
    if (!doc || !from || from->m_nY == -1) return;
    TLFrame* frame = from->GetFrame();
    if (!frame) return;
    if (!view) flags &= ~RR_PAINT_NOW;
    const bool postpone = (flags & RR_POSTPONE) && TLCaret::IsInputPending();
    TLLine* end = TLLayout::GetLastLaidOutLine(doc, frame, from, to);
    const bool moved = (flags & RR_MOVED) || (frame->m_pShape && (frame->m_dwFlags & FF_SHAPE_TEXT_ALT));
    const int margin = postpone && !moved ? 0 : kMargin;
    const Announcer announce = {doc, (flags & RR_PAINT_NOW) ? view : nullptr};

    RECT firstRedraw;
    if (moved && frame->m_nKind != FRAME_BODY && frame->m_pShape &&
        TE::GetLineRedrawRect(doc, frame, from, &firstRedraw)) {
        // What lies between the frame's edge and its first line: borders and the shape's inside.
        RECT head = frame->m_rect;
        if (frame->m_bVertical)
            head.left = firstRedraw.right;
        else
            head.bottom = firstRedraw.top;
        announce(frame, head, 0);
    }

    RECT acc = {};
    bool any = false;
    TLLine* prev = nullptr;
    TLLine* line = from;
    bool reachedEnd = false;
    for (; line; prev = line, line = line->NextInFlow()) {
        TLFrame* lineFrame = line->GetFrame();
        if (lineFrame != frame) {
            if (any) announce(frame, acc, 0);
            if (moved && prev && RoomAfter(frame, prev) <= margin)
                announce(frame, RestOfFrame(frame, prev), margin);
            any = false;
            frame = lineFrame;
            if (!frame) break;
        }
        RECT r;
        if (TE::GetLineRedrawRect(doc, frame, line, &r)) {
            if (any)
                UnionRect(&acc, &acc, &r);
            else
                acc = r, any = true;
        }
        if (postpone) {
            g_bRedrawPending = TRUE;
            break;
        }
        if (line == end) {
            reachedEnd = true;
            break;
        }
    }
    if (any) announce(frame, acc, 0);
    TLLine* last = line ? line : prev;
    if (moved && !postpone && frame && last && RoomAfter(frame, last) != 0)
        announce(frame, RestOfFrame(frame, last), margin);

    if (g_bRedrawPending && !postpone) {
        if (reachedEnd && end != from) InvalidateMovedRun(doc, end);
        g_bRedrawPending = FALSE;
    }
}
