// Deleting the selected frames (the Delete key while frames are selected). The frames anchored in
// their text and the bookmarks lying wholly in it go with them; an inline frame takes its anchor
// character out of the text, and text that flowed around a floating frame flows again. The frames
// leave the document into an undo record, kept in the history or dropped with them.
#include "model/base/open_flags.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "undo/frame_list_undo.h"
#include "undo/undo_manager.h"

void TLTalOp::DeleteSelectedFrames(bool undo) {
    CTalDoc* doc = m_pDoc;
    TLSelectionSet* sel = m_pSelection;
    TLFrame* first = sel ? sel->GetFirstFrame() : nullptr;
    if (!doc || !first || !first->m_pPage) return;
    if ((doc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting) return;
    // Everything that could stop the deletion is checked before anything leaves the document: the
    // anchor of every inline frame and the frames anchored in the deleted text.
    if (!TLUndoManager::CanTakeSelectedFramesOut(this)) return;

    if (HDC hdc = GetDC()) {
        DrawSelection(hdc);  // erases the handles
        ReleaseDC(hdc);
    }
    InvalidateView(nullptr);
    const int code = first->GetAnchoringMode() ? UNDO_DELETE_INLINE_FRAME : UNDO_DELETE_FRAMES;
    TLUndoFrameDelete* record = TLUndoManager::MakeFrameDeleteRecord(this);
    if (!record) return;
    TLUndoManager* manager = GetUndoManager();
    if (!undo || !manager || !manager->IsRecording(TRUE) || !manager->AddUndo(code, record)) {
        delete record;
        if (manager) manager->Reset();
    }
    doc->SetModifiedFlag(TRUE);
    InvalidateView(nullptr);
}
