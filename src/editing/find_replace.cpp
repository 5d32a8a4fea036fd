// Replacing the current match or every match of the find engine.
#include "editing/find_repl.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/shell_services.h"
#include "undo/undo_manager.h"

namespace {

// Moves the position over count characters of the text, frames anchored between them passed over.
void MoveOverChars(TLPosition& pos, int count) {
    for (int moved = 0; moved < count;) {
        const TLCharNode* node = pos.GetAdjacentNode(0);
        if (!node || !pos.MoveToNextCharacter(0)) break;
        if (TLCharNodeArray::IsPlainNode(node)) ++moved;
    }
}

}  // namespace

int TLFindRepl::ReplaceCurrent() {
    if (m_bBusy || !(m_dwOptions & FIND_FOUND)) return 0;
    m_dwOptions &= ~DWORD(FIND_FOUND);
    if (!RangeIsLive()) return 0;
    CTalDoc* doc = LiveDocument();
    TLTalOp* op = ContextOf(doc);
    m_bBusy = TRUE;
    // The match's own characters: the search text may have changed since it was found. A match the
    // text cannot give up (it would join the body to a note) stays, and the next search goes on
    // after it.
    if (!m_Range.InsertWordString(m_szReplace, 0, m_Range.CalcWordString(FALSE, 0), m_nReplaceLen, FALSE,
                                  0)) {
        m_Range.CollapseToCurrent();
        m_Position = m_Range.m_Current;
        m_bBusy = FALSE;
        return 0;
    }
    if (!(m_dwOptions & FIND_REPLACING_ALL) && op) m_Range.CommitToCaret(op);
    if ((m_dwOptions & FIND_ATTRIBUTES) && op && op->m_pCaret) {
        m_Range.m_Current = m_Range.m_Anchor;
        MoveOverChars(m_Range.m_Current, m_nReplaceLen);
        m_Range.ApplyToCaret(op->m_pCaret);
        op->ApplyCharAtt(&m_ReplaceAtt, FALSE, 0);
        // The caret's ends follow the text through the new layout: the range goes on from its end.
        m_Range.SetFromCaret(op->m_pCaret);
        m_Range.CollapseToCurrent();
    } else {
        MoveOverChars(m_Range.m_Anchor, m_nReplaceLen);
        m_Range.CollapseToAnchor();
    }
    m_Position = m_Range.m_Current;
    // The range was placed by the edits just made: its lines are the document's.
    Remember(doc);
    m_bBusy = FALSE;
    return 1;
}

int TLFindRepl::ReplaceAll() {
    if (m_bBusy) return 0;
    CTalDoc* doc = LiveDocument();
    if (!doc) doc = g_ShellServices.GetActiveDocument();
    Remember(doc);
    if (!doc || !m_Range.SetToStartOfDoc(doc)) return 0;
    m_dwOptions |= FIND_REPLACING_ALL;
    m_dwOptions &= ~DWORD(FIND_FOUND);
    // Every replacement of the run is one step of the history, whatever their number.
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (manager) manager->BeginGroup();
    const CTalDoc* started = doc;
    int count = 0;
    while (FindNext() == 1 && ReplaceCurrent()) ++count;
    m_dwOptions &= ~DWORD(FIND_REPLACING_ALL);
    doc = LiveDocument();
    // The search lets messages through: the document may have closed, its history with it.
    if (manager && doc == started && doc->m_pUndoManager.get() == manager) manager->EndGroup();
    if (!doc) return count;
    if (m_Range.SelectWholeDocument(doc)) m_Range.CollapseToAnchor();
    m_Position = m_Range.m_Current;
    if (TLTalOp* op = ContextOf(doc)) m_Range.ApplyToCaret(op->m_pCaret);
    doc->UpdateAllViews(nullptr);
    return count;
}
