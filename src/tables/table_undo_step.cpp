// The record of one table change on its way into the history.
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "tables/table_op.h"
#include "tables/table_undo_services.h"

TLTableUndoServices g_TableUndoServices;

TLTableUndoStep::TLTableUndoStep(TLTableOP* engine, TLUndoRecord* record)
    : m_pEngine(engine), m_pRecord(record) {}

// A step destroyed before Done still owns its record and drops it here, so an early return needs
// no cleanup.
TLTableUndoStep::~TLTableUndoStep() {
    if (!m_bDone && m_pRecord) g_TableUndoServices.DropTableUndo(m_pRecord);
}

// The record is handed over at most once. The member is cleared first, so the destructor finds
// nothing to drop, and a second call returns FALSE.
BOOL TLTableUndoStep::Done(TLTableRow* detached) {
    if (m_bDone) return FALSE;
    m_bDone = true;
    TLUndoRecord* record = m_pRecord;
    m_pRecord = nullptr;
    return g_TableUndoServices.AddTableUndo(m_pEngine ? m_pEngine->m_pOwner : nullptr, record, detached);
}

// While a record is pending, HoldCellFrames is asked first. The anchored frames are deleted here
// only when it declines or no record is left.
void TLTableUndoStep::ReleaseFrames(CTalDoc* doc, TLFrame* textFrame) {
    TLLineList* lines = textFrame && doc ? textFrame->GetLineList() : nullptr;
    if (!lines || (m_pRecord && g_TableUndoServices.HoldCellFrames(m_pRecord, doc, lines))) return;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line))
        for (int i = 0; i < line->GetCharCount(); ++i)
            if (line->GetNodeAt(i)->IsFrameAnchor())
                if (TLFrame* frame = doc->FindAnchoredFrame(line->GetNodeAt(i)->value)) frame->Delete();
}
