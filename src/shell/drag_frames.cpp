// The end of a drag of the selected frames out of the view: the document's context is made the
// page-sized drawing context that carries the frames, with where the drag started in page twips.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"
#include "shell/neutral_view.h"
#include "shell/tal_view.h"

void CTalView::DragSelectedFrames(int, int, TLTrackState* clickState) {
    CTalDoc* doc = GetDocument();
    TLTalOp* viewOp = m_pTalOp.get();
    TLTalOp* op = doc ? doc->m_pTalOp.get() : nullptr;
    if (!op || !viewOp || !clickState || !clickState->m_pPage || !clickState->m_pHitFrame) return;
    doc->m_nDragging = 1;
    // The tracked points are client pixels of this view: its context takes them to page twips.
    const TLPage* page = clickState->m_pPage;
    POINT point = g_ptTrack;
    RECT frame = g_TrackRects.rcFrame;
    RECT selection = g_TrackRects.rcSelection;
    viewOp->ScreenPointToDoc(page, &point);
    viewOp->ScreenRectToDoc(page, &frame);
    viewOp->ScreenRectToDoc(page, &selection);

    SetNeutralView(op);
    op->m_ptDragPoint = point;
    op->m_rcDragFrame = frame;
    op->m_rcDragSelection = selection;
    op->Attach(doc);
    op->m_pView = this;
    // Binding took the caret: it goes back to the view's context without a redraw.
    if (op->m_pCaret) op->m_pCaret->SetOwner(viewOp, FALSE);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    doc->m_nDragging = 0;
}
