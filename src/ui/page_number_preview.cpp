/*
 * Paints a reduced page, or two facing pages, straight into a device context and keeps nothing
 * between calls. One scale, the smaller of the width and height fits, turns the twip lengths into
 * pixels, so margins and number stay in proportion. The order is ground, paper, text outline,
 * number, because each step paints over the one before.
 */
#include "ui/page_number_preview.h"

#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/rect.h"

namespace {

void PageNumberPreviewFill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Outline(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// Rounds to the nearest pixel for lengths of zero or more, as the cast drops the fraction: 1435
// twips at 0.05 give 71.75, so 72.
int Scaled(int twips, double scale) {
    return int(twips * scale + 0.5);
}

}  // namespace

void DrawPageNumberPreview(HDC dc, const RECT& item, const TLPageNumberPreview& p) {
    const int w = p.doubleSided ? p.paperWidth * 2 : p.paperWidth;
    const int h = p.paperHeight;
    if (w <= 0 || h <= 0) return;
    const double scale = std::min(double(item.right - 2) / w, double(item.bottom - 2) / h);
    const int x0 = int((item.right - w * scale) * 0.5);
    const int y0 = int((item.bottom - h * scale) * 0.5);
    const RECT paper = {x0, y0, x0 + int(w * scale + 0.5), y0 + int(h * scale + 0.5)};

    RECT ground = item;
    InflateRect(&ground, 1, 1);
    PageNumberPreviewFill(dc, ground, GetSysColor(COLOR_WINDOW));
    PageNumberPreviewFill(dc, paper, 0xFFFFFF);
    Outline(dc, paper, 0x000000);
    const int pages = p.doubleSided ? 2 : 1;
    const int pageWidth = Scaled(p.paperWidth, scale);
    if (p.doubleSided) {
        const int middle = paper.left + pageWidth;
        const RECT bar = {middle - 1, paper.top, middle + 1, paper.bottom};
        PageNumberPreviewFill(dc, bar, 0x000000);
    }

    // Zero stands for "draw no number" in the loop below; on facing pages the second page shows
    // the first number plus one.
    const int number = (p.section->m_wFlags & PNF_SHOW) ? p.section->m_nFirstNumber : 0;
    for (int page = 0; page < pages; ++page) {
        const int left = paper.left + page * pageWidth;
        const RECT text = {left + Scaled(p.margins.left, scale), paper.top + Scaled(p.margins.top, scale),
                           left + pageWidth - Scaled(p.margins.right, scale),
                           paper.top + Scaled(p.paperHeight, scale) - Scaled(p.margins.bottom, scale)};
        Outline(dc, text, 0x808080);
        if (number > 0)
            TLPagination::DrawPageNumber(p.section, dc, &text, number + page, float(scale), page == 1);
    }
}
