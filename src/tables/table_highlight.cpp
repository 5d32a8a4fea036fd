// The cell-block highlight and the repaint of cells: regions of cell ranges in the view's client
// pixels, inverted whole or only where the shown block and the new block differ.
#include <algorithm>
#include <vector>

#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/shell_services.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_paint.h"
#include "tables/table_row.h"

namespace {

// Cells round the repainted area: the lines and their joins reach past the cell's edges.
constexpr int kRepaintMargin = 240;

// Adds one device rectangle to the region being built; FALSE (after the message) when the
// rectangle's region cannot be made.
BOOL AddRectToRegion(CRgn* out, const RECT& r) {
    CRgn piece;
    if (!piece.CreateRectRgn(r.left, r.top, r.right, r.bottom)) {
        WCHAR text[128];
        wnsprintfW(text, 128, u"Create Region Error!!! --- 2 : (%ld, %ld, %ld, %ld)", long(r.left),
                   long(r.top), long(r.right), long(r.bottom));
        g_ErrorReporter.MessageBox(text, MB_OK);
        return FALSE;
    }
    return out->CombineRgn(out, &piece, RGN_OR) != ERROR;
}

// Inverts the bounding box of the region through the region as clip.
void InvertThroughRegion(CDC* dc, CRgn* region) {
    RECT box;
    if (region->GetRgnBox(&box) == NULLREGION) return;
    dc->SelectClipRgn(region);
    InvertRectDC(dc, &box);
    dc->SelectClipRgn(nullptr);
}

}  // namespace

BOOL TLTableOP::BuildRangeRegion(CDC*, const int range[4], int grow, CRgn* out, int dx, int dy) {
    if (!range || !out || !m_pOwner) return FALSE;
    if (!out->m_hObject && !out->CreateRectRgn(0, 0, 0, 0)) return FALSE;
    out->SetRectRgn(0, 0, 0, 0);
    // The cells' rectangles, one pixel wider and higher, overlap their neighbours': a row's cells
    // join into one rectangle, and rows of the same span into one, before they go into the region.
    std::vector<RECT> spans;
    for (int r = range[0]; r <= range[2]; ++r) {
        TLTableRow* row = GetRow(r);
        if (!row || !row->m_pCells) continue;
        bool open = false;
        int c = 0;
        for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells);
             cell && cell != row->m_pCells && c <= range[3]; cell = cell->m_pNext, ++c) {
            TLPage* page = cell->m_pFrame ? cell->m_pFrame->m_pPage : nullptr;
            if (c < range[1] || !page || !m_pOwner->IsPageShown(page)) {
                open = false;
                continue;
            }
            RECT rect = {cell->m_nX - grow, cell->m_nY - grow, cell->m_nX + cell->m_nWidth + grow,
                         cell->m_nY + cell->m_nHeight + grow};
            m_pOwner->DocRectToScreen(page, &rect);
            OffsetRect(&rect, dx, dy);
            ++rect.right;
            ++rect.bottom;
            RECT& last = spans.empty() ? rect : spans.back();
            if (open && last.top == rect.top && last.bottom == rect.bottom && rect.left <= last.right)
                last.right = std::max(last.right, rect.right);
            else
                spans.push_back(rect);
            open = true;
        }
    }
    std::vector<RECT> joined;
    for (const RECT& span : spans) {
        RECT* above = joined.empty() ? nullptr : &joined.back();
        if (above && above->left == span.left && above->right == span.right && span.top <= above->bottom &&
            span.bottom >= above->bottom)
            above->bottom = span.bottom;
        else
            joined.push_back(span);
    }
    for (const RECT& rect : joined)
        if (!AddRectToRegion(out, rect)) return FALSE;
    return TRUE;
}

void TLTableOP::InvertBlock(CDC* dc) {
    if (g_bImporting || !dc || !dc->m_hDC) return;
    CRgn region;
    if (!BuildRangeRegion(dc, m_Block, 0, &region, 0, 0)) return;
    InvertThroughRegion(dc, &region);
}

BOOL TLTableOP::BuildBlockChangeRegions(CDC* dc, CRgn* shown, CRgn* current) {
    if (!shown || !current) return FALSE;
    // Without a shown block the shown region stays empty.
    if (m_bBlock && !BuildRangeRegion(dc, m_ShownBlock, 0, shown, 0, 0)) return FALSE;
    if (!shown->m_hObject && !shown->CreateRectRgn(0, 0, 0, 0)) return FALSE;
    return BuildRangeRegion(dc, m_Block, 0, current, 0, 0);
}

void TLTableOP::InvertBlockChange(CDC* dc) {
    if (g_bImporting || !dc || !dc->m_hDC) return;
    CRgn shown;
    CRgn current;
    if (!BuildBlockChangeRegions(dc, &shown, &current)) return;
    for (int i = 0; i < 4; ++i) m_ShownBlock[i] = m_Block[i];
    m_bBlock = 1;
    CRgn change;
    if (!change.CreateRectRgn(0, 0, 0, 0) || change.CombineRgn(&shown, &current, RGN_XOR) == ERROR) return;
    InvertThroughRegion(dc, &change);
}

void TLTableOP::InvalidateRange(const int range[4]) {
    HWND hwnd = m_pOwner ? g_ShellServices.GetViewWindow(m_pOwner) : nullptr;
    if (!hwnd) return;
    CRgn region;
    if (!BuildRangeRegion(nullptr, range, kRepaintMargin, &region, 0, 0)) return;
    ::InvalidateRgn(hwnd, HRGN(region.m_hObject), TRUE);
}

void TLTableOP::InvalidateCell(int row, int col) {
    TLCell* cell = GetCell(row, col);
    if (!cell) return;
    // A covered cell is repainted through its owner's whole area.
    if (cell->IsCovered()) {
        row += cell->m_nMergeTop;
        col += cell->m_nMergeLeft;
        cell = GetCell(row, col);
        if (!cell) return;
    }
    int range[4] = {row, col, row, col};
    if (cell->m_nMergeState == MERGE_OWNER) {
        range[2] += cell->m_nMergeBottom;
        range[3] += cell->m_nMergeRight;
    }
    InvalidateRange(range);
}
