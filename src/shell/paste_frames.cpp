// Pasting copied frames: one frame with the caret in text is anchored there as an inline frame;
// otherwise the frames are dropped onto the current page and selected.
#include "editing/relayout_frame.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "platform/win/rect.h"
#include "shell/tal_view.h"
#include "tables/relayout.h"
#include "tables/table.h"
#include "tables/table_cells.h"
#include "tables/table_op.h"
#include "undo/frame_list_undo.h"
#include "undo/undo_manager.h"

namespace {

// The copy's frames take the page, new ids and the document's attributes; the frames anchored in
// their text join the document's anchored frames.
void PrepareFrames(CTalDoc* doc, TLPage* page, TLClipData* copy) {
    // The list is the copy's own; callers go on reading it after this call, so the frames are
    // changed in place and stay in it.
    TLFrameList* frames = copy->m_pFrames;
    for (TLFrame* f = frames->GetFirst(); f; f = frames->GetNext(f))
        f->SetPage(page, SETPAGE_CELLS | SETPAGE_CHILDREN);
    copy->m_bMainText = 0;
    copy->m_nCopyMode = CLIP_MODE_COPY;
    // The cursor stays null when the copy has no anchored frames. It points into the copy's list,
    // so the remap runs before that list is handed to the document's.
    TLFrame* cursor = copy->m_pAnchoredFrames ? copy->m_pAnchoredFrames->GetFirst() : nullptr;
    copy->RemapFrameList(doc, frames, cursor);
    if (copy->m_pAnchoredFrames && doc->m_pAnchoredFrames)
        doc->m_pAnchoredFrames->AppendList(copy->m_pAnchoredFrames);
}

}  // namespace

// Takes one of two routes, chosen once by inlineCase. The answer is TRUE when the document
// changed, even if only the selection went and no frame was placed.
BOOL CTalView::PasteClipFrames(TLClipData* copy) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    TLCaret* caret = op ? op->m_pCaret : nullptr;
    TLPage* page = op ? op->GetCurPage(TRUE) : nullptr;
    TLFrameList* frames = copy ? copy->m_pFrames : nullptr;
    // Each of these is tested before the first change, so a paste refused here leaves the
    // document, the caret and the copy as they were.
    if (!caret || !doc || !page || !op->m_pSelection || !frames || !frames->GetFirst()) return FALSE;
    // One copied frame with the caret shown goes into the text; two frames, or one with the caret
    // off, go onto the page.
    const BOOL inlineCase = caret->m_nState != CARET_OFF && frames->GetCount() == 1;
    BOOL selDeleted = FALSE;
    if (inlineCase && caret->m_nState == CARET_SELECTION) {
        if (!DeleteSelectionForPaste()) return FALSE;
        selDeleted = TRUE;
    } else if (inlineCase && caret->m_nState == CARET_FRAMES) {
        ClearFrameSelectionForPaste();
    }

    // Read only after the selection is gone, because deleting it can move the caret to another
    // line or index.
    TLPosition pos(caret->m_pLine, caret->m_nIndex);
    if (inlineCase) pos.SkipFieldMarks();
    if (inlineCase && !pos.m_pLine) return selDeleted;
    // Waits until the inline route has its line: the frames anchored in the copy join the document
    // here, and an earlier return would leave them there without their text.
    PrepareFrames(doc, page, copy);

    if (inlineCase) {
        TLLine* line = pos.m_pLine;
        const WORD index = pos.m_nIndex;
        TLFrame* frame = frames->GetFirst();
        // The frame leaves the copy's list before it is attached, so that it is not held by the
        // copy and the text at once.
        frames->Remove(frame);
        op->AttachFrameInline(line, index, frame, FALSE);
        SetTextEditMode(FALSE);
        // The anchor takes one place in the line: pasted at index 5, it leaves the caret at 6, and
        // the undo block below runs from 5 to 6.
        caret->SetPosition(line, WORD(index + 1), CARET_SHOWN, FALSE, FALSE);
        TLFrame* owner = line->GetFrame();
        TLTextPos start;
        TLTextPos end;
        // Both ends are named before the relayout, while line and index still describe the
        // anchor's place. If either fails, the undo call gets null for both.
        const BOOL made =
            start.SetFrom(doc, owner, line, index) && end.SetFrom(doc, owner, line, WORD(index + 1));
        RelayoutFrame(doc, line, line, selDeleted ? CELL_FIT_BOTH : CELL_FIT_INSERTED, 0, this);
        TLLayout::InvalidateFrame(doc, frame);
        if (TLUndoManager* manager = doc->m_pUndoManager.get())
            manager->RecordInsertedBlock(made ? &start : nullptr, made ? &end : nullptr);
        caret->Show();
        return TRUE;
    }

    if (op->m_nMode != MODE_SELECT) SetFrameSelectMode();
    ClearFrameSelectionForPaste();
    bool wraps = false;
    // Each pass takes the first frame and removes it, so the loop ends with an empty list. The
    // overlap is settled before the frame joins the page; with three frames, the third is checked
    // when the first two are already there.
    while (TLFrame* frame = frames->GetFirst()) {
        doc->AvoidPastedFrameOverlap(page, frame);
        frame->m_dwFlags &= ~DWORD(FF_SELECTED);
        op->m_pSelection->Add(frame);
        frames->Remove(frame);
        page->AddObjectFrame(frame);
        wraps = wraps || (frame->m_dwFlags & FRAME_FLOW_MASK);
    }
    // The page's text makes way for the frames it flows around.
    if (wraps) {
        page->RebuildRunAround();
        TE::ReflowPage(doc, page);
    }
    RECT bounds;
    op->m_pSelection->GetBoundRect(&bounds, 2);
    op->DocRectToScreen(page, &bounds);
    // InflateRect widens only a rectangle whose left is below its right: 10 to 50 becomes 7 to 53,
    // but 50 to 10 would shrink to 47 and 13.
    NormalizeRect(&bounds);
    if (!ScrollRectIntoView(bounds) && GetSafeHwnd()) {
        InflateRect(&bounds, 3, 3);
        InvalidateRect(&bounds, FALSE);
    }
    if (TLUndoManager* manager = doc->m_pUndoManager.get()) {
        // When nothing is being recorded there is no record, and the manager is reset below, so no
        // older step is left to be undone across this paste.
        TLUndoFrameDelete* record =
            manager->IsRecording(TRUE) ? TLUndoManager::MakePasteFramesRecord(op) : nullptr;
        // An accepted record belongs to the manager; a refused one is deleted here, and deleting
        // null does nothing.
        if (!record || !manager->AddUndo(UNDO_PASTE_FRAMES, record)) {
            delete record;
            manager->Reset();
        }
    }
    return TRUE;
}

// Only the first frame of the copy is used, and it must be a table. Its cells go into the block of
// the active table operation.
BOOL CTalView::PasteClipCells(TLClipData* copy) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    TLTableOP* tables = op ? op->SetActive() : nullptr;
    TLPage* page = tables ? tables->GetCurrentPage() : nullptr;
    TLFrameList* frames = copy ? copy->m_pFrames : nullptr;
    TLFrame* source = frames ? frames->GetFirst() : nullptr;
    // EnsureContent comes last in the test, once the frame is known to be a table, and must
    // succeed before m_pContent is read below.
    if (!doc || !page || !source || source->m_nKind != FRAME_TABLE || !source->EnsureContent()) return FALSE;
    PrepareFrames(doc, page, copy);
    TLTable* part = static_cast<TLTable*>(source->m_pContent);
    if (!tables->PasteIntoBlock(part)) return FALSE;
    // The block took copies of the cells' texts with frames of their own: the frames anchored in
    // the pasted table's texts are left without an anchor.
    for (TLFrame* cellFrame : GetCellTextFrames(source)) {
        TLLineList* lines = cellFrame->GetLineList();
        for (TLLine* line = lines ? lines->GetFirst() : nullptr; line; line = lines->GetNext(line))
            for (int i = 0; i < line->GetCharCount(); ++i)
                if (line->GetNodeAt(i)->IsFrameAnchor())
                    if (TLFrame* orphan = doc->FindAnchoredFrame(line->GetNodeAt(i)->value)) orphan->Delete();
    }
    // With the caret off, a following PasteClipFrames takes the page route and PasteClipText makes
    // a new text frame.
    if (op->m_pCaret) op->m_pCaret->m_nState = CARET_OFF;
    tables->UpdateLayout();
    return TRUE;
}
