// What the kept formatting states depend on, read at every query: a few fields of the document, the
// caret and the selection set, so that an idle update costs no walk over the selected text.
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"

TLFormatStateCache& TLTalOp::ValidFormatStates() {
    TLFormatStateKey key;
    key.doc = m_pDoc;
    if (m_pDoc) {
        key.changes = m_pDoc->GetChangeCount();
        key.edits = m_pDoc->GetEditCount();
    }
    if (const TLCaret* caret = m_pCaret) {
        key.caretState = caret->m_nState;
        key.line = caret->m_pLine;
        key.index = caret->m_nIndex;
        key.anchorLine = caret->m_pAnchorLine;
        key.anchorIndex = caret->m_nAnchorIndex;
        key.columnSel = caret->m_bColumnSel;
        key.blockLeft = caret->m_nBlockLeftX;
        key.blockRight = caret->m_nBlockRightX;
    }
    if (m_pSelection && m_pSelection->GetCount() > 0) {
        key.framesSelected = true;
        for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node)) {
            if (node->m_pFrame && IsTextFrameKind(node->m_pFrame)) {
                key.textFrame = node->m_pFrame;
                break;
            }
        }
    }
    m_FormatStates.Validate(key);
    return m_FormatStates;
}
