#include "shell/main_frame.h"

#include "shell/tal_view.h"

namespace {
CMainFrame* s_pMainWnd = nullptr;
}

CTalDoc* CMainFrame::GetActiveDocument() const {
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

CMainFrame* GetAppMainWnd() {
    return s_pMainWnd;
}

void SetAppMainWnd(CMainFrame* frame) {
    s_pMainWnd = frame;
}
