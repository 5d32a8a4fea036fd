// Minimal versions of the table engine's part handling: enough for the typesetter to split a table
// over pages and join it again. The table editing code replaces them with its full behaviour.
#include "tables/table_parts.h"

#include "model/context/caret.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "tables/relayout.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

TLFrame* CreateTableFrame(CTalDoc* doc, TLPage* page, TLTable* part, const WCHAR* name, int linkId, int left,
                          int top, int right, int bottom, int, int) {
    if (!doc) return nullptr;
    TLTable* table = new TLTable;
    table->m_pRows = TLTableRow::Create(table);
    if (!table->m_pRows) {
        delete table;
        return nullptr;
    }
    TLFrame* frame = doc->NewFrame(FRAME_TABLE);
    table->SetName(name);
    table->m_nLinkId = linkId;
    if (part) {
        table->m_nCols = part->m_nCols;
        table->m_bLocked = part->m_bLocked;
        table->m_nTitleRows = part->m_nTitleRows;
        if (part->m_pFrame) {
            frame->m_dwFlags = part->m_pFrame->m_dwFlags;
            frame->m_rcMargin = part->m_pFrame->m_rcMargin;
        }
    }
    table->m_pFrame = frame;
    frame->m_pContent = table;
    frame->m_rect = {left, top, right, bottom};
    frame->ResetCorners();
    frame->m_pPage = page;
    return frame;
}

namespace {

// The caret and its anchor leave a line that is about to go.
void MoveCaretOff(CTalDoc* doc, TLLine* line) {
    TLCaret* caret = doc->m_pCaret.get();
    if (!caret) return;
    TLLine* other = line->NextInFlow();
    if (!other) other = line->PrevInFlow();
    if (caret->m_pLine == line) {
        caret->m_pLine = other;
        caret->m_nIndex = 0;
    }
    if (caret->m_pAnchorLine == line) {
        caret->m_pAnchorLine = other;
        caret->m_nAnchorIndex = 0;
    }
}

void DeleteAnchoredFrame(CTalDoc* doc, DWORD id) {
    if (TLFrame* frame = doc->FindAnchoredFrame(id)) frame->Delete();
}

}  // namespace

void DeleteAnchorCharAndFrame(CTalDoc* doc, TLLine* line, int index) {
    if (!doc || !line || index < 0 || index >= line->GetCharCount()) return;
    const TLCharNode node = *line->GetNodeAt(index);
    if (!node.IsFrameAnchor()) return;
    line->m_pNodes->RemoveAt(index);
    line->SetFlag(LF_DIRTY, 1);
    if (TLCaret* caret = doc->m_pCaret.get()) {
        if (caret->m_pLine == line && caret->m_nIndex > index) --caret->m_nIndex;
        if (caret->m_pAnchorLine == line && caret->m_nAnchorIndex > index) --caret->m_nAnchorIndex;
    }
    DeleteAnchoredFrame(doc, node.value);
}

void DeleteAnchorLineAndFrame(CTalDoc* doc, TLLine* line) {
    if (!doc || !line) return;
    if (line->GetCharCount() > 0 && line->GetNodeAt(0)->IsFrameAnchor())
        DeleteAnchoredFrame(doc, line->GetNodeAt(0)->value);
    // The paragraph end moves to the line before, which now ends the paragraph.
    if (line->IsParaEnd())
        if (TLLine* prev = line->PrevInFlow()) prev->SetParaEnd(TRUE);
    MoveCaretOff(doc, line);
    line->Delete();
}

namespace {

TLFrame* FindTableInLines(CTalDoc* doc, TLFrame* textFrame, int linkId) {
    TLLineList* lines = textFrame->GetLineList();
    if (!lines) return nullptr;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (!node->IsFrameAnchor()) continue;
            TLFrame* frame = doc->FindAnchoredFrame(node->value);
            if (frame && frame->m_nKind == FRAME_TABLE && int(frame->GetTableLinkId()) == linkId)
                return frame;
        }
    }
    return nullptr;
}

}  // namespace

TLFrame* FindTableFrameById(CTalDoc* doc, int linkId, DWORD) {
    if (!doc || linkId <= 0) return nullptr;
    TLPageArray* pages = doc->GetCurPageArray();
    if (!pages) return nullptr;
    for (int n = 1; n <= int(pages->GetSize()); ++n) {
        TLPage* page = pages->GetPage(n);
        for (TLFrame* f = page->GetFirstBodyFrame(); f; f = page->m_pBodyFrames->GetNext(f))
            if (TLFrame* table = FindTableInLines(doc, f, linkId)) return table;
        for (TLFrame* f = page->GetFirstObjectFrame(); f; f = page->m_pObjectFrames->GetNext(f))
            if (f->m_nKind == FRAME_TABLE && int(f->GetTableLinkId()) == linkId) return f;
    }
    return nullptr;
}

int TLTable::GetTitleRowsHeight(CTalDoc* doc, TLTable* part, int linkId, BOOL bFromOther) {
    if (!part) return 0;
    TLFrame* firstFrame = FindTableFrameById(doc, linkId, 0);
    TLTable* first =
        firstFrame && firstFrame->m_pContent ? static_cast<TLTable*>(firstFrame->m_pContent) : part;
    if (bFromOther && first == part) return 0;
    int height = 0;
    for (int i = 0; i < first->m_nTitleRows && i < first->m_nRows; ++i) height += first->GetRowHeight(i);
    return height;
}

namespace {

int MoveRows(TLTable* part, TLTableRow* rowList, BOOL append) {
    if (!part || !rowList || rowList->m_pNext == rowList) return 0;
    if (!part->m_pRows) part->m_pRows = TLTableRow::Create(part);
    if (!part->m_pRows) return 0;
    int height = 0;
    int moved = 0;
    TLTableRow* at = append ? part->m_pRows->m_pPrev : part->m_pRows;
    while (rowList->m_pNext != rowList) {
        TLTableRow* row = rowList->m_pNext;
        TLTableRow::Unlink(row);
        row->m_pTable = part;
        TLTableRow::InsertAfter(at, row);
        at = row;
        height += TLTableRow::GetHeight(row);
        ++moved;
    }
    part->m_nRows += moved;
    return height;
}

}  // namespace

int TLTable::AppendRowsFrom(TLTable* part, TLTableRow* rowList, int) {
    return MoveRows(part, rowList, TRUE);
}

int TLTable::PrependRowsFrom(TLTable* part, TLTableRow* rowList, int) {
    return MoveRows(part, rowList, FALSE);
}

void TLTableOP::OffsetTable(CTalDoc*, TLPage*, TLFrame* tableFrame, int x, int y, int) {
    if (!tableFrame || tableFrame->m_nKind != FRAME_TABLE) return;
    TLTable* table = static_cast<TLTable*>(tableFrame->m_pContent);
    const int dx = x - tableFrame->m_rect.left;
    const RECT r = {x, y, tableFrame->m_rect.right + dx, y + (table ? table->GetHeight() : 0)};
    tableFrame->SetRect(&r, TRUE);
    if (!table) return;
    // Rows that came from another part keep that part's positions: stack every row from y again.
    int rowTop = y;
    for (TLTableRow* row = TLTableRowList::GetFirst(table->m_pRows); row;
         row = TLTableRowList::GetNext(table->m_pRows, row)) {
        TLCell* ring = row->m_pCells;
        for (TLCell* cell = ring ? ring->m_pNext : nullptr; cell && cell != ring; cell = cell->m_pNext) {
            const int dy = rowTop - cell->m_nY;
            cell->m_nX += dx;
            cell->m_nY = rowTop;
            if (!cell->m_pFrame) continue;
            const RECT& old = cell->m_pFrame->m_rect;
            const RECT moved = {old.left + dx, old.top + dy, old.right + dx, old.bottom + dy};
            cell->m_pFrame->SetRect(&moved, TRUE);
        }
        rowTop += TLTableRow::GetHeight(row);
    }
}

void RelayoutCellFrame(CTalDoc*, TLFrame*, TLLine*) {
    // The cell's lines keep their layout until the table layout exists.
}
