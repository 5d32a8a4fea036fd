/*
 * Shared steps for applying a frame undo record. An applier checks the context, clears the
 * selection, changes its frames, selects those to show and finishes, which invalidates the new
 * selection and can mark the document modified. Beside that path stand the exchange of two frames'
 * own fields, the test by which the context drops references to frames about to go, and the
 * copying of drawing and shape objects that records keep.
 */
#include "undo/frame_undo_steps.h"

#include <utility>

#include "drawing/draw_obj.h"
#include "layout/invalidate.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/mem_file.h"
#include "shapes/template.h"
#include "undo/context_refs.h"

bool HasFrameUndoContext(const TLTalOp* op) {
    return op && op->m_pDoc && op->m_pSelection;
}

void ClearFrameSelection(TLTalOp* op) {
    op->SetViewTextEditMode();
    if (op->m_pSelection->GetFirst()) {
        // Invalidation reads the selection, so it has to come before RemoveAll empties it.
        TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
        op->m_pSelection->RemoveAll();
    }
}

void SelectFrameForUndo(TLTalOp* op, TLFrame* frame) {
    if (!frame || op->m_pSelection->FindNode(frame)) return;
    op->m_pSelection->Add(frame);
    // Marked as every selected frame is: the mark is stored with the frame.
    frame->m_dwFlags |= FF_SELECTED;
    if (op->m_pCaret) op->m_pCaret->m_nState = CARET_FRAMES;
}

void FinishFrameUndo(TLTalOp* op, bool modified) {
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
    if (modified) op->m_pDoc->SetModifiedFlag(TRUE);
}

// Id, kind, content and shape object are not exchanged, so a caller that wants the objects
// exchanged does it separately. Calling it again with the same pair puts both back.
void SwapFrameOwnFields(TLFrame* a, TLFrame* b) {
    std::swap(a->m_bVertical, b->m_bVertical);
    std::swap(a->m_nSpare1, b->m_nSpare1);
    std::swap(a->m_nSpare2, b->m_nSpare2);
    // Being selected is no part of a frame's state.
    const DWORD selectedA = a->m_dwFlags & FF_SELECTED, selectedB = b->m_dwFlags & FF_SELECTED;
    std::swap(a->m_dwFlags, b->m_dwFlags);
    a->m_dwFlags = (a->m_dwFlags & ~DWORD(FF_SELECTED)) | selectedA;
    b->m_dwFlags = (b->m_dwFlags & ~DWORD(FF_SELECTED)) | selectedB;
    std::swap(a->m_dwSpare2, b->m_dwSpare2);
    std::swap(a->m_dwSpare3, b->m_dwSpare3);
    std::swap(a->m_rect, b->m_rect);
    std::swap(a->m_rcMargin, b->m_rcMargin);
    std::swap(a->m_rcInset, b->m_rcInset);
    std::swap(a->m_ptPivot, b->m_ptPivot);
    for (int i = 0; i < 4; ++i) std::swap(a->m_ptCorner[i], b->m_ptCorner[i]);
}

// True when frame is in gone or lies inside one that is: the walk climbs from each list to its
// owning frame, so a member of a group is found through the group. A null frame gives false.
bool IsFrameInFramesGoing(const TLFrame* frame, const std::vector<TLFrame*>& gone) {
    // A cell's frame counts as going as soon as gone holds a table, whichever table that is.
    if (frame && frame->m_nKind == FRAME_CELL)
        for (TLFrame* f : gone)
            if (f->m_nKind == FRAME_TABLE) return true;
    for (; frame; frame = frame->m_pOwnerList ? frame->m_pOwnerList->m_pOwnerFrame : nullptr)
        for (TLFrame* f : gone)
            if (f == frame) return true;
    return false;
}

bool IsLineInFramesGoing(const TLLine* line, const std::vector<TLFrame*>& gone) {
    return line && IsFrameInFramesGoing(line->GetFrame(), gone);
}

// The tests read kinds and owner chains, so the frames in gone must still exist when this is
// called.
void LetGoOfFramesGoing(TLTalOp* op, const std::vector<TLFrame*>& gone, TLPage* page) {
    if (gone.empty()) return;
    LetGoOfContextRefs(
        op, [&](const TLFrame* frame) { return IsFrameInFramesGoing(frame, gone); },
        [&](const TLLine* line) { return IsLineInFramesGoing(line, gone); },
        page ? page->GetFirstLine() : nullptr);
}

namespace {

// A new object of src's class holding what src stores, through its own stored form.
CObject* CopyThroughStoredForm(const CObject* src) {
    if (!src) return nullptr;
    CObject* copy = src->GetRuntimeClass()->CreateObject();
    if (!copy) return nullptr;
    try {
        CMemFile mem;
        {
            CArchive out(&mem, CArchive::store | CArchive::bNoFlushOnDelete);
            const_cast<CObject*>(src)->Serialize(out);
            // Closing writes out what the archive still buffers; without it the load below could
            // find the data cut short.
            out.Close();
        }
        // Storing left the position at the end, where a load would find nothing.
        mem.SeekToBegin();
        CArchive in(&mem, CArchive::load | CArchive::bNoFlushOnDelete);
        copy->Serialize(in);
        in.Close();
    } catch (CException&) {
        // A half-loaded copy is dropped, so callers get a complete object or null.
        delete copy;
        return nullptr;
    }
    return copy;
}

template <class T>
T* CopyWhole(const T* src) {
    // Null comes back for a null src as well as for a failed copy; a caller that must tell them
    // apart checks src itself.
    CObject* made = CopyThroughStoredForm(src);
    T* copy = dynamic_cast<T*>(made);
    if (!copy) delete made;
    return copy;
}

}  // namespace

TLDrawObj* CopyDrawObjWhole(const TLDrawObj* src) {
    return CopyWhole(src);
}

TLTemplate* CopyShapeObjectWhole(const TLTemplate* src) {
    return CopyWhole(src);
}
