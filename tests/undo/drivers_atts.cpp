// Attribute changes made as the formatting commands make them, recorded for undo.
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/text_primitives.h"
#include "model/document/char_class.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/afx/arrays.h"
#include "undo/att_undo.h"
#include "undo/undo_drivers.h"

namespace undodrv {

namespace {

// The manager when the change is to be recorded, else nullptr.
TLUndoManager* RecordingManager(CTalDoc* doc) {
    TLUndoManager* manager = doc->m_pUndoManager.get();
    // A null result makes the callers build no record and turns Finish into a no-op, so the
    // history stays as it was.
    return manager && manager->IsRecording(TRUE) ? manager : nullptr;
}

// Adds the record, or clears the history when there is none to add.
void Finish(TLUndoManager* manager, int code, TLUndoRecord* record) {
    if (!manager) return;
    if (!record) {
        // The change is made but cannot be undone, and older entries would then be applied to a
        // document they no longer match.
        manager->Reset();
    } else if (!manager->AddUndo(code, record)) {
        // A record the manager refuses still belongs to this function.
        delete record;
    }
}

// Both ends are included. If the last line does not follow the first in the flow, marking runs on
// to the flow's end.
void MarkLines(TLLine* from, TLLine* to) {
    for (TLLine* line = from; line; line = line->NextInFlow()) {
        line->SetFlag(LF_DIRTY, 1);
        if (line == to) break;
    }
}

}  // namespace

bool ApplyCharAtt(TLTalOp* op, TLLine* fromLine, WORD fromIndex, TLLine* toLine, WORD toIndex, WORD att) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    const TLPosition from(fromLine, fromIndex), to(toLine, toIndex);
    CWordArray indices;
    // Mode 0 reads the range's attributes into the array and mode 1 below writes them back. A
    // failed read returns before anything has changed.
    if (!doc || !SaveCharAttIndices(from, to, &indices, 0)) return false;

    TLUndoManager* manager = RecordingManager(doc);
    TLUndoCharAtt* record =
        manager ? TLUndoManager::MakeCharAttRecord(doc, fromLine, toLine, fromIndex, toIndex) : nullptr;
    // A selection that ends before its paragraph's line feed gives the line feed the attribute too.
    TLCharNode* lineFeed = to.GetNode();
    // With "ab\n" as the last line, the count is 3, so an end index of 2 takes the line feed along
    // and 1 does not. An empty range never does.
    const bool paraEnd = !indices.IsEmpty() && toLine->IsParaEnd() && toIndex + 1 == toLine->GetCharCount() &&
                         lineFeed && lineFeed->GetCode() == CODE_LINEEND && IsTextCharNode(lineFeed);
    if (paraEnd) {
        if (record) {
            record->m_bParaEnd = TRUE;
            // The old attribute has to be saved before the assignment below overwrites it.
            record->m_nParaEndIndex = lineFeed->attr;
        }
        lineFeed->attr = att;
    }
    for (INT_PTR i = 0; i < indices.GetSize(); ++i) indices[i] = att;
    SaveCharAttIndices(from, to, &indices, 1);
    MarkLines(fromLine, toLine);
    doc->SetModifiedFlag(TRUE);
    Finish(manager, UNDO_CHAR_ATT, record);
    return true;
}

// The range is widened to whole paragraphs, from the first line of the one to the last line of the
// other.
bool ApplyParaAtt(TLTalOp* op, TLLine* fromLine, TLLine* toLine, WORD att) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLLine* first = TLLine::GetParaFirstLine(fromLine);
    TLLine* last = TLLine::GetParaLastLine(toLine);
    if (!doc || !first || !last) return false;
    const int count = last->GetCharCount();

    TLUndoManager* manager = RecordingManager(doc);
    // The record ends at the last line's last character: index 2 for three characters. An empty
    // line gives 0, since -1 would wrap to 65535 as a WORD.
    TLUndoParaAtt* record =
        manager ? TLUndoManager::MakeParaAttRecord(doc, first, last, 0, WORD(count > 0 ? count - 1 : 0))
                : nullptr;
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        line->m_nParaAtt = att;
        line->SetFlag(LF_DIRTY, 1);
        if (line == last) break;
    }
    doc->SetModifiedFlag(TRUE);
    Finish(manager, UNDO_PARA_ATT, record);
    return true;
}

}  // namespace undodrv
