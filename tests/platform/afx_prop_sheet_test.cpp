// Property sheets: the start page, pages made only when shown, the buttons the flags leave, a page
// that ends the sheet with its own result, and a page that refuses to be left.
#include <string>
#include <vector>

#include "afx_test_support.h"
#include "platform/afx/dlg_data.h"
#include "platform/afx/prop_sheet.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"

namespace {

enum : WORD { kValue = 527, kDelete = 2419 };

// Both pages use the same id for their edit. That works because each page is a separate window,
// but a lookup has to start from the page's own handle and not from the sheet's.
const ResDialogItem kItems1[] = {
    {WC_EDITW, u"", kValue, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 4, 4, 40, 12},
};
const ResDialogItem kItems2[] = {
    {WC_EDITW, u"", kValue, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 4, 4, 40, 12},
    {WC_BUTTONW, u"삭제", kDelete, WS_VISIBLE | WS_TABSTOP, 50, 4, 40, 14},
};
const ResDialog kPage1{0,       nullptr, WS_CHILD | WS_CAPTION, 0, 0, 120, 60,
                       u"적용", kItems1, std::size(kItems1)};
const ResDialog kPage2{0,   nullptr, WS_CHILD | WS_CAPTION, 0,       0,
                       140, 50,      u"선택 사항",          kItems2, std::size(kItems2)};

// Shared by both pages so that the order of calls between them can be compared; SetUp clears it
// for each test.
std::vector<std::string> g_propSheetLog;

class Page : public CPropertyPage {
  public:
    // The template is set directly, in place of a resource id, and must outlive the page because
    // only its address is kept.
    Page(const char* name, const ResDialog* pTemplate) : m_name(name) { m_lpDialogTemplate = pTemplate; }
    int m_nValue = 1;

  protected:
    std::string m_name;
    BOOL OnInitDialog() override {
        g_propSheetLog.push_back(m_name + " init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        g_propSheetLog.push_back(m_name + " set active");
        return CPropertyPage::OnSetActive();
    }
    // The entry is written before the base call, which runs the data exchange and returns FALSE
    // when a value is refused. A refused attempt to leave is therefore logged too.
    BOOL OnKillActive() override {
        g_propSheetLog.push_back(m_name + " kill active");
        return CPropertyPage::OnKillActive();
    }
    void OnOK() override { g_propSheetLog.push_back(m_name + " ok"); }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kValue, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 1, 99);
    }
    // The edit is read into m_nValue while the page still exists. EndDialog called on a page ends
    // the whole sheet, and its argument becomes the result of DoModal.
    void OnDelete() {
        UpdateData(TRUE);
        EndDialog(kDelete);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CPropertyPage)
ON_BN_CLICKED(kDelete, &Page::OnDelete)
END_MESSAGE_MAP()

class PropSheet : public AfxTest {
  protected:
    void SetUp() override {
        AfxTest::SetUp();
        g_propSheetLog.clear();
        m_sheet.AddPage(&m_page1);
        m_sheet.AddPage(&m_page2);
        // The flags must be changed before DoModal builds the sheet. PSH_NOAPPLYNOW removes the
        // Apply button, and clearing PSH_HASHELP removes Help.
        m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        m_sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    }

    // Declared before the sheet, which holds pointers to the pages: members are destroyed in
    // reverse order, so the pages outlive it.
    Page m_page1{"page 1", &kPage1};
    Page m_page2{"page 2", &kPage2};
    CPropertySheet m_sheet{u"머리말/꼬리말"};
};

}  // namespace

TEST_F(PropSheet, StartsOnThePageAskedForWithOnlyOkAndCancel) {
    DialogDriver driver;
    // Called before the sheet has a window, this only chooses the page to start on.
    m_sheet.SetActivePage(1);
    std::vector<int> buttons;
    bool bPage2Shown = false;
    driver.Queue([&](HWND hSheet) {
        for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP})
            if (GetDlgItem(hSheet, id)) buttons.push_back(id);
        // The parent of the focused control tells which page owns it, so this shows that the focus
        // went into page 2 and not to a sheet button.
        bPage2Shown = m_page2.IsWindowVisible() && GetParent(GetFocus()) == m_page2.m_hWnd;
        DialogDriver::Key(VK_RETURN);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(buttons, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_TRUE(bPage2Shown);
    EXPECT_EQ(m_page1.m_hWnd, nullptr);
    // Page 1 was never shown: it was never made and is not applied.
    EXPECT_EQ(g_propSheetLog, (std::vector<std::string>{"page 2 init", "page 2 set active",
                                                        "page 2 kill active", "page 2 ok"}));
}

TEST_F(PropSheet, APageEndsTheSheetWithItsOwnResult) {
    DialogDriver driver;
    m_sheet.SetActivePage(1);
    driver.Queue([&](HWND hSheet) {
        // Goes through page 2's handle, which exists by now because the sheet started on that
        // page.
        SetDlgItemTextW(m_page2.m_hWnd, kValue, u"7");
        DialogDriver::Click(GetDlgItem(m_page2.m_hWnd, kDelete));
        (void)hSheet;
    });
    EXPECT_EQ(m_sheet.DoModal(), kDelete);
    EXPECT_EQ(m_page2.m_nValue, 7);
}

TEST_F(PropSheet, ARefusedValueKeepsThePageAndTheSheet) {
    MessageBoxRecorder boxes;
    DialogDriver driver;
    int nActive = -1;
    bool bOpen = false;
    int nFocus = 0;
    driver.Queue([&](HWND hSheet) {
        // 100 is above the limit of 99, so the SetActivePage below is refused and page 1 stays
        // active at index 0.
        SetDlgItemTextW(m_page1.m_hWnd, kValue, u"100");
        m_sheet.SetActivePage(1);
        // Each nested step runs after the input before it has been handled: first the refused page
        // change is examined, then the refused Enter, and only then is the value corrected.
        Script({[&, hSheet] {
            nActive = m_sheet.GetActiveIndex();
            nFocus = GetDlgCtrlID(GetFocus());
            DialogDriver::Key(VK_RETURN);
            Script({[&, hSheet] {
                bOpen = IsWindowVisible(hSheet);
                SetDlgItemTextW(m_page1.m_hWnd, kValue, u"50");
                DialogDriver::Key(VK_RETURN);
            }});
        }});
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(nActive, 0);
    EXPECT_EQ(nFocus, kValue);
    EXPECT_TRUE(bOpen);
    // One box for the page change and one for the first Enter. The second Enter finds 50, which is
    // in range, and closes the sheet with IDOK.
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(m_page1.m_nValue, 50);
}

TEST_F(PropSheet, WithoutInputItIsCancelled) {
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    // Cancelling neither validates nor applies the page, so there is no "kill active" or "ok"
    // entry.
    EXPECT_EQ(g_propSheetLog, (std::vector<std::string>{"page 1 init", "page 1 set active"}));
}
