// The view: construction, its runtime class, the message map and the accessors. The operations
// live by subject in view_draw, view_scroll, view_coords, view_input, edit_modes and toolbar_bands.
#include "shell/tal_view.h"

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/settings/app_env.h"
#include "objedit/track_state.h"
#include "platform/afx/cmd_ui.h"
#include "platform/afx/wnd_class.h"
#include "res/command_ids.h"
#include "ui/dlg_about.h"
#include "ui/ruler.h"

namespace {

// Commands of the read-only rule that have no name of their own yet.
const UINT kCmdInsertField = 4102;
const UINT kCmdPageInsertDialog = 4236;
const UINT kCmdBracketLast = 4120;
const UINT kCmdEmphasis = 4329;
const UINT kCmdHanjaDialog = 4604;
const UINT kCmdZoomCustom = 4709;

}  // namespace

IMPLEMENT_DYNCREATE(CTalView, CView)

BEGIN_MESSAGE_MAP_THEN(CTalView, CTalView::DisabledCommandMap)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_COMMAND(ID_APP_ABOUT, &CTalView::OnAppAbout)
ON_COMMAND_RANGE(ID_TOOLBAR_BAND_FIRST, ID_TOOLBAR_HIDE_ALL, &CTalView::OnToggleToolbarBand)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOLBAR_BAND_FIRST, ID_TOOLBAR_HIDE_ALL - 1, &CTalView::OnUpdateToolbarBand)
ON_COMMAND(ID_ESCAPE, &CTalView::OnEscape)
ON_COMMAND(ID_INSERT_DRAWING, &CTalView::OnDrawTool)
ON_COMMAND(ID_TOGGLE_IME, &CTalView::OnToggleImeMode)
// Enabled exactly for a writable document.
ON_UPDATE_COMMAND_UI(kCmdInsertField, &CTalView::OnUpdateIfWritable)
ON_UPDATE_COMMAND_UI(ID_PAGE_INSERT_BEFORE, &CTalView::OnUpdateIfWritable)
ON_UPDATE_COMMAND_UI(ID_PAGE_INSERT_AFTER, &CTalView::OnUpdateIfWritable)
ON_UPDATE_COMMAND_UI(kCmdPageInsertDialog, &CTalView::OnUpdateIfWritable)
ON_UPDATE_COMMAND_UI(ID_PAGE_DELETE, &CTalView::OnUpdateIfWritable)
ON_UPDATE_COMMAND_UI(ID_MASTER_SETTINGS, &CTalView::OnUpdateIfWritable)
ON_UPDATE_COMMAND_UI(ID_COLUMN_BREAK, &CTalView::OnUpdateIfWritable)
ON_UPDATE_COMMAND_UI(ID_PAGE_BREAK, &CTalView::OnUpdateIfWritable)
// Disabled for a read-only document, otherwise left as they are.
ON_UPDATE_COMMAND_UI(ID_SPECIAL_CHAR, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI_RANGE(ID_BRACKET_SINGLE_QUOTES, kCmdBracketLast, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(ID_FONT, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(ID_PARAGRAPH, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(kCmdEmphasis, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(ID_INSERT_DRAWING, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(ID_HANJA_CONVERT, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(kCmdHanjaDialog, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(kCmdZoomCustom, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CTalView::OnUpdateDisableIfReadOnly)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_IME, &CTalView::OnUpdateDisableIfReadOnly)
END_MESSAGE_MAP()

CTalView* g_pActiveView = nullptr;

CTalView::CTalView() = default;

CTalView::~CTalView() {
    if (g_pActiveView == this) g_pActiveView = nullptr;
    // The document's context forgets the view with it.
    CTalDoc* doc = GetDocument();
    if (doc && doc->m_pTalOp && doc->m_pTalOp->m_pView == this) doc->m_pTalOp->m_pView = nullptr;
    // The pointer record names no page or frame of the document that goes with the view.
    g_ClickState.Reset();
    m_pTalOp.reset();
    delete m_pHorzRuler;
    m_pHorzRuler = nullptr;
    delete m_pVertRuler;
    m_pVertRuler = nullptr;
}

CTalDoc* CTalView::GetDocument() const {
    CDocument* doc = CView::GetDocument();
    return doc && doc->IsKindOf(RUNTIME_CLASS(CTalDoc)) ? static_cast<CTalDoc*>(doc) : nullptr;
}

TLCaret* CTalView::GetCaret() const {
    return m_pTalOp ? m_pTalOp->m_pCaret : nullptr;
}

BOOL CTalView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_HSCROLL | WS_VSCROLL;
    // Double taps reach the view; the background it erases to is the desk around the pages.
    if (!cs.lpszClass) {
        static HBRUSH s_hDesk = nullptr;
        if (!s_hDesk) {
            const DWORD desk = g_AppEnv.GetDword(ENV_DESK_COLOR);
            s_hDesk = ::CreateSolidBrush(desk != DWORD(-1) ? COLORREF(desk) : ::GetSysColor(COLOR_WINDOW));
        }
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), s_hDesk);
    }
    return CView::PreCreateWindow(cs);
}

void CTalView::OnAppAbout() {
    TLDlgAbout dlg(nullptr);
    dlg.DoModal();
}

BOOL CTalDoc::GetShownPageRange(int& first, int& last) const {
    // One view per document: the pages its own context shows.
    const CTalView* view = m_pTalOp ? m_pTalOp->m_pView : nullptr;
    const TLTalOp* op = view ? view->GetTalOp() : nullptr;
    if (!op) return FALSE;
    first = op->m_nFirstPage;
    last = op->m_nLastPage;
    return TRUE;
}
