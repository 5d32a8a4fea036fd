/*
 * Creates dialogs from templates and runs them modally or modelessly. DoModal finds the template
 * and owner, and AfxRunModalDialog disables the owner, creates the window, runs its loop and
 * cleans up. Creation itself sends WM_INITDIALOG, so OnInitDialog, and even EndDialog, can run
 * before the loop starts. The two sides communicate through m_nFlags and m_nModalResult.
 */
#include "platform/afx/dialog.h"

#include "platform/afx/win_app.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    auto* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    // A window that is not a CDialog gets TRUE, which leaves the initial focus to the dialog
    // manager.
    return pDlg ? pDlg->OnInitDialog() : TRUE;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

const ResDialog* CDialog::FindTemplate() const {
    return m_lpDialogTemplate ? m_lpDialogTemplate : FindResourceDialog(m_lpszTemplateName);
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    // Only a numeric template supplies a help ID, and only while none is set.
    if (IS_INTRESOURCE(lpszTemplateName) && !m_nIDHelp)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    return CreateIndirect(FindResourceDialog(lpszTemplateName), pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL AfxCreateDlgIndirect(CWnd* pWnd, const ResDialog* pTemplate, HWND hWndParent, DLGPROC pfnDlgProc) {
    if (!pTemplate) return FALSE;
    // The hook must surround the creation call, so that pWnd is already attached when
    // WM_INITDIALOG looks it up.
    AfxHookWindowCreate(pWnd);
    HWND hWnd = ::CreateDialogIndirectParamW(AfxGetInstanceHandle(), pTemplate, hWndParent, pfnDlgProc, 0);
    AfxUnhookWindowCreate();
    return hWnd ? TRUE : FALSE;
}

// A parent without a window falls back to the main window too. The loop climbs from child windows
// to a top-level one, since that is what has to be disabled.
HWND AfxModalOwner(CWnd* pParentWnd) {
    HWND hWnd = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    if (!hWnd && AfxGetMainWnd()) hWnd = AfxGetMainWnd()->m_hWnd;
    while (hWnd && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
    return hWnd;
}

INT_PTR AfxRunModalDialog(CWnd* pWnd, HWND hWndParent, const ResDialog* pTemplate, DLGPROC pfnDlgProc) {
    if (!pTemplate) return -1;
    // The focus is taken before the owner is disabled, which takes it from the owner's windows: a
    // dialog that ends while it is initialised gives it back with no activation to do so.
    HWND hFocusBefore = ::GetFocus();
    // Remembered so that an owner that was already disabled, say by another modal run, stays
    // disabled afterwards.
    bool bEnable = hWndParent && ::IsWindowEnabled(hWndParent);
    if (bEnable) ::EnableWindow(hWndParent, FALSE);
    pWnd->m_nModalResult = -1;
    // Set before creation so that EndDialog called from OnInitDialog is seen as ending a modal
    // run.
    pWnd->m_nFlags |= WF_CONTINUEMODAL;
    if (AfxCreateDlgIndirect(pWnd, pTemplate, hWndParent, pfnDlgProc)) {
        if (pWnd->m_nFlags & WF_CONTINUEMODAL) {
            pWnd->RunModalLoop(MLF_SHOWONIDLE);
        } else {
            // Ended while it was being initialised.
            INT_PTR nResult = 0;
            if (::GetDialogEndResult(pWnd->m_hWnd, &nResult))
                pWnd->m_nModalResult = static_cast<int>(nResult);
        }
    }
    pWnd->m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
    if (pWnd->m_hWnd)
        ::SetWindowPos(pWnd->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // The owner is enabled and activated before the dialog is destroyed; a disabled owner could
    // not take activation, and the system would pick another window.
    if (bEnable && ::IsWindow(hWndParent)) ::EnableWindow(hWndParent, TRUE);
    if (hWndParent && ::IsWindow(hWndParent)) ::SetActiveWindow(hWndParent);
    pWnd->DestroyWindow();
    if (hFocusBefore && ::IsWindow(hFocusBefore)) ::SetFocus(hFocusBefore);
    return pWnd->m_nModalResult;
}

BOOL CDialog::CreateIndirect(const ResDialog* lpDialogTemplate, CWnd* pParentWnd) {
    // The parent is the argument, else the constructor's, else the main window.
    if (!pParentWnd) pParentWnd = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return AfxCreateDlgIndirect(this, lpDialogTemplate, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                                AfxDlgProc);
}

BOOL CDialog::InitModalIndirect(const ResDialog* lpDialogTemplate, CWnd* pParentWnd) {
    // Only the pointer is kept, so the template must outlive DoModal. FindTemplate prefers it to
    // the name.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
    return AfxRunModalDialog(this, AfxModalOwner(m_pParentWnd), FindTemplate(), AfxDlgProc);
}

void CDialog::EndDialog(int nResult) {
    // A modeless dialog has neither flag and skips the loop.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
    // A value the dialog cannot show is a program error; the dialog still opens.
    UpdateData(FALSE);
    // TRUE lets the dialog manager place the focus; an override that sets it itself returns FALSE.
    return TRUE;
}

void CDialog::OnOK() {
    // If the controls' values are not accepted, the dialog stays open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Only keyboard messages go to the dialog manager; TRUE from it means the message is already
    // dealt with and must not be dispatched again.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // The message, unlike a plain SetFocus, also updates the default button; TRUE marks the first
    // argument as a window handle.
    if (pWndCtrl) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}
