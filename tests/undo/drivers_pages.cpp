// The page commands as the view runs them: new pages after a page, deleting a range of pages.
#include <algorithm>

#include "model/caret.h"
#include "model/document.h"
#include "model/page_array.h"
#include "model/tal_op.h"
#include "undo/page_undo.h"
#include "undo/undo_drivers.h"

namespace undodrv {

bool InsertPages(TLTalOp* op, int after, int count) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!doc || count < 1) return false;
    for (int i = 0; i < count; ++i)
        if (!TLTalOp::InsertPage(doc, after + i, 0)) return false;
    doc->UpdateAllViews(nullptr, 16, doc->GetCurPageArray());
    TLUndoManager* manager = op->GetUndoManager();
    if (!manager || !manager->IsRecording(TRUE)) {
        if (manager) manager->Reset();
        return true;
    }
    TLUndoPage* record = TLUndoManager::MakePageInsertRecord(doc, after + 1, after + count);
    if (!record || !manager->AddUndo(UNDO_INSERT_PAGES, record)) {
        delete record;
        manager->Reset();
    }
    return true;
}

bool DeletePages(TLTalOp* op, int first, int last) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    TLUndoManager* manager = op ? op->GetUndoManager() : nullptr;
    if (!pages || !manager || first < 1 || last < first || last > pages->GetSize()) return false;
    doc->m_pCaret->Deactivate();
    TLUndoPage* record = new TLUndoPage;
    if (!TLUndoManager::CutPages(doc, first, last, record)) {
        delete record;
        return false;
    }
    const bool recorded = manager->IsRecording(TRUE) && manager->AddUndo(UNDO_DELETE_PAGES, record);
    // The pages are the record's now: out of the array without deleting them.
    pages->RemoveAt(first - 1, last - first + 1);
    pages->Renumber(std::min<int>(first, int(pages->GetSize())));
    if (first > 1) {
        const BOOL follow = first <= pages->GetSize();
        TLLine* line = GetLastLineBeforePage(pages, first);
        const int repair = GetPageLineRepair(line, follow);
        MakePageLineRepair(line, repair, follow);
        record->m_nLineRepair = DWORD(repair);
    }
    if (!recorded) {
        delete record;
        manager->Reset();
    }
    doc->UpdateAllViews(nullptr, 16, pages);
    return true;
}

}  // namespace undodrv
