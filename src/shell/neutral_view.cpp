/*
 * Resets a context's view state in place, ignoring a null context.
 */
#include "shell/neutral_view.h"

#include "model/context/tal_op.h"
#include "model/records/vector_array.h"

void SetNeutralView(TLTalOp* op) {
    if (!op) return;
    op->m_nZoom = 100;
    op->m_nFirstPage = op->m_nLastPage = 1;
    op->m_ptScroll = {0, 0};
    if (op->m_pPageOrigins) {
        // Old origins go first, so exactly one remains.
        op->m_pPageOrigins->RemoveAll();
        op->m_pPageOrigins->AddVector(0, 0);
    }
}
