/*
 * Builds the top-level window, hosts the view in its first pane, routes commands and handles
 * closing. LoadFrame gathers title, menu and accelerators and calls Create; the creation message
 * then leads through OnCreate and OnCreateClient to CreateView, with the CCreateContext passed
 * along as the window's creation parameter. InitialUpdateFrame comes after that and makes the pane
 * the active view. m_pViewActive then decides which document the frame speaks for in its title,
 * its commands and on closing. The object must be on the heap, since it deletes itself once its
 * window is gone.
 */
#include "platform/afx/frame_wnd.h"

#include "platform/afx/cmd_ui.h"
#include "platform/afx/document.h"
#include "platform/afx/menu.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"
#include "platform/win/resource.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // A frame is never painted itself: its panes cover it.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    LPCWSTR lpszStrings = FindResourceString(nIDResource);
    CString strTitle = lpszStrings ? lpszStrings : u"";
    // Only the part before the first newline is the title: "Editor\nText" gives "Editor".
    int nNewline = strTitle.Find(u'\n');
    if (nNewline >= 0) strTitle = strTitle.Left(nNewline);
    m_strTitle = strTitle;
    m_nIDHelp = nIDResource;

    HMENU hMenu =
        FindResourceMenu(nIDResource) ? ::LoadMenuW(nullptr, MAKEINTRESOURCEW(nIDResource)) : nullptr;
    // Remembered so that OnDestroy can tell this menu, which the frame must free, from one set
    // later by the program.
    m_hMenuDefault = hMenu;
    if (FindResourceAccelerators(nIDResource))
        m_hAccelTable = ::LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(nIDResource));
    return Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, hMenu, 0, pContext);
}

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, HMENU hMenu, DWORD dwExStyle, CCreateContext* pContext) {
    // A title already set, as by LoadFrame, wins over the window name and stays the base for
    // OnUpdateFrameTitle.
    if (m_strTitle.IsEmpty() && lpszWindowName) m_strTitle = lpszWindowName;
    // rectDefault leaves place and size to the window system.
    bool bDefault = rect.left == CW_USEDEFAULT;
    // Only the left edge is tested for the default. Otherwise the edges become a size: left 10 and
    // right 110 give a width of 100.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    bDefault ? CW_USEDEFAULT : rect.right - rect.left,
                    bDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, pContext);
}

// Returning -1 makes the window creation fail. The layout comes last because it places the pane
// that OnCreateClient has just made.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // A frame without a context or view class is valid: it is created with no pane, and only a
    // view that was asked for and failed stops the creation.
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (!pObject) return nullptr;
    // The check must come before the cast, as the runtime class may name any CObject. No window
    // exists yet, so the object is deleted here by hand.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    auto* pView = static_cast<CWnd*>(pObject);
    // A view that fails to create has already deleted itself in its PostNcDestroy.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld) return;
    // Cleared while the old view is told, so that during this call the frame has no active view
    // and commands skip it. The new view is stored before its own notification and can already
    // find itself as the active one.
    m_pViewActive = nullptr;
    if (pViewOld && bNotify) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

// Expects the frame and its pane to exist. If bMakeVisible is FALSE the pane still becomes the
// active view, but it gets no initial update and no activation call.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* pView = nullptr;
    if (!m_pViewActive) {
        CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            // No notification yet: the view has not had its initial update. The OnActivateView
            // call below makes up for it once the frame is shown.
            SetActiveView(pView, FALSE);
        }
    }
    // Bars made after the frame's own creation take their places before the view is shown.
    RecalcLayout();
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        if (pView) pView->OnActivateFrame(WA_INACTIVE, this);
        ActivateFrame();
        if (pView) pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc) pDoc->UpdateFrameCounts();
    // Comes after the active view is set, since the title takes its document from that view.
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // The default -1 leaves a visible frame in its present size and state; a hidden one is shown
    // in its normal state.
    if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    ::BringWindowToTop(m_hWnd);
}

void CFrameWnd::RecalcLayout(BOOL) {
    // A call from within the layout, for instance through OnSize, only sets the flag. If a bar
    // asks in the first pass and none in the second, the loop ends after two passes; four is the
    // limit, so bars that keep asking cannot hang the frame.
    if (m_bInRecalcLayout) {
        m_bRecalcAgain = TRUE;
        return;
    }
    m_bInRecalcLayout = TRUE;
    // Bars take their strips, the view the rest. A bar that changes height as it gets its new width
    // (a band container whose rows wrap) asks for one more pass; a few always settle it.
    for (int nPass = 0; nPass < 4; ++nPass) {
        m_bRecalcAgain = FALSE;
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
        if (!m_bRecalcAgain || !::IsWindow(m_hWnd)) break;
    }
    m_bInRecalcLayout = FALSE;
}

// With the frame title "App" and the document "a.txt" the result is "App - a.txt", or "a.txt -
// App" with FWS_PREFIXTITLE. A frame without FWS_ADDTOTITLE keeps the window text it has.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    CDocument* pDoc = GetActiveDocument();
    CString strText = m_strTitle;
    if (bAddToTitle && pDoc && !pDoc->GetTitle().IsEmpty()) {
        if (GetStyle() & FWS_PREFIXTITLE)
            strText = pDoc->GetTitle() + u" - " + m_strTitle;
        else
            strText = m_strTitle.IsEmpty() ? pDoc->GetTitle() : m_strTitle + u" - " + pDoc->GetTitle();
    }
    CString strOld;
    GetWindowText(strOld);
    // Setting the text only when it differs spares the caption a needless redraw.
    if (strOld != strText) SetWindowText(strText);
}

// The first handler that returns TRUE ends the route, so a handler in the active view hides one
// for the same command in the frame or the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// TRUE means the key was used up as an accelerator and must not be dispatched again. Messages
// other than keys pass through untouched.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_hAccelTable && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

void CFrameWnd::OnClose() {
    CDocument* pDoc = GetActiveDocument();
    // Asked before anything is closed, so a refusal leaves the frame and its document as they
    // were.
    if (pDoc && !pDoc->CanCloseFrame(this)) return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pDoc && !pApp->SaveAllModified()) return;
        // The test that follows goes through the local pApp, because members of this frame may no
        // longer exist after this call.
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents may have destroyed this frame (and this object) already.
        if (!pApp->m_pMainWnd) return;
    }
    if (pDoc && pDoc->m_bAutoDelete) {
        BOOL bOtherFrame = FALSE;
        // One view in another frame is enough to keep the document open; then only this frame
        // goes.
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos && !bOtherFrame;)
            bOtherFrame = pDoc->GetNextView(pos)->GetParentFrame() != this;
        if (!bOtherFrame) {
            pDoc->OnCloseDocument();
            // Closing the document also closes its frames, this one included, so neither
            // DestroyWindow nor any member may be used from here on.
            return;
        }
        pDoc->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // The menu of the resource goes with the frame; a menu the program set stays its own.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) == m_hMenuDefault) ::SetMenu(m_hWnd, nullptr);
    // Detached above if it was still attached, because the window system destroys the menu a
    // window holds and the handle would be freed twice. If the program has set another menu, this
    // one is freed here all the same.
    if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = nullptr;
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // Passes the focus on, so that keys typed after the frame is activated reach the view.
    if (m_pViewActive)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
    // The items of the system menu belong to the window system, not to the command route.
    if (bSysMenu || !pMenu) return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == UINT(-1)) continue;  // separators and submenus
        // The same state object serves all items, so what an earlier item left here must not carry
        // over.
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
        // An update handler may have removed items.
        state.m_nIndexMax = pMenu->GetMenuItemCount();
    }
}
