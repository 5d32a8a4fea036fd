/*
 * Walks from the application's main window to its active frame, and from there to the document,
 * view, caret or operation wanted. The walk is repeated on each call and nothing is cached. A
 * missing step ends it with nullptr, so callers must test the result.
 */
#include "shell/active_doc.h"

#include "model/document/document.h"
#include "shell/main_frame.h"
#include "shell/tal_view.h"

namespace {

CMainFrame* MainFrame() {
    CWnd* main = GetAppMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main) : nullptr;
}

}  // namespace

CTalDoc* GetActiveDocument() {
    CMainFrame* main = MainFrame();
    CMainFrame* frame = main ? main->GetActiveFrame() : nullptr;
    return frame ? frame->GetActiveTalDoc() : nullptr;
}

CTalView* GetActiveView() {
    CMainFrame* main = MainFrame();
    CMainFrame* frame = main ? main->GetActiveFrame() : nullptr;
    return frame ? frame->GetActiveTalView() : nullptr;
}

void ForgetActiveView() {
    if (CMainFrame* main = MainFrame()) main->SetActiveView(nullptr, FALSE);
}

TLTalOp* GetActiveTalOp() {
    CTalView* view = GetActiveView();
    return view ? view->GetTalOp() : nullptr;
}

TLCaret* GetActiveCaret() {
    CTalDoc* doc = GetActiveDocument();
    return doc ? doc->m_pCaret.get() : nullptr;
}

CTalDoc* FindDocumentByPath(LPCWSTR path) {
    CTalDoc* doc = GetActiveDocument();
    if (!doc || !path) return nullptr;
    const CString& name = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
    return name.CompareNoCase(path) == 0 ? doc : nullptr;
}

CTalDoc* FindDocumentById(DWORD id) {
    // Id 0 stands for no document, so it matches nothing, even if an open document still has
    // serial number 0.
    if (id == 0) return nullptr;
    for (CTalDoc* doc : GetTemplateDocuments())
        if (doc->m_nSerialNo == id) return doc;
    return nullptr;
}
