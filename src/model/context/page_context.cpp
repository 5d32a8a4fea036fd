// Page operations that go through the document's operation context: guides redrawn as the context
// shows the page, selected frames taken into a page, page origins placed again after renumbering.
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"

void TLPage::AddObjectFrames(TLSelectionSet* selection) {
    if (!selection) return;
    for (TLSelectionNode* node = selection->GetFirst(); node; node = selection->GetNext(node))
        if (node->m_pFrame) AddObjectFrame(node->m_pFrame);
}

void TLPage::RedrawGuide(BOOL horizontal, int pos) {
    // Two pixels either side of the guide as the document's context shows the page; one twip
    // without a context.
    const TLTalOp* op =
        m_pPageArray && m_pPageArray->m_pDocument ? m_pPageArray->m_pDocument->m_pTalOp.get() : nullptr;
    RECT r = horizontal ? RECT{0, pos, m_pPaper->m_nWidth, pos} : RECT{pos, 0, pos, m_pPaper->m_nHeight};
    if (op) {
        op->DocRectToScreen(this, &r);
        InflateRect(&r, horizontal ? 0 : 2, horizontal ? 2 : 0);
        op->ScreenRectToDoc(this, &r);
    } else {
        InflateRect(&r, horizontal ? 0 : 1, horizontal ? 1 : 0);
    }
    Redraw(&r);
}

void CTalDoc::LayoutPageOrigins(TLPageArray* pages, int fromPage) {
    if (TLTalOp* op = m_pTalOp.get()) {
        const int from = pages == GetCurPageArray() ? fromPage : 1;
        op->LayoutPageOrigins(pages, from);
        // A view of several pages across places every page again.
        op->UpdateWorkArea(op->m_ViewOption.Get(VO_MULTIPAGE) ? 1 : from);
    }
}
