/*
 * Works out which stretches of a line stay free for text when frames block parts of it.
 * GetLineSegments gathers blocking rectangles into work.rects, from the page's run-around entries
 * for a body frame and from frames anchored in earlier lines for a text frame, then cuts the
 * line's extent by them into work.segments. Without rectangles the extent stays one segment.
 * Everything is in page twips, and the results live in the caller's work area, which the next
 * computation overwrites. FindNextSegment and GetSegment read them back.
 */
#include "layout/line_segments.h"

#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "model/settings/page_form.h"

namespace {

// Overlap with area on both axes; touching edges do not count.
bool Overlaps(const RECT& r, const RECT& box) {
    return r.left < box.right && r.right > box.left && r.top < box.bottom && r.bottom > box.top;
}

// Cuts the segment list by each rectangle's extent [a, b) along the line, in order; a removed
// segment is marked (0, 0) until the end.
int Split(TELineSegments& work, int count, int start, int end, bool vertical) {
    // Segments stay in ascending order without overlap throughout. Cutting 0..1000 by 300..500
    // gives 0..300 and 500..1000; a second rectangle 400..700 passes the first piece and moves the
    // start of the other to 700.
    int n = 1;
    work.segments[0] = {start, end};
    for (int r = 0; r < count && r < TE_MAX_RUNAROUND_RECTS; ++r) {
        const RECT& rc = work.rects[r];
        const int a = vertical ? rc.top : rc.left;
        const int b = vertical ? rc.bottom : rc.right;
        for (int i = 0; i < n; ++i) {
            TELineSegment& seg = work.segments[i];
            const int s = seg.start;
            const int e = seg.end;
            if (s == 0 && e == 0) continue;
            if (a <= s) {
                // The whole segment is covered. The rectangle may reach into later segments too,
                // so the scan goes on.
                if (b >= e) {
                    seg = {0, 0};
                    continue;
                }
                // The rectangle ends inside or before this segment, and the later ones lie further
                // along, so none of them can be touched.
                if (b > s) seg.start = b;
                break;
            }
            if (a >= e) continue;
            if (b >= e) {
                seg.end = a;
                continue;
            }
            // The rectangle lies inside the segment: two pieces.
            if (n > TE_MAX_SEGMENTS) break;
            // Shifts the later segments from the back, so none is overwritten before it is copied.
            // The check above keeps n at 50 or less, so slot n is still inside the 51 entries.
            for (int k = n; k > i + 1; --k) work.segments[k] = work.segments[k - 1];
            work.segments[i + 1] = {b, e};
            // seg still refers to slot i, which the shift left alone.
            seg.end = a;
            ++n;
            break;
        }
    }
    // Closes up the removed entries. The result is 0 when the rectangles cover the whole extent.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (work.segments[i].start == 0 && work.segments[i].end == 0) continue;
        work.segments[kept++] = work.segments[i];
    }
    return kept;
}

// Segment ends on the columns of a paper form: starts move to the next column boundary, ends to
// the column that holds them.
void SnapToForm(TELineSegments& work, const TLFormInfo* form, int origin, int count) {
    // Columns are counted from origin, so each end is made relative to it for SnapX and then moved
    // back.
    for (int i = 0; i < count; ++i) {
        TELineSegment& seg = work.segments[i];
        seg.start = origin + form->SnapX(seg.start - origin, true);
        seg.end = origin + form->SnapX(seg.end - origin, false);
        // A piece narrower than a column can come out with its end before its start. It becomes
        // empty but still counts, and FindNextSegment passes over it.
        if (seg.end < seg.start) seg.end = seg.start;
    }
}

}  // namespace

namespace TE {

int CollectRunAroundRects(TELineSegments& work, TLPage* page, const RECT* box) {
    if (!page || !page->m_pRunAround || !box) return 0;
    int n = 0;
    for (const TLRunAroundEntry& e : page->m_pRunAround->m_entries) {
        if (!Overlaps(e.rect, *box)) continue;
        if (e.flowMode == RUNAROUND_ABOVE_BELOW) {
            // Nothing may stand beside this frame: the whole line is blocked.
            work.rects[0] = *box;
            // Replaces what was collected before: only rects[0] is left, and as it spans the full
            // extent, the split yields no segments.
            return 1;
        }
        if (e.flowMode != RUNAROUND_FLOW) continue;
        work.rects[n++] = e.rect;
        if (n == TE_MAX_RUNAROUND_RECTS) break;
    }
    return n;
}

int CollectInlineFrameRects(TELineSegments& work, CTalDoc* doc, TLFrame* frame, TLLine* line, const RECT* box,
                            int n) {
    if (!doc || !frame || !box || n >= TE_MAX_RUNAROUND_RECTS) return n;
    TLLineList* lines = frame->GetLineList();
    if (!lines) return n;
    const bool vertical = frame->m_bVertical != 0;
    // Stops at the line itself, so frames anchored in it or after it do not block it.
    for (TLLine* l = lines->GetFirst(); l && l != line; l = lines->GetNext(l)) {
        if (l->m_nAscent + l->m_nExtra <= 0) continue;
        if (l->GetCharCount() == 0) break;
        // Vertical lines advance from the right edge to the left. With the frame's right at 10000
        // and bottom 1200, the line's far edge is at 8800, which reaches a box whose right is
        // 9000.
        const int bottom = l->m_nY + l->m_nExtra;
        const bool reaches =
            vertical ? frame->m_rect.right - bottom < box->right : frame->m_rect.top + bottom > box->top;
        if (!reaches) continue;
        for (int i = 0; i < l->GetCharCount(); ++i) {
            const TLCharNode* node = l->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            TLFrame* anchored = doc->FindAnchoredFrame(node->value);
            if (!anchored || !(anchored->m_dwFlags & FRAME_INTEXT_LAYOUT_MASK)) continue;
            // Only the margins along the line: the line itself decides how far down it reaches.
            RECT r = anchored->m_rect;
            if (vertical) {
                r.top -= anchored->m_rcMargin.top;
                r.bottom += anchored->m_rcMargin.bottom;
            } else {
                r.left -= anchored->m_rcMargin.left;
                r.right += anchored->m_rcMargin.right;
            }
            // Tested after the margins are added, so a margin alone can block the line.
            if (!Overlaps(r, *box)) continue;
            work.rects[n++] = r;
            if (n == TE_MAX_RUNAROUND_RECTS) return n;
        }
    }
    return n;
}

int SplitSegments(TELineSegments& work, int count, int start, int end) {
    return Split(work, count, start, end, false);
}

int SplitSegmentsVertical(TELineSegments& work, int count, int start, int end) {
    return Split(work, count, start, end, true);
}

int GetLineSegments(TELineSegments& work, CTalDoc* doc, TLPage* page, TLFrame* frame, TLLine* line,
                    const RECT* box, bool snapToForm, bool skipPageObjects) {
    if (!frame || !box) return 0;
    const bool vertical = frame->m_bVertical != 0;
    const int start = vertical ? box->top : box->left;
    const int end = vertical ? box->bottom : box->right;
    int n = 0;
    // Only body frames flow around the page's objects; other kinds start with no rectangles.
    if (frame->m_nKind == FRAME_BODY) {
        if (!page) return 0;
        if (!skipPageObjects) n = CollectRunAroundRects(work, page, box);
    }
    // Adds behind the n rectangles already there, so one split handles both sources.
    if (IsTextFrameKind(frame)) n = CollectInlineFrameRects(work, doc, frame, line, box, n);
    int count = n == 0 ? MakeSingleSegment(work, start, end) : Split(work, n, start, end, vertical);
    // Snapping comes after the split because a cut can fall anywhere within a column. Forms with
    // fewer than two columns are left as they are.
    if (snapToForm && doc && (doc->m_dwFlags & DOC_PAGE_FORM) && doc->m_pFormInfo &&
        frame->m_nKind == FRAME_BODY && doc->m_pFormInfo->m_wColumns >= 2 && count > 0)
        SnapToForm(work, doc->m_pFormInfo.get(), frame->m_rect.left, count);
    return count;
}

int MakeSingleSegment(TELineSegments& work, int start, int end) {
    work.segments[0] = {start, end};
    return 1;
}

// Returns i itself when that segment has width, so a caller moves on by passing i + 1. With widths
// 0, 0 and 300, a search from 0 gives 2.
int FindNextSegment(const TELineSegments& work, int count, int i) {
    if (i < 0 || i > TE_MAX_SEGMENTS) return -1;
    for (; i < count && i <= TE_MAX_SEGMENTS; ++i)
        if (work.segments[i].end != work.segments[i].start) return i;
    return -1;
}

// Checks i against the array only, not against the number of segments in use, so the caller must
// keep i below the count it was given.
int GetSegment(const TELineSegments& work, int i, int* start, int* length) {
    if (i < 0 || i > TE_MAX_SEGMENTS) return 0;
    *start = work.segments[i].start;
    *length = work.segments[i].end - work.segments[i].start;
    return 1;
}

}  // namespace TE
