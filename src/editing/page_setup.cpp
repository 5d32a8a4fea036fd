// Reading the setup of the current page and applying a setup to that page or to every page.
#include "editing/page_setup.h"

#include "layout/typesetter.h"
#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"
#include "model/settings/app_env.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/scoped_override.h"
#include "undo/undo_manager.h"

namespace {

// The unexpected-error code of a setup applied without a current page.
constexpr int kErrNoCurrentPage = 2099;

const TLColumn* BlockOfPage(const TLPagination* pagination, int number, const TLColumn* a,
                            const TLColumn* b) {
    return pagination && pagination->GetPageSide(number) == 1 ? a : b;
}

void GivePageSetup(TLPage* page, const TLPaperSize* paper, const TLColumn* column) {
    page->m_pPaper->CopyFrom(*paper);
    *page->m_pColumn = *column;
}

// The caret's frame follows its line into the new column frames; a caret (or selection anchor) whose
// line went with the body of a page moves to the first text left, or goes off.
void KeepCaretInText(CTalDoc* doc, TLCaret* caret, bool lineGone) {
    if (!caret) return;
    if (!lineGone) {
        TLFrame* frame = caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr;
        if (frame && frame->m_nKind == FRAME_BODY) caret->SetFrame(frame);
        return;
    }
    TLPageArray* pages = doc->GetCurPageArray();
    for (int n = 1; pages && n <= int(pages->GetSize()); ++n) {
        TLFrame* first = pages->GetPage(n)->GetFirstBodyFrame();
        if (first && first->GetFirstLine()) {
            caret->SetToFrameStart(first, FALSE);
            return;
        }
    }
    caret->Reset();
}

TLPage* PageOfLine(const TLLine* line) {
    return line ? line->GetPage() : nullptr;
}

bool WillLoseBody(const TLPage* page) {
    return page->GetFirstBodyFrame() && HasNoColumns(page->m_pColumn.get());
}

}  // namespace

bool HasNoColumns(const TLColumn* column) {
    return !column || column->m_nColumns[0] == 0;
}

short GetCurrentPageSetup(TLTalOp* op, TLPagination* pagination, TLPaperSize* paper, TLColumn* columnA,
                          TLColumn* columnB) {
    if (g_AppEnv.m_pPagination) pagination->CopyFrom(*g_AppEnv.m_pPagination);
    if (g_AppEnv.m_pPaper) paper->CopyFrom(*g_AppEnv.m_pPaper);
    columnA->LoadDefault(1);
    columnB->LoadDefault(0);
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    TLPage* page = doc ? op->GetCurPage(FALSE) : nullptr;
    if (!page || !page->m_pPaper || !page->m_pColumn) return 0;

    pagination->CopyFrom(*doc->m_pPagination);
    paper->CopyFrom(*page->m_pPaper);
    const int number = page->GetPageNumber();
    if (!pagination->m_byDoubleSided) {
        *columnA = *page->m_pColumn;
        *columnB = *page->m_pColumn;
        return short(number);
    }
    // The other side's block comes from a neighbour: the next page first on side 1, the previous
    // first on side 0, the page itself when it stands alone.
    TLPageArray* pages = page->m_pPageArray;
    TLPage* next = pages ? pages->GetPage(number + 1) : nullptr;
    TLPage* prev = pages ? pages->GetPage(number - 1) : nullptr;
    const bool side1 = pagination->GetPageSide(number) == 1;
    TLPage* other = side1 ? (next ? next : prev) : (prev ? prev : next);
    if (!other || !other->m_pColumn) other = page;
    *(side1 ? columnA : columnB) = *page->m_pColumn;
    *(side1 ? columnB : columnA) = *other->m_pColumn;
    return short(number);
}

void ApplySetupToMasterPages(CTalDoc* doc, const TLPaperSize* paper, const TLPagination* pagination,
                             const TLColumn* columnA, const TLColumn* columnB) {
    TLPageArray* masters = doc ? doc->m_pMasterPages.get() : nullptr;
    if (!masters || !paper || !pagination || !columnA || !columnB) return;
    const bool doubleSided = pagination->m_byDoubleSided == 1;
    if (doubleSided && masters->GetSize() == 1) {
        masters->InsertAfter(1, new TLPage(masters));
        masters->ClearMasterRefs();
    }
    const int count = doubleSided ? 2 : 1;
    for (int n = 1; n <= count; ++n) {
        TLPage* master = masters->GetPage(n);
        if (!master) continue;
        GivePageSetup(master, paper, BlockOfPage(pagination, n, columnA, columnB));
        master->m_pBodyFrames->RemoveAll();
        master->BuildColumnFrames();
    }
}

void ApplyPageSetup(TLTalOp* op, bool allPages, const TLPaperSize* paper, const TLPagination* pagination,
                    const TLColumn* columnA, const TLColumn* columnB) {
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    if (!doc || !paper || !pagination || !columnA || !columnB) return;
    if ((doc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting) return;
    CWaitCursor wait;
    TLPage* current = op->GetCurPage(FALSE);
    if (!current) {
        g_ErrorReporter.ShowUnexpectedError(kErrNoCurrentPage);
        return;
    }
    TLCaret* caret = op->m_pCaret;
    if (caret && caret->m_nState == CARET_SHOWN) caret->Hide();
    doc->m_pPagination->CopyFrom(*pagination);

    TLPageArray* pages = doc->GetCurPageArray();
    TLPage* caretPage = caret ? PageOfLine(caret->m_pLine) : nullptr;
    TLPage* anchorPage = caret ? PageOfLine(caret->m_pAnchorLine) : nullptr;
    bool caretLineGone = false;
    int firstPage = current->GetPageNumber(), lastPage = firstPage;
    if (allPages) {
        op->DeselectAll();
        ApplySetupToMasterPages(doc, paper, pagination, columnA, columnB);
        firstPage = 1;
        lastPage = int(pages->GetSize());
    }
    for (int n = firstPage; n <= lastPage; ++n) {
        TLPage* page = pages->GetPage(n);
        GivePageSetup(page, paper, BlockOfPage(pagination, n, columnA, columnB));
        if ((page == caretPage || page == anchorPage) && WillLoseBody(page)) caretLineGone = true;
        op->RebuildPageColumns(page);
    }
    KeepCaretInText(doc, caret, caretLineGone);

    // The changed pages' text is laid out again; when they kept no body, the text after them is,
    // until it settles.
    TLLine* first = nullptr;
    for (int n = firstPage; !first && n <= int(pages->GetSize()); ++n)
        first = pages->GetPage(n)->GetFirstLine();
    TLLine* last = pages->GetPage(lastPage)->GetLastLine();
    op->LayoutPageOrigins(pages, firstPage);
    op->UpdateWorkArea();
    if (first) {
        const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
        TE::Reformat(doc, first, last);
    }
    // Frame ids and sizes changed without a record: what the history holds no longer applies.
    if (TLUndoManager* undo = doc->m_pUndoManager.get()) undo->Reset();
    doc->UpdateAllViews(nullptr, 0, nullptr);
    doc->SetModifiedFlag(TRUE);
    if (caret && caret->m_nState == CARET_SHOWN) caret->Show();
    if (op->m_pView) g_ShellServices.ApplyFitZoom(op->m_pView);
}
