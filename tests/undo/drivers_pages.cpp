// The page commands as the view runs them: new pages after a page, deleting a range of pages.
#include <algorithm>

#include "model/caret.h"
#include "model/document.h"
#include "model/frame.h"
#include "model/frame_list.h"
#include "model/line.h"
#include "model/line_list.h"
#include "model/page.h"
#include "model/page_array.h"
#include "model/tal_op.h"
#include "undo/page_undo.h"
#include "undo/undo_drivers.h"

namespace undodrv {

namespace {

bool IsFieldMarker(const TLCharNode* node) {
    return node && node->kind == NODE_FIELD && node->flags != 0;
}

// A field runs over from the line into the next one in the flow.
bool FieldCrosses(const TLLine* line) {
    const TLLine* next = line ? line->NextInFlow() : nullptr;
    return next && IsFieldMarker(line->GetLastNode()) && IsFieldMarker(next->GetFirstNode());
}

// The command refuses a page after one whose last text line is endnote text, continues a table or
// ends inside a field.
bool CanInsertPageAfter(const TLPageArray* pages, int page) {
    const TLPage* p = pages->GetPage(page);
    if (!p) return false;
    const TLLine* last = p->GetLastLine();
    return !last || (last->m_nNoteNumber == 0 && !(last->m_byFlags[1] & 0x04) && !FieldCrosses(last));
}

// The command refuses pages with notes, tables running over their edges or fields crossing the
// range's edges.
bool CanDeletePages(const TLPageArray* pages, int first, int last) {
    for (int n = first; n <= last; ++n) {
        const TLPage* page = pages->GetPage(n);
        if (!page || page->GetFirstNoteFrame()) return false;
        const TLLine* firstLine = page->GetFirstLine();
        const TLLine* lastLine = page->GetLastLine();
        if (firstLine && (firstLine->m_byFlags[1] & 0x02)) return false;
        if (lastLine && (lastLine->m_byFlags[1] & 0x04)) return false;
        if (n == first && firstLine && FieldCrosses(firstLine->PrevInFlow())) return false;
        if (n == last && FieldCrosses(lastLine)) return false;
        TLFrameList* body = page->m_pBodyFrames;
        for (TLFrame* f = body->GetFirst(); f; f = body->GetNext(f))
            for (TLLine* l = f->GetFirstLine(); l; l = f->GetLineList()->GetNext(l))
                if (l->GetFlag(LF_FOOTNOTE) || l->GetFlag(LF_ENDNOTE) || l->m_nNoteNumber) return false;
    }
    return true;
}

}  // namespace

bool InsertPages(TLTalOp* op, int after, int count) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!pages || count < 1 || pages->GetSize() + count > MAX_PAGES) return false;
    int breakMark = 0;
    BYTE breakFlags = 0;
    // One page at a time, as the command inserts it: the new page starts with a page-break
    // paragraph end and the text before it ends with one.
    for (int i = 0; i < count; ++i) {
        if (!CanInsertPageAfter(pages, after + i)) {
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
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    TLUndoManager* manager = op ? op->GetUndoManager() : nullptr;
    if (!pages || !manager || first < 1 || last < first || last > pages->GetSize()) return false;
    if (!CanDeletePages(pages, first, last)) return false;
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
