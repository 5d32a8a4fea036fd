/*
 * Makes a table part's rows and cells reachable by index and tracks the area to repaint for it.
 * Lookups go through lists taken from the row and cell rings; a generation number tells when a
 * ring has changed and the lists must be taken again. The stored bounds remember the area the part
 * last covered, so the invalidating calls can repaint the old and new areas together before
 * storing the new one.
 */
#include "tables/table.h"

#include <algorithm>

#include "model/base/rect_union.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "platform/afx/archive.h"
#include "shapes/template.h"
#include "tables/table_cell.h"
#include "tables/table_row.h"

IMPLEMENT_SERIAL(TLTable, CObject, VERSIONABLE_SCHEMA | 0)

TLTable::TLTable()
    : m_pFrame(nullptr),
      m_szName{},
      m_nLinkId(0),
      m_nRows(0),
      m_nCols(0),
      m_bLocked(0),
      m_nTitleRows(0),
      m_pRows(nullptr),
      m_rcBounds{0, 0, 0, 0} {}

TLTable::~TLTable() {
    DeleteRowCells(m_pRows);
    DeleteRowNodes(m_pRows);
}

void TLTable::SetName(const WCHAR* name) {
    int n = 0;
    // Copies at most 15 units; the zeros written after them end the name and clear what a longer
    // one left behind.
    for (; name && name[n] && n < TABLE_NAME_UNITS - 1; ++n) m_szName[n] = name[n];
    std::fill(m_szName + n, m_szName + TABLE_NAME_UNITS, WCHAR(0));
}

void TLTable::IndexRows() const {
    if (m_nRowIndexGeneration == TLTableRow::RingGeneration()) return;
    m_rowIndex.clear();
    for (TLTableRow* row = TLTableRowList::GetFirst(m_pRows); row;
         row = TLTableRowList::GetNext(m_pRows, row))
        m_rowIndex.push_back(row);
    // Runs hold positions in m_cellIndex, so both are reset together. A start of -1 marks a run
    // not taken yet.
    m_cellRuns.assign(m_rowIndex.size(), CellRun());
    m_cellIndex.clear();
    m_nRowIndexGeneration = TLTableRow::RingGeneration();
}

TLTableRow* TLTable::GetRow(int i) const {
    if (i < 0) return nullptr;
    IndexRows();
    return size_t(i) < m_rowIndex.size() ? m_rowIndex[size_t(i)] : nullptr;
}

TLCell* TLTable::FindCellAt(int row, int col) const {
    if (col < 0 || row < 0) return nullptr;
    IndexRows();
    if (size_t(row) >= m_rowIndex.size()) return nullptr;
    TLTableRow* node = m_rowIndex[size_t(row)];
    CellRun& run = m_cellRuns[size_t(row)];
    // Runs are appended in the order rows are asked for, not in row order: if row 2 with 4 cells
    // comes first, it starts at 0 and row 0, asked for next, starts at 4.
    if (run.start < 0) {
        run.start = int(m_cellIndex.size());
        for (TLCell* cell = TLTableRow::GetCellAt(node, 0); cell && cell != node->m_pCells && cell->m_pFrame;
             cell = cell->m_pNext)
            m_cellIndex.push_back(cell);
        run.count = int(m_cellIndex.size()) - run.start;
    }
    if (col < run.count) return m_cellIndex[size_t(run.start + col)];
    // Past the run, or a cell given its frame since the run was taken: the ring is walked.
    return TLTableRow::GetCellAt(node, col);
}

int TLTable::GetRowHeight(int i) const {
    return TLTableRow::GetHeight(GetRow(i));
}

int TLTable::SumRowHeights(TLTableRow* rowSentinel) {
    int sum = 0;
    for (TLTableRow* row = TLTableRowList::GetFirst(rowSentinel); row;
         row = TLTableRowList::GetNext(rowSentinel, row))
        sum += TLTableRow::GetHeight(row);
    return sum;
}

namespace {

// Extent values of the border outlines that draw beyond the frame (types 2, 3, 31, 32). The shape
// objects do not carry them yet, so these outlines add nothing.
void GetOutlineExtent(const TLTemplate* shape, int* horizontal, int* vertical) {
    (void)shape;
    *horizontal = *vertical = 0;
}

}  // namespace

void TLTable::GetDecoratedRect(RECT* out) const {
    *out = m_pFrame ? m_pFrame->m_rect : RECT{0, 0, 0, 0};
    out->left -= TABLE_BOUNDS_MARGIN;
    out->top -= TABLE_BOUNDS_MARGIN;
    out->right += TABLE_BOUNDS_MARGIN;
    out->bottom += TABLE_BOUNDS_MARGIN;
    const TLTemplate* shape = m_pFrame ? m_pFrame->m_pShape : nullptr;
    if (!shape) return;
    const int type = shape->GetTemplateType();
    if (type != 2 && type != 3 && type != 31 && type != 32) return;
    int horizontal = 0, vertical = 0;
    GetOutlineExtent(shape, &horizontal, &vertical);
    if (type == 2 || type == 31)
        out->right -= horizontal;
    else
        out->left -= horizontal;
    out->bottom += vertical;
}

void TLTable::UpdateBounds() {
    GetDecoratedRect(&m_rcBounds);
}

void TLTable::ExtendBounds() {
    RECT r;
    GetDecoratedRect(&r);
    UniteRect(&m_rcBounds, r);
}

void TLTable::Repaint(CTalDoc* doc, RECT rect) {
    if (!doc || !m_pFrame) return;
    doc->UpdateAllViews(nullptr, LPARAM(&rect), m_pFrame->m_pPage);
}

// UpdateBounds must come after the repaint, or the area the part has left would be forgotten. With
// old bounds ending at 1000 and the frame's bottom now at 700, the repaint reaches down to 1000
// and 700 + 240 = 940 is stored.
void TLTable::InvalidateAll(CTalDoc* doc) {
    ExtendBounds();
    Repaint(doc, m_rcBounds);
    UpdateBounds();
}

void TLTable::InvalidateFrom(CTalDoc* doc, const TLCell* cell) {
    if (!cell) return;
    ExtendBounds();
    Repaint(doc, {m_rcBounds.left, cell->m_nY, m_rcBounds.right, m_rcBounds.bottom});
    UpdateBounds();
}
