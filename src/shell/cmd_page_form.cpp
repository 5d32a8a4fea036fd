// The form settings of manuscript, grid and letter paper (4622): the dialog on a copy of the
// document's form and page numbering, their changes taken back on OK.
#include <memory>

#include "layout/typesetter.h"
#include "model/base/error_reporter.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/page_form.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/win/msgbox.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "ui/dlg_form_info.h"

namespace {

// The paper form a form record describes.
UINT PaperFormOf(const TLFormInfo& form) {
    if (form.m_wColumns < 2) return ID_FORM_LETTER;
    return form.m_nRowGap == 0 ? ID_FORM_GRID : ID_FORM_MANUSCRIPT;
}

}  // namespace

void CTalView::OnFormSettings() {
    TLTalOp* op = GetTalOp();
    CTalDoc* doc = GetDocument();
    if (!op || !doc) return;
    if (IsEditingMasters(doc)) {
        MessageBeep(UINT(-1));
        return;
    }
    TLDlgFormInfo dlg(this);
    if (doc->m_pFormInfo) {
        dlg.m_form.CopyFrom(*doc->m_pFormInfo);
    } else {
        // A form proposed for the current page's paper, in its orientation.
        const TLPage* page = op->GetCurPage(FALSE);
        if (!page || !page->m_pPaper) {
            g_ErrorReporter.ShowUnexpectedError(kErrPageForm);
            return;
        }
        const int width = page->m_pPaper->m_nWidth, height = page->m_pPaper->m_nHeight;
        dlg.m_form.SetFormKind(width, height, width <= height ? FORM_KIND_400 : FORM_KIND_200);
    }
    if (doc->m_pPagination) dlg.m_pagination.CopyFrom(*doc->m_pPagination);
    TE::FormatToEnd(doc);  // the dialog's page ranges count every page
    dlg.m_nCurrentPage = op->GetCurPageNo(FALSE);
    dlg.m_nPageCount = int(doc->m_pBodyPages->GetSize());
    if (dlg.DoModal() != IDOK) return;

    UpdateWindow();
    const bool created = !doc->m_pFormInfo;
    if (created) doc->m_pFormInfo = std::make_unique<TLFormInfo>();
    if (doc->m_pPagination && !dlg.m_pagination.IsEqual(doc->m_pPagination.get())) {
        doc->m_pPagination->CopyFrom(dlg.m_pagination);
        // A changed numbering alone changes the document too.
        doc->SetModifiedFlag(TRUE);
    }
    if (created || !dlg.m_form.IsEqual(doc->m_pFormInfo.get())) {
        doc->m_pFormInfo->CopyFrom(dlg.m_form);
        op->SetPaperMode(PaperFormOf(dlg.m_form));
    }
    doc->UpdateAllViews(nullptr);
}
