#include "layout/frame_flow.h"
#include "model/document.h"
#include "model/frame.h"
#include "model/page.h"
#include "model/tal_op.h"

int TLTalOp::MoveFootnotesToNextPage(CTalDoc* doc, TLPage* page, TLFrame*, WORD number) {
    return TE::CarryFootnotesToNextPage(doc, page, number);
}

void TLTalOp::LayoutFootnoteArea(TLPage* page, RECT* rect, int) {
    if (!rect) return;
    *rect = {};
    TLFrame* body = page ? page->GetFirstBodyFrame() : nullptr;
    if (!body) return;
    *rect = body->m_rect;
    rect->top = rect->bottom;
}

TLFrame* TLTalOp::CreateFootnoteFrame(TLFrame* body, const RECT* rect) {
    CTalDoc* doc = body ? body->GetDocument() : nullptr;
    if (!doc || !rect) return nullptr;
    TLFrame* area = doc->NewFrame(FRAME_FOOTNOTE);
    area->SetRect(rect, TRUE);
    area->SetPage(body->m_pPage, 0);
    area->m_bVertical = body->m_bVertical;
    area->m_nLinkedId = body->m_nId;
    body->m_nLinkedId = area->m_nId;
    return area;
}
