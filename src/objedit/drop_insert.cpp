// The second half of a drop: the clip goes in at the drop position, becomes the selection and is
// recorded as one undo step (a column as one step per line). A move is recorded with the place it
// came from, so that undo moves it back.
#include "editing/clip_insert.h"
#include "editing/relayout_frame.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/drag_source.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "objedit/flow_offset.h"
#include "tables/relayout.h"
#include "undo/text_block_undo.h"
#include "undo/undo_manager.h"

namespace {

bool DropTextPos(CTalDoc* doc, TLTextPos* out, TLLine* line, WORD index) {
    return line && out->SetFrom(doc, line->GetFrame(), line, index);
}

// The move's undo step: the record given is refilled, else a new one is added. The history is
// cleared when a place cannot be named.
void RecordDropMove(CTalDoc* doc, TLUndoTextMove* given, BYTE kind, const TLPosition& start,
                    const TLPosition& end, const TLPosition& origin) {
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (!manager || (!given && !manager->IsRecording(TRUE))) return;
    TLUndoTextMove* record = given ? given : new TLUndoTextMove;
    const bool made = DropTextPos(doc, &record->m_blockStart, start.m_pLine, start.m_nIndex) &&
                      DropTextPos(doc, &record->m_blockEnd, end.m_pLine, end.m_nIndex) &&
                      DropTextPos(doc, &record->m_origin, origin.m_pLine, origin.m_nIndex);
    record->m_nKind = kind;
    if (made && (given || manager->AddUndo(UNDO_MOVE_TEXT, record))) return;
    if (!given) delete record;
    manager->Reset();
}

}  // namespace

BOOL TLTalOp::InsertDroppedClip(TLClipData* clip, BOOL text, BOOL copy, TLUndoTextMove* record) {
    CTalDoc* doc = m_pDoc;
    TLCaret* caret = m_pCaret;
    WORD dropIndex = 0;
    TLLine* dropLine = GetDropPosition(&dropIndex, nullptr);
    if (!doc || !caret || !clip || !dropLine || !dropLine->m_pOwner ||
        !TLPosition(dropLine, dropIndex).IsValid())
        return FALSE;
    TLFrame* dropFrame = dropLine->GetFrame();
    if (!dropFrame) return FALSE;
    if (!text) return FALSE;
    if (!clip->m_pLines || clip->m_pLines->IsEmpty()) return FALSE;
    TLUndoManager* manager = doc->m_pUndoManager.get();
    const BOOL recording = manager && manager->IsRecording(TRUE);
    const BOOL body = dropFrame->m_nKind == FRAME_BODY && dropLine->m_nNoteNumber == 0;
    if (dropIndex > dropLine->GetCharCount()) dropIndex = WORD(dropLine->GetCharCount());
    const TLClipTarget at = {doc, dropLine, dropIndex, body, recording};

    // A moved text's place in its flow after the insertion: the caret stands there now.
    TLLine* sourceLine = copy ? nullptr : caret->m_pLine;
    const bool sameFlow =
        sourceLine && TLLine::GetFirstLineOfFlow(sourceLine) == TLLine::GetFirstLineOfFlow(dropLine);
    DWORD sourceOffset = sourceLine ? TextFlowOffset(sourceLine, caret->m_nIndex) : 0;
    const DWORD dropOffset = sameFlow ? TextFlowOffset(dropLine, dropIndex) : 0;
    if (sourceLine && !sameFlow) g_DragSourcePos.Set(sourceLine, caret->m_nIndex);

    clip->m_pLines->m_pOwnerFrame = dropFrame;
    if (copy) RemapClipText(at, clip);
    clip->m_pLines->m_pOwnerFrame = nullptr;
    TLLine* paraFirst = TLLine::GetParaFirstLine(dropLine);
    if (!paraFirst) paraFirst = dropLine;
    if (clip->m_nKind == CLIP_COLUMN_TEXT) {
        TLLine* last = InsertClipColumn(at, clip, caret);
        RelayoutFrame(doc, paraFirst, last, CELL_FIT_INSERTED, 0, m_pView);
        return TRUE;
    }
    TLLine* first = clip->m_pLines->GetFirst();
    TLLine* last = InsertClipStream(at, clip, caret);
    if (sameFlow && dropOffset < sourceOffset)
        sourceOffset += TextFlowOffset(last, WORD(last->GetCharCount())) - TextFlowOffset(first, 0);
    caret->SetAnchor(first, 0);
    caret->SetPosition(last, WORD(last->GetCharCount()), CARET_SELECTION, FALSE, FALSE);
    RelayoutFrame(doc, paraFirst, last, CELL_FIT_INSERTED, 0, m_pView);

    // Recorded as it stands after the layout, which kept the selection on its characters.
    const TLPosition start(caret->m_pAnchorLine, caret->m_nAnchorIndex);
    const TLPosition end(caret->m_pLine, caret->m_nIndex);
    if (copy) {
        if (recording) {
            TLTextPos a, b;
            const bool made = DropTextPos(doc, &a, start.m_pLine, start.m_nIndex) &&
                              DropTextPos(doc, &b, end.m_pLine, end.m_nIndex);
            manager->RecordInsertedBlock(made ? &a : nullptr, made ? &b : nullptr);
        }
    } else if (recording || record) {
        TLPosition origin = g_DragSourcePos;
        if (sameFlow) TextFlowPosition(TLLine::GetFirstLineOfFlow(end.m_pLine), sourceOffset, &origin);
        RecordDropMove(doc, record, 2, start, end, origin);
    }
    g_DragSourcePos.Clear();
    return TRUE;
}

void TLTalOp::PutDroppedClipBack(TLClipData* clip) {
    TLCaret* caret = m_pCaret;
    CTalDoc* doc = m_pDoc;
    if (!caret || !doc || !clip || !clip->m_pLines || clip->m_pLines->IsEmpty() || !caret->m_pLine) return;
    TLLine* line = caret->m_pLine;
    const TLFrame* frame = line->GetFrame();
    const TLClipTarget at = {doc, line, caret->m_nIndex,
                             frame && frame->m_nKind == FRAME_BODY && line->m_nNoteNumber == 0, FALSE};
    TLLine* paraFirst = TLLine::GetParaFirstLine(line);
    TLLine* last = InsertClipStream(at, clip, caret);
    RelayoutFrame(doc, paraFirst ? paraFirst : line, last, CELL_FIT_INSERTED, 0, m_pView);
}
