#include "model/deep_copy.h"
#include "model/document.h"
#include "model/frame.h"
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
