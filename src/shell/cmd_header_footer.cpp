// The header and footer sheet: creates, changes or deletes the header and footer of a range of
// pages, with undo.
#include <algorithm>

#include "layout/line_segments.h"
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
#include "platform/afx/cmd_ui.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/scoped_override.h"
#include "res/command_ids.h"
#include "res/dialog_hdft_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "ui/dlg_hdft_sheet.h"
#include "undo/header_footer_undo.h"

namespace {

// Bits of the part mask the sheet returns. The same mask goes on to the undo record,
// EditHeaderFooter and ApplyHeaderFooterToPage, so the values must agree with theirs.
const int kHeaderBit = 1;
const int kFooterBit = 2;

// The page lies on the side the sheet chose (-1 every page; sides count in double-sided numbering
// only).
bool CmdHeaderFooterIsOnSide(const TLPagination* pagination, int page, int side) {
    // The tests run in this order so that GetPageSide is asked only when a pagination exists and
    // numbers double-sided; otherwise a chosen side, such as 1, still accepts every page.
    return side < 0 || !pagination || pagination->m_byDoubleSided != 1 ||
           pagination->GetPageSide(page) == side;
}

// The frame the caret stands in is one of the parts being replaced or deleted on the range.
bool IsCaretInParts(const TLCaret* caret, const TLPagination* pagination, int first, int last, int mask,
                    int side) {
    if (!caret || caret->m_nState == CARET_OFF) return false;
    const TLFrame* frame = caret->GetLineFrame();
    if (!frame || !frame->m_pPage) return false;
    const int n = frame->m_pPage->GetPageNumber();
    // With pages 3 to 5 and only the header bit set, a caret in the header of page 4 counts, but
    // one in its footer or in the header of page 6 does not.
    if (n < first || n > last || !CmdHeaderFooterIsOnSide(pagination, n, side)) return false;
    return (frame->m_nKind == FRAME_HEADER && (mask & kHeaderBit)) ||
           (frame->m_nKind == FRAME_FOOTER && (mask & kFooterBit));
}

}  // namespace

void CTalView::OnUpdateHeaderFooter(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    CTalDoc* doc = GetDocument();
    pCmdUI->Enable(doc && !IsEditingMasters(doc) && !IsReadOnly(doc));
}

// The sheet works on copies of the current page's settings, so leaving it without OK or delete
// changes nothing. Both accepted results share the undo record; delete then only reflows the
// range, while OK edits the current page and applies it to the others.
void CTalView::OnHeaderFooter() {
    CTalDoc* doc = GetDocument();
    TLTalOp* op = m_pTalOp.get();
    if (!doc || !op || IsEditingMasters(doc) || IsReadOnly(doc)) return;
    TE::FormatToEnd(doc);  // the dialog's page ranges count every page
    TLPageArray* pages = doc->GetCurPageArray();
    const int count = pages ? int(pages->GetSize()) : 0;
    const int current = op->GetCurPageNo(FALSE);
    TLPage* page = count > 0 ? pages->GetPage(current) : nullptr;
    if (!page || !page->m_pHeader || !page->m_pFooter) return;
    const TLPagination* pagination = doc->m_pPagination.get();

    TLDlgHDFTSheet sheet(u"머리말/꼬리말", this);
    TLDlgHDFTApplyPage& apply = sheet.m_applyPage;
    TLDlgHDFTOptionPage& option = sheet.m_optionPage;
    option.m_header.CopyFrom(*page->m_pHeader);
    option.m_footer.CopyFrom(*page->m_pFooter);
    if (const TLColumn* column = page->m_pColumn.get()) {
        // In vertical layout the header is bounded by the right margin and the footer by the left,
        // instead of top and bottom.
        const bool vertical = column->m_bVertical == 1;
        option.m_nHeaderEdgeMax = vertical ? column->m_wRight : column->m_wTop;
        option.m_nFooterEdgeMax = vertical ? column->m_wLeft : column->m_wBottom;
    }
    apply.m_bDoubleSided = pagination ? pagination->m_byDoubleSided : 0;
    apply.m_nCurrentPage = current;
    apply.m_nFrom = apply.m_nTo = current;
    apply.m_bySide = BYTE(pagination ? pagination->GetPageSide(current) : 0);
    apply.m_nFirstPage = 1;
    apply.m_nPageCount = count;
    apply.m_bGuard = TRUE;
    const INT_PTR result = sheet.DoModal();
    if (result != IDOK && result != IDC_HDFT_DELETE) return;

    const int mask = apply.GetParts();
    const int side = apply.GetSideFilter();
    // The ends may come in either order or past the document: 9 and 2 in a document of 6 pages
    // give 2 to 6. The count is at least 1 here, because a current page was found.
    const int first = std::clamp(std::min(apply.m_nFrom, apply.m_nTo), 1, count);
    const int last = std::clamp(std::max(apply.m_nFrom, apply.m_nTo), 1, count);
    // True when the range overlaps the pages in view: 2 to 4 overlaps 4 to 5. Only then is a
    // repaint needed.
    const bool bShown = first <= op->m_nLastPage && last >= op->m_nFirstPage;
    CWaitCursor wait;

    // The current page keeps copies of the frames the record takes out of it.
    TLFrame* keep[2] = {};
    if (result == IDOK && current >= first && current <= last &&
        CmdHeaderFooterIsOnSide(pagination, current, side)) {
        if ((mask & kHeaderBit) && page->GetHeaderFrame())
            keep[0] = TLFrame::Clone(doc, page->GetHeaderFrame(), nullptr);
        if ((mask & kFooterBit) && page->GetFooterFrame())
            keep[1] = TLFrame::Clone(doc, page->GetFooterFrame(), nullptr);
    }
    // The caret leaves a frame that is about to go, so that it never points into it.
    if (result != IDOK && IsCaretInParts(op->m_pCaret, pagination, first, last, mask, side)) {
        op->m_pCaret->Deactivate();
        op->m_pCaret->Reset();
    }
    // Making the record already takes the old frames out of the pages, so the clones and the caret
    // check must come before it.
    TLUndoHeaderFooter* record = TLUndoManager::MakeHeaderFooterRecord(doc, first, last, mask, side);
    TLUndoManager* manager = op->GetUndoManager();
    // The manager keeps the record only when AddUndo succeeds; otherwise it is still ours to free.
    if (record && (!manager || !manager->AddUndo(UNDO_HEADER_FOOTER, record))) delete record;

    if (result != IDOK) {
        for (int n = first; n <= last; ++n) {
            if (TLPage* p = pages->GetPage(n)) TE::ReflowPage(doc, p);
        }
        if (bShown) Invalidate(TRUE);
        doc->SetModifiedFlag(TRUE);
        return;
    }

    for (TLFrame* frame : keep) {
        if (!frame) continue;
        page->m_pAreaFrames->AddTail(frame);
        frame->SetPage(page, 7);
    }
    // Settings of a part left out of the mask are dropped, even if they were altered in the sheet.
    if (mask & kHeaderBit) page->m_pHeader->CopyFrom(option.m_header);
    if (mask & kFooterBit) page->m_pFooter->CopyFrom(option.m_footer);
    const int edited = op->EditHeaderFooter(page, mask);
    BOOL bApplied = FALSE;
    TLLine* firstLine = nullptr;
    for (int n = first; n <= last; ++n) {
        TLPage* target = pages->GetPage(n);
        if (!target) break;
        // The current page is skipped if EditHeaderFooter already handled it. It remains the
        // source when outside the range: from page 2, a range of 5 to 7 applies to all three.
        if (n != current || !edited) bApplied |= op->ApplyHeaderFooterToPage(n, page, mask, side) != 0;
        if (!firstLine) firstLine = target->GetFirstLine();
    }
    // One pass from the first line found to the end of the last page replaces a reformat per page;
    // without any line there is nothing to reformat.
    if (firstLine) {
        TLPage* lastPage = pages->GetPage(last);
        // The flag is 1 only for a range of several pages, and the old value returns when this
        // block ends.
        const ScopedOverride bulk(g_bBulkEdit, BYTE(last > first ? 1 : 0));
        TE::Reformat(doc, firstLine, lastPage ? lastPage->GetLastLine() : nullptr);
    }
    if (bShown) Invalidate(TRUE);
    if (edited || bApplied) doc->SetModifiedFlag(TRUE);
}
