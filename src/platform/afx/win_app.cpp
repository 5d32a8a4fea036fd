/*
 * Runs the application from start to exit code and routes its file commands to the document
 * templates. The CWinApp constructor publishes the object in s_pApp, so it must exist before
 * AfxWinMain, which passes in the arguments, calls InitInstance and enters the loop. The loop
 * alternates between idle work and pumping one message, and leaves through ExitInstance, which
 * also saves the recent files. New and newly opened documents go to the first template in the
 * list, while saving and closing visit the templates in order.
 */
#include "platform/afx/win_app.h"

#include "platform/afx/common_dialogs.h"
#include "platform/afx/dc.h"
#include "platform/afx/doc_template.h"
#include "platform/afx/document.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/menu.h"
#include "platform/afx/recent_file_list.h"
#include "platform/afx/view.h"
#include "platform/afx/wnd.h"
#include "platform/win/resource.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {

// Set by the CWinApp constructor and cleared by its destructor; outside that span the accessors
// below return null.
CWinApp* s_pApp = nullptr;

}  // namespace

CWinApp* AfxGetApp() {
    return s_pApp;
}
CWinThread* AfxGetThread() {
    return s_pApp;
}
CWnd* AfxGetMainWnd() {
    return s_pApp ? s_pApp->GetMainWnd() : nullptr;
}
HINSTANCE AfxGetInstanceHandle() {
    return s_pApp ? s_pApp->m_hInstance : nullptr;
}
HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

int CWinThread::Run() {
    for (;;) {
        MSG msg;
        // The idle count restarts at 0 for each message. With an empty queue OnIdle(0) updates the
        // command states and returns TRUE, OnIdle(1) clears the temporary wrappers and returns
        // FALSE, and PumpMessage then blocks until input comes. PM_NOREMOVE leaves a found message
        // for PumpMessage to fetch.
        for (LONG lIdleCount = 0; !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);)
            if (!OnIdle(lIdleCount++)) break;
        if (!PumpMessage()) return ExitInstance();
    }
}

BOOL CWinThread::PumpMessage() {
    // FALSE on WM_QUIT, and when no input can come any more (a headless screen without a script).
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0)) return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // Each window from the target up to the main window may take the message (accelerators).
    HWND hWndStop = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    // A message without a window skips the loop and is dispatched normally. Windows without a
    // permanent object are passed over, but the walk goes on to their parents.
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (h == hWndStop) break;
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount == 0) {
        // Bars and panes bring their commands' states up to date while nothing else happens.
        if (m_pMainWnd && m_pMainWnd->m_hWnd && m_pMainWnd->IsWindowVisible()) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
        return TRUE;
    }
    if (lCount > 1) return FALSE;
    // Wrappers handed out since the last idle time are no longer referenced.
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    return FALSE;
}

int CWinThread::ExitInstance() {
    // WM_QUIT is the last message fetched, and its wParam carries the exit code. If nothing was
    // ever pumped, the zeroed m_msgCur gives 0.
    return int(m_msgCur.wParam);
}

CWinApp::CWinApp(LPCWSTR lpszAppName) {
    LPCWSTR lpszName = lpszAppName ? lpszAppName : FindResourceString(AFX_IDS_APP_TITLE);
    m_strAppName = lpszName ? lpszName : u"";
    // These pointers refer to the text held by the CString members, so changing a member means
    // setting its pointer again.
    m_pszAppName = m_strAppName;
    m_strProfileName = m_strAppName;
    m_pszProfileName = m_strProfileName;
    s_pApp = this;
}

CWinApp::~CWinApp() {
    // The templates go while s_pApp is still set, so AfxGetApp() keeps working in their
    // destructors.
    for (POSITION pos = m_templateList.GetHeadPosition(); pos;)
        delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    m_templateList.RemoveAll();
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    // An application object constructed later may have taken over the pointer; it is then left
    // alone.
    if (s_pApp == this) s_pApp = nullptr;
}

int CWinApp::Run() {
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) {
    return CWinThread::OnIdle(lCount);
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    for (size_t i = 0; i < m_args.size(); i++) {
        const std::u16string& arg = m_args[i];
        // A Linux path starts with '/' too: only a bare word after it is a flag ("/p", "/dde").
        bool bFlag =
            arg.size() > 1 &&
            (arg[0] == u'-' || (arg[0] == u'/' && arg.find_first_of(u"/\\.", 1) == std::u16string::npos));
        // The leading sign is cut off flags only: "/p" arrives as the flag "p", while
        // "/home/a.txt" contains another slash and arrives whole as a file name. A lone "-" is too
        // short to be a flag. The last argument is marked as such for the parser.
        LPCWSTR pszParam = arg.c_str() + (bFlag ? 1 : 0);
        rCmdInfo.ParseParam(pszParam, bFlag, i + 1 == m_args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
            // A derived class can map ID_FILE_NEW to its own handler; this class's map has no
            // entry for it, so the default is called directly. Neither route reports success,
            // hence the test for a main window.
            if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
            return m_pMainWnd != nullptr;
        case CCommandLineInfo::FileOpen:
            return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
        case CCommandLineInfo::FileNothing:
            return TRUE;
        default:
            // Printing, DDE and unregistering do not exist here: the program ends.
            return FALSE;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // Adding at the tail keeps the first template at the head, where OnFileNew and
    // OpenDocumentFile look for their default.
    m_templateList.AddTail(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR lpszFileName) {
    if (!lpszFileName || !*lpszFileName || m_templateList.IsEmpty()) return nullptr;
    // A file that is open already is shown, not read again.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION docPos = pTemplate->GetFirstDocPosition(); docPos;) {
            CDocument* pDoc = pTemplate->GetNextDoc(docPos);
            // Untitled documents have an empty path and never match. A matching document without
            // views is still returned, just with no frame to activate.
            if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName().CompareNoCase(lpszFileName) == 0) {
                POSITION viewPos = pDoc->GetFirstViewPosition();
                if (viewPos)
                    if (CFrameWnd* pFrame = pDoc->GetNextView(viewPos)->GetParentFrame())
                        pFrame->ActivateFrame();
                return pDoc;
            }
        }
    }
    return static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(lpszFileName);
}

void CWinApp::AddToRecentFileList(LPCWSTR lpszPathName) {
    if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    CString strFilter, strDefExt;
    // Appends one "name|pattern|" pair: the name "Text" with the extension ".txt" gives
    // "Text|*.txt|". Templates lacking either string are left out, and the first one used also
    // supplies the default extension. The closing "||" after the all-files entry ends the list.
    auto addTemplate = [&](CDocTemplate* pTmpl) {
        CString strName, strExt;
        if (!pTmpl->GetDocString(strName, CDocTemplate::filterName) || strName.IsEmpty() ||
            !pTmpl->GetDocString(strExt, CDocTemplate::filterExt) || strExt.IsEmpty())
            return;
        if (strDefExt.IsEmpty()) strDefExt = strExt;
        strFilter += strName + u"|*" + strExt + u"|";
    };
    if (pTemplate) {
        addTemplate(pTemplate);
    } else {
        for (POSITION pos = GetFirstDocTemplatePosition(); pos;) addTemplate(GetNextDocTemplate(pos));
    }
    strFilter += u"모든 파일 (*.*)|*.*||";
    CFileDialog dlgFile(bOpenFileDialog, strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(strDefExt),
                        fileName, lFlags | OFN_HIDEREADONLY | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT),
                        strFilter);
    CString strTitle;
    if (LPCWSTR lpszTitle = nIDSTitle ? FindResourceString(nIDSTitle) : nullptr) strTitle = lpszTitle;
    // The dialog structure gets only a pointer, so strTitle has to live until DoModal returns.
    if (!strTitle.IsEmpty()) dlgFile.m_ofn.lpstrTitle = strTitle;
    if (dlgFile.DoModal() != IDOK) return FALSE;
    fileName = dlgFile.GetPathName();
    return TRUE;
}

BOOL CWinApp::SaveAllModified() {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew() {
    if (m_templateList.IsEmpty()) return;
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString strFileName;
    if (!DoPromptFileName(strFileName, 0, OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
    OpenDocumentFile(strFileName);
}

void CWinApp::OnAppExit() {
    // Sending WM_CLOSE instead of destroying the window lets its close handler decide whether the
    // program ends.
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // A repeated call replaces the old list. With 0 the pointer stays null, which turns adding and
    // saving into no-ops.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0) return;
    m_pRecentFileList = new CRecentFileList(0, u"Recent File List", u"File%d", int(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

int AfxWinMain(const std::vector<std::u16string>& args, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return -1;
    pApp->SetCommandLineArgs(args);
    pApp->m_nCmdShow = nCmdShow;
    // Run calls ExitInstance itself, so this branch has to do it for a failed start. A main window
    // that was already created is destroyed first.
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
