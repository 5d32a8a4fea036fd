// Table layout: cells placed row by row from the table frame's corner, the frames of plain, covered
// and merged cells, rows fitted to their texts, parts moved and scaled.
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "model/base/open_flags.h"
#include "model/context/anchor_search.h"
#include "model/context/area_frames.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/paper_size.h"
#include "platform/win/scoped_override.h"
#include "tables/cell_frames.h"
#include "tables/relayout.h"
#include "tables/table.h"
#include "tables/table_attach.h"
#include "tables/table_cell.h"
#include "tables/table_cells.h"
#include "tables/table_op.h"
#include "tables/table_row.h"
#include "tables/table_walkers.h"

namespace {

// While a table's rows are fitted to their texts and its cells placed in one go: the cell frames
// whose text was laid out and the rectangle it was laid out in. A frame placed again in the same
// rectangle keeps its lines, which the same layout would give once more.
using LaidOutFrames = std::unordered_map<const TLFrame*, RECT>;
LaidOutFrames* g_pLaidOut = nullptr;

class LaidOutScope {
  public:
    LaidOutScope() : m_outer(g_pLaidOut) { g_pLaidOut = &m_frames; }
    ~LaidOutScope() { g_pLaidOut = m_outer; }
    LaidOutScope(const LaidOutScope&) = delete;
    LaidOutScope& operator=(const LaidOutScope&) = delete;

  private:
    LaidOutFrames m_frames;
    LaidOutFrames* m_outer;
};

// Frames moved in the page may flow the texts around them otherwise: nothing laid out before counts.
void ForgetLaidOutFrames() {
    if (g_pLaidOut) g_pLaidOut->clear();
}

// A covered cell's collapsed frame is laid out anew each time (its text, finding no room, goes
// unplaced at little cost) and not remembered: remembering costs more than it would spare.
void ReformatFrameText(CTalDoc* doc, TLFrame* frame, bool remember = true) {
    if (g_bImportingTables || !doc || !frame) return;
    if (!remember) {
        if (TLLine* first = frame->GetFirstLine()) g_LayoutServices.Reformat(doc, first, nullptr);
        return;
    }
    if (g_pLaidOut) {
        const auto known = g_pLaidOut->find(frame);
        if (known != g_pLaidOut->end() && EqualRect(&known->second, &frame->m_rect)) return;
    }
    if (TLLine* first = frame->GetFirstLine()) g_LayoutServices.Reformat(doc, first, nullptr);
    if (g_pLaidOut) (*g_pLaidOut)[frame] = frame->m_rect;
}

// The lines a cell's frame has no room for wait unplaced until it has: they are stored the same
// whatever they held before, a line pushed out of a row that shrank like one typed into a full cell.
void ForgetUnplacedLines(TLFrame* frame) {
    for (TLLine* line = frame->GetFirstLine(); line; line = TLLine::GetNextInList(line)) {
        if (line->m_nY != -1) continue;
        line->m_nAscent = 0;
        line->m_nExtra = 0;
        line->SetFlag(LF_CHANGED, 0);
        line->SetFlag(LF_XPOSVALID, 0);
    }
}

TLTable* PartOfFrame(TLFrame* frame) {
    return frame && frame->m_nKind == FRAME_TABLE ? static_cast<TLTable*>(frame->EnsureContent()) : nullptr;
}

LONG PaperHeight(const TLPage* page) {
    return page && page->m_pPaper ? page->m_pPaper->m_nHeight : LONG_MAX;
}

// The row index of a row node within its part.
int RowIndexInPart(const TLTable* part, const TLTableRow* row) {
    int i = 0;
    for (TLTableRow* r = TLTableRowList::GetFirst(part->m_pRows); r;
         r = TLTableRowList::GetNext(part->m_pRows, r), ++i)
        if (r == row) return i;
    return -1;
}

// The height of the rows of the owner's merged area that lie in the part (row and col its own).
int MergedHeightInPart(TLTable* part, TLCell* owner, int row, int col) {
    int height = 0;
    const int lastCol = col + owner->m_nMergeRight;
    for (int r = row; r <= row + owner->m_nMergeBottom && r < part->m_nRows; ++r)
        if (TLCell* cell = part->GetCell(r, lastCol)) height += cell->m_nHeight;
    return height;
}

// The owner's frame over the cells of its merged area in the part, its text laid out in it.
void FitMergedFrame(CTalDoc* doc, TLTable* part, TLCell* owner, int row, int col) {
    if (!part || !owner || !owner->m_pFrame) return;
    int width = 0;
    for (int c = col; c <= col + owner->m_nMergeRight; ++c)
        if (TLCell* cell = part->GetCell(row, c)) width += cell->m_nWidth;
    const int height = MergedHeightInPart(part, owner, row, col);
    const RECT rect = {owner->m_nX, owner->m_nY, owner->m_nX + width, owner->m_nY + height};
    owner->m_pFrame->SetRect(&rect, TRUE);
    ReformatFrameText(doc, owner->m_pFrame);
    ForgetUnplacedLines(owner->m_pFrame);
}

// Whether the table is one whose rows the typesetter moves on to a next part: anchored in the body.
bool SplitsOverPages(CTalDoc* doc, TLFrame* tableFrame) {
    TLPosition anchor;
    if (!tableFrame->GetAnchoringMode() ||
        !TE::GetFrameAnchorPosition(doc, tableFrame, &anchor, ANCHOR_SEARCH_ALL) || !anchor.m_pLine)
        return false;
    const TLFrame* holder = anchor.m_pLine->GetFrame();
    return holder && holder->m_nKind == FRAME_BODY;
}

// While a table's rows are fitted to their texts: whether a part goes on to a next page, asked of
// its anchor once per part, as measuring the cells moves no anchor.
struct SplitAnswer {
    const TLFrame* frame = nullptr;
    bool splits = false;
};
SplitAnswer* g_pSplitAnswer = nullptr;

bool PartSplitsOverPages(CTalDoc* doc, TLFrame* tableFrame) {
    if (!g_pSplitAnswer) return SplitsOverPages(doc, tableFrame);
    if (g_pSplitAnswer->frame != tableFrame) *g_pSplitAnswer = {tableFrame, SplitsOverPages(doc, tableFrame)};
    return g_pSplitAnswer->splits;
}

struct CellAt {
    TLCell* cell;
    int row, col;
};

}  // namespace

int TLTable::GetWidth() const {
    int width = 0;
    for (TLCell* cell = GetCell(0, 0); cell && cell->m_pRow == GetRow(0); cell = cell->m_pNext) {
        if (!cell->m_pFrame) break;
        width += cell->m_nWidth;
    }
    return width;
}

namespace {

// What holds a table's anchor line follows the table: a note area, header or footer fits its text;
// an outer table's cell fits its row, and that table in turn what holds it.
void RefitAnchorHolder(CTalDoc* doc, TLLine* line) {
    TLFrame* holder = line->GetFrame();
    if (holder && holder->m_nKind == FRAME_CELL)
        RelayoutCellFrame(doc, holder, line, line, CELL_FIT_BOTH, 0, nullptr);
    else
        RefreshFrameAreas(doc, holder);
}

}  // namespace

void TLTable::Refresh(CTalDoc* doc) {
    if (!doc || !m_pFrame) return;
    if (!m_pFrame->GetAnchoringMode()) {
        InvalidateAll(doc);
        return;
    }
    TLPosition anchor;
    if (TE::GetFrameAnchorPosition(doc, m_pFrame, &anchor, ANCHOR_SEARCH_ALL) && anchor.m_pLine) {
        TLTalOp::ReformatAndRedraw(doc, anchor.m_pLine, anchor.m_pLine, 0, nullptr);
        RefitAnchorHolder(doc, anchor.m_pLine);
    }
}

TLFrame* GetCellTableFrame(TLCell* cell) {
    return TLCell::GetTableFrame(cell);
}

void TLCell::FitFrameToCell(CTalDoc* doc, TLCell* cell) {
    if (!cell || !cell->m_pFrame) return;
    const RECT r = {cell->m_nX, cell->m_nY, cell->m_nX + cell->m_nWidth, cell->m_nY + cell->m_nHeight};
    cell->m_pFrame->SetRect(&r, TRUE);
    ReformatFrameText(doc, cell->m_pFrame);
    ForgetUnplacedLines(cell->m_pFrame);
}

void TLCell::UpdateFrameRect(CTalDoc* doc, TLCell* cell) {
    if (!cell || !cell->m_pFrame) return;
    const RECT r = {cell->m_nX, cell->m_nY, cell->m_nX, cell->m_nY};
    cell->m_pFrame->SetRect(&r, TRUE);
    // The hidden text laid out in the collapsed frame, where it finds no room; its lines are left
    // to be drawn and measured again once the cell is uncovered, whatever size the frame had before.
    ReformatFrameText(doc, cell->m_pFrame, false);
    // Every line is left to be drawn again, and those without room as ForgetUnplacedLines leaves
    // them: one pass does both.
    for (TLLine* line = cell->m_pFrame->GetFirstLine(); line; line = TLLine::GetNextInList(line)) {
        line->SetFlag(LF_CHANGED, 0);
        line->SetFlag(LF_XPOSVALID, 0);
        if (line->m_nY != -1) continue;
        line->m_nAscent = 0;
        line->m_nExtra = 0;
    }
}

void TLTableOP::UpdateMergedCellRect(CTalDoc* doc, TLTable* part, TLCell* owner, int row, int col) {
    FitMergedFrame(doc, part, owner, row, col);
}

void TLTableOP::MergeArea(CTalDoc* doc, int row, int col, int nCols, int nRows) {
    for (int r = row; r < row + nRows; ++r) {
        for (int c = col; c < col + nCols; ++c) {
            TLCell* cell = GetCell(r, c);
            if (!cell) continue;
            cell->m_nMergeTop = row - r;
            cell->m_nMergeLeft = col - c;
            cell->m_nMergeBottom = row + nRows - 1 - r;
            cell->m_nMergeRight = col + nCols - 1 - c;
            if (r == row && c == col) continue;
            cell->m_nMergeState = r == row || c != col ? MERGE_COVERED : MERGE_COVERED_BELOW;
            // An imported table's covered frames are collapsed where the layout that ends the
            // import places them: collapsing them here as well would only be done again.
            if (!g_bImportingTables) TLCell::UpdateFrameRect(doc, cell);
        }
    }
    TLCell* owner = GetCell(row, col);
    if (!owner) return;
    owner->m_nMergeState = MERGE_OWNER;
    if (TLTable* part = TLCell::GetTable(owner))
        UpdateMergedCellRect(doc, part, owner, RowIndexInPart(part, owner->m_pRow), col);
}

void TLTableOP::LayoutCells(CTalDoc* doc, TLPage* page, TLFrame* tableFrame, int left, int top, int fromRow) {
    if (!doc || !page || !tableFrame) return;
    TLTable* part = PartOfFrame(tableFrame);
    if (!part) return;
    if (part->m_nRows <= 0) {
        const RECT empty = {left, top, left, top};
        tableFrame->SetRect(&empty, TRUE);
        return;
    }
    if (fromRow < 0 || fromRow >= part->m_nRows) fromRow = 0;
    int title = 0;
    if (tableFrame->GetAnchoringMode()) {
        TLPosition anchor;
        if (TE::GetFrameAnchorPosition(doc, tableFrame, &anchor, ANCHOR_SEARCH_ALL) && anchor.m_pLine &&
            g_LayoutServices.IsBetweenLinkedTables(doc, anchor.m_pLine, anchor.m_nIndex))
            title = TLTable::GetTitleRowsHeight(doc, part, part->m_nLinkId, TRUE);
    }
    // A merged area cut by fromRow is done again from its owner's row.
    if (TLTableRow* row = part->GetRow(fromRow)) {
        int first = fromRow;
        for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells); cell && cell != row->m_pCells;
             cell = cell->m_pNext)
            if (cell->IsCovered()) first = std::min(first, std::max(0, fromRow + cell->m_nMergeTop));
        fromRow = first;
    }
    int y = top + title;
    int x = left;
    int r = 0;
    for (TLTableRow* row = TLTableRowList::GetFirst(part->m_pRows); row;
         row = TLTableRowList::GetNext(part->m_pRows, row), ++r) {
        x = left;
        int height = 0;
        int c = 0;
        for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells); cell && cell != row->m_pCells;
             cell = cell->m_pNext, ++c) {
            cell->m_nY = y;
            cell->m_nX = x;
            if (r >= fromRow) {
                if (cell->m_nMergeState == MERGE_OWNER)
                    UpdateMergedCellRect(doc, part, cell, r, c);
                else if (cell->IsCovered())
                    TLCell::UpdateFrameRect(doc, cell);
                else
                    TLCell::FitFrameToCell(doc, cell);
                if (cell->m_pAttach && cell->m_pAttach->m_pHead) {
                    ForgetLaidOutFrames();
                    MoveAttachedFrames(doc, page, cell);
                }
            }
            x += cell->m_nWidth;
            height = cell->m_nHeight;
        }
        y += height;
        row->m_pTable = part;
    }
    RECT rect = {left, top, x, y};
    if (rect.right < rect.left) std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
    tableFrame->SetRect(&rect, TRUE);
    // The painted extent follows the new rectangle (the old one repainted with it): it is stored
    // with the part, so a part laid out the same way is stored the same way.
    part->InvalidateAll(doc);
}

void TLTableOP::LayoutAllParts(CTalDoc* doc) {
    if (!m_pPart || m_nTableId <= 0) return;
    TLTable* part = FindPart(m_nTableId, 0);
    // One part per page: a longer walk runs in circles.
    for (int steps = 0; part && steps <= MAX_PAGES; ++steps) {
        TLFrame* frame = part->m_pFrame;
        if (frame && frame->m_pPage)
            LayoutCells(doc, frame->m_pPage, frame, frame->m_rect.left, frame->m_rect.top, 0);
        part = NextPart(part);
    }
    // Every part is repainted, and the view's paint shows the block as it is now.
    for (int i = 0; i < 4; ++i) m_ShownBlock[i] = m_Block[i];
}

int TLTableOP::RelayoutTable(CTalDoc* doc) {
    if (!m_pPart || !m_pPart->m_pFrame) return 0;
    const int id = m_nTableId;
    TLFrame* frame = m_pPart->m_pFrame;
    const BOOL floating = m_nTableState == TABLE_FLOATING;
    LayoutAllParts(doc);
    // The text is laid out again from the first part's line: rows that fit on an earlier page again
    // come back from the parts after it, and parts left empty go. The first part stands through it.
    TLFrame* first = floating ? nullptr : FirstPartFrame(doc, id, frame);
    TLTable* shown = first ? PartOfFrame(first) : m_pPart;
    if (!g_bImportingTables && shown) shown->Refresh(doc);
    if (floating)
        SetCurrentTable(id, frame, 0);
    else if (first)
        SetCurrentTable(id, first, 0);
    return 1;
}

void TLTableOP::UpdateLayout() {
    CTalDoc* doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    if (!doc || !m_pPart || m_nTableId <= 0) return;
    TLFrame* frame = m_pPart->m_pFrame;
    if (!frame || !frame->m_pPage || m_pPart->m_nLinkId != m_nTableId) return;
    const int id = m_nTableId;
    if (!frame->GetAnchoringMode()) {
        if (!SetCurrentTable(id, frame, 0)) return;
        {
            LaidOutScope once;
            FitRowHeights(doc);
            LayoutAllParts(doc);
        }
        if (m_pPart) m_pPart->Refresh(doc);
        if (!m_pPart || m_pPart->m_pFrame != frame || m_nTableId != id) SetCurrentTable(id, frame, 0);
        return;
    }
    // The first part is found from the current one, without a walk over the pages; splitting never
    // empties it, so it stands through the layout.
    TLFrame* first = FirstPartFrame(doc, id, frame);
    if (!first || !SetCurrentTable(id, first, 0)) return;
    {
        LaidOutScope once;
        FitRowHeights(doc);
        SetCurrentTable(id, first, 0);
        LayoutAllParts(doc);
    }
    TLPosition anchor;
    if (TE::GetFrameAnchorPosition(doc, first, &anchor, ANCHOR_SEARCH_ALL) && anchor.m_pLine) {
        TLTalOp::ReformatAndRedraw(doc, anchor.m_pLine, anchor.m_pLine, 0, nullptr);
        RefitAnchorHolder(doc, anchor.m_pLine);
    }
    if (TLFrame* again = FirstPartFrame(doc, id, first)) SetCurrentTable(id, again, 0);
}

int TLTableOP::MeasureCellText(CTalDoc* doc, TLPage* page, TLFrame* tableFrame, TLFrame* cellFrame) {
    if (!doc || !cellFrame) return -1;
    const LONG paper = PaperHeight(page);
    const RECT old = cellFrame->m_rect;
    RECT grown = old;
    if (tableFrame && PartSplitsOverPages(doc, tableFrame)) {
        // A row below the page's end, which the typesetter has yet to move on, is measured with
        // a page of room.
        grown.bottom = LONG(std::min<long long>(LONG_MAX, (long long)old.top + paper));
    } else {
        if (cellFrame->m_rect.bottom >= paper) return -1;
        if (tableFrame && !tableFrame->GetAnchoringMode() && tableFrame->m_rect.bottom >= paper) return -1;
        grown.bottom = std::max<LONG>(paper, old.top);
    }
    const auto textNeed = [&] {
        return g_LayoutServices.GetTextHeight(doc, cellFrame) + cellFrame->m_rcInset.top +
               cellFrame->m_rcInset.bottom;
    };
    // A text that has room in the frame as it stands is measured there: laid out a page tall, its
    // lines would stand just where they stand now.
    cellFrame->SetRect(&old, TRUE);
    ReformatFrameText(doc, cellFrame);
    const TLLine* last = cellFrame->GetLastLine();
    if (last && last->m_nY != -1) {
        const int fit = textNeed();
        if (fit <= old.bottom - old.top) return fit;
    }
    cellFrame->SetRect(&grown, TRUE);
    ReformatFrameText(doc, cellFrame);
    const int need = textNeed();
    RECT after = old;
    if (need > old.bottom - old.top) after.bottom = old.top + need;
    cellFrame->SetRect(&after, TRUE);
    ReformatFrameText(doc, cellFrame);
    return need;
}

int TLTableOP::GetCellOverflow(CTalDoc* doc, TLCell* cell, int row) {
    TLFrame* frame = cell ? cell->m_pFrame : nullptr;
    TLTable* part = TLCell::GetTable(cell);
    TLFrame* tableFrame = part ? part->m_pFrame : nullptr;
    if (!frame || !frame->m_pPage || !tableFrame || part->m_bLocked || cell->m_bLocked) return -1;
    const RECT old = frame->m_rect;
    const int need = MeasureCellText(doc, frame->m_pPage, tableFrame, frame);
    if (need <= cell->m_nHeight) return -1;
    int growth = need - cell->m_nHeight;
    if (cell->m_nMergeState == MERGE_OWNER) {
        growth = need;
        for (int r = row; r <= row + cell->m_nMergeBottom && r < part->m_nRows; ++r)
            growth -= part->GetRowHeight(r);
        if (growth <= 0) return -1;
    }
    const LONG paper = PaperHeight(frame->m_pPage);
    if (PartSplitsOverPages(doc, tableFrame)) {
        // The rows a part has no room for go on to the next page: only a row taller than the
        // paper is held back.
        if ((long long)cell->m_nHeight + growth > paper)
            growth = int(std::max<long long>(0, paper - cell->m_nHeight));
    } else if ((long long)tableFrame->m_rect.bottom + growth >= paper) {
        growth = int(std::max<long long>(0, paper - tableFrame->m_rect.bottom));
    }
    // A row that cannot grow keeps its frame: the text it has no room for waits unplaced, as the
    // row is laid out again anyway.
    if (growth == 0) {
        frame->SetRect(&old, TRUE);
        ReformatFrameText(doc, frame);
        ForgetUnplacedLines(frame);
    }
    return growth;
}

namespace {

// The cell's slack, its part's row text bottom asked of rowBottom(part): the cells of a row, which
// share it, need not measure it each.
template <class RowBottom>
int CellSlack(TLCell* cell, RowBottom rowBottom) {
    TLFrame* frame = cell ? cell->m_pFrame : nullptr;
    TLTable* part = TLCell::GetTable(cell);
    if (!frame || frame->m_bVertical || !frame->m_pPage || !part || !part->m_pFrame || part->m_bLocked ||
        cell->m_bLocked)
        return 0;
    const int need = rowBottom(part) - frame->m_rect.top;
    return std::max(need, cell->m_nMinHeight) - cell->m_nHeight;
}

}  // namespace

int TLTableOP::GetCellSlack(CTalDoc* doc, TLCell* cell, int row) {
    return CellSlack(cell, [&](TLTable* part) { return part->GetRowTextBottom(doc, row); });
}

void TLTableOP::FitRowHeights(CTalDoc* doc) {
    if (!m_pPart || m_nTableId <= 0 || m_nTotalRows <= 0) return;
    SplitAnswer splits;
    const ScopedOverride<SplitAnswer*> asked(g_pSplitAnswer, &splits);
    for (int row = 0; row < m_nTotalRows; ++row) {
        TLTableRow* node = GetRow(row);
        if (!node || !node->m_pCells) continue;
        const int local = row - m_nFirstRow;
        int grow = INT_MIN;
        // Vertical text is measured across its lines, which says nothing of the row's height.
        for (TLCell* cell = TLTableRow::GetFirstCell(node->m_pCells); cell && cell != node->m_pCells;
             cell = cell->m_pNext)
            if (!cell->IsCovered() && !(cell->m_pFrame && cell->m_pFrame->m_bVertical))
                grow = std::max(grow, GetCellOverflow(doc, cell, local));
        if (grow > 0) {
            ChangeRowHeight(row, grow, FALSE);
        } else if (grow < 0) {
            int slack = INT_MAX;
            TLTable* measured = nullptr;
            int bottom = 0;
            const auto rowBottom = [&](TLTable* part) {
                if (part != measured) {
                    bottom = part->GetRowTextBottom(doc, local);
                    measured = part;
                }
                return bottom;
            };
            for (TLCell* cell = TLTableRow::GetFirstCell(node->m_pCells); cell && cell != node->m_pCells;
                 cell = cell->m_pNext)
                if (!cell->IsCovered()) slack = std::min(slack, CellSlack(cell, rowBottom));
            if (slack < 0 && slack != INT_MAX) ChangeRowHeight(row, slack, FALSE);
        }
    }
}

void TLTableOP::OffsetTable(CTalDoc* doc, TLPage* page, TLFrame* tableFrame, int left, int top, int nRows) {
    TLTable* part = PartOfFrame(tableFrame);
    if (!part) return;
    if (nRows < 1) nRows = part->m_nRows;
    int y = top;
    int x = left;
    int r = 0;
    TLTableRow* last = part->m_pRows ? part->m_pRows->m_pPrev : nullptr;
    std::vector<CellAt> owners;
    for (TLTableRow* row = TLTableRowList::GetFirst(part->m_pRows); row;
         row = TLTableRowList::GetNext(part->m_pRows, row), ++r) {
        x = left;
        int height = 0;
        int c = 0;
        for (TLCell* cell = TLTableRow::GetFirstCell(row->m_pCells); cell && cell != row->m_pCells;
             cell = cell->m_pNext, ++c) {
            cell->m_nX = x;
            cell->m_nY = y;
            TLFrame* frame = cell->m_pFrame;
            if (frame && r < nRows && cell->m_nMergeState == MERGE_OWNER) owners.push_back({cell, r, c});
            if (frame && r < nRows) {
                // The last row's frames take their cells' height; a covered cell's stays collapsed,
                // and a merged area's owner is fitted below.
                const bool fits = row == last && !cell->IsCovered() && cell->m_nMergeState != MERGE_OWNER;
                const int h = fits ? cell->m_nHeight : frame->m_rect.bottom - frame->m_rect.top;
                const RECT moved = {x, y, x + (frame->m_rect.right - frame->m_rect.left), y + h};
                const int dx = moved.left - frame->m_rect.left, dy = moved.top - frame->m_rect.top;
                frame->SetRect(&moved, TRUE);
                if (page) frame->SetPage(page, dx == 0 && dy == 0 ? SETPAGE_ANCHORED | SETPAGE_CHILDREN : 0);
                // The typesetter places parts this way while it lays the text out.
                if (cell->m_pAttach && cell->m_pAttach->m_pHead) PlaceAttachedFrames(doc, page, cell, false);
                if ((dx || dy) && doc) TLTalOp::OffsetFrameText(doc, frame, dx, dy, FALSE);
            }
            x += cell->m_nWidth;
            height = cell->m_nHeight;
        }
        y += height;
    }
    // Rows that came into the part or left it with a merged area cut by its edge: the owner's frame
    // covers the area's rows the part holds now.
    for (const CellAt& at : owners) {
        const RECT& rc = at.cell->m_pFrame->m_rect;
        if (rc.bottom - rc.top != MergedHeightInPart(part, at.cell, at.row, at.col))
            FitMergedFrame(doc, part, at.cell, at.row, at.col);
    }
    const RECT rect = {tableFrame->m_rect.left, tableFrame->m_rect.top, x, y};
    tableFrame->SetRect(&rect, TRUE);
    if (page) tableFrame->SetPage(page, 0);
    part->InvalidateAll(doc);
}

int TLTable::ScaleToFrame(CTalDoc* doc, TLPage* page, TLFrame* frame, int left, int top, int right,
                          int bottom) {
    if (m_nRows <= 0 || m_nCols <= 0) return 0;
    const int width = GetWidth();
    const int height = GetHeight();
    const float sx = float(right - left) / float(width >= 1 ? width : m_nCols);
    const float sy = float(bottom - top) / float(height >= 1 ? height : m_nRows);
    auto scale = [](int value, float factor) {
        const float scaled = float(value) * factor;
        return int(factor > 1.0f ? scaled : scaled + 0.5f);
    };
    int firstRowWidth = 0;
    int r = 0;
    for (TLTableRow* row = TLTableRowList::GetFirst(m_pRows); row;
         row = TLTableRowList::GetNext(m_pRows, row), ++r) {
        TLCell* first = TLTableRow::GetFirstCell(row->m_pCells);
        if (!first) continue;
        const int h = std::max(1, scale(first->m_nHeight, sy));
        int total = 0;
        TLCell* lastCell = nullptr;
        for (TLCell* cell = first; cell && cell != row->m_pCells; cell = cell->m_pNext) {
            cell->m_nHeight = h;
            cell->m_nMinHeight = h;
            cell->m_nWidth = std::max(1, scale(cell->m_nWidth, sx));
            total += cell->m_nWidth;
            lastCell = cell;
        }
        if (r == 0)
            firstRowWidth = total;
        else if (lastCell)
            lastCell->m_nWidth += firstRowWidth - total;
    }
    if (doc && doc->m_pTableOP) doc->m_pTableOP->LayoutCells(doc, page, frame, left, top, 0);
    UpdateBounds();
    return 1;
}

namespace {

// The frame of the table's first part: back from the part's own anchor along the run of anchors of
// its parts, with no walk over the pages unless that anchor is not found.
TLFrame* FirstPartFrameOf(CTalDoc* doc, TLTable* part, int linkId) {
    TLFrame* frame = part->m_pFrame;
    TLPosition at;
    if (!frame || part->m_nLinkId != linkId || !frame->GetAnchoringMode() ||
        !TE::GetFrameAnchorPosition(doc, frame, &at, ANCHOR_SEARCH_ALL) || !at.m_pLine)
        return FindTableFrameById(doc, linkId, ANCHOR_SEARCH_ALL);
    return FirstPartOfAnchorRun(doc, linkId, frame, &at);
}

}  // namespace

int TLTable::GetTitleRowsHeight(CTalDoc* doc, TLTable* part, int linkId, BOOL bNotForFirst) {
    if (!part || !doc) return 0;
    TLFrame* firstFrame = FirstPartFrameOf(doc, part, linkId);
    TLTable* first = PartOfFrame(firstFrame);
    if (!first) return 0;
    if (bNotForFirst && first == part) return 0;
    int height = 0;
    for (int i = 0; i < first->m_nTitleRows && i < first->m_nRows; ++i) height += first->GetRowHeight(i);
    return height;
}

TLFrame* TLTableOP::FindFrameInCellsAt(TLPage* page, TLFrame* tableFrame, POINT* pt) {
    TLTable* part = PartOfFrame(tableFrame);
    if (!part || !pt || !m_pOwner) return nullptr;
    for (TLCell* cell = part->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell)) {
        if (cell->IsCovered() || !cell->m_pFrame) continue;
        if (!m_pOwner->IsPointInFrame(page, cell->m_pFrame, pt)) continue;
        return m_pOwner->FindAnchoredFrameAt(page, cell->m_pFrame, pt);
    }
    return nullptr;
}
