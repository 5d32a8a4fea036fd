#include "model/active_doc.h"

#include "model/document.h"
#include "shell/main_frame.h"
#include "shell/tal_view.h"

CTalDoc* GetActiveDocument() {
    CMainFrame* main = GetAppMainWnd();
    CMainFrame* frame = main ? main->GetActiveFrame() : nullptr;
    return frame ? frame->GetActiveDocument() : nullptr;
}

CTalView* GetActiveView() {
    CMainFrame* main = GetAppMainWnd();
    CMainFrame* frame = main ? main->GetActiveFrame() : nullptr;
    return frame ? frame->GetActiveView() : nullptr;
}

void ForgetActiveView() {
    if (CMainFrame* main = GetAppMainWnd()) main->SetActiveView(nullptr);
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
    CMainFrame* main = GetAppMainWnd();
    CTalDoc* doc = main ? main->GetActiveDocument() : nullptr;
    if (!doc || !path) return nullptr;
    const CString& name = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
    return name.CompareNoCase(path) == 0 ? doc : nullptr;
}

CTalDoc* FindDocumentById(DWORD id) {
    if (id == 0) return nullptr;
    for (CTalDoc* doc : GetTemplateDocuments())
        if (doc->m_nSerialNo == id) return doc;
    return nullptr;
}
