// CDialog: a dialog made from a template, modal (DoModal, by number or by name) or modeless
// (Create; the program deletes the object in PostNcDestroy). Its keys go through the dialog
// manager in PreTranslateMessage, after the focused control's own PreTranslateMessage.
#pragma once

#include "platform/afx/wnd.h"
#include "platform/win/dialog_template.h"

// The dialog procedure of the class library's dialogs: WM_INITDIALOG calls OnInitDialog.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Makes pWnd's window from the template (attached to pWnd from its first message on).
BOOL AfxCreateDlgIndirect(CWnd* pWnd, const ResDialog* pTemplate, HWND hWndParent, DLGPROC pfnDlgProc);
// A modal run of a dialog-like window: the parent is disabled, the window made, its loop run until it
// ends, the window destroyed and the parent given back its activation. The result is the window's
// m_nModalResult (-1 when it could not be made).
INT_PTR AfxRunModalDialog(CWnd* pWnd, HWND hWndParent, const ResDialog* pTemplate, DLGPROC pfnDlgProc);
// The window a modal run without a given parent belongs to: the main window.
HWND AfxModalOwner(CWnd* pParentWnd);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
  public:
    friend class CPropertySheet;
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Modeless.
    virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(const ResDialog* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal: the parent (by default the main window) is disabled while the dialog runs. The result is
    // EndDialog's, IDCANCEL when the loop ended without it, -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    BOOL InitModalIndirect(const ResDialog* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }
    BOOL MapDialogRect(LPRECT lpRect) const { return ::MapDialogRect(m_hWnd, lpRect); }

    UINT m_nIDHelp = 0;

  protected:
    LPCWSTR m_lpszTemplateName = nullptr;
    const ResDialog* m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

    const ResDialog* FindTemplate() const;

    DECLARE_MESSAGE_MAP()
};
