// Splitting cells. A table is a full grid, so a cell is divided by inserting whole rows and columns
// and merging the cells around it; a merged area is divided by regrouping its rows and columns,
// inserting more only where it has too few.
#include <algorithm>
#include <vector>

#include "model/base/error_reporter.h"
#include "platform/afx/msgbox.h"
#include "tables/cell_range_ops.h"
#include "tables/cell_split.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_commands.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

namespace {

enum { SP_TOP = 0, SP_LEFT = 1, SP_BOTTOM = 2, SP_RIGHT = 3 };

// The part's table frame that holds the global row.
TLFrame* FrameOfRow(TLTableOP* op, int row) {
    TLTableRow* node = op->GetRow(row);
    return node && node->m_pTable ? node->m_pTable->m_pFrame : nullptr;
}

// A copy of the whole row (with its merge states) inserted directly below it.
bool CopyRowBelow(TLTableOP* op, CTalDoc* doc, int row) {
    const int range[4] = {row, 0, row, op->m_nCols - 1};
    TLTableRow* list = op->CopyRangeToRowList(doc, FrameOfRow(op, row), range, TRUE, FALSE);
    if (!list) return false;
    const int done = op->InsertRows(doc, list, row, INSERT_AFTER);
    DeleteRowList(list);
    if (done && op->m_pSplitSteps) op->m_pSplitSteps->steps.push_back({false, row});
    return done != 0;
}

// A copy of the whole column inserted directly right of it.
bool CopyColumnRight(TLTableOP* op, CTalDoc* doc, int col) {
    const int range[4] = {0, col, op->m_nTotalRows - 1, col};
    TLTableRow* list = op->CopyRangeToRowList(doc, FrameOfRow(op, 0), range, TRUE, FALSE);
    if (!list) return false;
    const int done = op->InsertColumns(doc, list, col, INSERT_AFTER);
    DeleteRowList(list);
    if (done && op->m_pSplitSteps) op->m_pSplitSteps->steps.push_back({true, col});
    return done != 0;
}

void MergeRange(TLTableOP* op, CTalDoc* doc, int top, int left, int bottom, int right) {
    op->MergeArea(doc, top, left, right - left + 1, bottom - top + 1);
}

// Every cell of the row outside columns skipLeft..skipRight is merged with the extra rows below it:
// a plain cell into one column, a merged area grown by them.
void ExtendAcrossRows(TLTableOP* op, CTalDoc* doc, int row, int extra, int skipLeft, int skipRight) {
    for (int c = 0; c < op->m_nCols;) {
        if (c >= skipLeft && c <= skipRight) {
            c = skipRight + 1;
            continue;
        }
        int area[4];
        GetMergedSpan(op, row, c, area);
        MergeRange(op, doc, area[SP_TOP], area[SP_LEFT], area[SP_BOTTOM] + extra, area[SP_RIGHT]);
        c = std::max(c, area[SP_RIGHT]) + 1;
    }
}

// The same for the cells of a column outside rows skipTop..skipBottom and the extra columns right.
void ExtendAcrossColumns(TLTableOP* op, CTalDoc* doc, int col, int extra, int skipTop, int skipBottom) {
    for (int r = 0; r < op->m_nTotalRows;) {
        if (r >= skipTop && r <= skipBottom) {
            r = skipBottom + 1;
            continue;
        }
        int area[4];
        GetMergedSpan(op, r, col, area);
        MergeRange(op, doc, area[SP_TOP], area[SP_LEFT], area[SP_BOTTOM], area[SP_RIGHT] + extra);
        r = std::max(r, area[SP_BOTTOM]) + 1;
    }
}

int CellHeight(TLTableOP* op, int row, int col) {
    TLCell* cell = op->GetCell(row, col);
    return cell ? cell->m_nHeight : 0;
}

int CellWidth(TLTableOP* op, int row, int col) {
    TLCell* cell = op->GetCell(row, col);
    return cell ? cell->m_nWidth : 0;
}

void SetRowHeight(TLTableOP* op, int row, int height) {
    const int range[4] = {row, 0, row, op->m_nCols - 1};
    op->SetRangeHeight(range, height, TRUE);
}

void SetCellWidth(TLTableOP* op, int row, int col, int width) {
    if (TLCell* cell = op->GetCell(row, col)) cell->m_nWidth = width;
}

// Each row of the area gets the average width of its cells and is widened to the widest row.
void EqualizeAreaWidths(TLTableOP* op, const int area[4]) {
    if (area[SP_RIGHT] - area[SP_LEFT] + 1 < 2) return;
    for (int r = area[SP_TOP]; r <= area[SP_BOTTOM]; ++r) {
        const int row[4] = {r, area[SP_LEFT], r, area[SP_RIGHT]};
        op->SetRangeWidth(row, op->GetAverageCellWidth(row));
        op->BalanceRowWidths(row);
    }
}

// Each row of the area shares its total width among its cells and merged areas, the last taking
// what the rounding leaves.
void EvenOutAreaRows(TLTableOP* op, const int area[4]) {
    if (area[SP_RIGHT] - area[SP_LEFT] + 1 < 2) return;
    for (int r = area[SP_TOP]; r <= area[SP_BOTTOM]; ++r) {
        long long total = 0;
        std::vector<int> units;  // first columns of the uncovered cells
        for (int c = area[SP_LEFT]; c <= area[SP_RIGHT]; ++c) {
            TLCell* cell = op->GetCell(r, c);
            if (!cell) continue;
            total += cell->m_nWidth;
            if (!cell->IsCovered()) units.push_back(c);
        }
        if (units.empty()) continue;
        const int count = int(units.size());
        const int each = int((2 * total + count) / (2 * count));
        for (int i = 0; i < count; ++i) {
            const int width = i + 1 < count ? each : int(total - (long long)(count - 1) * each);
            const int c = units[size_t(i)];
            TLCell* cell = op->GetCell(r, c);
            if (!cell || cell->m_nMergeState != MERGE_OWNER) {
                SetCellWidth(op, r, c, width);
                continue;
            }
            const int span = cell->m_nMergeRight + 1;
            for (int rr = r; rr <= r + cell->m_nMergeBottom; ++rr)
                for (int k = 0; k < span; ++k)
                    SetCellWidth(op, rr, c + k,
                                 k + 1 < span ? width / span : width - (span - 1) * (width / span));
        }
    }
}

// Where insertion i of those that grow an area of have lines goes, from the area's first line: the
// passes hold have, 2 have, 3 have ... insertions, each starting again at the first line and going
// down by two, so that every line is halved in turn.
int InsertionOffset(int i, int have) {
    int passStart = 0;
    for (int passSize = have; i >= passStart + passSize; passSize += have) passStart += passSize;
    return 2 * (i - passStart);
}

constexpr char16_t kCannotSplitEvenly[] =
    u"지정한 갯수로 셀을 나눌 수 없습니다.\n가능한 갯수로 셀 나누기를 진행합니다.";

// Groups of the area's columns (bColumns) or rows, each merged separately in every row (column) of
// the area; in the merge-aware form a row group takes in, at each column, the column group the
// area's first row already holds.
struct Regrouper {
    TLTableOP* op;
    CTalDoc* doc;
    int area[4];
    bool columns;
    bool mergeAware;

    int First() const { return columns ? area[SP_LEFT] : area[SP_TOP]; }
    int Last() const { return columns ? area[SP_RIGHT] : area[SP_BOTTOM]; }

    void MergeGroup(int from, int to) {
        if (columns) {
            for (int r = area[SP_TOP]; r <= area[SP_BOTTOM]; ++r) MergeRange(op, doc, r, from, r, to);
            return;
        }
        for (int c = area[SP_LEFT]; c <= area[SP_RIGHT];) {
            int span = 1;
            if (mergeAware)
                if (TLCell* cell = op->GetCell(area[SP_TOP], c))
                    if (cell->m_nMergeState == MERGE_OWNER) span = cell->m_nMergeRight + 1;
            MergeRange(op, doc, from, c, to, std::min(c + span - 1, area[SP_RIGHT]));
            c += span;
        }
    }

    void Unmerge() {
        if (!mergeAware) op->ClearMergeState(doc, area);
    }

    // Groups of g from the first line while a group starts before the last; the last group is cut
    // at the edge.
    void MergeGroups(int g) {
        for (int from = First(); from < Last(); from += g) MergeGroup(from, std::min(from + g - 1, Last()));
    }

    // The span of the cell that starts a group at the line's position, along the first line.
    int SpanAt(int at) {
        TLCell* cell = columns ? op->GetCell(area[SP_TOP], at) : op->GetCell(at, area[SP_LEFT]);
        if (!cell || cell->m_nMergeState != MERGE_OWNER) return 1;
        return (columns ? cell->m_nMergeRight : cell->m_nMergeBottom) + 1;
    }

    // A shorter remainder group is taken into the full group before it; false when every group is
    // full.
    bool FixRemainder(int g) {
        const int firstSpan = SpanAt(First());
        for (int at = First(); at <= Last();) {
            const int span = SpanAt(at);
            if (span != firstSpan) {
                const int from = at - g;
                if (from < First()) return true;
                for (int line = columns ? area[SP_TOP] : area[SP_LEFT];
                     line <= (columns ? area[SP_BOTTOM] : area[SP_RIGHT]); ++line) {
                    TLCell* head = columns ? op->GetCell(line, from) : op->GetCell(from, line);
                    if (!head || head->m_nMergeState != MERGE_OWNER) continue;
                    if (columns)
                        MergeRange(op, doc, line, from, line, Last());
                    else
                        MergeRange(op, doc, from, line, Last(), line);
                }
                return true;
            }
            at += span;
        }
        return false;
    }

    void MergePairs(int n, int k) {
        Unmerge();
        if (n < 2 * (n - k)) return;
        for (int j = 0; j < n - k; ++j) MergeGroup(First() + 2 * j, First() + 2 * j + 1);
    }

    void Run(int n, int k) {
        bool grouped = false;
        if (k == 1 || (n >= 4 && n % k == 0)) {
            MergeGroups(n / k);
            grouped = true;
        } else if (n >= 5 && k >= 2 && k <= (n + 1) / 2) {
            Unmerge();
            const int g = (n + 1) / k;
            MergeGroups(g);
            if (g * k < n && !FixRemainder(g) && columns)
                AfxMessageBox(reinterpret_cast<LPCWSTR>(kCannotSplitEvenly), MB_OK);
            grouped = true;
        }
        // Rows pair up again whenever more than half of them are wanted.
        if ((!grouped || !columns) && 2 * k > n) MergePairs(n, k);
    }
};

}  // namespace

void TLTableOP::SplitPlainCell(CTalDoc* doc, const int pos[2], int rows, int cols) {
    const int row = pos[0], col = pos[1];
    if (!GetCell(row, col)) return;
    for (int i = 1; i < rows; ++i)
        if (!CopyRowBelow(this, doc, row)) return;
    for (int i = 1; i < cols; ++i)
        if (!CopyColumnRight(this, doc, col)) return;
    if (rows > 1) {
        ExtendAcrossRows(this, doc, row, rows - 1, col, col + cols - 1);
        const int h = CellHeight(this, row, col);
        for (int r = row; r < row + rows; ++r) SetRowHeight(this, r, h / rows);
    }
    if (cols > 1) {
        ExtendAcrossColumns(this, doc, col, cols - 1, row, row + rows - 1);
        for (int r = 0; r < m_nTotalRows; ++r) {
            const int w = CellWidth(this, r, col);
            for (int c = col; c < col + cols - 1; ++c) SetCellWidth(this, r, c, w / cols);
            SetCellWidth(this, r, col + cols - 1, w - (cols - 1) * (w / cols));
        }
    }
    LayoutAllParts(doc);
}

int TLTableOP::SplitRowOrColumn(CTalDoc* doc, const int pos[2], int rows, int cols) {
    const int row = pos[0], col = pos[1];
    TLCell* cell = GetCell(row, col);
    if (!cell) return 0;
    const int h = cell->m_nHeight, w = cell->m_nWidth;
    if (rows > 1 && CopyRowBelow(this, doc, row))
        for (int r = row; r < row + rows; ++r) SetRowHeight(this, r, h / rows);
    if (cols > 1 && CopyColumnRight(this, doc, col))
        for (int r = 0; r < m_nTotalRows; ++r)
            for (int c = col; c < col + cols; ++c) SetCellWidth(this, r, c, w / cols);
    return 1;
}

void TLTableOP::AddRowsToArea(CTalDoc* doc, const int[2], int area[4], int have, int want) {
    const int d = want - have;
    if (have < 1) return;
    for (int i = 0; i < d; ++i) {
        const int x = area[SP_TOP] + InsertionOffset(i, have);
        if (!CopyRowBelow(this, doc, x)) break;
        LayoutAllParts(doc);
        ExtendAcrossRows(this, doc, x, 1, area[SP_LEFT], area[SP_RIGHT]);
        const int h = CellHeight(this, x, area[SP_LEFT]);
        SetRowHeight(this, x, h / 2);
        SetRowHeight(this, x + 1, h / 2);
    }
    area[SP_BOTTOM] += d;
}

void TLTableOP::AddColumnsToArea(CTalDoc* doc, const int[2], int area[4], int have, int want) {
    const int d = want - have;
    if (have < 1) return;
    for (int i = 0; i < d; ++i) {
        const int x = area[SP_LEFT] + InsertionOffset(i, have);
        if (!CopyColumnRight(this, doc, x)) break;
        LayoutAllParts(doc);
        ExtendAcrossColumns(this, doc, x, 1, area[SP_TOP], area[SP_BOTTOM]);
        for (int r = 0; r < m_nTotalRows; ++r) {
            const int w = CellWidth(this, r, x);
            SetCellWidth(this, r, x, w / 2);
            SetCellWidth(this, r, x + 1, w - w / 2);
        }
    }
    area[SP_RIGHT] += d;
}

void TLTableOP::RegroupColumns(CTalDoc* doc, const int area[4], int have, int want) {
    Regrouper g{this, doc, {area[0], area[1], area[2], area[3]}, true, false};
    g.Run(have, want);
}

void TLTableOP::RegroupRows(CTalDoc* doc, const int area[4], int have, int want) {
    Regrouper g{this, doc, {area[0], area[1], area[2], area[3]}, false, false};
    g.Run(have, want);
}

void TLTableOP::SplitMergedCell(CTalDoc* doc, const int pos[2], int rows, int cols) {
    TLCell* owner = GetCell(pos[0], pos[1]);
    if (!owner || owner->m_nMergeState != MERGE_OWNER || rows < 1 || cols < 1) return;
    int area[4] = {pos[0], pos[1], pos[0] + owner->m_nMergeBottom, pos[1] + owner->m_nMergeRight};
    const int ar = area[SP_BOTTOM] - area[SP_TOP] + 1;
    const int ac = area[SP_RIGHT] - area[SP_LEFT] + 1;
    bool evenOut = true;
    if (ar == rows && ac == cols) {
        EqualizeAreaWidths(this, area);
        ClearMergeState(doc, area);
        evenOut = false;
    } else if (ar == rows && ac < cols) {
        ClearMergeState(doc, area);
        AddColumnsToArea(doc, pos, area, ac, cols);
    } else if (ar == rows) {
        RegroupColumns(doc, area, ac, cols);
    } else if (ar < rows && ac == cols) {
        EqualizeAreaWidths(this, area);
        ClearMergeState(doc, area);
        AddRowsToArea(doc, pos, area, ar, rows);
        evenOut = false;
    } else if (ar > rows && ac == cols) {
        EqualizeAreaWidths(this, area);
        RegroupRows(doc, area, ar, rows);
        evenOut = false;
    } else if (ar < rows && ac < cols) {
        ClearMergeState(doc, area);
        AddRowsToArea(doc, pos, area, ar, rows);
        AddColumnsToArea(doc, pos, area, ac, cols);
    } else if (ar < rows) {
        ClearMergeState(doc, area);
        AddRowsToArea(doc, pos, area, ar, rows);
        RegroupColumns(doc, area, ac, cols);
    } else if (ac < cols) {
        ClearMergeState(doc, area);
        AddColumnsToArea(doc, pos, area, ac, cols);
        RegroupRows(doc, area, ar, rows);
    } else {
        ClearMergeState(doc, area);
        RegroupColumns(doc, area, ac, cols);
        Regrouper g{this, doc, {area[0], area[1], area[2], area[3]}, false, true};
        g.Run(ar, rows);
    }
    if (evenOut) EvenOutAreaRows(this, area);
}
