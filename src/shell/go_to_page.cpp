// Going to a page: the selection goes, the view scrolls so that the page's top left corner shows
// 1 mm inside the window, lays the text out up to the last page it shows and repaints; a caret
// goes to the start of the page's text.
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/context/text_walk.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "model/records/vector_array.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

namespace {

// 1 mm in twips.
const int kGoToPageMm = 57;

}  // namespace

void TLTalOp::GoToPage(int n) {
    TLPageArray* pages = m_pDoc ? m_pDoc->GetCurPageArray() : nullptr;
    if (!pages) return;
    // A page past those laid out: what the early stop left is laid out as far as that page.
    if (n > int(pages->GetSize()) && m_pDoc->m_nPendingPage > 0 && !(m_pDoc->m_dwFlags & DOC_EDIT_MASTER))
        TE::FormatToPage(this, n);
    const int count = int(pages->GetSize());
    // A number outside the pages goes to the nearest end.
    if (n < 1) n = 1;
    if (n > count) n = count;
    m_nCurPage = short(n);
    TLPage* page = n >= 1 ? pages->GetPage(n) : nullptr;
    if (!page) return;
    const TLVector* origin = m_pPageOrigins ? m_pPageOrigins->GetAt(n) : nullptr;
    const POINT target = {(origin ? origin->x : 0) - kGoToPageMm, (origin ? origin->y : 0) - kGoToPageMm};
    // The target as far as the view may scroll; already there: nothing to scroll or repaint, and
    // the caret and the selection stay.
    const POINT old = m_ptScroll;
    m_ptScroll = target;
    AdjustScrollOrigin();
    if (m_ptScroll.x == old.x && m_ptScroll.y == old.y) return;
    const BYTE caretState = m_pCaret ? m_pCaret->m_nState : BYTE(CARET_OFF);
    DeselectAll();
    UpdateVisiblePages();
    if (m_pView && m_pView->GetSafeHwnd()) m_pView->UpdateScrollInfo(SB_BOTH);
    TE::FormatToPage(this, m_nLastPage);
    if (m_pCaret && (caretState == CARET_SHOWN || caretState == CARET_SELECTION)) {
        if (TLLine* first = GetFirstLineOfPage(page)) {
            m_pCaret->SetPosition(first, 0, CARET_SHOWN, TRUE, TRUE);
            m_pCaret->Show();
        }
    }
    InvalidateView(nullptr);
}
