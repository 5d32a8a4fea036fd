// The two text primitives that positions and ranges edit through.
#include <vector>

#include "model/char_node_array.h"
#include "model/document.h"
#include "model/line.h"
#include "model/tal_op.h"
#include "model/text_pos.h"
#include "undo/undo_manager.h"

namespace {

void Record(CTalDoc* doc, WORD code, TLLine* line, WORD index, const TLCharNode* nodes, int count,
            BOOL undo) {
    TLUndoManager* undoMgr = doc->m_pUndoManager.get();
    if (!undoMgr) return;
    if (!undo || !undoMgr->m_nLevel || g_bNoUndo) {
        undoMgr->ClearHistory();
        return;
    }
    TLTextPos pos;
    pos.SetFrom(doc, line->GetFrame(), line, index);
    undoMgr->AddUndo(code, pos, nodes, count);
}

}  // namespace

int TLTalOp::InsertChars(CTalDoc* doc, TLLine* line, WORD index, const TLCharNode* node, BOOL undo) {
    if (!doc || !line || !node) return 0;
    TLCharNode copy = *node;  // the node may be the shared scratch node or live in this line
    TLCharNodeArray* nodes = line->EnsureNodes();
    int at = index < nodes->GetSize() ? index : int(nodes->GetSize());
    Record(doc, UNDO_TYPING, line, WORD(at), &copy, 1, undo);
    nodes->InsertAt(at, copy);
    line->SetFlag(LF_DIRTY, 1);
    doc->SetModifiedFlag(TRUE);
    return 1;
}

int TLTalOp::ReplaceChars(CTalDoc* doc, TLLine* line, WORD index, WORD count, const TLCharNode* nodes,
                          int nNodes, BOOL undo) {
    if (!doc || !line) return 0;
    std::vector<TLCharNode> removed;
    TLLine* at = line;
    int i = index;
    while (at && int(removed.size()) < count) {
        if (i < at->GetCharCount()) {
            removed.push_back(*at->GetNodeAt(i));
            at->m_pNodes->RemoveAt(i);
            at->SetFlag(LF_DIRTY, 1);
        } else {
            at = at->NextInFlow();
            i = 0;
        }
    }
    if (!removed.empty()) Record(doc, UNDO_DELETE, line, index, removed.data(), int(removed.size()), undo);
    for (int k = 0; k < nNodes; ++k) InsertChars(doc, line, WORD(index + k), &nodes[k], undo);
    doc->SetModifiedFlag(TRUE);
    return 1;
}
