// Headers and footers of a range of pages: the builder and the exchanging applier.
#include "undo/header_footer_undo.h"

#include <algorithm>

#include "drawing/draw_obj.h"
#include "layout/anchor_hit.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/win/scoped_override.h"

TLHeaderFooterItem::~TLHeaderFooterItem() {
    delete m_pFrame;
    delete m_pSettings;
}

void TLHeaderFooterItemList::DeleteAll() {
    while (!m_items.IsEmpty()) delete static_cast<TLHeaderFooterItem*>(m_items.RemoveHead());
}

void TLHeaderFooterItemList::Swap(TLHeaderFooterItemList& other) {
    CPtrList mine;
    mine.AddTail(&m_items);
    m_items.RemoveAll();
    m_items.AddTail(&other.m_items);
    other.m_items.RemoveAll();
    other.m_items.AddTail(&mine);
}

namespace {

enum { kHeaderSide = 1, kFooterSide = 2 };

// The pages first..last of the range that the record covers: with a side given in a double-sided
// document only the pages of that side.
bool IsPageSelected(CTalDoc* doc, int number, int first, int last, int side) {
    if (number < first || number > last) return false;
    const TLPagination* pagination = doc->m_pPagination.get();
    if (side >= 0 && pagination && pagination->m_byDoubleSided == 1 &&
        pagination->GetPageSide(number) != side)
        return false;
    return true;
}

// The page's header or footer as an item: a copy of the settings and the frame, taken out of the
// area list.
TLHeaderFooterItem* TakeItem(TLPage* page, const TLHeaderFooter& settings, TLFrame* frame) {
    TLHeaderFooterItem* item = new TLHeaderFooterItem;
    item->m_nPage = page->GetPageNumber();
    item->m_pSettings = new TLHeaderFooter;
    item->m_pSettings->CopyFrom(settings);
    if (frame) {
        TLFrameList* areas = page->m_pAreaFrames;
        TLFrame* prev = areas->GetPrev(frame);
        item->m_nPrevId = prev ? prev->m_nId : 0;
        while (prev && prev->m_nKind == FRAME_FOOTNOTE) prev = areas->GetPrev(prev);
        item->m_nPrevOtherId = prev ? prev->m_nId : 0;
        areas->Remove(frame);
        frame->m_pNext = frame->m_pPrev = frame;
        frame->m_pOwnerList = nullptr;
        item->m_pFrame = frame;
    }
    return item;
}

// How far the body reaches without a footer: the bottom margin, or the left one for vertical text.
int BodyLimitWithoutFooter(const TLPage* page) {
    const TLColumn* column = page->m_pColumn.get();
    if (column->m_bVertical == 1) return column->m_wLeft;
    return page->m_pPaper->m_nHeight - column->m_wBottom;
}

// The id of the area a header or footer goes back after: the one it followed when that is still on
// the page; else (a note area the layout has made again or moved since) the nearest area before it
// that was no note area, or when there was none the last of the note areas at the head of the list,
// where the layout keeps them (0: at the head).
DWORD PlaceAfter(TLPage* page, const TLHeaderFooterItem* item) {
    TLFrameList* areas = page->m_pAreaFrames;
    const DWORD prevId = item->m_nPrevId;
    if (!prevId || !areas) return prevId;
    if (areas->FindById(prevId)) return prevId;
    if (item->m_nPrevOtherId && areas->FindById(item->m_nPrevOtherId)) return item->m_nPrevOtherId;
    TLFrame* lastNote = nullptr;
    for (TLFrame* f = areas->GetFirst(); f && f->m_nKind == FRAME_FOOTNOTE; f = areas->GetNext(f))
        lastNote = f;
    return lastNote ? lastNote->m_nId : 0;
}

// The kept items of pages from..to go back into their pages (those that exist); the frames belong
// to the pages again. Footers place the body against them.
void Restore(CTalDoc* doc, TLPageArray* pages, int from, int to, TLHeaderFooterItemList& items, bool header) {
    POSITION pos = items.m_items.GetHeadPosition();
    while (pos) {
        TLHeaderFooterItem* item = static_cast<TLHeaderFooterItem*>(items.m_items.GetNext(pos));
        if (item->m_nPage < from || item->m_nPage > to) continue;
        TLPage* page = pages->GetPage(item->m_nPage);
        if (!page) continue;
        if (item->m_pFrame) {
            TE::InsertFrameIntoPage(doc, item->m_nPage, PlaceAfter(page, item), item->m_pFrame);
            item->m_pFrame = nullptr;
        }
        (header ? page->m_pHeader : page->m_pFooter)->CopyFrom(*item->m_pSettings);
        if (!header) PlaceBodyAgainstFooter(page);
        page->RebuildRunAround();
    }
}

bool HoldsPage(const TLHeaderFooterItemList& items, int number) {
    POSITION pos = items.m_items.GetHeadPosition();
    while (pos)
        if (static_cast<const TLHeaderFooterItem*>(items.m_items.GetNext(pos))->m_nPage == number)
            return true;
    return false;
}

void ReformatPages(CTalDoc* doc, TLLine* from, TLPage* last) {
    const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
    TE::Reformat(doc, from, last ? last->GetLastLine() : nullptr);
}

}  // namespace

void PlaceBodyAgainstFooter(TLPage* page) {
    if (!page || !page->m_pColumn || !page->m_pPaper) return;
    const bool vertical = page->m_pColumn->m_bVertical == 1;
    int limit = BodyLimitWithoutFooter(page);
    if (TLFrame* footer = page->GetFooterFrame()) {
        const TLHeaderFooter& settings = *page->m_pFooter;
        int sep = int(settings.m_nSeparatorGap);
        if (settings.m_bSeparatorShown && settings.m_pSeparator)
            sep += settings.m_pSeparator->m_pen.GetWidthForStyle();
        const int distance = int(settings.m_nDistance);
        RECT r = footer->m_rect;
        if (!vertical) {
            const LONG height = r.bottom - r.top;
            r.bottom = page->m_pPaper->m_nHeight - distance;
            r.top = r.bottom - height;
            footer->SetRect(&r, TRUE);
            footer->m_rcMargin = RECT{0, sep, 0, distance};
            limit = r.top - sep;
        } else {
            const LONG width = r.right - r.left;
            r.left = distance;
            r.right = r.left + width;
            footer->SetRect(&r, TRUE);
            footer->m_rcMargin = RECT{distance, 0, sep, 0};
            limit = r.right + sep;
        }
    }
    page->AdjustBodyFrames(limit);
}

TLUndoHeaderFooter* TLUndoManager::MakeHeaderFooterRecord(CTalDoc* doc, int first, int last, int mask,
                                                          int side) {
    if (!doc) return nullptr;
    TLUndoHeaderFooter* record = new TLUndoHeaderFooter;
    record->m_nFirst = short(first);
    record->m_nLast = short(last);
    record->m_nSide = static_cast<signed char>(side);
    TLPageArray* pages = doc->GetCurPageArray();
    const int count = pages ? int(pages->GetSize()) : 0;
    for (int n = std::max(first, 1); n <= std::min(last, count); ++n) {
        TLPage* page = pages->GetPage(n);
        if (!page || !IsPageSelected(doc, n, first, last, side)) continue;
        if (mask & kFooterSide) {
            TLHeaderFooterItem* item = TakeItem(page, *page->m_pFooter, page->GetFooterFrame());
            if (item->m_pFrame) page->AdjustBodyFrames(BodyLimitWithoutFooter(page));
            record->m_footer.Add(item);
        }
        if (mask & kHeaderSide)
            record->m_header.Add(TakeItem(page, *page->m_pHeader, page->GetHeaderFrame()));
        page->RebuildRunAround();
    }
    return record;
}

int TLUndoManager::ApplyHeaderFooter(TLUndoManager*, TLTalOp* op, TLUndoHeaderFooter* record) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPageArray* pages = doc ? doc->GetCurPageArray() : nullptr;
    if (!record || !pages) return 0;
    const int mask =
        (record->m_header.IsEmpty() ? 0 : kHeaderSide) | (record->m_footer.IsEmpty() ? 0 : kFooterSide);
    const int first = record->m_nFirst, last = record->m_nLast, side = record->m_nSide;

    // A caret in a frame about to be exchanged is switched off first.
    TLCaret* caret = op->m_pCaret;
    if (caret && caret->m_nState != CARET_OFF) {
        TLFrame* frame = caret->GetLineFrame();
        if (!frame || !frame->m_pPage) return 0;
        const bool replaced = (frame->m_nKind == FRAME_HEADER && (mask & kHeaderSide)) ||
                              (frame->m_nKind == FRAME_FOOTER && (mask & kFooterSide));
        if (replaced && IsPageSelected(doc, frame->m_pPage->GetPageNumber(), first, last, side))
            caret->Deactivate();
    }

    // The current state goes into fresh lists.
    const int count = int(pages->GetSize());
    TLHeaderFooterItemList header, footer;
    TLLine* firstLine = nullptr;
    for (int n = std::max(first, 1); n <= std::min(last, count); ++n) {
        TLPage* page = pages->GetPage(n);
        if (!page || !IsPageSelected(doc, n, first, last, side)) continue;
        if (!firstLine) firstLine = page->GetFirstLine();
        if (mask & kFooterSide) footer.Add(TakeItem(page, *page->m_pFooter, page->GetFooterFrame()));
        if (mask & kHeaderSide) header.Add(TakeItem(page, *page->m_pHeader, page->GetHeaderFrame()));
    }

    Restore(doc, pages, 1, count, record->m_header, true);
    Restore(doc, pages, 1, count, record->m_footer, false);

    if (firstLine) {
        ReformatPages(doc, firstLine, pages->GetPage(std::min(count, last)));
        // Pages of the range the flow had dropped come back as the restored text flows onto them
        // again, bringing the areas they were dropped with: they take their kept items now, their
        // present areas going into the fresh lists like the others.
        for (int done = count;;) {
            const int upTo = std::min(int(pages->GetSize()), last);
            TLLine* from = nullptr;
            for (int n = done + 1; n <= upTo; ++n) {
                TLPage* page = pages->GetPage(n);
                if (!page || !IsPageSelected(doc, n, first, last, side)) continue;
                const bool hasFooter = HoldsPage(record->m_footer, n),
                           hasHeader = HoldsPage(record->m_header, n);
                if (hasFooter) footer.Add(TakeItem(page, *page->m_pFooter, page->GetFooterFrame()));
                if (hasHeader) header.Add(TakeItem(page, *page->m_pHeader, page->GetHeaderFrame()));
                if (!from && (hasFooter || hasHeader)) from = page->GetFirstLine();
            }
            if (upTo <= done) break;
            Restore(doc, pages, done + 1, upTo, record->m_header, true);
            Restore(doc, pages, done + 1, upTo, record->m_footer, false);
            if (from) ReformatPages(doc, from, pages->GetPage(upTo));
            done = upTo;
        }
        const auto shown = [op](int n) { return n >= op->m_nFirstPage && n <= op->m_nLastPage; };
        if (shown(first) || shown(last)) doc->UpdateAllViews(nullptr, 0, nullptr);
    }

    // The record keeps the state just replaced; the old lists hold only settings copies now.
    record->m_header.Swap(header);
    record->m_footer.Swap(footer);
    return 1;
}
