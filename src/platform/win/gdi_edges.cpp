// Three-dimensional edges and push-button frames in the system colours.
#include <algorithm>
#include <cmath>

#include "platform/win/gdi.h"
#include "platform/win/gdi_raster.h"
#include "platform/win/gdi_record.h"

namespace {

void GdiEdgesFill(GdiDC* dc, RECT r, int sysColor) {
    GdiInk ink = GdiSolidInk(dc, GetSysColor(sysColor));
    ink.m_nRop2 = R2_COPYPEN;
    GdiFillRows(dc, dc->ToDevice(r), ink);
}

// One ring of an edge: the top-left colour along the top and left, the bottom-right colour along the
// bottom and right, each side only when asked for.
void Ring(GdiDC* dc, RECT& r, int topLeft, int bottomRight, UINT flags) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (flags & BF_BOTTOM) GdiEdgesFill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    if (flags & BF_RIGHT) GdiEdgesFill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    if (flags & BF_TOP)
        GdiEdgesFill(dc, RECT{r.left, r.top, r.right - ((flags & BF_RIGHT) ? 1 : 0), r.top + 1}, topLeft);
    if (flags & BF_LEFT)
        GdiEdgesFill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)}, topLeft);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
}

// A disc inscribed in r, row by row about its centre, so that it is round at any size.
void GdiEdgesDisc(GdiDC* dc, RECT r, int sysColor) {
    GdiInk ink = GdiSolidInk(dc, GetSysColor(sysColor));
    ink.m_nRop2 = R2_COPYPEN;
    RECT d = dc->ToDevice(r);
    const double radius = std::min(d.right - d.left, d.bottom - d.top) / 2.0;
    if (radius <= 0) return;
    const double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
    for (LONG y = d.top; y < d.bottom; ++y) {
        const double dy = y + 0.5 - cy;
        if (dy * dy >= radius * radius) continue;
        const double half = std::sqrt(radius * radius - dy * dy);
        const auto x1 = static_cast<LONG>(std::lround(cx - half));
        const auto x2 = static_cast<LONG>(std::lround(cx + half));
        if (x1 < x2) GdiFillSpan(dc, y, x1, x2, ink);
    }
}

// A radio button in the flat style of the dialogs: a round frame, a white inside and a dot when it
// is chosen.
void GdiEdgesRadio(GdiDC* dc, const RECT& box, UINT state) {
    const bool inactive = state & DFCS_INACTIVE;
    GdiEdgesDisc(dc, box, COLOR_WINDOWFRAME);
    GdiEdgesDisc(dc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                 inactive ? COLOR_BTNFACE : COLOR_WINDOW);
    if (state & DFCS_CHECKED) {
        const int inset = std::min(box.right - box.left, box.bottom - box.top) / 3;
        GdiEdgesDisc(dc, RECT{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset},
                     inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    }
}

}  // namespace

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !rect) return FALSE;
    GdiRecord(dc, "DrawEdge", GdiRecRect{rect}, GdiRecHex{edge}, GdiRecHex{flags});
    RECT r = *rect;
    bool mono = flags & BF_MONO, flat = flags & (BF_FLAT | BF_MONO);
    // Outer ring first, then the inner ring inside it.
    if (edge & BDR_OUTER) {
        if (flat)
            Ring(dc, r, mono ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW,
                 mono ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW, flags);
        else if (edge & BDR_RAISEDOUTER)
            Ring(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW, flags);
        else
            Ring(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, flags);
    }
    if (edge & BDR_INNER) {
        if (flat)
            Ring(dc, r, COLOR_BTNFACE, COLOR_BTNFACE, flags);
        else if (edge & BDR_RAISEDINNER)
            Ring(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, flags);
        else
            Ring(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT, flags);
    }
    if (flags & BF_MIDDLE) GdiEdgesFill(dc, r, COLOR_BTNFACE);
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !rect || type != DFC_BUTTON) return FALSE;
    GdiRecord(dc, "DrawFrameControl", GdiRecRect{rect}, type, GdiRecHex{state});
    bool rec = dc->m_bRecording;
    dc->m_bRecording = false;
    RECT r = *rect;
    if (state & DFCS_BUTTONPUSH) {
        UINT edge = (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED;
        UINT flags = BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0);
        if (state & DFCS_PUSHED) {
            // A pushed button shows a flat shadow ring, not a sunken edge.
            Ring(dc, r, COLOR_BTNSHADOW, COLOR_BTNSHADOW, BF_RECT);
            GdiEdgesFill(dc, r, COLOR_BTNFACE);
        } else {
            DrawEdge(hdc, &r, edge, flags);
        }
    } else if (state & DFCS_BUTTONRADIO) {
        GdiEdgesRadio(dc, r, state);
    } else {
        // Check boxes: a sunken square with a white inside and the mark.
        DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        GdiEdgesFill(dc, r, (state & DFCS_INACTIVE) ? COLOR_BTNFACE : COLOR_WINDOW);
        if (state & DFCS_CHECKED) {
            RECT m{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
            GdiEdgesFill(dc, m, (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        }
    }
    dc->m_bRecording = rec;
    return TRUE;
}
