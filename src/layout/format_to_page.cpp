// Resuming the layout that stopped early, up to a page the view is about to show, and removing the
// pages that a shrinking text left empty.
#include "layout/frame_flow.h"
#include "layout/typeset_util.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/scoped_override.h"

namespace TE {

bool IsLineLaidOut(const CTalDoc* doc, const TLLine* line) {
    // Never laid out, or moved to another frame and waiting there (a place of 0, dirty).
    if (!line || line->m_nY == -1 || (line->m_nY == 0 && line->GetFlag(LF_DIRTY))) return false;
    if (!doc || doc->m_nPendingPage < 1) return true;
    const TLPage* page = line->GetPage();
    return !page || page->m_pPageArray != doc->m_pBodyPages.get() ||
           page->GetPageNumber() < doc->m_nPendingPage;
}

void FormatToEnd(CTalDoc* doc) {
    if (!doc || doc->m_nPendingPage < 1 || !doc->m_pTalOp) return;
    FormatToPage(doc->m_pTalOp.get(), GetPageCountOf(doc->m_pBodyPages.get()));
}

int FindStaleBodyPage(const CTalDoc* doc) {
    TLPageArray* pages = doc ? doc->m_pBodyPages.get() : nullptr;
    const int count = GetPageCountOf(pages);
    for (int n = 1; n <= count; ++n) {
        TLPage* page = pages->GetPage(n);
        for (TLFrame* frame = page ? page->GetFirstBodyFrame() : nullptr; frame;
             frame = TLFrame::GetNextSibling(frame)) {
            TLLineList* lines = frame->m_nKind == FRAME_BODY ? frame->GetLineList() : nullptr;
            LONG above = 0;
            for (TLLine* line = lines ? lines->GetFirst() : nullptr; line; line = lines->GetNext(line)) {
                // A line never laid out is laid out when it is drawn.
                if (line->m_nY == -1) continue;
                if (line->m_nY < above) return n;
                above = line->m_nY;
            }
        }
    }
    return 0;
}

void FormatToPage(TLTalOp* op, int target) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!doc) return;
    const int pending = doc->m_nPendingPage;
    if (pending < 1) return;
    TLPageArray* pages = doc->m_pBodyPages.get();
    TLPage* page = pages->GetPage(pending);
    TLLine* start = page ? page->GetFirstLine() : nullptr;
    if (!start) return;

    const int pageCount = GetPageCountOf(pages);
    const bool toEnd = target >= pageCount;
    CWaitCursor wait;
    TLLine* line = start;
    {
        const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
        while (line) {
            TLPage* linePage = line->GetPage();
            const int pageNo = linePage ? linePage->GetPageNumber() : 0;
            if (!toEnd && pageNo > target) {
                // The rest waits for the next call; its first page is typeset again from its top.
                doc->m_nPendingPage = short(pageNo);
                for (TLLine* l = linePage->GetFirstLine(); l; l = l->NextInFlow()) {
                    l->SetFlag(LF_DIRTY, 1);
                    if (l == line) break;
                }
                break;
            }
            TLLine* next = line->NextInFlow();
            if (line->GetCharCount() == 0) {
                DeleteEmptyLine(line, doc->m_pCaret.get(), 1);
                line = next;
                continue;
            }
            if (FormatLine(doc, line, 1) == TE_STOP) {
                next = line->NextInFlow();
                if (!next || next->GetCharCount() > 0) {
                    doc->m_nPendingPage = 0;
                    break;
                }
            }
            line = line->NextInFlow();
        }
        if (!line) doc->m_nPendingPage = 0;
    }

    if (doc->m_dwFlags & 0x8) line = ApplyWidowOrphanControl(doc, start, line);
    if (!g_bMovingNotes && doc->GetFootnoteCount() && line != start) RenumberFootnotesOver(start, line);
    NotifyPageCountChange(doc, pages, pageCount);
}

int DeleteEmptyPagesFrom(CTalDoc* doc, int n) {
    if (!doc) return 0;
    TLPageArray* pages = doc->GetCurPageArray();
    TLPage* before = pages->GetPage(n - 1);
    if (before && !g_bMovingNotes) {
        TLFrame* note = before->GetFirstNoteFrame();
        if (note && (!note->m_pContent || !note->GetFirstLine())) {
            note->Delete();
            before->RebuildRunAround();
        }
    }
    int removed = 0;
    for (int i = GetPageCountOf(pages); i >= n && i >= 1; --i) {
        TLPage* page = pages->GetPage(i);
        if (page && page->IsEmpty(FALSE)) {
            // A body page is kept for the text that grows again; a master page goes.
            const BOOL keep = pages == doc->m_pBodyPages.get();
            // The caret's frame follows its line off the page (a Backspace at the start of the page's
            // text took the line to the page before).
            if (TLCaret* caret = doc->m_pCaret.get();
                caret && caret->m_pFrame && caret->m_pFrame->m_pPage == page)
                caret->SetFrame(caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr);
            pages->RemovePages(i, 1, !keep);
            if (keep) doc->KeepDroppedPage(page);
            removed = 1;
        }
    }
    return removed;
}

}  // namespace TE
