// The character primitives: inserting one node, removing and replacing runs of nodes, each recorded
// for undo when asked (and g_bNoUndo is clear) or else clearing the history.
#include "model/context/text_primitives.h"

#include <vector>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "undo/text_range_undo.h"
#include "undo/undo_manager.h"

int TLTalOp::InsertChars(CTalDoc* doc, TLLine* line, WORD index, const TLCharNode* node, BOOL undo) {
    if (!doc || !line || !node) return 0;
    const TLCharNode copy = *node;  // the node may be the shared scratch node or live in this line
    TLCharNodeArray* nodes = line->EnsureNodes();
    const WORD at = index < nodes->GetSize() ? index : WORD(nodes->GetSize());
    nodes->InsertAt(at, copy);
    line->SetFlag(LF_DIRTY, 1);
    doc->SetModifiedFlag(TRUE);
    if (TLUndoManager* manager = doc->m_pUndoManager.get()) {
        if (!manager->IsRecording(undo) || !manager->RecordTyping(doc, line->GetFrame(), line, at, 1))
            manager->Reset();
    }
    return 1;
}

int TLTalOp::DeleteChars(CTalDoc* doc, TLLine* line, WORD index, WORD count, int direction, BOOL undo) {
    if (!doc || !line) return 0;
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (manager && manager->IsRecording(undo) &&
        manager->RecordRemoveChars(doc, line->GetFrame(), line, index, count, direction != 0))
        return 1;
    if (manager) manager->Reset();
    TLCharNodeArray removed;
    const int done = CutCharsFromLines(line, index, count, &removed);
    doc->SetModifiedFlag(TRUE);
    return done;
}

namespace {

// Whether replacing count nodes from index takes a line feed whose paragraph would join the text
// of another note (the body's last paragraph and the endnotes after it, one note and the next), or
// the flow's final one.
bool JoinsAnotherText(TLLine* line, int index, int count) {
    for (TLLine* l = line; l && count > 0; l = l->NextInFlow(), index = 0) {
        const int rest = l->GetCharCount() - index;
        if (count < rest) return false;
        TLLine* next = l->NextInFlow();
        if (IsLineFeedNode(l->GetLastNode()) && (!next || next->m_nNoteNumber != l->m_nNoteNumber))
            return true;
        count -= rest;
    }
    return false;
}

}  // namespace

int TLTalOp::ReplaceCharsWithNodes(CTalDoc* doc, TLLine* line, WORD index, WORD count,
                                   const TLCharNodeArray* newNodes, BOOL undo, BOOL moveCaret) {
    if (!doc || !line || JoinsAnotherText(line, index, count)) return 0;
    TLCharNodeArray* removed = new TLCharNodeArray;
    std::vector<TLJoinedPara> joined;
    if (count) KeepJoinedParas(line, index, count, &joined);
    if (count && !CutCharsFromLines(line, index, count, removed)) {
        delete removed;
        return 0;
    }
    // Line feeds replaced join their paragraphs as a removal at the keyboard does.
    if (!joined.empty()) GiveJoinedLinesParaAtt(line, index);
    TLCaret* caret = doc->m_pCaret.get();
    if (count && moveCaret && caret) caret->SetPosition(line, index, 255, FALSE, FALSE);
    const int inserted = newNodes ? int(newNodes->GetSize()) : 0;
    if (inserted) {
        line->EnsureNodes()->InsertAt(index, newNodes);
        line->SetFlag(LF_DIRTY, 1);
        if (moveCaret && caret) caret->SetPosition(line, WORD(index + inserted), 255, FALSE, FALSE);
    }
    doc->SetModifiedFlag(TRUE);
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (manager && manager->IsRecording(undo)) {
        if (TLUndoTextReplace* record = manager->MakeReplaceTextRecord(doc, line, index, count)) {
            record->m_nInserted = inserted;
            record->m_pRemoved = removed;
            record->m_joined.swap(joined);
            if (manager->AddUndo(UNDO_REPLACE_TEXT, record)) return 1;
            delete record;  // with the removed nodes
            manager->Reset();
            return 1;
        }
    }
    delete removed;
    if (manager) manager->Reset();
    return 1;
}
