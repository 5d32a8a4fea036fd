// Announcing changed lines and frames to the views.
#include "layout/invalidate.h"

#include "layout/line_extents.h"
#include "model/context/selection_set.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "platform/win/rect.h"

namespace {

// Handles and shadows reach this far beyond a frame.
const int kFrameMargin = 120;
// Around a span of lines.
const int kSpanMargin = 60;

// A null line counts as not laid out, so the walks below can test the result of a next-line call
// directly. An m_nY of -1 marks a line without a place.
bool InvalidateIsLaidOut(const TLLine* line) {
    return line && line->m_nY != -1;
}

// The first rectangle is copied rather than united, so the zeros or old values in acc play no
// part; any tells whether acc holds something yet.
void Unite(RECT* acc, bool* any, const RECT& r) {
    if (!*any) {
        *acc = r;
        *any = true;
        return;
    }
    UnionRect(acc, acc, &r);
}

// A document that draws nothing has views that take no notice of its changes (they are drawn whole
// when it draws again): the extents of frames are not worked out for them.
bool Drawn(const CTalDoc* doc) {
    return !(doc->m_dwFlags & DOC_NO_DRAW);
}

}  // namespace

// rc is a copy, so growing it leaves the caller's rectangle alone. The views get its address,
// which is good only during the UpdateAllViews call: a view that needs it later must copy it.
void TLLayout::AnnounceRect(CTalDoc* doc, CView* sender, TLFrame* frame, RECT rc, int margin) {
    if (!doc || !frame || !frame->m_pPage) return;
    InflateRect(&rc, margin, margin);
    doc->UpdateAllViews(sender, LPARAM(&rc), frame->m_pPage);
}

TLLine* TLLayout::GetLastLaidOutLine(CTalDoc*, TLFrame* frame, TLLine* first, TLLine* wanted) {
    if (!frame || !InvalidateIsLaidOut(first)) return first;
    if (InvalidateIsLaidOut(wanted) && wanted->GetFrame() == frame) return wanted;
    // Body and footnote text runs on from frame to frame, so its walk follows the flow; in other
    // frames it stays in the frame's own line list.
    const bool flow = frame->m_nKind == FRAME_BODY || frame->m_nKind == FRAME_FOOTNOTE;
    TLLine* last = first;
    for (TLLine* line = flow ? first->NextInFlow() : TLLine::GetNextInList(first); InvalidateIsLaidOut(line);
         line = flow ? line->NextInFlow() : TLLine::GetNextInList(line))
        last = line;
    return last;
}

void TLLayout::InvalidateLineSpan(CTalDoc* doc, TLLine* from, TLLine* to, int, CView* sender) {
    if (!doc || !InvalidateIsLaidOut(from)) return;
    TLFrame* frame = from->GetFrame();
    TLLine* end = GetLastLaidOutLine(doc, frame, from, to);
    RECT acc = {};
    bool any = false;
    // The page hint belongs to one frame, so the union gathered so far is sent when the walk
    // enters another frame and a new one is begun. A line whose redraw rectangle cannot be worked
    // out adds nothing. The walk stops after end, or where the flow runs out.
    for (TLLine* line = from; line; line = line->NextInFlow()) {
        TLFrame* lineFrame = line->GetFrame();
        if (lineFrame != frame) {
            if (any) AnnounceRect(doc, sender, frame, acc, kSpanMargin);
            any = false;
            frame = lineFrame;
        }
        RECT r;
        if (TE::GetLineRedrawRect(doc, frame, line, &r)) Unite(&acc, &any, r);
        if (line == end) break;
    }
    if (any) AnnounceRect(doc, sender, frame, acc, kSpanMargin);
}

void TLLayout::InvalidateFrame(CTalDoc* doc, TLFrame* frame) {
    if (!doc || !frame || !frame->m_pPage || !Drawn(doc)) return;
    RECT rc;
    frame->GetBoundRect(&rc, 2);
    AnnounceRect(doc, nullptr, frame, rc, kFrameMargin);
}

void TLLayout::InvalidateSelectedFrames(CTalDoc* doc, TLSelectionSet* set) {
    TLFrame* first = set ? set->GetFirstFrame() : nullptr;
    if (!doc || !first || !first->m_pPage || !Drawn(doc)) return;
    RECT rc;
    set->GetBoundRect(&rc, 2);
    AnnounceRect(doc, nullptr, first, rc, kFrameMargin);
}
