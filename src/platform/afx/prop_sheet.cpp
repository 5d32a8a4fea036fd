/*
 * Runs a modal property sheet whose dialog template is computed in memory from its pages. DoModal
 * builds that template, and OnInitDialog fills the tab control and shows the start page; a page's
 * window is created only when the page is first shown. Switching pages asks the old page to store
 * its data and then the new one to accept activation, and either can refuse. m_nActive is the
 * index of the page on display, or -1 for none, and it has meaning only while the sheet's window
 * exists.
 */
#include "platform/afx/prop_sheet.h"

#include <algorithm>

#include "platform/afx/common_controls.h"
#include "platform/afx/win_app.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::OnInitDialogMessage)
ON_WM_DESTROY()
ON_COMMAND(IDOK, &CPropertySheet::OnOK)
ON_COMMAND(IDCANCEL, &CPropertySheet::OnCancel)
ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChange)
END_MESSAGE_MAP()

namespace {

// Dialog units of the sheet's parts.
constexpr short kPropSheetMargin = 7;
constexpr short kTabRow = 14;
constexpr short kPropSheetButtonWidth = 50;
constexpr short kPropSheetButtonHeight = 14;
constexpr short kPropSheetButtonGap = 4;

// The default branch serves IDHELP, the one other button that BuildTemplate adds.
LPCWSTR ButtonText(int nID) {
    switch (nID) {
        case IDOK:
            return u"확인";
        case IDCANCEL:
            return u"취소";
        case ID_APPLY_NOW:
            return u"적용(&A)";
        default:
            return u"도움말";
    }
}

}  // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
    // With caption id 0 the text stays empty, and the tab takes the caption of the page's dialog
    // template instead.
    if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName) {
    if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}

// Later activations reload the controls from the members, so changes made meanwhile by other pages
// show up. The first one skips that transfer.
BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    // Moves the controls' contents into the members; FALSE, when validation fails, keeps the user
    // on this page.
    return UpdateData(TRUE);
}

// An override that returns FALSE stops Apply, which then brings this page to the front.
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

void CPropertyPage::SetModified(BOOL bChanged) {
    // Has an effect only while the sheet is open and carries an Apply button; PSH_NOAPPLYNOW
    // leaves that button out.
    if (m_pSheet && m_pSheet->m_hWnd)
        if (HWND hApply = ::GetDlgItem(m_pSheet->m_hWnd, ID_APPLY_NOW)) ::EnableWindow(hApply, bChanged);
}

CPropertySheet::CPropertySheet() {
    m_psh.dwSize = sizeof m_psh;
    // Help is offered by default. The flags are read in BuildTemplate, so changes to them must
    // come before DoModal.
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_HASHELP;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
    m_strCaption.LoadString(nIDCaption);
    m_pParentWnd = pParentWnd;
    // Stored unchecked; OnInitDialog brings it into range.
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
    m_strCaption = pszCaption ? pszCaption : u"";
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (!pPage) return;
    // The sheet keeps only the pointer, so the page must outlive its time in the sheet.
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_hWnd) {
        CString caption = pPage->m_strCaption;
        if (caption.IsEmpty())
            if (const ResDialog* t = pPage->FindTemplate()) caption = t->caption ? t->caption : u"";
        GetTabControl()->InsertItem(GetPageCount() - 1, caption);
    }
}

void CPropertySheet::RemovePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return;
    CPropertyPage* pPage = m_pages[static_cast<size_t>(nPage)];
    if (m_hWnd) {
        if (nPage == m_nActive) {
            // With no active page, ShowPage does not treat the departing page as the old one. Its
            // OnKillActive is not called either, so it cannot refuse removal.
            m_nActive = -1;
            if (GetPageCount() > 1) ShowPage(nPage == 0 ? 1 : 0);
        }
        GetTabControl()->DeleteItem(nPage);
        if (pPage->m_hWnd) pPage->DestroyWindow();
    }
    m_pages.erase(m_pages.begin() + nPage);
    // Indices above the removed page move down by one. Removing active page 0 of three shows page
    // 1, which becomes page 0 here.
    if (m_nActive > nPage) --m_nActive;
    pPage->m_pSheet = nullptr;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    // Accepts -1 as well, so callers can pass m_nActive without testing it and get nullptr when no
    // page is shown.
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// Before the window exists, the page chosen to start with stands in for the active one.
CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_hWnd ? m_nActive : static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const {
    return m_hWnd ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

void CPropertySheet::SetTitle(LPCWSTR lpszText, UINT) {
    m_strCaption = lpszText ? lpszText : u"";
    if (m_hWnd) SetWindowText(m_strCaption);
}

void CPropertySheet::BuildTemplate() {
    // Smallest page area in dialog units; larger templates widen it below, so that the largest
    // page fits and all pages share one size.
    short pageWidth = 100, pageHeight = 50;
    m_pageTemplates.clear();
    for (CPropertyPage* pPage : m_pages) {
        ResDialog t{};
        // A page whose template is not found still gets an entry, an empty dialog, which keeps the
        // template indices in step with m_pages.
        if (const ResDialog* src = pPage->FindTemplate()) t = *src;
        // A page is a child dialog in the sheet, placed when it is shown.
        t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_DISABLED | WS_VISIBLE |
                               DS_CENTER)) |
                  WS_CHILD | DS_CONTROL;
        t.x = t.y = 0;
        pageWidth = std::max(pageWidth, t.cx);
        pageHeight = std::max(pageHeight, t.cy);
        m_pageTemplates.push_back(t);
    }
    std::vector<int> buttons{IDOK, IDCANCEL};
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) buttons.push_back(ID_APPLY_NOW);
    if (m_psh.dwFlags & PSH_HASHELP) buttons.push_back(IDHELP);
    // Default flags give four buttons, so 4 * 50 + 3 * 4 = 212. With a 200 by 100 page the tab
    // control is 204 by 118; the buttons are wider, so the sheet is 212 + 14 = 226 wide. The
    // buttons start at 7 + 118 + 7 = 132 and the sheet is 132 + 14 + 7 = 153 high.
    short buttonsWidth = static_cast<short>(buttons.size() * kPropSheetButtonWidth +
                                            (buttons.size() - 1) * kPropSheetButtonGap);
    short tabWidth = static_cast<short>(pageWidth + 4);
    short tabHeight = static_cast<short>(pageHeight + kTabRow + 4);
    short width = static_cast<short>(std::max<int>(tabWidth, buttonsWidth) + 2 * kPropSheetMargin);
    short buttonsTop = static_cast<short>(kPropSheetMargin + tabHeight + kPropSheetMargin);
    m_items.clear();
    // The pages lie over the tab control's display area: it paints around them, never over them
    // (it repaints whole when it gains or loses the focus).
    m_items.push_back(ResDialogItem{
        WC_TABCONTROLW, u"", AFX_IDC_TAB_CONTROL, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS,
        kPropSheetMargin, kPropSheetMargin, static_cast<short>(width - 2 * kPropSheetMargin), tabHeight});
    // Aligns the row of buttons to the right margin.
    short x = static_cast<short>(width - kPropSheetMargin - buttonsWidth);
    for (int nID : buttons) {
        DWORD style = WS_VISIBLE | WS_TABSTOP | (nID == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Apply starts disabled and waits for a page to call SetModified.
        if (nID == ID_APPLY_NOW) style |= WS_DISABLED;
        m_items.push_back(ResDialogItem{WC_BUTTONW, ButtonText(nID), static_cast<WORD>(nID), style, x,
                                        buttonsTop, kPropSheetButtonWidth, kPropSheetButtonHeight});
        x = static_cast<short>(x + kPropSheetButtonWidth + kPropSheetButtonGap);
    }
    m_template = ResDialog{};
    m_template.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
    m_template.cx = width;
    m_template.cy = static_cast<short>(buttonsTop + kPropSheetButtonHeight + kPropSheetMargin);
    m_template.caption = m_strCaption;
    // The template points into m_items and m_strCaption, so neither may change between here and
    // the creation of the dialog.
    m_template.items = m_items.data();
    m_template.count = m_items.size();
}

INT_PTR CPropertySheet::DoModal() {
    // Rebuilt on each run, so pages, caption and flags changed since the last one are taken in.
    BuildTemplate();
    m_nActive = -1;
    return AfxRunModalDialog(this, AfxModalOwner(m_pParentWnd), &m_template, AfxDlgProc);
}

LRESULT CPropertySheet::OnInitDialogMessage(WPARAM, LPARAM) {
    return OnInitDialog();
}

void CPropertySheet::OnDestroy() {
    // The window is going away, so the wrapper gives up the tab control's handle rather than keep
    // a dead one.
    m_tabCtrl.Detach();
    m_nActive = -1;
    Default();
}

BOOL CPropertySheet::OnInitDialog() {
    // Must come before the loop and ShowPage, which reach the tab control through this wrapper.
    m_tabCtrl.Attach(::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL));
    CTabCtrl* pTab = GetTabControl();
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = m_pages[static_cast<size_t>(i)];
        CString caption = pPage->m_strCaption;
        if (caption.IsEmpty() && m_pageTemplates[static_cast<size_t>(i)].caption)
            caption = m_pageTemplates[static_cast<size_t>(i)].caption;
        pTab->InsertItem(i, caption);
    }
    CenterWindow();
    // With three pages a start page of 7 becomes 2. Without pages the upper bound is held at 0, as
    // clamp needs bounds in order, and nothing is shown.
    int nStart = std::clamp(static_cast<int>(m_psh.nStartPage), 0, std::max(0, GetPageCount() - 1));
    if (GetPageCount() > 0) ShowPage(nStart);
    // The focus goes to the page's first control (the page lies first in the tab order).
    if (HWND hFirst = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE))
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFirst), TRUE);
    // FALSE tells the dialog manager that the focus is already set and must be left where it is.
    return FALSE;
}

void CPropertySheet::PlacePage(CPropertyPage* pPage) {
    CTabCtrl* pTab = GetTabControl();
    RECT r;
    pTab->GetClientRect(&r);
    // Reduces the client rectangle to the area below the tabs. It is then mapped to the sheet's
    // coordinates, because the page is a child of the sheet and not of the tab control.
    pTab->AdjustRect(FALSE, &r);
    ::MapWindowPoints(pTab->m_hWnd, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    ::SetWindowPos(pPage->m_hWnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOACTIVATE);
}

BOOL CPropertySheet::MakePage(int nPage) {
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage) return FALSE;
    // Created once and then only shown or hidden, so the controls keep their contents between
    // visits.
    if (pPage->m_hWnd) return TRUE;
    if (!AfxCreateDlgIndirect(pPage, &m_pageTemplates[static_cast<size_t>(nPage)], m_hWnd, AfxDlgProc))
        return FALSE;
    PlacePage(pPage);
    return TRUE;
}

BOOL CPropertySheet::ShowPage(int nPage) {
    CPropertyPage* pNew = GetPage(nPage);
    if (!pNew || !MakePage(nPage)) return FALSE;
    // Asked before anything visible changes, so a refusal leaves the old page, its tab index and
    // the focus as they were.
    if (!pNew->OnSetActive()) return FALSE;
    CPropertyPage* pOld = GetPage(m_nActive);
    // Noted before the old page is hidden. The focus moves to the new page only if it was inside
    // the old one; a user stepping along the tabs with the keyboard stays on the tab control.
    HWND hFocus = ::GetFocus();
    bool bFocusInOld = pOld && pOld->m_hWnd && hFocus && ::IsChild(pOld->m_hWnd, hFocus);
    m_nActive = nPage;
    ::ShowWindow(pNew->m_hWnd, SW_SHOW);
    if (pOld && pOld != pNew && pOld->m_hWnd) ::ShowWindow(pOld->m_hWnd, SW_HIDE);
    // Setting the selection from code sends no tab notifications, so this does not lead back into
    // OnTabChange.
    GetTabControl()->SetCurSel(nPage);
    if (bFocusInOld)
        if (HWND hFirst = ::GetNextDlgTabItem(pNew->m_hWnd, nullptr, FALSE))
            ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFirst), TRUE);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    // Returning early spares the page a needless round of OnKillActive and OnSetActive.
    if (nPage == m_nActive) return TRUE;
    CPropertyPage* pOld = GetPage(m_nActive);
    if (pOld && !pOld->OnKillActive()) return FALSE;
    return ShowPage(nPage);
}

BOOL CPropertySheet::Apply() {
    CPropertyPage* pActive = GetPage(m_nActive);
    // The active page's controls are stored and validated before any page applies, so invalid
    // input there changes nothing.
    if (pActive && !pActive->OnKillActive()) return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = m_pages[static_cast<size_t>(i)];
        // A page that was never shown has no window and no edits to apply.
        if (!pPage->m_hWnd) continue;
        if (!pPage->OnApply()) {
            // Pages before this one have already applied their changes and are not rolled back.
            SetActivePage(i);
            return FALSE;
        }
    }
    return TRUE;
}

void CPropertySheet::OnOK() {
    if (Apply()) EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() {
    if (Apply())
        if (HWND hApply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(hApply, FALSE);
}

void CPropertySheet::OnCancel() {
    // Two passes: each open page is asked before the first is reset, so one refusal leaves them
    // all untouched.
    for (CPropertyPage* pPage : m_pages)
        if (pPage->m_hWnd && !pPage->OnQueryCancel()) return;
    for (CPropertyPage* pPage : m_pages)
        if (pPage->m_hWnd) pPage->OnReset();
    EndDialog(IDCANCEL);
}

// Does the leaving half of a switch made by the user, and OnTabChange the arriving half.
// SetActivePage does both itself.
void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult) {
    CPropertyPage* pOld = GetPage(m_nActive);
    // A page that refuses to be left keeps its tab.
    *pResult = pOld && !pOld->OnKillActive() ? TRUE : FALSE;
}

void CPropertySheet::OnTabChange(NMHDR*, LRESULT* pResult) {
    int nPage = GetTabControl()->GetCurSel();
    // The control has already moved its selection by now, so a page that cannot be shown needs it
    // put back.
    if (!ShowPage(nPage)) GetTabControl()->SetCurSel(m_nActive);
    *pResult = 0;
}

void CPropertySheet::EndDialog(int nEndID) {
    // A sheet run by the library's own loop has to leave that loop too; ending the dialog alone
    // would not carry the result to it.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nEndID);
    ::EndDialog(m_hWnd, nEndID);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    // Only keyboard messages are offered to the dialog manager, which handles Tab, Enter, Esc and
    // the buttons' access keys; a message it consumes is not dispatched again.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}
