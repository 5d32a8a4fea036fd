#include "model/tal_op.h"

#include "files/tal_doc.h"

TLUndoManager* TLTalOp::GetUndoManager() const {
    return m_pDoc ? m_pDoc->m_pUndoManager : nullptr;
}
