// Deleting a range of pages: the pages go into an undo record and the text before them is given the
// paragraph end the pages after it need.
#include <algorithm>

#include "editing/page_edit.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/msgbox.h"
#include "undo/page_undo.h"
#include "undo/undo_manager.h"

namespace {

bool FirstSelectedFrameIn(const TLSelectionSet* selection, int firstPage, int lastPage) {
    const TLSelectionNode* node = selection->GetFirst();
    const TLPage* page = node && node->m_pFrame ? node->m_pFrame->m_pPage : nullptr;
    return page && page->GetPageNumber() >= firstPage && page->GetPageNumber() <= lastPage;
}

}  // namespace

int TLTalOp::DeletePage(CTalDoc* doc, int firstPage, int lastPage, BOOL bUndo) {
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    TLCaret* caret = doc ? doc->m_pCaret.get() : nullptr;
    if (!pages || !caret || !m_pSelection || firstPage < 1 || lastPage < firstPage ||
        lastPage > pages->GetSize())
        return 0;
    // Page 1 must stay: the rest of the program counts on it.
    if (firstPage == 1 && lastPage == pages->GetSize()) {
        MessageBeep(0);
        return 0;
    }
    if (caret->m_pOp) TE::FormatToPage(caret->m_pOp, lastPage);
    if (FirstSelectedFrameIn(m_pSelection, firstPage, lastPage)) DeselectAll();
    if (!CanDeletePages(doc, firstPage, lastPage)) return 0;

    caret->Deactivate();
    TLUndoManager* manager = GetUndoManager();
    if (!manager) return 0;
    TLUndoPage* record = new TLUndoPage;
    if (!TLUndoManager::CutPages(doc, firstPage, lastPage, record)) {
        delete record;
        return 0;
    }
    const bool recorded = bUndo && manager->IsRecording(TRUE) && manager->AddUndo(UNDO_DELETE_PAGES, record);
    // The pages are the record's now: out of the array without deleting them.
    pages->RemovePages(firstPage, lastPage - firstPage + 1, FALSE);
    if (firstPage > 1) {
        const BOOL follow = firstPage <= pages->GetSize();
        TLLine* line = GetLastLineBeforePage(pages, firstPage);
        const int repair = GetPageLineRepair(line, follow);
        MakePageLineRepair(line, repair, follow);
        record->m_nLineRepair = DWORD(repair);
    }
    if (!recorded) {
        delete record;
        manager->Reset();
    }
    doc->UpdateAllViews(nullptr, kHintPageCount, pages);
    doc->SetModifiedFlag(TRUE);
    return 1;
}
