// The parts of a table split over pages: rows moved between parts, and a part's anchor removed when
// the part became empty.
#include "tables/table_parts.h"

#include "model/context/caret.h"
#include "model/context/drag_source.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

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
    TLFrame* frame = doc->FindAnchoredFrame(id);
    if (!frame) return;
    // The table engine lets go of a part that goes (its rows went to another part); the next key
    // in a cell finds the table again from the caret's cell.
    if (TLTableOP* engine = doc->m_pTableOP.get(); engine && engine->HasCurrentTable()) {
        const TLTable* first = engine->m_pFirstPart;
        if (engine->m_pPart->m_pFrame == frame || (first && first->m_pFrame == frame)) {
            engine->m_bBlock = 0;
            engine->ResetCurrentTable();
        }
    }
    frame->Delete();
}

}  // namespace

void DeleteAnchorCharAndFrame(CTalDoc* doc, TLLine* line, int index) {
    if (!doc || !line || index < 0 || index >= line->GetCharCount()) return;
    const TLCharNode node = *line->GetNodeAt(index);
    if (!node.IsFrameAnchor()) return;
    DeleteAnchoredFrame(doc, node.value);
    line->m_pNodes->RemoveAt(index);
    line->SetFlag(LF_DIRTY, 1);
    // Every position kept on the line behind the removed node moves back with the text.
    if (TLCaret* caret = doc->m_pCaret.get()) {
        if (caret->m_pLine == line && caret->m_nIndex > index) --caret->m_nIndex;
        if (caret->m_pAnchorLine == line && caret->m_nAnchorIndex > index) --caret->m_nAnchorIndex;
    }
    if (g_DragSourcePos.m_pLine == line && g_DragSourcePos.m_nIndex > index) --g_DragSourcePos.m_nIndex;
}

void DeleteAnchorLineAndFrame(CTalDoc* doc, TLLine* line) {
    if (!doc || !line || line->GetCharCount() != 1) return;
    if (line->GetNodeAt(0)->IsFrameAnchor()) DeleteAnchoredFrame(doc, line->GetNodeAt(0)->value);
    // The paragraph end moves to the line before, which now ends the paragraph.
    if (line->IsParaEnd())
        if (TLLine* prev = line->PrevInFlow()) prev->SetParaEnd(TRUE);
    MoveCaretOff(doc, line);
    line->Delete();
}

namespace {

int MoveRows(TLTable* part, TLTableRow* rowList, int cols, BOOL append) {
    if (!part) return 0;
    part->m_nCols = cols;
    if (!rowList || rowList->m_pNext == rowList) return 0;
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

int TLTable::AppendRowsFrom(TLTable* part, TLTableRow* rowList, int cols) {
    return MoveRows(part, rowList, cols, TRUE);
}

int TLTable::PrependRowsFrom(TLTable* part, TLTableRow* rowList, int cols) {
    return MoveRows(part, rowList, cols, FALSE);
}
