// The view state of an operation context: page origins, work area, scroll origin, shown pages and
// the current page.
#include <algorithm>

#include "model/base/mem_helpers.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/records/vector_array.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

namespace {

// 1 mm in twips: the gap around and between pages.
const int kGap = 57;

// A page without paper measures 0 in both directions. It adds nothing but gaps to the layout, and
// PageFromPoint cannot hit it because its span is empty.
LONG PaperWidth(const TLPage* page) {
    return page && page->m_pPaper ? page->m_pPaper->m_nWidth : 0;
}

LONG PaperHeight(const TLPage* page) {
    return page && page->m_pPaper ? page->m_pPaper->m_nHeight : 0;
}

// The client size of the view in twips.
BOOL ClientSizeInTwips(const TLTalOp* op, SIZE* out) {
    if (!op->m_pView) return FALSE;
    RECT rc = {0, 0, 0, 0};
    // A view without a window still succeeds, with the rectangle left empty, so callers have to
    // cope with a zero span. FALSE comes back only without a view, and out is then not written.
    if (HWND hwnd = op->m_pView->GetSafeHwnd()) GetClientRect(hwnd, &rc);
    SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
    op->m_pView->DPtoLPSize(&size);
    POINT pt = {size.cx, size.cy};
    op->ScreenToDocSize(&pt);
    *out = {pt.x, pt.y};
    return TRUE;
}

}  // namespace

// Origins are indexed by page number, which counts from 1. The result is nullptr without a page or
// an origin table.
const TLVector* TLTalOp::GetPageOrigin(const TLPage* page) const {
    if (!page || !m_pPageOrigins) return nullptr;
    return m_pPageOrigins->GetAt(page->GetPageNumber());
}

// Builds the origins from fromPage on out of ones already placed, so those before fromPage must
// still be right. The table is first brought to one origin per page: with 3 pages and 5 origins,
// RemoveRange(4, 2) drops the last two.
void TLTalOp::LayoutPageOrigins(TLPageArray* pages, int fromPage) {
    if (!pages || !m_pPageOrigins) return;
    const int n = int(pages->GetCount());
    const int m = int(m_pPageOrigins->GetSize());
    for (int i = m; i < n; ++i) m_pPageOrigins->AddVector(0, 0);
    if (n < m) m_pPageOrigins->RemoveRange(n + 1, m - n);
    // Pages shown that the array no longer has come back into range.
    const short top = short(n < 1 ? 1 : n);
    if (m_nFirstPage > top) m_nFirstPage = top;
    if (m_nLastPage > top) m_nLastPage = top;
    // In the multi-page view the view places the pages itself, and fromPage plays no part.
    if (m_ViewOption.Get(VO_MULTIPAGE)) {
        if (m_pView) m_pView->LayoutMultiPageView(m_ViewOption.Get(VO_PAGES_ACROSS));
        return;
    }
    // The value 1 puts two pages in a row only when ENV_FACING_PAGES is set; 2 and above do so
    // regardless.
    const BYTE sided = m_pDoc && m_pDoc->m_pPagination ? m_pDoc->m_pPagination->m_byDoubleSided : 0;
    const BOOL twoPerRow = (sided == 1 && g_AppEnv.GetByte(ENV_FACING_PAGES)) || sided >= 2;
    if (fromPage < 1) fromPage = 1;
    for (int i = fromPage; i <= n; ++i) {
        if (i == 1) {
            m_pPageOrigins->SetVector(i, kGap, kGap);
        } else if (!twoPerRow) {
            // Stacked pages stand two gaps apart: a first page 16838 high starts at 57, so the
            // second starts at 57 + 16838 + 114 = 17009.
            const TLVector* prev = m_pPageOrigins->GetAt(i - 1);
            m_pPageOrigins->SetVector(i, kGap, prev->y + PaperHeight(pages->GetPage(i - 1)) + 2 * kGap);
        } else if (i % 2 == 1) {
            const TLVector* above = m_pPageOrigins->GetAt(i - 2);
            m_pPageOrigins->SetVector(i, kGap, above->y + PaperHeight(pages->GetPage(i - 2)) + 2 * kGap);
        } else {
            // An even page shares the top of the odd page on its left, so tops do not decrease
            // with the page number. UpdateVisiblePages depends on that order.
            const TLVector* left = m_pPageOrigins->GetAt(i - 1);
            m_pPageOrigins->SetVector(i, PaperWidth(pages->GetPage(i - 1)) + 2 * kGap, left->y);
        }
    }
}

// m_WorkReach holds, for each page, the extent of all pages up to it, so a change at fromPage
// costs only the pages from there on. The extents are read from the origins, which must therefore
// be laid out first.
void TLTalOp::UpdateWorkArea(int fromPage) {
    if (!m_pDoc) return;
    TLPageArray* pages = m_pDoc->GetCurPageArray();
    const int n = pages ? int(pages->GetCount()) : 0;
    if (n == 0) {
        m_szWork = {0, 0};
        m_WorkReach.clear();
        m_pWorkPages = nullptr;
        return;
    }
    // The stored extents belong to one page array; another array starts over at page 1.
    if (pages != m_pWorkPages) fromPage = 1;
    // The start may not pass the first page without a stored extent. With 5 pages, 3 stored
    // extents and fromPage 5 the work begins at page 4, since page 5 needs the extent before it.
    fromPage = std::clamp(fromPage, 1, std::min(n, int(m_WorkReach.size()) + 1));
    m_WorkReach.resize(size_t(fromPage - 1));
    SIZE reach = fromPage > 1 ? m_WorkReach.back() : SIZE{0, 0};
    for (int i = fromPage; i <= n; ++i) {
        const TLPage* page = pages->GetPage(i);
        const TLVector* v = m_pPageOrigins ? m_pPageOrigins->GetAt(i) : nullptr;
        const LONG x = v ? v->x : 0;
        const LONG y = v ? v->y : 0;
        reach.cx = std::max(reach.cx, x + PaperWidth(page) + kGap);
        reach.cy = std::max(reach.cy, y + PaperHeight(page) + kGap);
        m_WorkReach.push_back(reach);
    }
    m_pWorkPages = pages;
    m_szWork = reach;
}

void TLTalOp::AdjustScrollOrigin() {
    SIZE client;
    if (!ClientSizeInTwips(this, &client)) return;
    const LONG cw = client.cx;
    const LONG ch = client.cy;
    const LONG width = m_szWork.cx;
    const LONG height = m_szWork.cy;
    // A work area narrower than the window is centred by a negative origin: 10000 in a client
    // width of 14000 gives -2000. ScrollToDocPoint takes a negative origin to mean that this axis
    // does not scroll.
    if (width < cw) {
        m_ptScroll.x = -((cw - width) / 2);
    } else if (m_ptScroll.x < 0) {
        m_ptScroll.x = 0;
    } else if (width - m_ptScroll.x < cw) {
        m_ptScroll.x = std::max(LONG(0), LONG(width - cw));
    }
    // An origin left of the first shown page's margin moves to that margin in fit mode 1 or when
    // the text width exceeds the window; otherwise the area is centred.
    if (width > cw && m_pDoc) {
        const TLPage* page = m_pDoc->GetCurPageArray()->GetPage(m_nFirstPage);
        if (page && page->m_pColumn) {
            const int l = page->m_pColumn->GetMargin(0);
            const int r = page->m_pColumn->GetMargin(1);
            if (m_ptScroll.x < l) {
                if (m_ViewOption.Get(VO_FIT_MODE) == 1 || width - r - l > cw)
                    m_ptScroll.x = l;
                else
                    m_ptScroll.x = (width - cw) / 2;
            }
        }
    }
    if (height < ch) {
        m_ptScroll.y = -((ch - height) / 2);
    } else {
        // The height is at least ch here, so the upper bound is not below 0, as std::clamp
        // requires.
        m_ptScroll.y = std::clamp(m_ptScroll.y, LONG(0), LONG(height - ch));
    }
}

void TLTalOp::UpdateVisiblePages() {
    SIZE client;
    if (!m_pDoc || !ClientSizeInTwips(this, &client)) return;
    TLPageArray* pages = m_pDoc->GetCurPageArray();
    const int n = pages ? int(pages->GetCount()) : 0;
    const LONG top = m_ptScroll.y;
    const LONG bottom = top + client.cy;
    int first = 0;
    // The first shown page is the first whose bottom reaches the window's top; the last is the one
    // before the first page starting below the window. With tops 57, 17009 and 33961, height 16838
    // and a window from 17000 to 27000, only page 2 is shown.
    for (int i = 1; i <= n; ++i) {
        const TLVector* v = m_pPageOrigins ? m_pPageOrigins->GetAt(i) : nullptr;
        const LONG y = v ? v->y : 0;
        if (!first) {
            if (y + PaperHeight(pages->GetPage(i)) >= top) first = i;
            continue;
        }
        if (y > bottom) {
            m_nFirstPage = short(first);
            m_nLastPage = short(i - 1);
            return;
        }
    }
    // Reached when no page starts below the window. Without pages the range becomes 1 to 0, which
    // PageFromPoint walks as empty.
    m_nFirstPage = short(first ? first : 1);
    m_nLastPage = short(n);
}

// The selection's first frame decides, then the caret's line frame, then the cached number, and
// last the tracking point or first shown page. With bNoCache the cache is neither read nor
// written, and the result is held to the shown pages and the page count.
short TLTalOp::GetCurPageNo(BOOL bNoCache) {
    const short count = m_pDoc ? m_pDoc->GetCurPageCount() : 0;
    TLFrame* frame = m_pSelection ? m_pSelection->GetFirstFrame() : nullptr;
    if (!frame && m_pCaret && (m_pCaret->m_nState == CARET_SHOWN || m_pCaret->m_nState == CARET_SELECTION))
        frame = m_pCaret->GetLineFrame();
    short p = 0;
    if (frame) {
        p = frame->m_pPage ? frame->m_pPage->GetPageNumber() : m_nFirstPage;
        if (!bNoCache) {
            m_nCurPage = p;
            return p;
        }
    } else if (m_nCurPage > 0 && !bNoCache) {
        if (m_nCurPage > count) m_nCurPage = count;
        return m_nCurPage;
    } else {
        p = m_nFirstPage;
        // A tracking point of (0, 0) counts as no point.
        if (g_ptTrack.x != 0 || g_ptTrack.y != 0) {
            if (TLPage* page = PageFromPoint(g_ptTrack.x, g_ptTrack.y, TRUE)) p = page->GetPageNumber();
        }
    }
    if (p < m_nFirstPage || p > m_nLastPage) p = m_nFirstPage;
    if (p > count) p = count;
    return p;
}

TLPage* TLTalOp::GetCurPage(BOOL bNoCache) {
    if (!m_pDoc) return nullptr;
    TLPageArray* pages = m_pDoc->GetCurPageArray();
    if (!pages || pages->GetCount() == 0) return nullptr;
    const short p = GetCurPageNo(bNoCache);
    // A number taken from a frame is not limited by GetCurPageNo, so one outside the array yields
    // the last page here.
    if (p >= 1 && p <= pages->GetCount()) return pages->GetPage(p);
    return pages->GetPage(int(pages->GetCount()));
}

// Takes client coordinates. Right and bottom page edges are exclusive, and a point in the gap
// between pages gives nullptr.
TLPage* TLTalOp::PageFromPoint(int x, int y, BOOL bShownOnly) {
    if (!m_pDoc) return nullptr;
    TLPageArray* pages = m_pDoc->GetCurPageArray();
    const int n = pages ? int(pages->GetCount()) : 0;
    const POINT pt = {ClientXToDoc(x), ClientYToDoc(y)};
    const int from = bShownOnly ? std::max(1, int(m_nFirstPage)) : 1;
    const int to = bShownOnly ? std::min(n, int(m_nLastPage)) : n;
    for (int i = from; i <= to; ++i) {
        TLPage* page = pages->GetPage(i);
        const TLVector* v = m_pPageOrigins ? m_pPageOrigins->GetAt(i) : nullptr;
        const LONG ox = v ? v->x : 0;
        const LONG oy = v ? v->y : 0;
        if (pt.x >= ox && pt.x < ox + PaperWidth(page) && pt.y >= oy && pt.y < oy + PaperHeight(page))
            return page;
    }
    return nullptr;
}

void TLTalOp::ScrollToDocPoint(int x, int y) {
    SIZE client;
    if (!ClientSizeInTwips(this, &client)) return;
    // One axis: the origin moves to the point when the point lies outside the shown span, as far
    // as the work area lets it.
    const auto place = [](LONG* origin, int v, LONG span, LONG work) {
        // A point beyond the work area or already in the span moves nothing. With work 40000 and
        // span 10000, a point at 35000 puts the origin at 30000, so the window does not run past
        // the end.
        if (*origin < 0 || v >= work || (v >= *origin && v <= *origin + span)) return false;
        const LONG to = v + span > work ? std::max(LONG(0), LONG(work - span)) : LONG(v);
        if (to == *origin) return false;
        *origin = to;
        return true;
    };
    const bool movedX = place(&m_ptScroll.x, x, client.cx, m_szWork.cx);
    const bool movedY = place(&m_ptScroll.y, y, client.cy, m_szWork.cy);
    if (!movedX && !movedY) return;
    // The shown pages follow from the new origin, so they are settled before the scroll bars are
    // updated and the window repaints.
    UpdateVisiblePages();
    if (!m_pView || !m_pView->GetSafeHwnd()) return;
    m_pView->UpdateScrollInfo(SB_BOTH);
    InvalidateView(nullptr);
    ::UpdateWindow(m_pView->GetSafeHwnd());
}
