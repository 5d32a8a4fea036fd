// The separator lines between column groups and between the columns of a group, and the body area
// they are kept inside.
#include <algorithm>

#include "layout/device_length.h"
#include "layout/gdi_helpers.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/settings/column_block.h"
#include "model/settings/draw_scale.h"
#include "model/settings/paper_size.h"
#include "platform/afx/dc.h"

namespace {

// Draws the separator from a to b (twips) when its fixed coordinate lies strictly inside the area
// across the line; its ends are clamped into the area along it. alongX: the line runs along x.
void DrawSeparator(CDC* pDC, TLDrawScale* scale, const RECT& area, POINT a, POINT b, bool alongX, int style,
                   int width, COLORREF colour) {
    if (alongX) {
        if (a.y <= area.top || a.y >= area.bottom) return;
        a.x = std::clamp<LONG>(a.x, area.left, area.right);
        b.x = std::clamp<LONG>(b.x, area.left, area.right);
    } else {
        if (a.x <= area.left || a.x >= area.right) return;
        a.y = std::clamp<LONG>(a.y, area.top, area.bottom);
        b.y = std::clamp<LONG>(b.y, area.top, area.bottom);
    }
    scale->TwipsToDevicePoint(&a, true);
    scale->TwipsToDevicePoint(&b, true);
    // The separator line with the block's pen: style, device width and colour (no cap of its own).
    DrawStyledLine(pDC, a.x, a.y, b.x, b.y, style, width, 0, colour);
}

}  // namespace

void TLPage::GetBodyArea(RECT* out) const {
    if (!out || !m_pColumn || !m_pPaper) return;
    const TLColumn* c = m_pColumn.get();
    *out = RECT{c->m_wLeft, c->m_wTop, m_pPaper->m_nWidth - c->m_wRight, m_pPaper->m_nHeight - c->m_wBottom};
    const bool vertical = c->m_bVertical != 0;
    if (TLFrame* header = GetHeaderFrame()) {
        const RECT& r = header->m_rect;
        const RECT& m = header->m_rcMargin;
        if (!vertical)
            out->top = std::max<LONG>(out->top, r.bottom + m.bottom);
        else
            out->right = std::min<LONG>(out->right, r.left - m.left);
    }
    if (TLFrame* footer = GetFooterFrame()) {
        const RECT& r = footer->m_rect;
        const RECT& m = footer->m_rcMargin;
        if (!vertical)
            out->bottom = std::min<LONG>(out->bottom, r.top - m.top);
        else
            out->left = std::max<LONG>(out->left, r.right + m.right);
    }
}

void TLPage::DrawColumnLines(CDC* pDC, TLDrawScale* scale) {
    if (!pDC || !pDC->m_hDC || !scale || !m_pColumn || !m_pPaper) return;
    const TLColumn* c = m_pColumn.get();
    const int groups = c->GetGroupCount();
    if (groups < 1) return;
    RECT area{0, 0, 0, 0};
    GetBodyArea(&area);
    const SIZE paper{m_pPaper->m_nWidth, m_pPaper->m_nHeight};
    const bool vertical = c->m_bVertical != 0;
    POINT a, b;

    if (groups > 1 && c->m_nGroupLineStyle && c->m_nGroupLineWidth >= 1 && c->m_nGroupLineColor != -1) {
        // A group separator runs across the page, its width measured along the text flow.
        const int w = vertical ? DeviceLengthX(scale, c->m_nGroupLineWidth)
                               : DeviceLengthY(scale, c->m_nGroupLineWidth);
        for (int g = 0; g < groups - 1; ++g) {
            if (!c->GetGroupRect(g, &paper, &a, &b)) continue;
            DrawSeparator(pDC, scale, area, a, b, !vertical, c->m_nGroupLineStyle, std::max(w, 1),
                          COLORREF(c->m_nGroupLineColor));
        }
    }
    if (c->m_nColumnLineStyle && c->m_nColumnLineWidth >= 1 && c->m_nColumnLineColor != -1) {
        const int w = vertical ? DeviceLengthY(scale, c->m_nColumnLineWidth)
                               : DeviceLengthX(scale, c->m_nColumnLineWidth);
        for (int g = 0; g < groups; ++g) {
            for (int col = 0; col < c->GetColumnCount(g) - 1; ++col) {
                if (!c->GetColumnRect(g, col, &paper, &a, &b)) continue;
                DrawSeparator(pDC, scale, area, a, b, vertical, c->m_nColumnLineStyle, std::max(w, 1),
                              COLORREF(c->m_nColumnLineColor));
            }
        }
    }
}
