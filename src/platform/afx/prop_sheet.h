// Property sheets: a modal dialog with a tab control over its pages and OK, Cancel, Apply and Help
// buttons (m_psh.dwFlags leaves out Apply with PSH_NOAPPLYNOW and Help without PSH_HASHELP). A page
// is made when it is first shown, so a page never shown gets no OnInitDialog. Leaving a page asks
// OnKillActive (data exchange); OK applies every page that was made.
#pragma once

#include <vector>

#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"

#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400

#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020

struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    LPCWSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
  public:
    CPropertyPage() = default;
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption = 0);

    // Shown: the first time after OnInitDialog, later the controls are filled again.
    virtual BOOL OnSetActive();
    // Left: FALSE (a value was refused) keeps the page.
    virtual BOOL OnKillActive();
    // OK or Apply on the sheet: OnOK.
    virtual BOOL OnApply();
    // Cancel on the sheet: OnCancel.
    virtual void OnReset();
    virtual BOOL OnQueryCancel() { return TRUE; }
    // The page does not end the sheet itself; the sheet calls these.
    void OnOK() override {}
    void OnCancel() override {}
    // Keys belong to the sheet's dialog manager, which reaches the page's controls.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    // Enables the sheet's Apply button.
    void SetModified(BOOL bChanged = TRUE);
    CPropertySheet* GetSheet() const { return m_pSheet; }

    CString m_strCaption;

  protected:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bFirstSetActive = TRUE;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
  public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    PROPSHEETHEADERW m_psh{};

    void AddPage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Before DoModal: the page shown first; afterwards: changes the page (FALSE when the page shown
    // refuses to be left).
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    void SetTitle(LPCWSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() { return &m_tabCtrl; }

    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    void EndDialog(int nEndID);
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    std::vector<CPropertyPage*> m_pages;
    std::vector<ResDialog> m_pageTemplates;  // the pages' templates, made child dialogs
    std::vector<ResDialogItem> m_items;      // the sheet's own controls
    ResDialog m_template{};
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    int m_nActive = -1;
    CTabCtrl m_tabCtrl;

    void BuildTemplate();
    BOOL MakePage(int nPage);
    BOOL ShowPage(int nPage);
    BOOL Apply();
    void PlacePage(CPropertyPage* pPage);

    afx_msg LRESULT OnInitDialogMessage(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    afx_msg void OnOK();
    afx_msg void OnCancel();
    afx_msg void OnApplyNow();
    afx_msg void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
