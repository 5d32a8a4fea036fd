#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/settings/app_env.h"
#include "platform/afx/rebar.h"
#include "platform/afx/win_app.h"
#include "platform/win/bars.h"
#include "platform/win/ime.h"
#include "platform/win/input.h"
#include "platform/win/res_loaders.h"
#include "platform/win/shell.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "ui/ruler.h"

namespace {

REBARBANDINFOW Band(UINT index) {
    REBARBANDINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
    g_CommandBand.GetReBarCtrl().GetBandInfo(index, &info);
    return info;
}

// Sets the IME-at-start setting for a test and puts the old value back.
class HangulAtStart {
  public:
    explicit HangulAtStart(BYTE value) : m_old(g_AppEnv.GetByte(ENV_HANGUL_INPUT)) {
        g_AppEnv.SetByte(ENV_HANGUL_INPUT, value);
    }
    ~HangulAtStart() { g_AppEnv.SetByte(ENV_HANGUL_INPUT, m_old); }

  private:
    BYTE m_old;
};

struct ImeState {
    DWORD conversion = 0;
    DWORD sentence = 0;
    BOOL open = FALSE;
};

ImeState ReadIme(HWND hWnd) {
    ImeState state;
    HIMC himc = ImmGetContext(hWnd);
    ImmGetConversionStatus(himc, &state.conversion, &state.sentence);
    state.open = ImmGetOpenStatus(himc);
    ImmReleaseContext(hWnd, himc);
    return state;
}

}  // namespace

using MainFrame = ShellFixture;

TEST_F(MainFrame, CarriesTheMenuAndFourToolbarsWithOnlyTheFirstShown) {
    Then([&] {
        CMainFrame* frame = Frame();
        ASSERT_NE(frame, nullptr);
        RECT rc;
        frame->GetWindowRect(&rc);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.right, m_cxScreen);
        EXPECT_EQ(rc.bottom, m_cyScreen);
        EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
        ASSERT_EQ(g_CommandBand.GetReBarCtrl().GetBandCount(), 5u);
        EXPECT_FALSE(Band(0).fStyle & RBBS_HIDDEN);
        EXPECT_TRUE(Band(0).fStyle & RBBS_NOGRIPPER);
        EXPECT_FALSE(Band(1).fStyle & RBBS_HIDDEN);
        for (UINT b = 2; b <= 4; ++b) EXPECT_TRUE(Band(b).fStyle & RBBS_HIDDEN) << b;
        // The menu lives in the first band, not in the frame.
        EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
        EXPECT_NE(g_MenuBar.GetMenu(), nullptr);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(MainFrame, MenuBandTakesTheScreenLessTheFirstToolbar) {
    m_cxScreen = 240;
    Then([&] {
        CReBarCtrl& ctrl = g_CommandBand.GetReBarCtrl();
        std::vector<UINT> oldMin;
        for (UINT b = 2; b <= 4; ++b) oldMin.push_back(g_ToolBars[b - 1].CalcFixedLayout(FALSE, TRUE).cx);
        // The toolbar bands 2 to 4 were fitted at creation: their old minimum is now width and ideal.
        // One that fits on a row of the screen with its gripper keeps it as its minimum and takes a
        // row of its own; a wider one can be shrunk to nothing.
        for (UINT b = 2; b <= 4; ++b) {
            REBARBANDINFOW band = Band(b);
            EXPECT_EQ(band.cx, oldMin[b - 2]) << b;
            EXPECT_EQ(band.cxIdeal, oldMin[b - 2]) << b;
            EXPECT_EQ(band.cxMinChild, oldMin[b - 2] + 5 <= 240 ? oldMin[b - 2] : 0u) << b;
        }
        EXPECT_NE(Band(2).cxMinChild, 0u);
        EXPECT_EQ(Band(4).cxMinChild, 0u);
        REBARBANDINFOW first = Band(1);
        first.cxMinChild = 100;
        ctrl.SetBandInfo(1, &first);
        Frame()->FitBands();
        // The whole menu does not fit beside the toolbar: it takes the row, the toolbar the next.
        REBARBANDINFOW menu = Band(0);
        EXPECT_EQ(menu.cxMinChild, 235u);
        EXPECT_EQ(menu.cx, 235u);
        EXPECT_EQ(menu.cxIdeal, 235u);
        EXPECT_TRUE(Band(1).fStyle & RBBS_BREAK);
        EXPECT_EQ(Band(1).cxMinChild, 100u);  // the first toolbar keeps its sizes
    });
    EXPECT_EQ(Run(), 0);
}

// The menu and the first toolbar share the row when the whole menu fits beside the toolbar; else
// the toolbar takes a second row. No menu item is ever cut, and the view starts below the bands.
TEST_F(MainFrame, FollowsTheScreenAndFitsTheBandsAgain) {
    const auto expectFit = [](int cx, bool oneRow) {
        RECT rc;
        Frame()->GetWindowRect(&rc);
        EXPECT_EQ(rc.right, cx);
        const UINT w1 = Band(1).cxMinChild;
        const UINT needs = UINT(g_MenuBar.CalcFixedLayout(FALSE, TRUE).cx);
        EXPECT_EQ(Band(0).cx, UINT(cx - (oneRow ? w1 : 0) - 5)) << cx;
        EXPECT_EQ((Band(1).fStyle & RBBS_BREAK) == 0, oneRow) << cx;
        RECT menu, bands, view;
        g_MenuBar.GetWindowRect(&menu);
        g_CommandBand.GetWindowRect(&bands);
        View()->GetWindowRect(&view);
        EXPECT_GE(UINT(menu.right - menu.left), needs) << cx;
        EXPECT_LE(menu.right, cx) << cx;
        EXPECT_GE(view.top, bands.bottom) << cx;
    };
    Then([&] {
        expectFit(800, false);
        ResizeScreen(1600, 600);
    });
    Then([&] {
        expectFit(1600, true);
        ResizeScreen(640, 480);
    });
    Then([&] { expectFit(640, false); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(MainFrame, HangulAtStartSwitchesTheImeOnlyWhenAsked) {
    {
        HangulAtStart on(1);
        Then([&] {
            ImeState ime = ReadIme(Frame()->m_hWnd);
            EXPECT_EQ(ime.conversion & (IME_CMODE_NATIVE | IME_CMODE_SOFTKBD),
                      DWORD(IME_CMODE_NATIVE | IME_CMODE_SOFTKBD));
            EXPECT_EQ(ime.conversion & 0x02, 0u);
            EXPECT_TRUE(ime.open);
        });
        EXPECT_EQ(Run(), 0);
    }
    {
        HangulAtStart off(0);
        ImeState before;
        Then([&] {
            // Left as the system has it: put a known state there first, then start again.
            HIMC himc = ImmGetContext(Frame()->m_hWnd);
            ImmSetConversionStatus(himc, 0x02, 0);
            ImmSetOpenStatus(himc, FALSE);
            ImmReleaseContext(Frame()->m_hWnd, himc);
        });
        EXPECT_EQ(Run(), 0);
        Then([&] {
            ImeState ime = ReadIme(Frame()->m_hWnd);
            EXPECT_EQ(ime.conversion, 0x02u);
            EXPECT_FALSE(ime.open);
        });
        EXPECT_EQ(Run(), 0);
    }
}

TEST_F(MainFrame, HelpOpensTheHelpFileByItsAddress) {
    std::vector<std::vector<std::string>> calls;
    ProcessLauncher prev =
        SetProcessLauncher([&](const std::string& program, const std::vector<std::string>& args) {
            std::vector<std::string> call{program};
            call.insert(call.end(), args.begin(), args.end());
            calls.push_back(call);
            return -1L;  // the viewer does not start: nothing is said
        });
    Then([&] { PostCommand(57670); });
    EXPECT_EQ(Run(), 0);
    SetProcessLauncher(prev);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    const std::string& url = calls[0][1];
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_NE(url.find("/help/TalCE.HTM#overview"), std::string::npos) << url;
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(MainFrame, FrameIconOfTheDocumentType) {
    HICON before = nullptr;
    Then([&] {
        before = Frame()->GetIcon(FALSE);
        Frame()->SetFrameIcon(999);  // no such icon: nothing changes
    });
    Then([&] {
        EXPECT_EQ(Frame()->GetIcon(FALSE), before);
        Frame()->SetFrameIcon(-1);  // stands for icon 1
    });
    Then([&] {
        HICON icon = static_cast<HICON>(
            LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_SHARED));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(Frame()->GetIcon(FALSE), icon);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(MainFrame, RulersTakeTheirEdgesOfThePaneAndTheViewTheRest) {
    // A child window's rectangle in the frame's client coordinates.
    auto InFrame = [](CWnd* wnd) {
        CRect rc;
        wnd->GetWindowRect(&rc);
        Frame()->ScreenToClient(&rc);
        return rc;
    };
    m_cxScreen = 240;
    m_cyScreen = 320;
    Then([&] {
        CTalView* view = View();
        ASSERT_NE(view, nullptr);
        CTalRuler* horz = view->GetHorzRuler();
        CTalRuler* vert = view->GetVertRuler();
        const int h = horz->CalcFixedLayout(FALSE, TRUE).cy;
        const int w = vert->CalcFixedLayout(FALSE, FALSE).cx;
        // The pane: all the frame below the bands.
        const CRect pane(0, InFrame(&g_CommandBand).bottom, 240, 320);
        ASSERT_GT(pane.top, 0);
        EXPECT_EQ(InFrame(view), pane);
        EXPECT_FALSE(horz->IsWindowVisible());

        // Shown: the horizontal ruler along the top, the vertical one along the left overlapping it
        // by a pixel, the view in what they leave.
        Op()->m_ViewOption.Set(VO_RULERS, 1);
        Frame()->RecalcLayout();
        const CRect horzAt(0, pane.top, 240, pane.top + h);
        const CRect vertAt(0, pane.top + h - 1, w, 320);
        const CRect viewAt(w, pane.top + h, 240, 320);
        EXPECT_TRUE(horz->IsWindowVisible());
        EXPECT_TRUE(vert->IsWindowVisible());
        EXPECT_EQ(InFrame(horz), horzAt);
        EXPECT_EQ(InFrame(vert), vertAt);
        EXPECT_EQ(InFrame(view), viewAt);
        // Placing them again, or laying the frame out again, moves nothing.
        view->LayoutRulers();
        Frame()->RecalcLayout();
        EXPECT_EQ(InFrame(horz), horzAt);
        EXPECT_EQ(InFrame(vert), vertAt);
        EXPECT_EQ(InFrame(view), viewAt);

        // Hidden again (the ruler command places them itself): the view covers the pane as at first.
        Op()->m_ViewOption.Set(VO_RULERS, 0);
        view->LayoutRulers();
        EXPECT_FALSE(horz->IsWindowVisible());
        EXPECT_FALSE(vert->IsWindowVisible());
        EXPECT_EQ(InFrame(view), pane);
        Op()->m_ViewOption.Set(VO_RULERS, 1);
        view->LayoutRulers();
        EXPECT_EQ(InFrame(view), viewAt);
    });
    // The frame follows a new screen: the rulers and the view follow it.
    Then([&] { ResizeScreen(300, 400); });
    Then([&] {
        CTalView* view = View();
        const int h = view->GetHorzRuler()->CalcFixedLayout(FALSE, TRUE).cy;
        const int w = view->GetVertRuler()->CalcFixedLayout(FALSE, FALSE).cx;
        const int top = InFrame(&g_CommandBand).bottom;
        EXPECT_EQ(InFrame(view->GetHorzRuler()), CRect(0, top, 300, top + h));
        EXPECT_EQ(InFrame(view->GetVertRuler()), CRect(0, top + h - 1, w, 400));
        EXPECT_EQ(InFrame(view), CRect(w, top + h, 300, 400));
    });
    EXPECT_EQ(Run(), 0);
}

// Alt+F4 in the view closes the main frame: the save question first, then the program ends.
TEST_F(MainFrame, AltF4AsksToSaveAndEndsTheProgram) {
    Then([&] {
        Doc()->SetModifiedFlag(TRUE);
        m_boxes.QueueResult(IDNO);
        InputKey(VK_MENU, TRUE);
        InputKey(VK_F4, TRUE);
        InputKey(VK_F4, FALSE);
        InputKey(VK_MENU, FALSE);
        // The close runs here, to its end: the frame is gone and the quit waits in the queue.
        PumpMessages();
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
}
