#include "model/char_class.h"
#include "model/char_node_array.h"
#include "model/deep_copy.h"
#include "model/document.h"
#include "model/frame.h"
#include "model/line.h"
#include "model/page.h"
#include "model/page_array.h"
#include "model/run_around.h"
#include "model/tal_op.h"

TLFrame* TLTalOp::InsertPage(CTalDoc* doc, int pageNumber, int) {
    if (!doc) return nullptr;
    TLPageArray* pages = doc->GetCurPageArray();
    TLPage* source = pages ? pages->GetPage(pageNumber) : nullptr;
    if (!source || pages->GetSize() >= MAX_PAGES) return nullptr;
    TLPage* page = new TLPage;
    CopyPageSettings(page, source);
    // The run-around entries name frames of the source page; the new page has none yet.
    page->m_pRunAround.reset();
    page->m_nMasterIndex = source->m_nMasterIndex;
    page->m_dwFlags = source->m_dwFlags;
    pages->InsertAfter(pageNumber, page);
    doc->EnsurePageBodyFrames(page);
    return page->GetFirstBodyFrame();
}

int TLTalOp::MarkPageBreakBeforeFrame(CTalDoc* doc, TLFrame* frame, BYTE* oldFlags) {
    TLLine* first = doc && frame ? frame->GetFirstLine() : nullptr;
    TLLine* line = first ? first->PrevInFlow() : nullptr;
    TLCharNode* last = line ? line->GetLastNode() : nullptr;
    if (!last) return 0;
    if (IsTextCharNode(last) && last->GetCode() == CODE_LINEEND) {
        if (last->flags == NODE_PAGE_BREAK) return 0;
        if (oldFlags) *oldFlags = last->flags;
        last->flags = NODE_PAGE_BREAK;
        line->SetFlag(LF_DIRTY, 1);
        return 1;
    }
    if (line->GetCharCount() >= MAX_LINE_NODES) return 0;
    line->EnsureNodes()->Add(TLCharNode{NODE_CHAR, NODE_PAGE_BREAK, last->attr, CODE_LINEEND});
    line->m_byFlags[0] |= LINE_PARA_END;
    line->SetFlag(LF_DIRTY, 1);
    return 2;
}
