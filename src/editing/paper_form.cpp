// Writing on a paper form: entering manuscript, grid or letter paper (the form record, the pages'
// paper and single column, character sizes that fit a cell) and leaving form mode.
#include <memory>

#include "editing/page_setup.h"
#include "layout/typesetter.h"
#include "model/base/mem_helpers.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/format/text_att.h"
#include "model/settings/page_form.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"

#define PAPER_MANUSCRIPT 4619
#define PAPER_GRID 4620
#define PAPER_LETTER 4621

// The document's default writing direction (two bits); a form is always written across.
#define DOC_WRITING_DIRECTION 0xC000

namespace {

// A grid form with a row gap is manuscript paper, one without grid paper; letter paper has fewer than
// two characters per line.
bool FormMatchesCommand(const TLFormInfo& form, UINT command) {
    const bool grid = form.m_wColumns >= 2;
    switch (command) {
        case PAPER_MANUSCRIPT:
            return grid && form.m_nRowGap != 0;
        case PAPER_GRID:
            return grid && form.m_nRowGap == 0;
        case PAPER_LETTER:
            return !grid;
        default:
            return false;
    }
}

BYTE FormKindOfCommand(UINT command, int width, int height) {
    switch (command) {
        case PAPER_MANUSCRIPT:
            return width <= height ? FORM_KIND_400 : FORM_KIND_200;
        case PAPER_GRID:
            return FORM_KIND_GRID;
        default:
            return FORM_KIND_LETTER;
    }
}

// Three quarters of the cell height, less a margin that grows with the size (1/20 point).
int FormCharSize(LONG cellHeight) {
    int size = MulDiv(cellHeight, 3, 4);
    if (size >= 300)
        size -= 60;
    else if (size >= 240)
        size -= 40;
    return size;
}

// One column filling the form's text area, the same on both page sides.
TLColumn FormColumnBlock(const TLFormInfo& form) {
    TLColumn column;
    column.SetDefaults();
    column.m_wTop = WORD(form.m_rcMargins.top);
    column.m_wBottom = WORD(form.m_rcMargins.bottom);
    column.m_wLeft = WORD(form.m_rcMargins.left);
    column.m_wRight = WORD(form.m_rcMargins.right);
    column.m_bVertical = 0;
    column.ClearGroupsFrom(0);
    column.m_nColumns[0] = 1;
    column.m_nNumber[0][0] = 1;
    column.m_wGroupSize[0] = WORD(form.m_nPaperHeight - form.m_rcMargins.top - form.m_rcMargins.bottom);
    column.m_wLength[0][0] = WORD(form.m_nPaperWidth - form.m_rcMargins.left - form.m_rcMargins.right);
    return column;
}

// Every character of the text flow, and the caret's attribute when it types into body text, takes
// the size as both its sizes.
void ApplyFormCharSize(CTalDoc* doc, TLCaret* caret, int size) {
    TLTextAttChange change = {};
    change.m_att.m_wHanSize = change.m_att.m_wLatSize = WORD(size);
    change.m_dwMask = TAM_HANSIZE | TAM_LATSIZE;
    const DWORD mask = change.m_dwMask;
    if (TLLine* first = doc->GetFirstTextLine()) {
        TLLine* last = first;
        while (TLLine* next = last->NextInFlow()) last = next;
        const TLPosition from(first, 0);
        const TLPosition to(last, WORD(last->GetCharCount()));
        TLTalOp::ApplyCharAttToRange(doc, &from, &to, &change, &mask);
    }
    const TLFrame* frame = caret && caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr;
    if (frame && frame->m_nKind == FRAME_BODY) {
        TLTextAtt att = caret->m_CurrentAtt;
        att.m_wHanSize = att.m_wLatSize = WORD(size);
        caret->SetCurrentAtt(&att);
    }
}

}  // namespace

BOOL TLTalOp::IsInPaperMode(UINT command) const {
    if (!m_pDoc || !(m_pDoc->m_dwFlags & DOC_PAGE_FORM) || !m_pDoc->m_pFormInfo) return FALSE;
    return FormMatchesCommand(*m_pDoc->m_pFormInfo, command);
}

int TLTalOp::TogglePaperMode(UINT command) {
    return SetPaperMode(IsInPaperMode(command) ? 0 : command);
}

int TLTalOp::SetPaperMode(UINT command) {
    CTalDoc* doc = m_pDoc;
    if (!doc || !m_pView) return 0;
    if (doc->m_dwFlags & DOC_EDIT_MASTER) {
        MessageBeep(0);
        return 0;
    }
    if (command == 0) {
        if (!(doc->m_dwFlags & DOC_PAGE_FORM)) return 1;
        doc->m_dwFlags &= ~DWORD(DOC_PAGE_FORM);
        if (TLLine* first = doc->GetFirstTextLine()) {
            const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
            TE::Reformat(doc, first, nullptr);
        }
        doc->UpdateAllViews(nullptr, 0, nullptr);
        doc->SetModifiedFlag(TRUE);
        // The caret comes back as it was: a selection stays one (the views draw it again), a caret
        // or one the form turned off is shown where it stands, and none stays none.
        if (m_pCaret && (m_pCaret->m_nState == CARET_SHOWN || m_pCaret->m_nState == CARET_OFF))
            m_pCaret->RestoreAfterLayout();
        return 1;
    }
    if (command != PAPER_MANUSCRIPT && command != PAPER_GRID && command != PAPER_LETTER) return 0;
    // The pages could not take the form's setup: nothing may change.
    if ((doc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting) return 0;

    CWaitCursor wait;
    TLPage* page = GetCurPage(FALSE);
    if (!page || !page->m_pPaper) return 0;
    const int width = page->m_pPaper->m_nWidth;
    const int height = page->m_pPaper->m_nHeight;
    if (!doc->m_pFormInfo) {
        doc->m_pFormInfo = std::make_unique<TLFormInfo>();
        doc->m_pFormInfo->SetFormKind(width, height, FormKindOfCommand(command, width, height));
    } else if (!FormMatchesCommand(*doc->m_pFormInfo, command)) {
        doc->m_pFormInfo->SetFormKind(width, height, FormKindOfCommand(command, width, height));
    }
    const TLFormInfo& form = *doc->m_pFormInfo;
    doc->m_dwFlags = (doc->m_dwFlags & ~DWORD(DOC_WRITING_DIRECTION)) | DOC_PAGE_FORM;

    TLPaperSize paper;
    paper.CopyFrom(*page->m_pPaper);
    paper.SetSize(form.m_nPaperWidth, form.m_nPaperHeight);
    const TLColumn column = FormColumnBlock(form);
    ApplyFormCharSize(doc, m_pCaret, FormCharSize(form.m_nCellHeight));
    // Relays out every page and clears the undo history: frame ids and sizes change unrecorded.
    ApplyPageSetup(this, true, &paper, doc->m_pPagination.get(), &column, &column);
    return 1;
}
