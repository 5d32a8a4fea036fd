#include <gtest/gtest.h>

#include "afx_test_support.h"
#include "bar_frame_support.h"
#include "platform/afx/command_bar.h"
#include "platform/afx/dialog.h"
#include "platform/afx/rebar.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "platform/win/resource.h"
#include "res/resources.h"

namespace {

const ResMenuItem kMainMenu[] = {
    {MF_POPUP, 0, u"편집(&E)"},
    {MF_STRING, ID_ALL, u"모두(&A)"},
    {MF_STRING | MF_END, ID_DISABLED, u"꺼짐"},
    {MF_POPUP | MF_END, 0, u"보기(&V)"},
    {MF_STRING | MF_END, ID_FRAME_APP, u"틀"},
};
const ResMenu kBarsMenus[] = {{2, kMainMenu, std::size(kMainMenu)}};

// A picture for each button: black, red, navy, green.
const char* const kToolbarRows[15] = {
    "................................................................",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "..############....RRRRRRRRRRRR....bbbbbbbbbbbb....gggggggggggg..",
    "................................................................",
};
const ResBitmap kBarsBitmaps[] = {{11, nullptr, 64, 15, 24, kToolbarRows, nullptr}};
constexpr UINT ID_ASK = 500;  // the frame asks with a modal dialog
const UINT kToolbarItems[] = {ID_ALL, 0, ID_DISABLED, ID_UNHANDLED, ID_ASK};

const ResDialogItem kAskItems[] = {
    {u"edit", u"", 100, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 4, 60, 12},
    {u"button", u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 68, 4, 30, 12},
    {u"button", u"취소", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 68, 20, 30, 12},
};
const ResDialog kDialogs[] = {{300, nullptr, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 102, 36, u"묻기",
                               kAskItems, std::size(kAskItems)}};
const ResToolBar kToolBars[] = {{11, 16, 15, kToolbarItems, std::size(kToolbarItems)}};

// A frame built as the main frame builds its bars: a command bar with the menu band, a band
// container holding it, and a toolbar band on a row of its own.
class BarFrame : public TestFrame {
    DECLARE_DYNCREATE(BarFrame)
  public:
    CCommandBar m_wndMenuBar;
    CReBar m_wndReBar;
    CToolBar m_wndToolBar;
    INT_PTR m_nAskResult = 0;

  protected:
    void OnAsk() {
        CDialog dlg(300, this);
        m_nAskResult = dlg.DoModal();
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        if (TestFrame::OnCreate(lpcs) == -1) return -1;
        if (!CreateMenuAndToolBands(this, m_wndMenuBar, m_wndReBar, m_wndToolBar, 2, 11)) return -1;
        if (m_wndMenuBar.InsertMenuBar(999, 0xFFFF)) return -1;  // adds nothing
        if (!CommandBands_AddAdornments(m_wndReBar, AfxGetInstanceHandle(), 11, nullptr)) return -1;
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(BarFrame, TestFrame)

BEGIN_MESSAGE_MAP(BarFrame, TestFrame)
ON_WM_CREATE()
ON_COMMAND(ID_ASK, &BarFrame::OnAsk)
END_MESSAGE_MAP()

class AfxBarsTest : public AfxTest {
  protected:
    void SetUp() override {
        AfxTest::SetUp();
        SetResourceMenus(kBarsMenus, std::size(kBarsMenus));
        SetResourceBitmaps(kBarsBitmaps, std::size(kBarsBitmaps));
        SetResourceToolBars(kToolBars, std::size(kToolBars));
        SetResourceDialogs(kDialogs, std::size(kDialogs));
        m_app.m_pFrameClass = RUNTIME_CLASS(BarFrame);
        Start(m_app);
        m_pBars = static_cast<BarFrame*>(m_pFrame);
        PumpMessages();
    }
    void TearDown() override {
        TalLoadResources();  // the program's tables again
        AfxTest::TearDown();
    }

    static CRect ScreenRect(CWnd& wnd) {
        CRect r;
        wnd.GetWindowRect(&r);
        return r;
    }
    // The centre of a toolbar button on the screen.
    static CPoint ButtonCentre(CToolBar& bar, int nIndex) {
        CRect r;
        bar.GetItemRect(nIndex, &r);
        bar.ClientToScreen(&r);
        return r.CenterPoint();
    }
    void Click(CPoint pt) {
        InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
        PumpMessages();
    }
    // How many pixels of a button on the screen have the colour.
    int CountPixels(CToolBar& bar, int nIndex, COLORREF color) {
        CRect r;
        bar.GetItemRect(nIndex, &r);
        bar.ClientToScreen(&r);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += Pixel(x, y) == color;
        return n;
    }

    // What ran, without the view's repainting.
    static std::vector<std::string> Ran() {
        std::vector<std::string> ran;
        for (const std::string& s : g_afxLog)
            if (s != "view OnDraw") ran.push_back(s);
        return ran;
    }

    TestApp m_app;
    BarFrame* m_pBars = nullptr;
};

// The bars take the top of the client area and the view the rest; hiding the toolbar's band
// lowers the container and the view moves up.
TEST_F(AfxBarsTest, ViewFollowsTheBands) {
    CRect client;
    m_pBars->GetClientRect(&client);
    m_pBars->ClientToScreen(&client);
    CRect bars = ScreenRect(m_pBars->m_wndReBar);
    CRect view = ScreenRect(*m_pView);
    EXPECT_EQ(bars.TopLeft(), client.TopLeft());
    EXPECT_EQ(bars.Width(), client.Width());
    CReBarCtrl& rebar = m_pBars->m_wndReBar.GetReBarCtrl();
    ASSERT_EQ(rebar.GetBandCount(), 2u);
    ASSERT_EQ(rebar.GetRowCount(), 2u);
    EXPECT_EQ(bars.Height(), int(rebar.GetBarHeight()));
    EXPECT_EQ(view.top, bars.bottom);
    EXPECT_EQ(view.bottom, client.bottom);
    // The band got the toolbar's own size; the menu band replaced the frame's menu bar.
    REBARBANDINFOW rb{};
    rb.cbSize = sizeof(rb);
    rb.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_STYLE;
    ASSERT_TRUE(rebar.GetBandInfo(1, &rb));
    EXPECT_EQ(rb.cxMinChild, UINT(4 * 23 + 8));
    EXPECT_EQ(rb.cyMinChild, 22u);
    EXPECT_EQ(rb.cxIdeal, rb.cxMinChild);
    EXPECT_EQ(::GetMenu(m_pBars->m_hWnd), nullptr);

    int cyBefore = bars.Height();
    ASSERT_TRUE(rebar.ShowBand(1, FALSE));
    EXPECT_LT(ScreenRect(m_pBars->m_wndReBar).Height(), cyBefore);
    EXPECT_EQ(ScreenRect(*m_pView).top, ScreenRect(m_pBars->m_wndReBar).bottom);
    EXPECT_FALSE(m_pBars->m_wndToolBar.IsWindowVisible());
    ASSERT_TRUE(rebar.ShowBand(1, TRUE));
    EXPECT_EQ(ScreenRect(*m_pView).top, bars.bottom);
}

// At idle the buttons take their states from the update handlers: a disabled one is drawn
// greyed and a click on it sends nothing; an enabled one reaches the view.
TEST_F(AfxBarsTest, ToolbarButtonsFollowTheirHandlers) {
    CToolBar& bar = m_pBars->m_wndToolBar;
    CToolBarCtrl& ctrl = bar.GetToolBarCtrl();
    ASSERT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.GetItemID(1), 0u);
    EXPECT_GT(CountPixels(bar, 2, RGB(255, 0, 0)), 100);
    m_app.OnIdle(0);
    PumpMessages();
    EXPECT_TRUE(ctrl.IsButtonEnabled(ID_ALL));
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_DISABLED));   // the document's handler
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_UNHANDLED));  // nobody handles it
    EXPECT_EQ(bar.GetButtonStyle(2) & TBBS_DISABLED, UINT(TBBS_DISABLED));
    EXPECT_EQ(CountPixels(bar, 2, RGB(255, 0, 0)), 0);
    EXPECT_GT(CountPixels(bar, 2, GetSysColor(COLOR_BTNSHADOW)), 100);
    EXPECT_GT(CountPixels(bar, 0, RGB(0, 0, 0)), 100);

    g_afxLog.clear();
    Click(ButtonCentre(bar, 2));
    Click(ButtonCentre(bar, 3));
    EXPECT_TRUE(Ran().empty());
    Click(ButtonCentre(bar, 0));
    EXPECT_EQ(Ran(), std::vector<std::string>{"view ID_ALL"});
}

// The menu band opens its popups under its items; the frame updates them and the chosen command
// reaches the view.
TEST_F(AfxBarsTest, MenuBandItemsReachTheView) {
    CCommandBar& menuBar = m_pBars->m_wndMenuBar;
    ASSERT_EQ(menuBar.GetCount(), 2);
    CMenu* pMenu = menuBar.GetMenu();
    ASSERT_NE(pMenu, nullptr);
    CMenu* pEdit = pMenu->GetSubMenu(0);
    g_afxLog.clear();
    Script({[] { InputKey(VK_DOWN, TRUE); }, [] { InputKey(VK_RETURN, TRUE); }});
    Click(ButtonCentre(menuBar, 0));
    EXPECT_EQ(Ran(), std::vector<std::string>{"view ID_ALL"});
    EXPECT_NE(pEdit->GetMenuState(ID_DISABLED, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // Right moves to the next item's popup; its command goes to the frame.
    g_afxLog.clear();
    Script({[] { InputKey(VK_RIGHT, TRUE); }, [] { InputKey(VK_DOWN, TRUE); },
            [] { InputKey(VK_RETURN, TRUE); }});
    Click(ButtonCentre(menuBar, 0));
    EXPECT_EQ(Ran(), std::vector<std::string>{"frame ID_FRAME_APP"});
}

// A command whose handler runs a modal dialog: Enter closes it with OK.
TEST_F(AfxBarsTest, CommandsDialogClosesOnEnter) {
    CToolBar& bar = m_pBars->m_wndToolBar;
    ASSERT_EQ(bar.CommandToIndex(ID_ASK), 4);
    DialogDriver driver;
    driver.Queue([](HWND hDlg) {
        EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 100));
        DialogDriver::Key(VK_RETURN);
    });
    Click(ButtonCentre(bar, 4));
    EXPECT_EQ(driver.Started(), 1);
    EXPECT_EQ(m_pBars->m_nAskResult, IDOK);
    EXPECT_TRUE(m_pBars->IsWindowEnabled());
}

}  // namespace
