// Editing a page's header and footer in place, and giving other pages copies of them.
#include "editing/header_footer_frames.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/header_footer.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "model/settings/view_option.h"
#include "undo/header_footer_undo.h"

namespace {

// A present header at its distance from the top (vertically the right) edge, keeping its height.
void PlaceHeader(TLPage* page, TLFrame* frame, bool vertical) {
    const TLHeaderFooter& settings = *page->m_pHeader;
    const LONG distance = LONG(settings.m_nDistance);
    RECT r = frame->m_rect;
    if (!vertical) {
        // The height has to be measured before the top moves. A header from 100 to 140 with
        // distance 60 ends up from 60 to 100.
        const LONG height = r.bottom - r.top;
        r.top = distance;
        r.bottom = r.top + height;
    } else {
        const LONG width = r.right - r.left;
        // On a vertical page the header stands at the right edge, so the distance is taken off the
        // paper's width and the left side follows from the kept width.
        r.right = page->m_pPaper->m_nWidth - distance;
        r.left = r.right - width;
    }
    frame->SetRect(&r, TRUE);
    // The margins hold the distance and the clearance as well, so they are renewed along with the
    // position.
    SetHeaderFooterMargins(frame, settings, TRUE, vertical);
}

// A present footer at its distance from the bottom (vertically the left) edge, keeping its height;
// the limit for the note areas.
int PlaceFooter(TLPage* page, TLFrame* frame, bool vertical) {
    const TLHeaderFooter& settings = *page->m_pFooter;
    const LONG distance = LONG(settings.m_nDistance);
    const LONG clearance = GetHeaderFooterClearance(settings);
    RECT r = frame->m_rect;
    int limit;
    if (!vertical) {
        const LONG height = r.bottom - r.top;
        r.bottom = page->m_pPaper->m_nHeight - distance;
        r.top = r.bottom - height;
        // With a paper height of 1000, distance 50, height 40 and clearance 10, the footer runs
        // from 910 to 950 and the limit is 900.
        limit = r.top - clearance;
    } else {
        const LONG width = r.right - r.left;
        r.left = distance;
        r.right = r.left + width;
        // The vertical footer stands at the left edge, so its limit lies to its right and the
        // clearance is added instead of subtracted.
        limit = r.right + clearance;
    }
    frame->SetRect(&r, TRUE);
    SetHeaderFooterMargins(frame, settings, FALSE, vertical);
    return limit;
}

}  // namespace

// Bit 1 of which asks for the header and bit 2 for the footer. An existing frame is only moved to
// its set distance, while a missing one is created and formatted. Returns 0 before touching
// anything when the document, view, paper or column is missing, and otherwise 1, even if no frame
// could be created.
int TLTalOp::EditHeaderFooter(TLPage* page, int which) {
    if (!page || !m_pDoc || !m_pView || !page->m_pPaper || !page->m_pColumn) return 0;
    const bool vertical = page->m_pColumn->m_bVertical == 1;
    TLFrame* header = nullptr;
    TLFrame* footer = nullptr;
    if (which & 1) {
        header = page->GetHeaderFrame();
        if (header) {
            PlaceHeader(page, header, vertical);
        } else if ((header = CreateHeaderFooterFrame(page, 1)) != nullptr) {
            TE::ReformatFrame(m_pDoc, header);
        }
        m_ViewOption.Set(VO_HEADERS, 1);
    }
    if (which & 2) {
        footer = page->GetFooterFrame();
        int limit = 0;
        if (footer) {
            limit = PlaceFooter(page, footer, vertical);
        } else if ((footer = CreateHeaderFooterFrame(page, 2)) != nullptr) {
            TE::ReformatFrame(m_pDoc, footer);
            // A new footer's margin towards the body already holds the clearance, so this is the
            // same kind of limit that PlaceFooter returns.
            limit = vertical ? footer->m_rect.right + footer->m_rcMargin.right
                             : footer->m_rect.top - footer->m_rcMargin.top;
        }
        // The body makes room for the footer as it does when the footer comes back with undo.
        PlaceBodyAgainstFooter(page);
        // Without a footer the limit is still 0, which is no real edge, so the note areas are left
        // alone.
        if (footer) page->AdjustFootnoteAreas(limit);
        m_ViewOption.Set(VO_FOOTERS, 1);
    }

    if (m_nMode != MODE_TEXT) SetViewTextEditMode();
    // When both areas were asked for, the caret goes to the header.
    if (TLFrame* target = header ? header : footer) {
        if (m_pCaret) {
            m_pCaret->SetToFrameStart(target, FALSE);
            m_pCaret->Show();
            ScrollToCaret(m_pCaret->m_pLine, m_pCaret->m_nIndex, 0);
        }
    }
    // The run-around is rebuilt before the reflow, because the body text has to flow around the
    // frames as they now stand.
    page->RebuildRunAround();
    TE::ReflowPage(m_pDoc, page);
    m_pDoc->SetModifiedFlag(TRUE);
    m_pDoc->UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

int TLTalOp::ApplyHeaderFooterToPage(int n, TLPage* source, int which, int side) {
    if (!m_pDoc || !source) return 0;
    const TLPagination* pagination = m_pDoc->m_pPagination.get();
    // A side of -1 takes any page; another value counts only in a double-sided document, where
    // pages on the other side are left as they are.
    if (pagination && pagination->m_byDoubleSided == 1 && side != -1 && pagination->GetPageSide(n) != side)
        return 0;
    TLPageArray* pages = m_pDoc->GetCurPageArray();
    TLPage* page = pages && n >= 1 && n <= int(pages->GetSize()) ? pages->GetPage(n) : nullptr;
    // The source page itself is refused, since the removal below would delete the very frames that
    // are to be copied.
    if (!page || page == source) return 0;
    // The old frames go first, because the copy only adds frames. The fit comes last, as the
    // copies arrive with the source page's rectangle and this page's paper or columns may differ.
    // If the source lacks an area, this page ends up without it too.
    RemoveHeaderFooterFrames(m_pDoc, n, n, which, side);
    CopyHeaderFooterToPage(m_pDoc, n, source, which);
    FitHeaderFooterToPage(page, which);
    return 1;
}
