// Dragging a row or column border with the pen: the limits of the border, the inverted feedback
// line(s) while it moves, and the new sizes on release.
#include <algorithm>
#include <climits>
#include <vector>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/settings/paper_size.h"
#include "model/settings/view_option.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_undo_services.h"
#include "tables/table_walkers.h"

namespace {

// No cell becomes narrower than this (twips).
const int kMinCellWidth = 120;
// Starting value for both slack searches. A column with no cell in the dragged rows keeps it,
// which leaves that side practically unlimited.
const int kNoSlack = 32767;
// The client area's left and top edge (pixels).
const int kClientEdge = 0;
// How far one step of auto-scroll moves the view (pixels).
const int kBorderScrollStep = 48;

int CellRight(const TLCell* cell) {
    return cell->m_nX + cell->m_nWidth;
}

// Each width above the least width, summed over count cells from cell on (stepping by step).
int SlackOfRun(TLCell* cell, int count, BOOL forward) {
    int slack = 0;
    for (int i = 0; i < count && cell && cell->m_pFrame; ++i) {
        // A cell at or under the least width counts as 0 and takes no room from its neighbours:
        // widths 300, 100 and 200 give 180 + 0 + 80 = 260.
        slack += std::max(cell->m_nWidth - kMinCellWidth, 0);
        cell = forward ? cell->m_pNext : cell->m_pPrev;
    }
    return slack;
}

TLFrame* DragTableFrame(TLTableOP* tables) {
    return tables->m_pPart ? tables->m_pPart->m_pFrame : nullptr;
}

}  // namespace

// Finds how far the border right of col can go left, as the smallest value over the rows in
// m_DragRows, so those must be set first. An uncovered cell gives its whole width; the caller adds
// the least width back.
int TLTableOP::GetColumnSlackLeft(int col) {
    int slack = kNoSlack;
    for (int r = std::max(m_DragRows[0], 0); r <= m_DragRows[2]; ++r) {
        TLCell* cell = GetCell(r, col);
        if (!cell) continue;
        int value = cell->m_nWidth;
        if (cell->m_nMergeState == MERGE_COVERED) {
            // Back to the first cell of the run that is not covered, that one included.
            int count = 1;
            for (TLCell* c = cell->m_pPrev; c && c->m_pFrame && c->m_nMergeState == MERGE_COVERED;
                 c = c->m_pPrev)
                ++count;
            value = SlackOfRun(cell, count + 1, FALSE);
        }
        slack = std::min(slack, value);
    }
    return slack;
}

int TLTableOP::GetColumnSlackRight(int col) {
    int slack = kNoSlack;
    for (int r = std::max(m_DragRows[0], 0); r <= m_DragRows[2]; ++r) {
        TLCell* cell = GetCell(r, col + 1);
        if (!cell) continue;
        // A merged area right of the border can give up width in each of its columns from here on,
        // hence m_nMergeRight + 1 cells.
        const int value = cell->IsMerged() ? SlackOfRun(cell, cell->m_nMergeRight + 1, TRUE) : cell->m_nWidth;
        slack = std::min(slack, value);
    }
    return slack;
}

// Room for the table to widen before it meets the paper's edge or, in anchoring mode, the right
// edge of the frame holding the anchor line. It can be negative when the table already sticks out;
// BeginBorderDrag corrects for that.
int TLTableOP::GetRoomRight(TLFrame* tableFrame) {
    if (!tableFrame || !tableFrame->m_pContent) return 0;
    TLTable* part = static_cast<TLTable*>(tableFrame->m_pContent);
    const int width = part->GetWidth();
    if (!tableFrame->GetAnchoringMode()) {
        TLPage* page = tableFrame->m_pPage;
        const int paper = page && page->m_pPaper ? page->m_pPaper->m_nWidth : tableFrame->m_rect.right;
        return paper - tableFrame->m_rect.left - width;
    }
    WORD index = 0;
    TLLine* anchor = GetTableAnchorPosition(part->m_nLinkId, tableFrame, &index);
    TLFrame* host = anchor ? anchor->GetFrame() : nullptr;
    if (!host) return 0;
    return host->m_rect.right - tableFrame->m_rect.left - width - 1;
}

// Gives a border its part of delta by its distance to the frame's right edge, which stays still.
// With that edge at 1000, the dragged border at 400 and delta 60, a border at 700 moves 60 * 300 /
// 600 = 30 and one at 1000 moves 0.
int TLTableOP::GetProportionalShift(TLCell* dragCell, TLCell* cell, int delta) {
    TLFrame* frame = DragTableFrame(this);
    if (!frame || !dragCell || !cell) return 0;
    const int right = frame->m_rect.right;
    const int dragDistance = right - CellRight(dragCell);
    if (dragDistance == 0) return 0;
    return int(double(delta) * double(right - CellRight(cell)) / double(dragDistance));
}

// Gives the distance the dragged border must keep from the right edge so that proportional sharing
// leaves the columns at least kMinCellWidth. If the drag row and the other rows have widths 300
// and 600 there, total is 900 and the columns ask for 900 * 120 / 300 = 360 and 180. The larger
// wins: at 360 the 300 column has shrunk to 120.
int TLTableOP::GetProportionalLimit(int col) {
    TLCell* dragRow = GetCell(m_nDragRow, 0);
    if (!dragRow) return 0;
    long long total = 0;
    for (int c = col + 1; c < m_nCols; ++c)
        if (TLCell* cell = GetCell(m_nDragRow, c)) total += cell->m_nWidth;
    long long limit = 0;
    for (int r = std::max(m_DragRows[0], 0); r <= m_DragRows[2]; ++r) {
        for (int c = col + 1; c < m_nCols; ++c) {
            TLCell* cell = GetCell(r, c);
            TLCell* inDragRow = GetCell(m_nDragRow, c);
            if (!cell || !inDragRow || inDragRow->m_nWidth <= 0) continue;
            const long long wd = inDragRow->m_nWidth;
            limit = std::max(limit, total * (wd - cell->m_nWidth + kMinCellWidth) / wd);
        }
    }
    // Columns that are already too narrow would ask for more than the present distance; the cap
    // keeps them from pushing the border left.
    return int(std::min(limit, total));
}

// Tests a new row height on release, since the row drag itself has no lower limit. Outside
// anchoring mode the table's bottom must stay on the paper; otherwise the row, the title rows and
// the line spacing must fit the host frame's height.
int TLTableOP::CanGrowRow(TLCell* cell, int delta) {
    TLFrame* frame = DragTableFrame(this);
    if (!cell || !frame) return 0;
    if (!frame->GetAnchoringMode()) {
        TLPage* page = frame->m_pPage;
        const int paper = page && page->m_pPaper ? page->m_pPaper->m_nHeight : INT_MAX;
        return frame->m_rect.bottom + delta < paper;
    }
    WORD index = 0;
    TLLine* anchor = GetTableAnchorPosition(m_nTableId, frame, &index);
    TLFrame* host = anchor ? anchor->GetFrame() : nullptr;
    if (!host) return 0;
    CTalDoc* doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    const int title =
        m_pPart->m_nTitleRows > 0 ? TLTable::GetTitleRowsHeight(doc, m_pPart, m_nTableId, FALSE) : 0;
    // The line that holds the table takes its spacing below it.
    const int spacing = g_LayoutServices.GetLineSpacing(doc, anchor, false);
    return cell->m_nHeight + delta + spacing <= host->m_rect.bottom - host->m_rect.top - title;
}

// Returns 1 when the border right of col is treated as one line over the whole table, 0 when a
// part of the rows is concerned. Without a matching block it walks up and down from the anchor row
// while the next column's cells share one left edge, and stores that run in m_DragRows.
int TLTableOP::FindTitleColumnRange(int col) {
    const int next = col + 1;
    if (next >= m_nCols || m_nTotalRows <= 1) return 1;
    const int row = m_nAnchorRow;
    if (m_bBlock && (m_Block[1] == next || m_Block[3] == col) && row >= m_Block[0] && row <= m_Block[2])
        return 0;
    TLCell* at = GetCell(row, next);
    if (!at) return 1;
    const int left = at->m_nX;
    int top = row, bottom = row;
    while (top > 0) {
        TLCell* c = GetCell(top - 1, next);
        if (!c || c->m_nX != left) break;
        --top;
    }
    while (bottom < m_nTotalRows - 1) {
        TLCell* c = GetCell(bottom + 1, next);
        if (!c || c->m_nX != left) break;
        ++bottom;
    }
    if (top == 0 && bottom == m_nTotalRows - 1) return 1;
    m_DragRows[0] = top;
    m_DragRows[1] = next;
    m_DragRows[2] = bottom;
    m_DragRows[3] = next;
    return 0;
}

int TLTableOP::FindColumnDragRows(int row, int col, int* top, int* bottom) {
    if (col + 1 >= m_nCols) return 0;
    if (m_nColDragMode != 0 && m_DragRows[0] >= 0 && m_DragRows[2] > m_DragRows[0]) {
        // A range of several rows left in m_DragRows takes precedence over the pressed row. It
        // grows to whole merged areas, and is refused if one of them reaches beyond the two
        // columns at the border.
        int range[4] = {m_DragRows[0], col, m_DragRows[2], col + 1};
        ExpandRangeToMerges(range);
        if (range[1] < col || range[3] > col + 1) return 0;
        *top = range[0];
        *bottom = range[2];
        return 1;
    }
    TLCell* left = GetCell(row, col);
    TLCell* right = GetCell(row, col + 1);
    if (!left || !right) return 0;
    if (!left->IsMerged() && !right->IsMerged()) {
        *top = *bottom = row;
        return 1;
    }
    TLCell* merged = left->IsMerged() ? left : right;
    // The merge fields are offsets from the row: at row 3, a top of -1 and a bottom of 2 give rows
    // 2 to 5. A merged area across the border that sticks out of those rows would be cut by the
    // drag, so it is refused.
    const int first = row + merged->m_nMergeTop;
    const int last = row + merged->m_nMergeBottom;
    for (int r = first; r <= last; ++r) {
        TLCell* c = GetCell(r, merged == left ? col + 1 : col);
        if (!c || !c->IsMerged()) continue;
        if (r + c->m_nMergeTop < first || r + c->m_nMergeBottom > last) return 0;
    }
    *top = first;
    *bottom = last;
    return 1;
}

// Sets up what tracking and release rely on: start, limits, end cells and the first feedback line.
// In a border drag m_nBlockDrag is 0 after the press, 1 once the pen has moved and 2 when the drag
// is refused or over; the cell block drag uses the same field with other meanings.
void TLTableOP::BeginBorderDrag(CDC* dc, TLPage* page, TLCell* cell, int row, int col) {
    if (!cell || !page) return;
    CTalDoc* doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    m_pDragPage = page;
    m_nDragRow = row;
    m_nDragCol = col;
    if (m_nDragKind == 2) {
        m_nDragStart = m_nDragPos = cell->m_nY + cell->m_nHeight;
        m_pDragFirst = TLCell::GetRowFirstCell(cell);
        m_pDragLast = TLCell::GetRowLastCell(cell);
        // The row may shrink down to the bottom of its text. Growth is open here and gets checked
        // by CanGrowRow on release.
        m_nDragMin = GetRowTextBottom(doc, row);
        m_nDragMax = INT_MAX;
        m_nBlockDrag = 0;
        DrawBorderFeedback(dc, page);
        return;
    }
    m_nDragStart = m_nDragPos = CellRight(cell);
    const BOOL lastCol = col >= m_nCols - 1;
    TLFrame* frame = DragTableFrame(this);
    const auto plainLimits = [&] {
        // Both neighbours keep the least width: with the border at 1000, a left cell of 500 and a
        // right cell of 400, the limits are 1000 - 500 + 120 = 620 and 1000 + 400 - 120 = 1280.
        m_nDragMin = m_nDragStart - GetColumnSlackLeft(col) + kMinCellWidth;
        m_nDragMax = lastCol ? m_nDragStart + GetRoomRight(frame)
                             : m_nDragStart + GetColumnSlackRight(col) - kMinCellWidth;
    };
    if (m_nColDragMode == 0) {
        m_pDragFirst = TLCell::GetColumnTop(cell, col);
        m_pDragLast = TLCell::GetColumnBottom(cell, col);
        m_DragRows[0] = 0;
        m_DragRows[1] = col;
        m_DragRows[2] = m_nTotalRows - 1;
        m_DragRows[3] = col;
        if (m_nColDragModifier == 2 && lastCol) {
            // Sharing by distance to the right edge has nothing to share right of the last column.
            m_nBlockDrag = 2;
            return;
        }
        plainLimits();
        // With modifier 1 the columns to the right move along at their old widths, so the table's
        // room counts, not the next column's slack.
        if (m_nColDragModifier == 1) m_nDragMax = m_nDragStart + GetRoomRight(frame);
        if (m_nColDragModifier == 2)
            m_nDragMax = (frame ? frame->m_rect.right : 0) - GetProportionalLimit(col);
    } else {
        int top = 0, bottom = 0;
        if (!FindColumnDragRows(row, col, &top, &bottom)) {
            m_pDragFirst = m_pDragLast = cell;
            m_nBlockDrag = 2;
            return;
        }
        m_DragRows[0] = top;
        m_DragRows[1] = col;
        m_DragRows[2] = bottom;
        m_DragRows[3] = col;
        m_pDragFirst = GetCell(top, col);
        m_pDragLast = GetCell(bottom, col);
        const int rows[4] = {top, 0, bottom, m_nCols - 1};
        // A drag over part of the rows must leave the table's right edge where it is, which rules
        // out the last column and modifier 1.
        if (lastCol || m_nColDragModifier == 1 || (m_nColDragModifier == 2 && !IsRangeMergeAligned(rows))) {
            m_nBlockDrag = 2;
            return;
        }
        plainLimits();
    }
    // The start must lie within the limits, also because std::clamp needs min <= max. A cell 100
    // wide with its border at 1000 gives a minimum of 1020, which would make the border jump right
    // before the pen moves.
    m_nDragMin = std::min(m_nDragMin, m_nDragStart);
    m_nDragMax = std::max(m_nDragMax, m_nDragStart);
    m_nBlockDrag = 0;
    DrawBorderFeedback(dc, page);
}

// Inverts the pixels under the line, so a second call with the same position and view erases it. A
// change of m_nDragPos, the limits' cells or the scroll position must therefore stand between an
// erasing and a drawing call.
void TLTableOP::DrawBorderFeedback(CDC* dc, TLPage* page) {
    if (!dc || !m_pOwner || !page || !m_pDragFirst || !m_pDragLast) return;
    // With the rulers shown the line reaches the client area's edge beside them, where the ruler's
    // scale meets it.
    const BOOL toEdge = m_pOwner->m_ViewOption.Get(VO_RULERS) != 0;
    const auto invert = [&](int x1, int y1, int x2, int y2, BOOL fromLeftEdge, BOOL fromTopEdge) {
        m_pOwner->DocToScreen(page, &x1, &y1);
        m_pOwner->DocToScreen(page, &x2, &y2);
        if (fromLeftEdge) x1 = std::min(x1, kClientEdge);
        if (fromTopEdge) y1 = std::min(y1, kClientEdge);
        ::PatBlt(dc->m_hDC, x1, y1, std::max(x2 - x1, 1), std::max(y2 - y1, 1), DSTINVERT);
    };
    if (m_nDragKind == 2) {
        invert(m_pDragFirst->m_nX, m_nDragPos, CellRight(m_pDragLast), m_nDragPos, toEdge, FALSE);
        return;
    }
    const int top = m_pDragFirst->m_nY;
    const int bottom = m_pDragLast->m_nY + m_pDragLast->m_nHeight;
    invert(m_nDragPos, top, m_nDragPos, bottom, FALSE, toEdge && m_nColDragMode != 1);
    // For a whole-column drag with a modifier, the borders further right get lines too: shifted by
    // delta with modifier 1, by their share with modifier 2.
    if (m_nColDragModifier == 0 || m_nColDragMode == 1) return;
    TLCell* dragCell = GetCell(m_nDragRow, m_nDragCol);
    const int delta = m_nDragPos - m_nDragStart;
    for (int c = m_nDragCol + 1; c < m_nCols && dragCell; ++c) {
        TLCell* cell = GetCell(m_nDragRow, c);
        if (!cell) break;
        const int x =
            CellRight(cell) + (m_nColDragModifier == 2 ? GetProportionalShift(dragCell, cell, delta) : delta);
        invert(x, top, x, bottom, FALSE, FALSE);
    }
}

int TLTableOP::TrackBorderDrag(CDC* dc, int x, int y) {
    TLPage* page = m_pOwner ? m_pOwner->PageFromPoint(x, y, TRUE) : nullptr;
    if (!page || page != m_pDragPage || !m_pPart) return 0;
    if (m_nBlockDrag == 0 || m_nBlockDrag == 1) {
        DrawBorderFeedback(dc, page);
        // The line is off while the view scrolls towards a pen outside it.
        const POINT pt = {x, y};
        if (!m_pOwner->IsPointInClient(&pt, 0, 0))
            m_pOwner->ScrollToPoint(dc ? dc->m_hDC : nullptr, &pt, kBorderScrollStep, 0);
        // Converted after the scroll, because scrolling changes which document position lies under
        // the pen.
        m_pOwner->ScreenToDoc(page, &x, &y);
        const int at = m_nDragKind == 2 ? std::max(y, m_nDragMin) : std::clamp(x, m_nDragMin, m_nDragMax);
        m_nDragPos = at;
        DrawBorderFeedback(dc, page);
        m_nBlockDrag = 1;
    }
    return 1;
}

int TLTableOP::EndBorderDrag(CDC* dc, int x, int y) {
    CTalDoc* doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    TLCaret* caret = m_pOwner ? m_pOwner->m_pCaret : nullptr;
    if (!doc || !caret || !m_pPart || (m_nBlockDrag != 0 && m_nBlockDrag != 1)) return 0;
    TLPage* page = m_pOwner->PageFromPoint(x, y, TRUE);
    // Erases the last line before the layout changes. The sizes come from m_nDragPos as last
    // tracked; x and y serve to find the page, and a release off the pages drops the drag.
    DrawBorderFeedback(dc, m_pDragPage);
    if (!page) {
        m_nBlockDrag = 2;
        return 0;
    }
    const int delta = m_nDragPos - m_nDragStart;
    if (delta != 0) {
        TLTableUndoStep step(this, g_TableUndoServices.MakeBorderDragRecord(m_pOwner));
        if (m_nDragKind == 2) {
            if (!CanGrowRow(m_pDragFirst, delta)) {
                m_nBlockDrag = 2;
                return 0;
            }
            ChangeRowHeight(m_nDragRow, delta, TRUE);
            UpdateLayout();
        } else {
            const int col = m_nDragCol;
            const BOOL lastCol = col >= m_nCols - 1;
            if (m_nColDragModifier == 2) {
                // Every share is worked out from the borders as they stood before the first width
                // changes: each change moves the borders right of it.
                TLCell* dragCell = GetCell(m_nDragRow, col);
                // Shares are differences between neighbouring border shifts. Shifts of 60, 30 and
                // 0 become width changes of 60, -30 and -30; they add up to 0, so the table keeps
                // its right edge.
                std::vector<int> shares;
                int before = 0;
                for (int c = col; c < m_nCols && dragCell; ++c) {
                    TLCell* cell = GetCell(m_nDragRow, c);
                    shares.push_back((cell ? GetProportionalShift(dragCell, cell, delta) : 0) - before);
                    before += shares.back();
                }
                for (int c = col; c < col + int(shares.size()); ++c) {
                    const int share = shares[c - col];
                    if (m_nColDragMode == 0) {
                        ChangeColumnWidth(c, share);
                    } else {
                        const int rows[4] = {m_DragRows[0], c, m_DragRows[2], c};
                        ChangeRangeWidth(rows, share);
                    }
                }
            } else if (m_nColDragMode == 0) {
                ChangeColumnWidth(col, delta);
                // Without a modifier the next column pays for the change and the table keeps its
                // width; with modifier 1 the table's width changes by delta.
                if (m_nColDragModifier == 0 && !lastCol) ChangeColumnWidth(col + 1, -delta);
            } else {
                const int rows[4] = {m_DragRows[0], col, m_DragRows[2], col};
                ChangeRangeWidth(rows, delta);
                const int right[4] = {m_DragRows[0], col + 1, m_DragRows[2], col + 1};
                if (!lastCol) ChangeRangeWidth(right, -delta);
            }
            LayoutAllParts(doc);
            UpdateLayout();
        }
        step.Done();
    }
    m_nBlockDrag = 2;
    if (delta != 0) {
        if (caret->m_nState == CARET_SHOWN) {
            caret->Show();
            m_pOwner->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
        }
        doc->SetModifiedFlag(TRUE);
    }
    return 1;
}
