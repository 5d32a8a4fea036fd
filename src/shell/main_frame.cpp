// The main frame: its creation with the Hangul input switch and the bars, the band fit, help, the
// IME's composition at a cancel of modes and the frame's small icon.
#include "shell/main_frame.h"

#include "model/base/error_reporter.h"
#include "model/document/document.h"
#include "model/settings/app_env.h"
#include "platform/afx/win_app.h"
#include "platform/win/ime.h"
#include "platform/win/res_loaders.h"
#include "res/command_ids.h"
#include "shell/help_launcher.h"
#include "shell/tal_view.h"

namespace {

const DWORD kBarStyle = 0x50002800;         // child, visible, top alignment, bottom border
const DWORD kBandWindowStyle = 0x56002800;  // and clipped siblings and children
const DWORD kBandControlStyle = 0x400;
const UINT kToolBarIds[4] = {IDR_TOOLBAR_STANDARD, IDR_TOOLBAR_TEXT, IDR_TOOLBAR_TABLE, IDR_TOOLBAR_DRAWING};
// The menu band leaves this much beside the first toolbar band.
const int kBandFitSlack = 5;
const UINT kCmdHelp = 57670;
// The conversion bit that Hangul at start clears.
const DWORD kConversionCleared = 0x0002;

}  // namespace

CCommandBar g_MenuBar;
CReBar g_CommandBand;
CCommandBar g_ToolBars[4];

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_FONTCHANGE()
ON_WM_PALETTECHANGED()
ON_WM_QUERYNEWPALETTE()
ON_WM_MOVE()
ON_WM_TIMER()
ON_WM_CANCELMODE()
ON_COMMAND(kCmdHelp, &CMainFrame::OnHelp)
END_MESSAGE_MAP()

CWnd* GetAppMainWnd() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

CTalView* CMainFrame::GetActiveTalView() const {
    CView* view = GetActiveView();
    return view && view->IsKindOf(RUNTIME_CLASS(CTalView)) ? static_cast<CTalView*>(view) : nullptr;
}

CTalDoc* CMainFrame::GetActiveTalDoc() const {
    CTalView* view = GetActiveTalView();
    return view ? view->GetDocument() : nullptr;
}

BOOL CMainFrame::DestroyWindow() {
    return CFrameWnd::DestroyWindow();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    // No caption, no window menu (the menu lives in the first band): the frame covers the screen.
    cs.style = WS_POPUP | WS_CLIPCHILDREN | (cs.style & WS_VISIBLE);
    cs.x = 0;
    cs.y = 0;
    cs.cx = ::GetSystemMetrics(SM_CXSCREEN);
    cs.cy = ::GetSystemMetrics(SM_CYSCREEN);
    cs.hMenu = nullptr;
    return TRUE;
}

void CMainFrame::RecalcLayout(BOOL bNotify) {
    // The bands take the top, the view the pane below them; shown rulers then take their edges of
    // that pane and leave the view the rest.
    CFrameWnd::RecalcLayout(bNotify);
    CWnd* pane = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
    if (pane && pane->IsKindOf(RUNTIME_CLASS(CTalView))) static_cast<CTalView*>(pane)->LayoutRulers();
}

void CMainFrame::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CFrameWnd::InitialUpdateFrame(pDoc, bMakeVisible);
    // The view knows whether its rulers are shown only once it has its context.
    RecalcLayout();
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CFrameWnd::OnCreate(lpcs) == -1) {
        g_ErrorReporter.ShowUnexpectedError(1002);
        return -1;
    }
    if (g_AppEnv.GetByte(ENV_HANGUL_INPUT)) {
        if (HIMC himc = ::ImmGetContext(m_hWnd)) {
            DWORD conversion = 0;
            DWORD sentence = 0;
            ::ImmGetConversionStatus(himc, &conversion, &sentence);
            conversion = (conversion & ~kConversionCleared) | IME_CMODE_NATIVE | IME_CMODE_SOFTKBD;
            ::ImmSetConversionStatus(himc, conversion, sentence);
            ::ImmSetOpenStatus(himc, TRUE);
            ::ImmReleaseContext(m_hWnd, himc);
        }
    }
    const int result = CreateBars();
    ::SetForegroundWindow(m_hWnd);
    return result;
}

int CMainFrame::CreateBars() {
    if (!g_MenuBar.CreateEx(this, 0, kBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR)) return -1;
    if (!g_MenuBar.InsertMenuBar(IDR_MAINFRAME, 0xFFFF)) return -1;
    if (!g_CommandBand.Create(this, kBandControlStyle, kBandWindowStyle, AFX_IDW_REBAR)) return -1;
    if (!g_CommandBand.AddBar(&g_MenuBar, nullptr, nullptr, RBBS_NOGRIPPER)) return -1;
    for (int i = 0; i < 4; ++i) {
        CCommandBar& bar = g_ToolBars[i];
        if (!bar.CreateEx(this, TBSTYLE_FLAT, kBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR)) return -1;
        if (!bar.LoadToolBar(kToolBarIds[i])) return -1;
        if (!g_CommandBand.AddBar(&bar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP)) return -1;
        // The toolbar bands show as their flags say: at first only the first one, the others are
        // there to be switched on.
        if (!g_ToolbarBandVisible[i]) g_CommandBand.GetReBarCtrl().ShowBand(UINT(i + 1), FALSE);
    }
    FitBands();
    return 0;
}

void CMainFrame::FitBands() {
    CReBarCtrl& ctrl = g_CommandBand.GetReBarCtrl();
    const UINT nBands = ctrl.GetBandCount();
    if (nBands < 2) return;
    REBARBANDINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
    ctrl.GetBandInfo(1, &info);
    const int w1 = int(info.cxMinChild);
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    // No menu item is ever cut: when the whole menu and the first toolbar do not fit side by side,
    // the toolbars go to a second row and the menu band takes the width.
    const bool oneRow = int(g_MenuBar.CalcFixedLayout(FALSE, TRUE).cx) <= cxScreen - w1 - kBandFitSlack;
    const UINT style = oneRow ? (info.fStyle & ~UINT(RBBS_BREAK)) : (info.fStyle | RBBS_BREAK);
    if (style != info.fStyle) {
        info.fStyle = style;
        ctrl.SetBandInfo(1, &info);
    }
    REBARBANDINFOW menu{};
    menu.cbSize = sizeof menu;
    menu.fMask = info.fMask;
    ctrl.GetBandInfo(0, &menu);
    const int cxMenu = cxScreen - (oneRow ? w1 : 0) - kBandFitSlack;
    menu.cxMinChild = UINT(cxMenu);
    menu.cx = UINT(cxMenu);
    menu.cxIdeal = UINT(cxMenu);
    ctrl.SetBandInfo(0, &menu);
    for (UINT b = nBands - 1; b >= 2; --b) {
        REBARBANDINFOW band{};
        band.cbSize = sizeof band;
        band.fMask = info.fMask;
        ctrl.GetBandInfo(b, &band);
        REBARBANDINFOW header{};
        header.cbSize = sizeof header;
        header.fMask = RBBIM_HEADERSIZE;
        ctrl.GetBandInfo(b, &header);
        // The toolbar's whole width is its ideal one, which it was added with. At the first fit it
        // becomes its width too; a later fit (a new screen width) leaves the width as it is.
        const UINT whole = band.cxIdeal;
        if (band.cx == 0) band.cx = whole;
        // A toolbar that fits on a row of its own keeps its whole width as its minimum, so that
        // one that does not fit beside the bands before it takes a new row with every button
        // shown; only one wider than the screen can be shrunk to nothing and dragged open.
        band.cxMinChild = int(whole + header.cxHeader) <= cxScreen ? whole : 0;
        ctrl.SetBandInfo(b, &band);
    }
}

void CMainFrame::OnDestroy() {
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
    // The frame follows the screen: the bands are fitted to its new width.
    if (g_CommandBand.GetSafeHwnd()) FitBands();
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMainFrame::OnFontChange() {
    CFrameWnd::OnFontChange();
}

void CMainFrame::OnPaletteChanged(CWnd* pFocusWnd) {
    CFrameWnd::OnPaletteChanged(pFocusWnd);
}

BOOL CMainFrame::OnQueryNewPalette() {
    return FALSE;
}

void CMainFrame::OnMove(int x, int y) {
    CFrameWnd::OnMove(x, y);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnCancelMode() {
    CFrameWnd::OnCancelMode();
    if (CTalView* view = GetActiveTalView()) view->CancelComposition();
}

void CMainFrame::OnHelp() {
    LaunchHelpFile();
}

void CMainFrame::SetFrameIcon(int nIconId) {
    if (nIconId == -1) nIconId = 1;
    // Shared: the frame keeps the icon and never destroys it.
    HICON hIcon = static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIconId), IMAGE_ICON, 16, 16, LR_SHARED));
    if (!hIcon) return;
    PostMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}
