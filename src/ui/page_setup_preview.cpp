/*
 * Draws the page setup sheet's preview in layers: background, paper, column blocks, and the page
 * number last so that it lies on top. A single scale fits the whole width, one page or two, into
 * the item and is handed on to the blocks and the number, which must use the same one to line up.
 * A single page takes its columns and margins from the right block; the left block is used for
 * facing pages alone.
 */
#include "ui/page_setup_preview.h"

#include <algorithm>

#include "platform/afx/wait_cursor.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "ui/dlg_page_setup.h"
#include "ui/preview_paint.h"

namespace {

// The text area of a page at (x, y): the paper less the block's margins, scaled; inner is the left
// margin of a right-hand page, the right one of a left-hand page.
RECT TextArea(const TLColumn& block, int x, int y, int width, int height, float scale, bool leftPage) {
    // Rounds each edge from the page's origin, not each margin by itself, so the right and bottom
    // edges come from the full distance and rounding errors do not add up.
    auto scaled = [scale](int v) { return int(float(v) * scale + 0.5f); };
    const int left = leftPage ? block.m_wRight : block.m_wLeft;
    const int right = leftPage ? block.m_wLeft : block.m_wRight;
    return {x + scaled(left), y + scaled(block.m_wTop), x + scaled(width - right),
            y + scaled(height - block.m_wBottom)};
}

}  // namespace

void DrawPageSetupPreview(HDC dc, const RECT& item, TLPageSetupInfo& info) {
    const bool twoPages = info.pagination.m_byDoubleSided == 1;
    const int pageWidth = info.paper.m_nWidth;
    const int w = twoPages ? pageWidth * 2 : pageWidth;
    const int h = info.paper.m_nHeight;
    if (w <= 0 || h <= 0) return;
    CWaitCursor wait;
    // The 2 taken off each side length leaves about one pixel free around the paper; right and
    // bottom serve as width and height, so the item must start at 0, 0.
    const float scale = std::min(float(item.right - 2) / float(w), float(item.bottom - 2) / float(h));
    const int x0 = int((float(item.right) - float(w) * scale) * 0.5f);
    const int y0 = int((float(item.bottom) - float(h) * scale) * 0.5f);

    FillPreviewBackground(dc, item);
    RECT paper = {0, 0, int(float(w) * scale + 0.5f), int(float(h) * scale + 0.5f)};
    OffsetRect(&paper, x0, y0);
    DrawPreviewPaper(dc, paper);

    const int middle = x0 + (paper.right - paper.left) / 2;
    if (twoPages) {
        MoveToEx(dc, middle, paper.top, nullptr);
        LineTo(dc, middle, paper.bottom);
        HBRUSH grey = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
        // A selection of one side frames that half alone; a value that is neither left nor right
        // passes both tests and frames both halves.
        if (info.sideSelection != PSSIDE_RIGHT) {
            RECT half = {paper.left + 1, paper.top + 1, middle - 1, paper.bottom - 1};
            FrameRect(dc, &half, grey);
        }
        if (info.sideSelection != PSSIDE_LEFT) {
            RECT half = {middle + 1, paper.top + 1, paper.right - 1, paper.bottom - 1};
            FrameRect(dc, &half, grey);
        }
        DeleteObject(grey);
        info.leftBlock.DrawPreview(dc, pageWidth, x0, y0, scale);
        info.rightBlock.DrawPreview(dc, pageWidth, middle, y0, scale);
    } else {
        info.rightBlock.DrawPreview(dc, pageWidth, x0, y0, scale);
    }

    const TLPaginationSection* section = info.pagination.GetSectionOfPage(short(info.currentPage));
    if (!section || !(section->m_wFlags & PNF_SHOW)) return;
    // The section's numbering moved on to the current page: first number 5, start 3 and current
    // page 4 give 6. A result of zero or less is not drawn.
    const int number = section->m_nFirstNumber - section->m_nStart + info.currentPage;
    if (number <= 0) return;
    // The number's sizes are twips, the preview's lengths millimetres.
    const float fontScale = scale * float(254.0 / 14400.0);
    if (twoPages) {
        RECT left = TextArea(info.leftBlock, x0, y0, pageWidth, h, scale, true);
        TLPagination::DrawPageNumber(section, dc, &left, number, fontScale, FALSE);
        RECT right = TextArea(info.rightBlock, middle, y0, pageWidth, h, scale, false);
        TLPagination::DrawPageNumber(section, dc, &right, number + 1, fontScale, TRUE);
    } else {
        RECT area = TextArea(info.rightBlock, x0, y0, pageWidth, h, scale, false);
        TLPagination::DrawPageNumber(section, dc, &area, number, fontScale, TRUE);
    }
}
