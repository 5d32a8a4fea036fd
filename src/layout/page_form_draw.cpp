// Drawing the grid of a page form.

#include "model/settings/page_form.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

namespace {

// Adds a half and cuts off the fraction, so 2.4 gives 2 and 2.5 gives 3. This is rounding to
// nearest only for values that are not negative.
int Round(float v) {
    return int(v + 0.5f);
}

// The styled line and rectangle drawing of the page rendering is not here yet: every style draws
// as a solid pen of its width and colour.
class GridPen {
  public:
    // The pen is selected for the life of the object, so the device context has to outlive it.
    GridPen(HDC dc, int width, COLORREF color) : m_dc(dc), m_pen(CreatePen(PS_SOLID, width, color)) {
        m_old = SelectObject(m_dc, m_pen);
    }
    ~GridPen() {
        // Puts the former pen back first, so that the own pen is no longer selected when it is
        // deleted.
        SelectObject(m_dc, m_old);
        DeleteObject(m_pen);
    }
    // A copy would delete the same pen a second time.
    GridPen(const GridPen&) = delete;
    GridPen& operator=(const GridPen&) = delete;

    void Line(int x1, int y1, int x2, int y2) {
        MoveToEx(m_dc, x1, y1, nullptr);
        LineTo(m_dc, x2, y2);
    }
    void Frame(int left, int top, int right, int bottom) {
        HGDIOBJ oldBrush = SelectObject(m_dc, GetStockObject(NULL_BRUSH));
        Rectangle(m_dc, left, top, right, bottom);
        SelectObject(m_dc, oldBrush);
    }

  private:
    HDC m_dc;
    HPEN m_pen;
    HGDIOBJ m_old;
};

}  // namespace

// Maps the paper without its margins onto area. With a paper width of 12000, margins of 1000 on
// each side and an area 500 wide, sx is 0.05 and a column at 2000 lands 100 pixels in.
void TLFormInfo::DrawGrid(CDC* dc, const RECT* area) const {
    if (!dc || !dc->m_hDC || !area) return;
    const long long gridW = (long long)m_nPaperWidth - m_rcMargins.left - m_rcMargins.right;
    const long long gridH = (long long)m_nPaperHeight - m_rcMargins.bottom - m_rcMargins.top;
    // Margins that use up the whole paper would make the scales below divide by zero or turn
    // negative.
    if (gridW <= 0 || gridH <= 0) return;
    const float sx = float(area->right - area->left) / float(gridW);
    const float sy = float(area->bottom - area->top) / float(gridH);
    const bool noteArea = (m_wFlags & FORM_NOTE_AREA) != 0;
    // With a note area the column lines stop above it; the outline still goes round the whole
    // area.
    const int bottom = noteArea ? area->bottom - int(float(m_nNoteHeight) * sy) : area->bottom;
    const int cols = ColumnCount(), rows = RowCount();

    if (m_byInnerStyle > 0 && m_byInnerWidth > 0 && cols >= 0 && rows >= 0) {
        // Scaled down, a thin line can round to 0, so the pen is kept at least 1 pixel wide.
        int width = Round(float(m_byInnerWidth) * sx);
        GridPen pen(dc->m_hDC, width < 1 ? 1 : width, m_crInner);
        auto x = [&](int i) { return area->left + Round(float(m_xPositions[i]) * sx); };
        auto y = [&](int i) { return area->top + Round(float(m_yPositions[i]) * sy); };
        // With gaps, each row gets its own top and bottom line and its own column pieces, cellH
        // long, so the strip between two rows stays empty.
        if ((m_wFlags & FORM_ROW_GAPS) && m_byRowGapPercent) {
            const int cellH = Round(float(m_nCellHeight) * sy);
            for (int i = 0; i < rows; ++i)
                for (int j = 1; j < cols; ++j) pen.Line(x(j), y(i), x(j), y(i) + cellH);
            for (int i = 0; i < rows; ++i) {
                pen.Line(area->left, y(i), area->right, y(i));
                pen.Line(area->left, y(i) + cellH, area->right, y(i) + cellH);
            }
        } else {
            // Starts at 1, leaving the outer edges to the outline, which is drawn afterwards and
            // so lies over the ends of these lines.
            for (int j = 1; j < cols; ++j) pen.Line(x(j), area->top, x(j), bottom);
            for (int i = 1; i < rows; ++i) pen.Line(area->left, y(i), area->right, y(i));
        }
    }

    if (m_byOutlineStyle > 0 && m_byOutlineWidth > 0) {
        int width = Round(float(m_byOutlineWidth) * sx);
        GridPen pen(dc->m_hDC, width < 1 ? 1 : width, m_crOutline);
        pen.Frame(area->left, area->top, area->right, area->bottom);
        if (noteArea)
            pen.Frame(area->left, bottom + 2, area->right, bottom + 2 + Round(float(m_nNoteHeight) * sy));
    }
}
