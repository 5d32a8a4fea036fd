// The record of one table change on its way into the history.
#include "tables/table_op.h"
#include "tables/table_undo_services.h"

TLTableUndoServices g_TableUndoServices;

TLTableUndoStep::TLTableUndoStep(TLTableOP* engine, TLUndoRecord* record)
    : m_pEngine(engine), m_pRecord(record) {}

TLTableUndoStep::~TLTableUndoStep() {
    if (!m_bDone && m_pRecord) g_TableUndoServices.DropTableUndo(m_pRecord);
}

BOOL TLTableUndoStep::Done(TLTableRow* detached) {
    if (m_bDone) return FALSE;
    m_bDone = true;
    TLUndoRecord* record = m_pRecord;
    m_pRecord = nullptr;
    return g_TableUndoServices.AddTableUndo(m_pEngine ? m_pEngine->m_pOwner : nullptr, record, detached);
}
