// The page commands as the view runs them: new pages after a page as one step, deleting a range of
// pages.
#include "editing/page_edit.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "undo/page_undo.h"
#include "undo/undo_drivers.h"

namespace undodrv {

bool InsertPages(TLTalOp* op, int after, int count) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || count < 1 || pages->GetSize() + count > MAX_PAGES) return false;
    int breakMark = 0;
    BYTE breakFlags = 0;
    // One page at a time, as the command inserts it: the new page starts with a page-break
    // paragraph end and the text before it ends with one.
    for (int i = 0; i < count; ++i) {
        if (!CanInsertPage(doc, after + i, FALSE)) {
            if (i == 0) return false;
            count = i;
            break;
        }
        TLFrame* frame = TLTalOp::InsertPage(doc, after + i, 0);
        if (!frame) return false;
        doc->CreateEmptyLineList(frame, TRUE);
        BYTE flags = 0;
        const int mark = TLTalOp::MarkPageBreakBeforeFrame(doc, frame, &flags);
        if (i == 0) {
            breakMark = mark;
            breakFlags = flags;
        }
    }
    doc->UpdateAllViews(nullptr, 16, pages);
    TLUndoManager* manager = op->GetUndoManager();
    if (!manager || !manager->IsRecording(TRUE)) {
        if (manager) manager->Reset();
        return true;
    }
    TLUndoPage* record = TLUndoManager::MakePageInsertRecord(doc, after + 1, after + count);
    if (record) {
        record->m_nBreakMark = DWORD(breakMark);
        record->m_byBreakFlags = breakFlags;
    }
    if (!record || !manager->AddUndo(UNDO_INSERT_PAGES, record)) {
        delete record;
        manager->Reset();
    }
    return true;
}

bool DeletePages(TLTalOp* op, int first, int last) {
    return op && op->DeletePage(op->m_pDoc, first, last, TRUE) == 1;
}

}  // namespace undodrv
