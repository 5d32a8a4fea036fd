// Building and applying the record of frames attached to cells or detached from them.
#include "undo/table_attach_undo.h"

#include <new>

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

TLUndoRecord* TLUndoManager::MakeCellAttachRecord(TLTalOp* op, BOOL attached,
                                                  const TLCellAttachChange* changes, int count) {
    TLUndoManager* manager = op ? op->GetUndoManager() : nullptr;
    if (!manager || !manager->IsRecording(TRUE) || !changes || count < 1) return nullptr;
    auto* record = new (std::nothrow) TLUndoTableAttach;
    if (!record) return nullptr;
    record->m_nCode = UNDO_CELL_ATTACH;
    record->m_nTableId = changes[0].tableId;
    record->m_bAttached = attached;
    record->m_changes.assign(changes, changes + count);
    return record;
}

namespace {

TLCell* RecordedCell(TLTalOp* op, const TLCellAttachChange& change) {
    TLTableOP* engine = OpenRecordedTable(op, change.tableId);
    return engine ? engine->GetCell(change.row, change.col) : nullptr;
}

// The entry back at its place in its cell; false when the cell is gone or holds the frame already.
bool PutEntry(TLTalOp* op, const TLCellAttachChange& change) {
    TLCell* cell = RecordedCell(op, change);
    if (!cell) return false;
    if (!cell->m_pAttach && !(cell->m_pAttach = TLTableAttachList::Create())) return false;
    if (cell->m_pAttach->Contains(change.frameId)) return false;
    auto* entry = new (std::nothrow) TLTableAttach;
    if (!entry) return false;
    entry->m_nFrameId = change.frameId;
    entry->m_nOffsetX = change.offsetX;
    entry->m_nOffsetY = change.offsetY;
    cell->m_pAttach->InsertAt(entry, change.index);
    ++cell->m_nAttachCount;
    return true;
}

bool TakeEntry(TLTalOp* op, const TLCellAttachChange& change) {
    TLCell* cell = RecordedCell(op, change);
    if (!cell || !cell->m_pAttach || !cell->m_pAttach->Remove(change.frameId)) return false;
    if (cell->m_nAttachCount > 0) --cell->m_nAttachCount;
    return true;
}

// Undo walks the entries backwards, redo forwards; the entries the command made go out and those it
// took come back, or the other way round. The frames stay selected and no table is left current,
// as the command ran.
int ApplyAttachments(TLTalOp* op, TLUndoTableAttach* record, bool undo) {
    const bool put = undo != (record->m_bAttached != FALSE);
    const size_t n = record->m_changes.size();
    bool ok = n > 0;
    for (size_t i = 0; i < n && ok; ++i) {
        const TLCellAttachChange& change = record->m_changes[undo ? n - 1 - i : i];
        ok = put ? PutEntry(op, change) : TakeEntry(op, change);
    }
    if (TLTableOP* engine = op ? op->SetActive() : nullptr) engine->LeaveTable(nullptr);
    if (ok && op->m_pDoc) op->m_pDoc->SetModifiedFlag(TRUE);
    return ok ? 1 : 0;
}

}  // namespace

int TLUndoManager::UndoCellAttach(TLUndoManager*, TLTalOp* op, TLUndoTableAttach* record) {
    return ApplyAttachments(op, record, true);
}

int TLUndoManager::RedoCellAttach(TLUndoManager*, TLTalOp* op, TLUndoTableAttach* record) {
    return ApplyAttachments(op, record, false);
}
