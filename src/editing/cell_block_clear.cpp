/*
 * Replaces the text of a block of table cells under a single undo step, which is opened before the
 * clearing and completed only after the new layout.
 */
#include "editing/cell_block_clear.h"

#include "model/base/open_flags.h"
#include "model/context/tal_op.h"
#include "platform/win/scoped_override.h"
#include "tables/table_op.h"
#include "tables/table_undo_services.h"
#include "undo/undo_manager.h"

void ClearCellBlockRecorded(TLTableOP* tables) {
    TLTalOp* op = tables->m_pOwner;
    TLUndoManager* manager = op ? op->GetUndoManager() : nullptr;
    TLTableUndoStep step(tables, op ? TLUndoManager::MakeCellContentRecord(op) : nullptr);
    const int range[4] = {tables->m_Block[0], tables->m_Block[1], tables->m_Block[2], tables->m_Block[3]};
    {
        const ScopedOverride quiet(g_bNoUndo, BOOL(TRUE));
        // Gives the override below a variable to act on when there is no undo manager.
        int unused = 0;
        const ScopedOverride off(manager ? manager->m_nEnabled : unused, 0);
        tables->ClearBlockText(range, step);
    }
    tables->UpdateLayout();
    step.Done();
}
