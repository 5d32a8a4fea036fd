/*
 * Draws a centred grid of square cells through an off-screen bitmap and turns clicks into a
 * selection. Changes to the shape, size or selection only mark the layout or the cached drawing as
 * stale; the next paint lays out, redraws the cache if needed and copies it to the screen. The
 * base class owns layout, hit testing and frames, while the derived grids supply the image and the
 * value of a cell. A negative cell value makes a cell blank and not clickable. Layout has to come
 * before any cell rectangle or hit test is used.
 */
#include "ui/image_grid.h"

#include <algorithm>

#include "platform/afx/dc_window.h"
#include "platform/afx/wnd_class.h"

namespace {

// The drawing rectangle is the client area less this on every side.
constexpr int kInset = 3;
// The frame of a cell sits this far inside it; the image's backing square reaches this far out.
constexpr int kFrameInset = 2;
constexpr int kBackMargin = 3;
constexpr COLORREF kSelectedFrame = 0x000000FF;
constexpr COLORREF kFrame = 0x00000000;

}  // namespace

BEGIN_MESSAGE_MAP(CTalImageGrid, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
END_MESSAGE_MAP()

CTalImageGrid::~CTalImageGrid() {
    // The cache bitmap has to leave the DC first, since GDI does not delete a bitmap that is still
    // selected.
    if (m_hOldCache) m_dcCache.SelectObject(m_hOldCache);
    if (m_hWnd) DestroyWindow();
}

BOOL CTalImageGrid::Create(CWnd* pOwner, UINT nID, const RECT& rect) {
    m_pOwner = pOwner;
    m_nID = nID;
    LPCWSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(WS_EX_CLIENTEDGE, lpszClass, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect.left,
                    rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    pOwner ? pOwner->m_hWnd : nullptr, reinterpret_cast<HMENU>(UINT_PTR(nID)));
}

void CTalImageGrid::SetCells(int nColumns, int nCells) {
    // At least one column is kept because Layout and CellRect divide by the number of columns.
    m_nColumns = std::max(1, nColumns);
    m_nCells = std::max(0, nCells);
    // A selection still inside the new shape stays; one past its end is dropped.
    if (m_nSelected >= m_nCells) m_nSelected = -1;
    m_bLayoutNeeded = TRUE;
    Redraw();
}

void CTalImageGrid::Redraw() {
    m_bCacheValid = FALSE;
    if (m_hWnd) Invalidate(FALSE);
}

void CTalImageGrid::SetSelected(int nCell) {
    // An index out of range clears the selection.
    if (nCell < -1 || nCell >= m_nCells) nCell = -1;
    if (nCell == m_nSelected) return;
    m_nSelected = nCell;
    Redraw();
}

void CTalImageGrid::Layout() {
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kInset, kInset);
    m_rcDraw = rc;
    // The row count is rounded up: 10 cells in 4 columns give (10 + 3) / 4 = 3 rows.
    m_nRows = (m_nCells + m_nColumns - 1) / m_nColumns;
    // The tighter direction sets the side, so the cells stay square. A 200 by 90 area with 4
    // columns and 3 rows gives min(50, 30) = 30, and the 120 pixel wide grid starts 40 pixels in.
    // No rows give a side of 0.
    m_nCellSide = m_nRows ? std::max(0, std::min(rc.Width() / m_nColumns, rc.Height() / m_nRows)) : 0;
    m_xOffset = rc.left + (rc.Width() - m_nCellSide * m_nColumns) / 2;
    m_yOffset = rc.top + (rc.Height() - m_nCellSide * m_nRows) / 2;
    m_bLayoutNeeded = FALSE;
}

CRect CTalImageGrid::CellRect(int nCell) const {
    const int x = m_xOffset + (nCell % m_nColumns) * m_nCellSide;
    const int y = m_yOffset + (nCell / m_nColumns) * m_nCellSide;
    return CRect(x, y, x + m_nCellSide, y + m_nCellSide);
}

int CTalImageGrid::HitTest(CPoint point) const {
    // Points left of or above the grid are refused before the division, which would round a small
    // negative distance to column or row 0. The side test also prevents a division by zero.
    if (m_nCellSide <= 0 || point.x < m_xOffset || point.y < m_yOffset) return -1;
    const int col = (point.x - m_xOffset) / m_nCellSide;
    const int row = (point.y - m_yOffset) / m_nCellSide;
    if (col >= m_nColumns || row >= m_nRows) return -1;
    const int nCell = row * m_nColumns + col;
    // The last row may have places beyond the last cell.
    return nCell < m_nCells ? nCell : -1;
}

int CTalImageGrid::CellValue(int nCell) const {
    return nCell;
}

void CTalImageGrid::DrawCellFrame(CDC* pDC, int nCell, const CRect& rcCell) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int s = kFrameInset;
    pDC->FillSolidRect(rcCell.left, rcCell.top, rcCell.Width(), s, face);
    pDC->FillSolidRect(rcCell.left, rcCell.bottom - s, rcCell.Width(), s, face);
    pDC->FillSolidRect(rcCell.left, rcCell.top, s, rcCell.Height(), face);
    pDC->FillSolidRect(rcCell.right - s, rcCell.top, s, rcCell.Height(), face);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, nCell == m_nSelected ? kSelectedFrame : kFrame);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The hollow brush makes RoundRect draw only the outline.
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(rcCell.left + s, rcCell.top + s, rcCell.right - s, rcCell.bottom - s, 2, 2);
    // The pen is taken out of the DC before its destructor runs at the end of this method.
    pDC->SelectObject(pOldPen);
    if (pOldBrush) pDC->SelectObject(pOldBrush->GetSafeHandle());
}

void CTalImageGrid::DrawGrid(CDC* pDC) {
    for (int nCell = 0; nCell < m_nCells; ++nCell) {
        const CRect rcCell = CellRect(nCell);
        // Cells without a value are painted over in the button face colour, with no frame or
        // content.
        if (CellValue(nCell) < 0) {
            pDC->FillSolidRect(&rcCell, ::GetSysColor(COLOR_BTNFACE));
            continue;
        }
        DrawCellFrame(pDC, nCell, rcCell);
        DrawCellContent(pDC, nCell, rcCell);
    }
}

void CTalImageGrid::DrawStripImage(CDC* pDC, CBitmap& strip, int nImage, const CRect& rcCell) {
    BITMAP bm{};
    // A page added without a bitmap ends here, so its cells show only their frames.
    if (!strip.GetSafeHandle() || !strip.GetBitmap(&bm)) return;
    // The strip's height is the side of each image, so in a strip 16 pixels high image 3 starts at
    // x = 48. Its backing square is 16 + 2 * 3 = 22 pixels wide.
    const int side = bm.bmHeight;
    const int x = rcCell.left + (rcCell.Width() - side) / 2;
    const int y = rcCell.top + (rcCell.Height() - side) / 2;
    pDC->FillSolidRect(x - kBackMargin, y - kBackMargin, side + 2 * kBackMargin, side + 2 * kBackMargin,
                       ::GetSysColor(COLOR_MENU));
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(&strip);
    // A one-bit strip is combined with the backing square by AND; deeper ones overwrite it.
    pDC->BitBlt(x, y, side, side, &mem, nImage * side, 0, bm.bmBitsPixel == 1 ? SRCAND : SRCCOPY);
    // The strip is released because a bitmap can be selected into only one DC at a time.
    mem.SelectObject(pOld);
}

// The cache bitmap has the old client size, so it is dropped here and OnPaint makes a new one. It
// is deselected before it is deleted.
void CTalImageGrid::OnSize(UINT, int, int) {
    m_bLayoutNeeded = TRUE;
    m_bCacheValid = FALSE;
    if (m_hOldCache) m_dcCache.SelectObject(m_hOldCache);
    m_hOldCache = nullptr;
    m_bmCache.DeleteObject();
}

BOOL CTalImageGrid::OnEraseBkgnd(CDC*) {
    return TRUE;  // the cache covers the client area
}

void CTalImageGrid::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (m_bLayoutNeeded) Layout();
    if (!m_bmCache.GetSafeHandle()) {
        if (!m_dcCache.m_hDC) m_dcCache.CreateCompatibleDC(&dc);
        // The bitmap is made to match the window's DC, because a new memory DC holds a monochrome
        // one. The minimum of 1 covers an empty client area.
        m_bmCache.CreateCompatibleBitmap(&dc, std::max(1, rc.Width()), std::max(1, rc.Height()));
        m_hOldCache = m_dcCache.SelectObject(m_bmCache.GetSafeHandle());
        m_bCacheValid = FALSE;
    }
    if (!m_bCacheValid) {
        m_dcCache.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        DrawGrid(&m_dcCache);
        m_bCacheValid = TRUE;
    }
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &m_dcCache, 0, 0, SRCCOPY);
}

void CTalImageGrid::OnLButtonDown(UINT, CPoint point) {
    // A click can arrive before the paint that would have done the pending layout.
    if (m_bLayoutNeeded) Layout();
    const int nCell = HitTest(point);
    // Clicking the selected cell again sends nothing to the owner.
    if (nCell < 0 || nCell == m_nSelected || CellValue(nCell) < 0) return;
    // The selection is stored before the message goes out, so an owner that asks for it while
    // handling the command gets the new cell.
    m_nSelected = nCell;
    Redraw();
    if (m_pOwner && m_pOwner->m_hWnd)
        m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CTalImageStripGrid::SetImages(HBITMAP hStrip, int nColumns) {
    m_strip.DeleteObject();
    int nImages = 0;
    if (hStrip) {
        m_strip.Attach(hStrip);
        BITMAP bm{};
        // The image count follows from the shape: a strip of 160 by 16 pixels holds 10. Without a
        // strip the grid has no cells.
        if (m_strip.GetBitmap(&bm) && bm.bmHeight > 0) nImages = bm.bmWidth / bm.bmHeight;
    }
    SetCells(nColumns, nImages);
}

void CTalImageStripGrid::DrawCellContent(CDC* pDC, int nCell, const CRect& rcCell) {
    DrawStripImage(pDC, m_strip, nCell, rcCell);
}

void CTalImagePageGrid::AddPage(HBITMAP hStrip, int nImages, int nFirstValue) {
    auto pStrip = std::make_unique<CBitmap>();
    if (hStrip) pStrip->Attach(hStrip);
    // A page without a bitmap is still added, so later pages keep their indexes.
    m_pages.push_back({std::move(pStrip), std::max(0, nImages), nFirstValue});
    Reshape();
}

void CTalImagePageGrid::SetColumns(int nColumns) {
    m_nPageColumns = nColumns;
    Reshape();
}

void CTalImagePageGrid::Reshape() {
    int nCells = 0;
    // The grid is shaped for the largest page, so SetPage needs no new layout.
    for (const Page& page : m_pages) nCells = std::max(nCells, page.nImages);
    SetCells(m_nPageColumns, nCells);
}

void CTalImagePageGrid::SetPage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return;
    m_nPage = nPage;
    // The same cell would stand for another image on the new page, so the selection is cleared.
    m_nSelected = -1;
    Redraw();
}

int CTalImagePageGrid::CellValue(int nCell) const {
    // The page test also covers a grid that has no pages yet, where m_nPage is already 0.
    if (m_nPage >= GetPageCount() || nCell < 0 || nCell >= m_pages[size_t(m_nPage)].nImages) return -1;
    return nCell;
}

int CTalImagePageGrid::GetSelectedPageValue() const {
    const int nCell = GetSelectedValue();
    // With a first value of 40, cell 3 gives 43.
    return nCell < 0 ? -1 : m_pages[size_t(m_nPage)].nFirstValue + nCell;
}

void CTalImagePageGrid::DrawCellContent(CDC* pDC, int nCell, const CRect& rcCell) {
    if (m_nPage < GetPageCount()) DrawStripImage(pDC, *m_pages[size_t(m_nPage)].pStrip, nCell, rcCell);
}
