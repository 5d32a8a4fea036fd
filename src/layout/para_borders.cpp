/*
 * Paints paragraph shading and borders by joining neighbouring lines with equal settings into
 * runs. Each of the two drawing functions loops over the same steps: find the next line that needs
 * painting, extend it to the end of its run, unite the boxes of the first and last line, and paint
 * that box. The search then resumes after the run's end. Settings come from the document's
 * paragraph attributes through each line's attribute number, and the shading pass also leaves a
 * flag on the frame when it meets bordered lines.
 */
#include "layout/para_borders.h"

#include <algorithm>

#include "layout/device_length.h"
#include "layout/gdi_helpers.h"
#include "layout/line_extents.h"
#include "model/base/mem_helpers.h"
#include "model/base/rect_union.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

namespace {

// Returns a reference, so the attribute array must not change while a caller holds it. The array
// must exist; CanDraw tests that for the two drawing functions.
const TLLineBlock& BlockOf(CTalDoc* doc, const TLLine* line) {
    return doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt).m_lineBlock;
}

// Null counts as not laid out, so one test ends a scan both at the end of the list and at the
// first line whose m_nY is still -1.
bool ParaBordersIsLaidOut(const TLLine* line) {
    return line && line->m_nY != -1;
}

bool HasShading(const TLLineBlock& b) {
    return b.m_byShadePattern != 0 && b.m_byShadePattern <= PARA_SHADE_MAX;
}

bool SameShading(const TLLineBlock& a, const TLLineBlock& b) {
    return a.m_byShadePattern == b.m_byShadePattern && a.m_crShadeFore == b.m_crShadeFore &&
           a.m_crShadeBack == b.m_crShadeBack;
}

// Width and shadow are not compared. Paragraphs that differ only in those share a run, which is
// then drawn with the values of its last line.
bool SameBorder(const TLLineBlock& a, const TLLineBlock& b) {
    return a.m_byBorderSides == b.m_byBorderSides && a.m_byBorderStyle == b.m_byBorderStyle &&
           a.m_crBorder == b.m_crBorder;
}

// Only sets the flag; nothing here clears it when the frame has no bordered lines left.
void NoteBorders(TLFrame* frame, const TLLineBlock& b) {
    if (b.m_byBorderSides) frame->m_dwFlags |= FF_BORDERED_PARAS;
}

TLLine* NextLine(TLFrame* frame, TLLine* line) {
    TLLineList* list = frame->GetLineList();
    return list ? list->GetNext(line) : nullptr;
}

// On true, the document, its attribute array and the frame's line list are known to exist, which
// the rest of the drawing code relies on. EnsureContent runs first because the list is asked for
// right after it.
bool CanDraw(CDC* dc, TLDrawScale* scale, TLFrame* frame) {
    if (!dc || !scale || !frame || !scale->m_pDoc || !scale->m_pDoc->m_pParaAttArray) return false;
    frame->EnsureContent();
    return frame->GetLineList() != nullptr;
}

// The device box of a run: the union of its first and last line boxes.
bool GetRunBox(CTalDoc* doc, TLDrawScale* scale, TLFrame* frame, TLLine* start, TLLine* end, RECT* box) {
    RECT a, b;
    // If either line has no box, the caller skips painting this run but still moves on past its
    // end.
    if (!TE::GetLineBoxRect(doc, frame, start, &a) || !TE::GetLineBoxRect(doc, frame, end, &b)) return false;
    UnionRectNoCheck(box, &a, &b);
    scale->TwipsToDeviceRect(box, true);
    return true;
}

// The shadow is an L of two strips of width sw, shifted away from the box: right and below for
// horizontal text, left and below for vertical. A box of 10, 10, 110, 60 with sw 4 gets a right
// strip of 110 to 114 by 14 to 64 and a lower strip of 14 to 114 by 60 to 64.
void DrawShadow(CDC* dc, const RECT& box, int sw, COLORREF color, bool vertical) {
    if (vertical) {
        FillRectPattern(*dc, box.left - sw, box.top + sw, box.left, box.bottom + sw, 1, color);
        FillRectPattern(*dc, box.left - sw, box.bottom, box.right - sw, box.bottom + sw, 1, color);
    } else {
        FillRectPattern(*dc, box.right, box.top + sw, box.right + sw, box.bottom + sw, 1, color);
        FillRectPattern(*dc, box.left + sw, box.bottom, box.right + sw, box.bottom + sw, 1, color);
    }
}

void DrawSides(CDC* dc, const RECT& r, const TLLineBlock& b, int w, bool vertical) {
    // Before, after, start, end: top, bottom, left, right across; right, left, top, bottom down.
    const RECT top{r.left, r.top, r.right, r.top}, bottom{r.left, r.bottom, r.right, r.bottom};
    const RECT left{r.left, r.top, r.left, r.bottom}, right{r.right, r.top, r.right, r.bottom};
    const RECT* edges[4] = {&top, &bottom, &left, &right};
    // The side bits follow the text direction. Sides 0x05, before and start, are top and left in
    // horizontal text but right and top in vertical text.
    if (vertical) {
        edges[0] = &right;
        edges[1] = &left;
        edges[2] = &top;
        edges[3] = &bottom;
    }
    for (int i = 0; i < 4; ++i) {
        if (!(b.m_byBorderSides & (1 << i))) continue;
        const RECT* e = edges[i];
        DrawStyledLine(dc, e->left, e->top, e->right, e->bottom, b.m_byBorderStyle, w, 2, b.m_crBorder);
    }
}

}  // namespace

namespace TE {

TLLine* FindShadedLine(CTalDoc* doc, TLFrame* frame, TLLine* from) {
    for (TLLine* line = from; ParaBordersIsLaidOut(line); line = NextLine(frame, line)) {
        const TLLineBlock& b = BlockOf(doc, line);
        // Done before the shading test so that the returned line is noted too.
        NoteBorders(frame, b);
        if (HasShading(b)) return line;
    }
    return nullptr;
}

TLLine* FindShadingRunEnd(CTalDoc* doc, TLFrame* frame, TLLine* start) {
    const TLLineBlock& first = BlockOf(doc, start);
    TLLine* end = start;
    for (TLLine* next = NextLine(frame, end); ParaBordersIsLaidOut(next); next = NextLine(frame, end)) {
        // Lines with the start's attribute number match without a comparison. A line that breaks
        // the run is not noted here, as FindShadedLine meets it next.
        if (next->m_nParaAtt != start->m_nParaAtt) {
            const TLLineBlock& b = BlockOf(doc, next);
            if (!SameShading(b, first)) break;
            NoteBorders(frame, b);
        }
        end = next;
    }
    return end;
}

// Unlike FindShadedLine, leaves the frame's flags alone.
TLLine* FindBorderedLine(CTalDoc* doc, TLFrame* frame, TLLine* from) {
    for (TLLine* line = from; ParaBordersIsLaidOut(line); line = NextLine(frame, line))
        if (BlockOf(doc, line).m_byBorderSides) return line;
    return nullptr;
}

TLLine* FindBorderRunEnd(CTalDoc* doc, TLFrame* frame, TLLine* start) {
    const TLLineBlock& first = BlockOf(doc, start);
    TLLine* end = start;
    for (TLLine* next = NextLine(frame, end); ParaBordersIsLaidOut(next); next = NextLine(frame, end)) {
        if (next->m_nParaAtt != start->m_nParaAtt && !SameBorder(BlockOf(doc, next), first)) break;
        end = next;
    }
    return end;
}

void DrawParagraphShading(CDC* dc, TLDrawScale* scale, TLFrame* frame) {
    if (!CanDraw(dc, scale, frame)) return;
    CTalDoc* doc = scale->m_pDoc;
    for (TLLine* start = FindShadedLine(doc, frame, frame->GetFirstLine()); start;
         start = FindShadedLine(doc, frame, NextLine(frame, start))) {
        TLLine* end = FindShadingRunEnd(doc, frame, start);
        RECT box;
        if (GetRunBox(doc, scale, frame, start, end, &box)) {
            // Any line of the run would do, since SameShading has matched the pattern and both
            // colours.
            const TLLineBlock& b = BlockOf(doc, end);
            // The pattern's second colour is the DC's background colour, so it is set for the fill
            // and put back afterwards.
            COLORREF oldBk = dc->SetBkColor(b.m_crShadeBack);
            FillRectPattern(*dc, box.left, box.top, box.right, box.bottom,
                            static_cast<signed char>(b.m_byShadePattern - 1), b.m_crShadeFore);
            dc->SetBkColor(oldBk);
        }
        start = end;
    }
}

void DrawParagraphBorders(CDC* dc, TLDrawScale* scale, TLFrame* frame) {
    if (!CanDraw(dc, scale, frame)) return;
    CTalDoc* doc = scale->m_pDoc;
    bool vertical = frame->m_bVertical != 0;
    for (TLLine* start = FindBorderedLine(doc, frame, frame->GetFirstLine()); start;
         start = FindBorderedLine(doc, frame, NextLine(frame, start))) {
        TLLine* end = FindBorderRunEnd(doc, frame, start);
        RECT box;
        if (GetRunBox(doc, scale, frame, start, end, &box)) {
            const TLLineBlock& b = BlockOf(doc, end);
            // The width is capped before the cast, as a DWORD above 0x7FFFFFFF would become a
            // negative int. A thin border still gets one device unit.
            int w = std::max(1, DeviceLengthY(scale, int(std::min<DWORD>(b.m_nBorderWidth, 0x7FFFFFFF))));
            // 0x0F is a full box and 0x2F a full box with a shadow. Other values go side by side:
            // 0x1F, for example, draws four separate sides and then the rules between lines that
            // bit 0x10 asks for.
            if (b.m_byBorderSides == 0x0F || b.m_byBorderSides == 0x2F) {
                // The shadow is painted first so that the border lies on top of it.
                if ((b.m_byBorderSides & 0x20) && b.m_byShadowWidth) {
                    int sw = std::max(2, DeviceLengthX(scale, b.m_byShadowWidth));
                    DrawShadow(dc, box, sw, b.m_crShadow, vertical);
                }
                DrawStyledRect(dc, &box, b.m_byBorderStyle, w, 1, b.m_crBorder);
            } else if (b.m_byBorderSides) {
                DrawSides(dc, box, b, w, vertical);
                if (b.m_byBorderSides & 0x10) {
                    if (vertical)
                        DrawLineRulesVertical(dc, scale, frame, start, end, w);
                    else
                        DrawLineRules(dc, scale, frame, start, end, w);
                }
            }
        }
        start = end;
    }
}

void DrawLineRules(CDC* dc, TLDrawScale* scale, TLFrame* frame, TLLine* start, TLLine* end, int width) {
    CTalDoc* doc = scale->m_pDoc;
    const TLLineBlock& b = BlockOf(doc, end);
    int w = std::max(2, width);
    // Steps to null after end, so end gets its rule too; the continue below skips a line without a
    // box but still advances.
    for (TLLine* line = start; line; line = line == end ? nullptr : NextLine(frame, line)) {
        RECT r;
        if (!GetLineBoxRect(doc, frame, line, &r)) continue;
        scale->TwipsToDeviceRect(&r, true);
        // Lifts the rule inside the line's box: with bottom 100 and w 4, y is 97.
        int y = r.bottom - (w / 2 + 1);
        DrawStyledLine(dc, r.left, y, r.right, y, b.m_byBorderStyle, w, 2, b.m_crBorder);
    }
}

void DrawLineRulesVertical(CDC* dc, TLDrawScale* scale, TLFrame* frame, TLLine* start, TLLine* end,
                           int width) {
    CTalDoc* doc = scale->m_pDoc;
    const TLLineBlock& b = BlockOf(doc, end);
    int w = std::max(2, width);
    for (TLLine* line = start; line; line = line == end ? nullptr : NextLine(frame, line)) {
        RECT r;
        if (!GetLineBoxRect(doc, frame, line, &r)) continue;
        scale->TwipsToDeviceRect(&r, true);
        // In vertical text the rule follows the left edge of each line, moved in by a quarter of
        // its width: left 50 and w 4 give 51.
        int x = r.left + w / 4;
        DrawStyledLine(dc, x, r.top, x, r.bottom, b.m_byBorderStyle, w, 2, b.m_crBorder);
    }
}

}  // namespace TE

void UnionRectNoCheck(RECT* out, const RECT* a, const RECT* b) {
    // Works on a local copy, so out may be the same rectangle as a or b. The Win32 UnionRect would
    // drop an empty rectangle; here {0,0,0,20} and {0,20,100,40} give {0,0,100,40}, keeping the
    // height of a line with no width.
    RECT u = *a;
    UniteRect(&u, *b);
    *out = u;
}
