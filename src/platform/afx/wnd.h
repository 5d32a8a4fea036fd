// CWnd: the class library's object over a window handle. A window created or subclassed through
// CWnd is in the permanent map and its messages go through AfxWndProc to WindowProc, OnWndMsg and
// the message map; handles the program only looks at get temporary wrappers.
#pragma once

#include "platform/afx/cmd_target.h"
#include "platform/afx/cstring.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"
#include "platform/afx/geometry.h"
#include "platform/afx/menu.h"
#include "platform/win/dialog.h"
#include "platform/win/user.h"

// Flags of CWnd::m_nFlags.
#define WF_CONTINUEMODAL 0x0001
#define WF_MODALLOOP 0x0002
#define MLF_SHOWONIDLE 0x0002

class CDataExchange;
class CFrameWnd;
class CScrollBar;

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// The next window created is attached to pWnd (and subclassed) before its first message.
void AfxHookWindowCreate(CWnd* pWnd);
// FALSE when no window was created since the hook was set.
BOOL AfxUnhookWindowCreate();
// The class the framework registers for its frames and views ("AfxWnd").
LPCWSTR AfxGetWndClassName();

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
  public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The permanent object of the window, else a temporary one that lives until DeleteTempMap.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Routes the window's messages through this object; the old procedure becomes the default one.
    BOOL SubclassWindow(HWND hWnd);
    HWND UnsubclassWindow();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Message processing: WindowProc asks OnWndMsg (map) and falls back to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual void PostNcDestroy() {}
    // Default processing of the message being handled.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    // Sends the message to every descendant (bDeep) or to the children.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);

    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CFrameWnd* GetParentFrame() const;
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    DWORD GetStyle() const { return DWORD(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return DWORD(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void MoveWindow(LPCRECT r, BOOL bRepaint = TRUE) {
        MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
        return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                              nFlags);
    }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    void SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr) {
        ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
    }
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);

    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) {
        return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
    }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) {
        return ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw) != 0;
    }
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo) {
        return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
    }
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, int(nBar), bShow); }
    int MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption = nullptr, UINT nType = MB_OK) {
        return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType);
    }

    // Default handlers: each passes the message on to the default processing.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy() { Default(); }
    afx_msg void OnNcDestroy();
    afx_msg void OnSize(UINT, int, int) { Default(); }
    afx_msg void OnMove(int, int) { Default(); }
    afx_msg void OnPaint() { Default(); }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return BOOL(Default()); }
    afx_msg void OnSetFocus(CWnd*) { Default(); }
    afx_msg void OnKillFocus(CWnd*) { Default(); }
    afx_msg void OnClose() { Default(); }
    afx_msg void OnTimer(UINT_PTR) { Default(); }
    // A scroll bar control's messages go to its own object first.
    afx_msg void OnHScroll(UINT, UINT, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT, UINT, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT, UINT, UINT) { Default(); }
    afx_msg void OnKeyUp(UINT, UINT, UINT) { Default(); }
    afx_msg void OnChar(UINT, UINT, UINT) { Default(); }
    afx_msg void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    afx_msg void OnMouseMove(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnMButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnMButtonUp(UINT, CPoint) { Default(); }
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return int(Default()); }
    afx_msg void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    afx_msg void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    afx_msg void OnContextMenu(CWnd*, CPoint) { Default(); }
    afx_msg void OnShowWindow(BOOL, UINT) { Default(); }
    afx_msg void OnCaptureChanged(CWnd*) { Default(); }
    afx_msg void OnCancelMode() { Default(); }
    afx_msg void OnSysColorChange() { Default(); }
    afx_msg void OnSettingChange(UINT, LPCWSTR) { Default(); }
    afx_msg void OnDestroyClipboard() { Default(); }
    afx_msg void OnRenderFormat(UINT) { Default(); }
    afx_msg void OnRenderAllFormats() { Default(); }
    afx_msg void OnFontChange() { Default(); }
    afx_msg void OnPaletteChanged(CWnd*) { Default(); }
    afx_msg BOOL OnQueryNewPalette() { return BOOL(Default()); }
    afx_msg void OnWindowPosChanged(WINDOWPOS*) { Default(); }
    afx_msg void OnEnable(BOOL) { Default(); }
    afx_msg UINT OnGetDlgCode() { return UINT(Default()); }

    // Bars (control_bar.cpp): sends WM_SIZEPARENT to the children whose ids lie in nIDFirst..nIDLast,
    // each taking a strip of the client area, and moves child nIDLeftOver into what is left.
    // reposQuery only measures: *lpRectParam receives what would be left. reposExtra keeps the
    // borders in *lpRectParam free.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2 };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // Icons of the window's caption.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, bBigIcon ? 1 : 0, reinterpret_cast<LPARAM>(hIcon)));
    }
    HICON GetIcon(BOOL bBigIcon) const {
        return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? 1 : 0, 0));
    }

    // Controls, dialogs and reflection. A child's WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
    // WM_MEASUREITEM, colour and scroll messages reach the child's own object first
    // (OnChildNotify); the parent handles them only when the child does not.
    virtual void PreSubclassWindow() {}
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    static const MSG* GetCurrentMessage();
    // WM_DRAWITEM and WM_MEASUREITEM of a child control, to the child's object.
    BOOL ReflectOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    // Exchanges the dialog's data with its controls; FALSE when a value was refused (the user has
    // been told and the control has the focus).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange*) {}
    // Centres the window on its owner (or the main window, or the screen), kept on the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // The loop of a modal window: until EndModalLoop, WM_QUIT or (headless) no more input, which give
    // IDCANCEL. Messages go through the PreTranslateMessage walk, so that the focused control sees a
    // key before the dialog does.
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }
    virtual void EndModalLoop(int nResult);
    // Each window from the message's target up to hWndStop may take the message.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    void SetDlgItemText(int nID, LPCWSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) {
        ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
    }
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const {
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) {
        ::CheckRadioButton(m_hWnd, nIDFirst, nIDLast, nIDCheck);
    }
    int GetCheckedRadioButton(int nIDFirst, int nIDLast) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
    }
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
        return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
    }

    int m_nModalResult = 0;
    DWORD m_nFlags = 0;  // WF_*

  protected:
    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Window message entries: each calls the handler of the fixed name with the unpacked parameters.
#define AFX_WM(msg, body) {(UINT)(msg), 0, 0, 0, AFX_THUNK(body)},
#define AFX_WM_POINT CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))
#define AFX_WM_WND(x) CWnd::FromHandle(reinterpret_cast<HWND>(x))
#define ON_WM_CREATE() \
    AFX_WM(WM_CREATE, call.lResult = pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
#define ON_WM_DESTROY() AFX_WM(WM_DESTROY, pThis->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM(WM_NCDESTROY, pThis->OnNcDestroy())
#define ON_WM_SIZE() \
    AFX_WM(WM_SIZE, pThis->OnSize(UINT(call.wParam), short(LOWORD(call.lParam)), short(HIWORD(call.lParam))))
#define ON_WM_MOVE() AFX_WM(WM_MOVE, pThis->OnMove(short(LOWORD(call.lParam)), short(HIWORD(call.lParam))))
#define ON_WM_PAINT() AFX_WM(WM_PAINT, pThis->OnPaint())
#define ON_WM_ERASEBKGND() \
    AFX_WM(WM_ERASEBKGND,  \
           call.lResult = pThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))
#define ON_WM_SETFOCUS() AFX_WM(WM_SETFOCUS, pThis->OnSetFocus(AFX_WM_WND(call.wParam)))
#define ON_WM_KILLFOCUS() AFX_WM(WM_KILLFOCUS, pThis->OnKillFocus(AFX_WM_WND(call.wParam)))
#define ON_WM_CLOSE() AFX_WM(WM_CLOSE, pThis->OnClose())
#define ON_WM_TIMER() AFX_WM(WM_TIMER, pThis->OnTimer(UINT_PTR(call.wParam)))
// A scroll-bar control arrives as the CScrollBar its owner made of it.
#define AFX_WM_SCROLL(msg, fn)                                 \
    AFX_WM(msg,                                                \
           pThis->fn(LOWORD(call.wParam), HIWORD(call.wParam), \
                     reinterpret_cast<CScrollBar*>(            \
                         call.lParam ? CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)) : nullptr)))
#define ON_WM_HSCROLL() AFX_WM_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_WM_SCROLL(WM_VSCROLL, OnVScroll)
#define AFX_WM_KEY(msg, fn) \
    AFX_WM(msg, pThis->fn(UINT(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_KEYDOWN() AFX_WM_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_WM_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_WM_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define AFX_WM_MOUSE(msg, fn) AFX_WM(msg, pThis->fn(UINT(call.wParam), AFX_WM_POINT))
#define ON_WM_MOUSEMOVE() AFX_WM_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_WM_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() AFX_WM_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_SETCURSOR()                                                                                \
    AFX_WM(WM_SETCURSOR, call.lResult = pThis->OnSetCursor(AFX_WM_WND(call.wParam), LOWORD(call.lParam), \
                                                           HIWORD(call.lParam)))
#define ON_WM_MOUSEACTIVATE()                                       \
    AFX_WM(WM_MOUSEACTIVATE, call.lResult = pThis->OnMouseActivate( \
                                 AFX_WM_WND(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_ACTIVATE() \
    AFX_WM(WM_ACTIVATE, pThis->OnActivate(LOWORD(call.wParam), AFX_WM_WND(call.lParam), HIWORD(call.wParam)))
#define ON_WM_INITMENUPOPUP()                                                                                \
    AFX_WM(WM_INITMENUPOPUP, pThis->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), \
                                                    LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_CONTEXTMENU() \
    AFX_WM(WM_CONTEXTMENU, pThis->OnContextMenu(AFX_WM_WND(call.wParam), AFX_WM_POINT))
#define ON_WM_SHOWWINDOW() AFX_WM(WM_SHOWWINDOW, pThis->OnShowWindow(BOOL(call.wParam), UINT(call.lParam)))
#define ON_WM_CAPTURECHANGED() AFX_WM(WM_CAPTURECHANGED, pThis->OnCaptureChanged(AFX_WM_WND(call.lParam)))
#define ON_WM_CANCELMODE() AFX_WM(WM_CANCELMODE, pThis->OnCancelMode())
#define ON_WM_SYSCOLORCHANGE() AFX_WM(WM_SYSCOLORCHANGE, pThis->OnSysColorChange())
#define ON_WM_SETTINGCHANGE() \
    AFX_WM(WM_SETTINGCHANGE,  \
           pThis->OnSettingChange(UINT(call.wParam), reinterpret_cast<LPCWSTR>(call.lParam)))
#define ON_WM_DESTROYCLIPBOARD() AFX_WM(WM_DESTROYCLIPBOARD, pThis->OnDestroyClipboard())
#define ON_WM_RENDERFORMAT() AFX_WM(WM_RENDERFORMAT, pThis->OnRenderFormat(UINT(call.wParam)))
#define ON_WM_RENDERALLFORMATS() AFX_WM(WM_RENDERALLFORMATS, pThis->OnRenderAllFormats())
#define ON_WM_FONTCHANGE() AFX_WM(WM_FONTCHANGE, pThis->OnFontChange())
#define ON_WM_PALETTECHANGED() AFX_WM(WM_PALETTECHANGED, pThis->OnPaletteChanged(AFX_WM_WND(call.wParam)))
#define ON_WM_QUERYNEWPALETTE() AFX_WM(WM_QUERYNEWPALETTE, call.lResult = pThis->OnQueryNewPalette())
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WM(WM_WINDOWPOSCHANGED, pThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)))
#define ON_WM_ENABLE() AFX_WM(WM_ENABLE, pThis->OnEnable(BOOL(call.wParam)))
#define ON_WM_GETDLGCODE() AFX_WM(WM_GETDLGCODE, call.lResult = pThis->OnGetDlgCode())

// Messages of controls, dialogs and reflection.
#include "platform/afx/control_maps.h"
