/*
 * Connects window handles to CWnd objects and turns window messages into handler calls. CreateEx
 * installs a hook that attaches the object before the window's first messages; AfxWndProc then
 * finds it in the permanent map, and CallWndProc runs WindowProc, which tries the message map and
 * falls back to the previous or default window procedure. WM_NCDESTROY detaches the object and
 * ends in PostNcDestroy, which may delete it and is therefore postponed while other handlers of
 * the object run. The maps, hook and current message are unlocked globals, so all of this belongs
 * on one thread.
 */
#include "platform/afx/wnd.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/afx/cmd_ui.h"
#include "platform/afx/dc.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/menu.h"
#include "platform/afx/win_app.h"
#include "platform/win/hooks.h"
#include "platform/win/scoped_override.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// Holds attached objects without owning them. As a function-local static the map is built on first
// use, whatever the order in which global objects are constructed.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& WndTempMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The object whose window is being created: the creation hook attaches it to the new window.
CWnd* s_pWndInit = nullptr;
HHOOK s_hHookCreate = nullptr;
// The message being handled, for Default().
MSG s_msgCur{};

// Handlers of each object running now. An object whose window is destroyed inside one of its own
// handlers gets PostNcDestroy (which may delete it) only once the outermost handler has returned.
std::unordered_map<CWnd*, int>& Depths() {
    static std::unordered_map<CWnd*, int> depths;
    return depths;
}

// OnNcDestroy adds an object here when it runs inside another handler; CallWndProc takes it out
// and makes the late PostNcDestroy call.
std::unordered_set<CWnd*>& PendingNcDestroy() {
    static std::unordered_set<CWnd*> pending;
    return pending;
}

LRESULT CallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    {
        // The override lasts for the inner block, so a nested message does not change what
        // Default() sees in the outer handler.
        const ScopedOverride current(s_msgCur, MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}});
        ++Depths()[pWnd];
        // Exceptions stop here because the caller is the window system, not code that could catch
        // them. For WM_CREATE the result -1 makes the creation fail; other messages yield 0.
        try {
            lResult = pWnd->WindowProc(nMsg, wParam, lParam);
        } catch (CUserException&) {
            // Already reported to the user by whoever threw it.
            lResult = nMsg == WM_CREATE ? -1 : 0;
        } catch (CException& e) {
            e.ReportError();
            lResult = nMsg == WM_CREATE ? -1 : 0;
        }
    }
    // Suppose a WM_CLOSE handler at depth 1 destroys its window: WM_NCDESTROY runs at depth 2 and
    // only marks the object, and PostNcDestroy follows here when WM_CLOSE brings the depth to 0.
    // The object may also have been deleted by now, so pWnd serves only as a key until the pending
    // set shows it still exists.
    if (--Depths()[pWnd] == 0) {
        Depths().erase(pWnd);
        if (PendingNcDestroy().erase(pWnd)) pWnd->PostNcDestroy();
    }
    return lResult;
}

LRESULT CbtCreateHook(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_CREATEWND && s_pWndInit) {
        CWnd* pWnd = s_pWndInit;
        // Cleared before subclassing, so that further windows created from here on, such as
        // children made in WM_CREATE, are not attached to the same object.
        s_pWndInit = nullptr;
        pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(s_hHookCreate, nCode, wParam, lParam);
}

}  // namespace

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd) return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return CallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd) {
    // A creation nested inside another one's WM_CREATE reuses the hook, and its unhook removes it.
    // That does not hurt the outer window, which is attached by then.
    if (!s_hHookCreate)
        s_hHookCreate = ::SetWindowsHookExW(WH_CBT, CbtCreateHook, nullptr, ::GetCurrentThreadId());
    s_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate() {
    // The hook clears s_pWndInit when it attaches the object, so a pointer still set means no
    // window got that far. Resetting it keeps the next unrelated window from being attached to
    // this object.
    BOOL bCreated = s_pWndInit == nullptr;
    s_pWndInit = nullptr;
    if (s_hHookCreate) {
        ::UnhookWindowsHookEx(s_hHookCreate);
        s_hHookCreate = nullptr;
    }
    return bCreated;
}

const MSG* CWnd::GetCurrentMessage() {
    // The pointer refers to shared storage that changes with each dispatched message; copy the
    // contents to keep them. Time and position are zero.
    return &s_msgCur;
}

LPCWSTR AfxGetWndClassName() {
    static constexpr LPCWSTR kClass = u"AfxWnd";
    WNDCLASSW wc{};
    // The class is registered on first use. Since its procedure is already AfxWndProc,
    // SubclassWindow finds nothing to save for such windows and unhandled messages go to
    // DefWindowProcW.
    if (!::GetClassInfoW(nullptr, kClass, &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = AfxWndProc;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
        wc.lpszClassName = kClass;
        ::RegisterClassW(&wc);
    }
    return kClass;
}

CWnd::~CWnd() {
    // A temporary wrapper is not in the permanent map and so never destroys the window it refers
    // to. The derived parts of the object are gone at this point, so messages sent during
    // destruction reach only CWnd's handlers and its own PostNcDestroy.
    if (m_hWnd && PermanentMap().count(m_hWnd) && PermanentMap()[m_hWnd] == this) {
        // The window must not outlive its object; its messages would reach freed memory.
        ::DestroyWindow(m_hWnd);
        // Still set when the window's procedure was never AfxWndProc, as after a plain Attach,
        // because OnNcDestroy did not run then.
        if (m_hWnd) Detach();
    }
    // Deleted already: nothing is left to call PostNcDestroy on.
    PendingNcDestroy().erase(this);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    // The result may be a temporary wrapper that the next idle time deletes, so callers must not
    // store it.
    if (!hWnd) return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd)) return p;
    auto& temp = WndTempMap();
    auto it = temp.find(hWnd);
    if (it != temp.end()) return it->second.get();
    auto p = std::make_unique<CWnd>();
    // Set directly instead of through Attach, which would enter the wrapper in the permanent map
    // and route messages to it.
    p->m_hWnd = hWnd;
    CWnd* pWnd = p.get();
    temp.emplace(hWnd, std::move(p));
    return pWnd;
}

void CWnd::DeleteTempMap() {
    // Without a handle the destructor leaves the real window alone.
    for (auto& [h, p] : WndTempMap()) p->m_hWnd = nullptr;
    WndTempMap().clear();
}

BOOL CWnd::Attach(HWND hWndNew) {
    // An object holds one window at a time; Detach must come before another Attach.
    if (!hWndNew || m_hWnd) return FALSE;
    m_hWnd = hWndNew;
    // A temporary wrapper made earlier stays valid until idle time; lookups find this one first.
    PermanentMap()[hWndNew] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) {
        auto it = PermanentMap().find(h);
        // If another object has been attached to the same handle since, its entry stays.
        if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd)) return FALSE;
    // Runs with m_hWnd already valid but before messages are redirected to this object.
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // Saving AfxWndProc as the previous procedure would make DefWindowProc call back into it
    // without end.
    if (old != &AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    // A window that had AfxWndProc from the start keeps it; after Detach no object is found and
    // its messages get default handling.
    if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = AfxGetWndClassName();
    return TRUE;
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext) {
    // The rectangle becomes a position and a size: left 10 and right 110 give x 10 and width 100.
    // For a child window the menu argument carries the control ID.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    // The initializer follows the field order of CREATESTRUCT, where height comes before width and
    // y before x.
    CREATESTRUCT cs{lpParam, nullptr, nIDorHMenu,    hWndParent,     nHeight,       nWidth,
                    y,       x,       LONG(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // No window means no WM_NCDESTROY, so an object that deletes itself is released here. The
        // caller must not use such an object after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    // Everything is taken from cs so that changes made by PreCreateWindow overrides take effect.
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx,
                                  cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    // A failed creation has destroyed the window, and with it an object that deletes itself.
    return hWnd ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        if (pResult) *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult)) return FALSE;
        if (pResult) *pResult = lResult;
        return TRUE;
    }
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM) {
        // An owner-drawn control draws and measures its items itself when it has an object.
        LRESULT lResult = 0;
        // When the control does not take the message, it goes on to this window's own message map.
        if (ReflectOwnerDraw(message, lParam, &lResult)) {
            if (pResult) *pResult = TRUE;
            return TRUE;
        }
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, 0, 0);
    if (!e) return FALSE;
    AFX_MSGCALL call{0, wParam, lParam, nullptr, 0};
    // The handler may destroy this object (WM_NCDESTROY): nothing of it is touched afterwards.
    e->pfn(this, call);
    if (pResult) *pResult = call.lResult;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Uses the parameters as they arrived, even if the handler changed its copies, and has meaning
    // only while a message is being handled.
    return DefWindowProc(s_msgCur.message, s_msgCur.wParam, s_msgCur.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    // A control's notification goes to the control's own object first.
    if (lParam && ReflectLastMsg(reinterpret_cast<HWND>(lParam))) return TRUE;
    if (!lParam) {
        // A menu item or an accelerator: a command whose update handler disabled it does not run,
        // even when the menu or key offered it.
        if (nID == 0) return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // A disabled command counts as handled, so neither another target nor the default
        // procedure gets it.
        if (!state.m_bEnabled) return TRUE;
        // The high word is 0 for a menu item and 1 for an accelerator; both become the same
        // command code.
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR) return FALSE;
    if (pNMHDR->hwndFrom && ReflectLastMsg(pNMHDR->hwndFrom, pResult)) return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // The notification code goes in the low word and WM_NOTIFY in the high word, which keeps it
    // apart from the 16-bit codes of WM_COMMAND. A code of -2 becomes 0x004EFFFE.
    return OnCmdMsg(UINT(pNMHDR->idFrom), int(MAKELONG(WORD(pNMHDR->code), WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        ::SendMessageW(h, message, wParam, lParam);
        // FromHandle supplies a temporary wrapper for a child without an object, so the windows
        // below it are reached too.
        if (bDeep) CWnd::FromHandle(h)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

CFrameWnd* CWnd::GetParentFrame() const {
    // The search begins at the parent, so a frame never finds itself. Only permanent objects can
    // match, since temporary wrappers are plain CWnd objects.
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p && p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD dwStyle = GetStyle();
    // Removal comes first, so a bit named in both masks ends up set: style 5, remove 1, add 2
    // gives 6.
    DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNew) return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, LONG(dwNew));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::GetWindowText(CString& rString) const {
    int n = ::GetWindowTextLengthW(m_hWnd);
    // The extra character is for the terminating null; ReleaseBuffer then sets the length from the
    // text actually copied.
    LPWSTR p = rString.GetBuffer(n + 1);
    ::GetWindowTextW(m_hWnd, p, n + 1);
    rString.ReleaseBuffer();
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
    ::InvalidateRgn(m_hWnd, HRGN(CGdiObject::SafeHandle(pRgn)), bErase);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate, HRGN(CGdiObject::SafeHandle(prgnUpdate)), flags);
}

CDC* CWnd::GetDC() {
    // The device context must be given back through ReleaseDC, and the wrapper should not be kept
    // past idle time.
    return CDC::FromHandle(::GetDC(m_hWnd));
}
CDC* CWnd::GetWindowDC() {
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}
int CWnd::ReleaseDC(CDC* pDC) {
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}
BOOL CWnd::SetMenu(CMenu* pMenu) {
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

int CWnd::OnCreate(LPCREATESTRUCT) {
    return int(Default());
}

void CWnd::OnNcDestroy() {
    CWinThread* pThread = AfxGetThread();
    if (pThread && pThread->m_pMainWnd == this) {
        // The main window going away ends the message loop.
        ::PostQuitMessage(0);
        pThread->m_pMainWnd = nullptr;
    }
    // Remembered so that the code after Default() can tell whether the previous procedure replaced
    // it; the old procedure is put back only if nothing changed.
    auto pfnWndProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
    // Must run before the cleanup below, because DefWindowProc still needs m_hWnd and m_pfnSuper.
    Default();
    if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == pfnWndProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    // Destroyed inside another of its own handlers: deleted once that handler has returned.
    auto it = Depths().find(this);
    // A depth of 1 is this WM_NCDESTROY alone, so PostNcDestroy can run at once. It comes last
    // because the object may be gone afterwards.
    if (it != Depths().end() && it->second > 1)
        PendingNcDestroy().insert(this);
    else
        PostNcDestroy();
}
