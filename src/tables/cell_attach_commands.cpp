// Attaching the selected frames to the cells under them and detaching them, with the record of every
// entry changed.
#include <vector>

#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "tables/cell_frames.h"
#include "tables/table.h"
#include "tables/table_attach.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_undo_services.h"

namespace {

// The frame's entry in the cell, with the cell's place in its table: the table is made current to
// find it and left again, as the commands run without a current table.
bool DescribeEntry(TLTableOP* op, TLCell* cell, int frameId, TLCellAttachChange* out) {
    TLTable* part = TLCell::GetTable(cell);
    TLFrame* tableFrame = TLCell::GetTableFrame(cell);
    const int index = cell && cell->m_pAttach ? cell->m_pAttach->IndexOf(frameId) : -1;
    const TLTableAttach* entry = index >= 0 ? cell->m_pAttach->GetAt(index) : nullptr;
    if (!part || !tableFrame || !entry) return false;
    int row = 0, col = 0;
    const bool found =
        op->SetCurrentTable(part->m_nLinkId, tableFrame, 1) && op->FindCellPosition(cell, &row, &col);
    op->ResetCurrentTable();
    if (!found) return false;
    *out = {part->m_nLinkId, row, col, index, frameId, entry->m_nOffsetX, entry->m_nOffsetY};
    return true;
}

int ChangeSelectedAttachments(TLTableOP* op, CTalDoc* doc, bool attach) {
    TLSelectionSet* selection = op->m_pOwner ? op->m_pOwner->m_pSelection : nullptr;
    if (op->m_pPart || !selection || selection->GetCount() < 1) return 0;
    std::vector<TLCellAttachChange> changes;
    int made = 0;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame) continue;
        const int id = int(frame->m_nId);
        TLCellAttachChange change;
        TLCell* cell = nullptr;
        bool described = false;
        if (attach) {
            if (!AttachFrameToCell(frame, &cell)) continue;
            described = DescribeEntry(op, cell, id, &change);
        } else {
            // The entry's place is taken before it goes.
            cell = FindCellHoldingFrame(frame->m_pPage, id);
            described = cell && DescribeEntry(op, cell, id, &change);
            if (!DetachFrameFromCell(frame)) continue;
        }
        ++made;
        if (described) changes.push_back(change);
    }
    if (made == 0) return 1;
    // The history keeps the whole command or is cleared.
    TLUndoRecord* record = int(changes.size()) == made ? g_TableUndoServices.MakeCellAttachRecord(
                                                             op->m_pOwner, attach, changes.data(), made)
                                                       : nullptr;
    g_TableUndoServices.AddTableUndo(op->m_pOwner, record, nullptr);
    if (doc) doc->SetModifiedFlag(TRUE);
    return 1;
}

}  // namespace

int TLTableOP::AttachSelectedFrames(CTalDoc* doc) {
    return ChangeSelectedAttachments(this, doc, true);
}

int TLTableOP::DetachSelectedFrames(CTalDoc* doc) {
    return ChangeSelectedAttachments(this, doc, false);
}
