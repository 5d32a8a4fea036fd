// The passes around a line's characters: background colour runs before them, underline, strike-out
// and bar-tab lines after them. Both are cut at the line's run-around segments.
#include <algorithm>

#include "layout/device_length.h"
#include "layout/gdi_helpers.h"
#include "layout/line_extents.h"
#include "layout/line_segments.h"
#include "layout/text_frame_draw.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/arrays.h"
#include "platform/afx/dc.h"

namespace {

// RGB() leaves the top byte of a COLORREF zero, so no colour built with it can equal this all-ones
// value.
const COLORREF kNoColour = COLORREF(-1);

// One axis of a line: horizontal lines run along x from the frame's left, vertical ones along y
// from its top.
struct LineAxis {
    // Picks the device scale: DeviceLengthY when set, DeviceLengthX otherwise.
    bool vertical;
    int frameStart;  // twips, page coordinates
    int origin;      // device position of offset 0
    const TLDrawScale* scale;

    // Each offset is converted on its own from the origin rather than added to the last result, so
    // rounding does not build up along the line, and two runs that meet at one offset get the same
    // device edge.
    int Device(int offset) const {
        return origin + (vertical ? DeviceLengthY(scale, offset) : DeviceLengthX(scale, offset));
    }
};

// Borrowed pointers to one line and its attributes. The accessors check nothing, so they may be
// used only after Load has returned true.
struct LineNodes {
    CTalDoc* doc;
    TLLine* line;
    int count;

    // Asks for count + 1 positions because the end of node i is read as the start of node i + 1,
    // and the last node needs one too.
    bool Load(TLDrawScale* scale, TLLine* l) {
        doc = scale ? scale->m_pDoc : nullptr;
        line = l;
        count = l ? l->GetCharCount() : 0;
        return doc && doc->m_pTextAttArray && l && l->m_pNodes && count > 0 &&
               l->m_XPos.GetSize() >= count + 1;
    }
    // Valid for 0..count; Offset(count) is where the last node ends.
    int Offset(int i) const { return int(line->m_XPos[i]); }
    const TLCharNode* Node(int i) const { return &line->m_pNodes->ElementAt(i); }
    const TLTextAtt* Att(int i) const { return &doc->m_pTextAttArray->GetAtOrDefault(Node(i)->attr); }
};

// Segment s in frame-relative offsets; false when there is no such segment.
bool SegmentAt(const TELineSegments& work, int s, int frameStart, int* start, int* end) {
    // Segments are kept in page twips while the x positions count from the frame, so the frame's
    // start is taken off. With the frame at 1000, a segment 1500..2500 becomes 500..1500.
    int from = 0, length = 0;
    if (!TE::GetSegment(work, s, &from, &length)) return false;
    *start = from - frameStart;
    *end = *start + length;
    return true;
}

// A reversed node is filled with its text colour, even when it has a background of its own or none
// is switched on. A frame anchor has no colour, so it ends the run before it.
COLORREF BackgroundOf(const TLCharNode* node, const TLTextAtt* att) {
    if (node->IsFrameAnchor()) return kNoColour;
    const bool reverse = (att->m_wStyle & TS_REVERSE) != 0;
    if (!att->m_byBackOn && !reverse) return kNoColour;
    return reverse ? att->m_crText : att->m_crBack;
}

// Fills [from, to) along the axis across the line box [across0, across1).
void FillRun(CDC* pDC, const LineAxis& axis, int from, int to, int across0, int across1, COLORREF colour) {
    // Lets callers flush a run without checking it first: uncoloured, empty and backward runs draw
    // nothing.
    if (colour == kNoColour || to <= from) return;
    if (axis.vertical)
        pDC->FillSolidRect(across0, from, across1 - across0, to - from, colour);
    else
        pDC->FillSolidRect(from, across0, to - from, across1 - across0, colour);
}

// Joins neighbouring nodes of one colour into a single rectangle per segment. The node index i
// runs on across the segments, so both must be in ascending order along the line.
void FillBackground(CDC* pDC, const LineNodes& ln, const LineAxis& axis, int across0, int across1,
                    const TELineSegments& work, int segments) {
    int i = 0;
    for (int s = 0; s < segments && i < ln.count; ++s) {
        int segStart = 0, segEnd = 0;
        if (!SegmentAt(work, s, axis.frameStart, &segStart, &segEnd)) break;
        // The next node starts beyond this segment, so nothing was laid out in it. The same node
        // is tried against the following segment.
        if (ln.Offset(i) > segEnd) continue;
        // A node left over from the previous segment starts before this one; clamping keeps the
        // gap between them unpainted.
        int runStart = axis.Device(std::max(ln.Offset(i), segStart));
        COLORREF current = kNoColour;
        for (; i < ln.count; ++i) {
            const COLORREF colour = BackgroundOf(ln.Node(i), ln.Att(i));
            // A change of colour paints the run collected so far and opens a new one here. For the
            // first node of a segment the old colour is kNoColour, so that flush draws nothing.
            if (colour != current) {
                const int here = axis.Device(std::max(ln.Offset(i), segStart));
                FillRun(pDC, axis, runStart, here, across0, across1, current);
                runStart = here;
                current = colour;
            }
            // With segments 0..1000 and 1500..3000, a node at 900..1600 is filled over 900..1000
            // here. Since i stays put, the next segment starts with the same node and fills
            // 1500..1600.
            if (ln.Offset(i + 1) > segEnd) {
                // The node runs past the segment: the next segment goes on from it.
                FillRun(pDC, axis, runStart, axis.Device(segEnd), across0, across1, current);
                break;
            }
            // No later colour change will flush the last run, so it is closed at the end of the
            // line.
            if (i == ln.count - 1)
                FillRun(pDC, axis, runStart, axis.Device(ln.Offset(ln.count)), across0, across1, current);
        }
    }
}

// Accepts plain characters except the line end, and note nodes with non-zero flags. Frame anchors
// get no lines.
bool LineRunsDrawHasLines(const TLCharNode* node, const TLTextAtt* att) {
    const bool text = TLCharNodeArray::IsPlainNode(node) && node->GetCode() != CODE_LINEEND;
    const bool noteRef = node->kind == NODE_NOTE && node->flags != 0;
    return (text || noteRef) && (att->m_wStyle & (TS_UNDERLINE | TS_STRIKEOUT));
}

// Underline and strike-out of every node span inside its segment. lineAt: the line's device position
// across the axis (its bottom, or its left in vertical text); half: half the device line height.
void DrawUnderlines(CDC* pDC, const LineNodes& ln, const LineAxis& axis, int lineAt, int half,
                    const TELineSegments& work, int segments) {
    // Works node by node without joining runs, because style and colour may change at each node.
    // The walk over segments is the one in FillBackground.
    int i = 0;
    for (int s = 0; s < segments && i < ln.count; ++s) {
        int segStart = 0, segEnd = 0;
        if (!SegmentAt(work, s, axis.frameStart, &segStart, &segEnd)) break;
        if (ln.Offset(i) > segEnd) continue;
        for (; i < ln.count; ++i) {
            const TLCharNode* node = ln.Node(i);
            const TLTextAtt* att = ln.Att(i);
            const int start = std::max(ln.Offset(i), segStart);
            const int end = std::min(ln.Offset(i + 1), segEnd);
            // Zero-width nodes, and nodes whose span in this segment is cut to nothing, are passed
            // over.
            if (LineRunsDrawHasLines(node, att) && end > start) {
                const int from = axis.Device(start);
                // The extra device unit makes the line reach one past the node's end, so lines of
                // adjoining nodes overlap instead of leaving a gap.
                const int length = axis.Device(end) - from + 1;
                // A reversed node has its background filled with the text colour, so its lines
                // take the back colour to stay visible.
                const COLORREF colour = (att->m_wStyle & TS_REVERSE) ? att->m_crBack : att->m_crText;
                if (att->m_wStyle & TS_UNDERLINE) {
                    if (axis.vertical)
                        DrawLineWithPen(pDC, lineAt, from, lineAt, from + length, 1, colour);
                    else
                        DrawLineWithPen(pDC, from, lineAt, from + length, lineAt, 1, colour);
                }
                // The middle of the line lies above the bottom edge in horizontal text but to the
                // right of the left edge in vertical text, hence the opposite signs of half.
                if (att->m_wStyle & TS_STRIKEOUT) {
                    if (axis.vertical)
                        DrawLineWithPen(pDC, lineAt + half, from, lineAt + half, from + length, 1, colour);
                    else
                        DrawLineWithPen(pDC, from, lineAt - half, from + length, lineAt - half, 1, colour);
                }
            }
            if (ln.Offset(i + 1) > segEnd) break;
        }
    }
}

// Draws a black rule across the line's box at each kind-4 tab position. Page-form documents have
// none.
void DrawBarTabs(CDC* pDC, TLDrawScale* scale, TLFrame* frame, const LineNodes& ln, const LineAxis& axis) {
    if ((ln.doc->m_dwFlags & DOC_PAGE_FORM) || !ln.doc->m_pParaAttArray) return;
    CDWordArray positions;
    if (!ln.doc->m_pParaAttArray->GetAtOrDefault(ln.line->m_nParaAtt).GetKind4TabPositions(positions)) return;
    RECT box;
    if (!TE::GetLineBoxRect(ln.doc, frame, ln.line, &box)) return;
    // The box comes in page twips and must be in device units before it is compared with p.
    scale->TwipsToDeviceRect(&box, true);
    for (INT_PTR k = 0; k < positions.GetSize(); ++k) {
        const int p = axis.Device(int(positions[k]));
        if (axis.vertical) {
            // Positions on the box's edges still count; those beyond are dropped.
            if (p >= box.top && p <= box.bottom)
                DrawLineWithPen(pDC, box.left, p, box.right, p, 1, RGB(0, 0, 0));
        } else if (p >= box.left && p <= box.right) {
            DrawLineWithPen(pDC, p, box.top, p, box.bottom, 1, RGB(0, 0, 0));
        }
    }
}

}  // namespace

namespace TE {

// x is the device position of offset 0 and y the bottom of the line, so the filled band reaches up
// from y by the line's height.
void FillLineBackground(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y,
                        const TELineSegments& work, int segments) {
    LineNodes ln;
    if (!pDC || !frame || !ln.Load(scale, line)) return;
    const LineAxis axis{false, int(frame->m_rect.left), x, scale};
    FillBackground(pDC, ln, axis, y - DeviceLengthY(scale, line->m_nAscent), y, work, segments);
}

// Here x is the left edge of the line and the band reaches right from it, while y is the device
// position of offset 0.
void FillLineBackgroundVertical(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y,
                                const TELineSegments& work, int segments) {
    LineNodes ln;
    if (!pDC || !frame || !ln.Load(scale, line)) return;
    const LineAxis axis{true, int(frame->m_rect.top), y, scale};
    FillBackground(pDC, ln, axis, x, x + DeviceLengthX(scale, line->m_nAscent), work, segments);
}

// Must follow DrawLineText for the same line: that pass sets the g_byLineDecoration bits read
// here, and a bit left unset skips its whole drawing step.
void DrawLineDecorations(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y,
                         const TELineSegments& work, int segments) {
    LineNodes ln;
    if (!pDC || !frame || !ln.Load(scale, line)) return;
    const LineAxis axis{false, int(frame->m_rect.left), x, scale};
    if (g_byLineDecoration & LINEDECO_LINES)
        DrawUnderlines(pDC, ln, axis, y, DeviceLengthY(scale, line->m_nAscent) / 2, work, segments);
    if (g_byLineDecoration & LINEDECO_BAR_TAB) DrawBarTabs(pDC, scale, frame, ln, axis);
}

// Relies on the bits set by DrawLineTextVertical. The line height lies along x here, so half of it
// is scaled with DeviceLengthX.
void DrawLineDecorationsVertical(CDC* pDC, TLDrawScale* scale, TLFrame* frame, TLLine* line, int x, int y,
                                 const TELineSegments& work, int segments) {
    LineNodes ln;
    if (!pDC || !frame || !ln.Load(scale, line)) return;
    const LineAxis axis{true, int(frame->m_rect.top), y, scale};
    if (g_byLineDecoration & LINEDECO_LINES)
        DrawUnderlines(pDC, ln, axis, x, DeviceLengthX(scale, line->m_nAscent) / 2, work, segments);
    if (g_byLineDecoration & LINEDECO_BAR_TAB) DrawBarTabs(pDC, scale, frame, ln, axis);
}

}  // namespace TE
