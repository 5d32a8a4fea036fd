// Going to a page: the view scrolls so that the page's top left corner shows 1 mm inside the window,
// lays the text out up to the last page it shows and repaints.
#include "layout/typesetter.h"
#include "model/context/tal_op.h"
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
    if (!pages || n < 1 || n > int(pages->GetSize())) return;
    m_nCurPage = short(n);
    const TLVector* origin = m_pPageOrigins ? m_pPageOrigins->GetAt(n) : nullptr;
    if (!origin) return;
    const POINT old = m_ptScroll;
    m_ptScroll = {origin->x - kGoToPageMm, origin->y - kGoToPageMm};
    AdjustScrollOrigin();
    // Already there: nothing to scroll or repaint.
    if (m_ptScroll.x == old.x && m_ptScroll.y == old.y) return;
    UpdateVisiblePages();
    if (!m_pView || !m_pView->GetSafeHwnd()) return;
    m_pView->UpdateScrollInfo(SB_BOTH);
    TE::FormatToPage(this, m_nLastPage);
    InvalidateView(nullptr);
}
