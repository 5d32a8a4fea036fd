/*
 * Sends mouse and key input to a frame carrying the program's real menu and toolbar, and checks
 * that the find command arrives by either route. The fixture swaps the frame class in before the
 * application starts, so the bars are built in the frame's OnCreate. The command handler writes to
 * the shared g_afxLog, which the test clears before each route and reads through Ran.
 */
#include <gtest/gtest.h>

#include "afx_test_support.h"
#include "bar_frame_support.h"
#include "platform/afx/command_bar.h"
#include "platform/afx/rebar.h"
#include "platform/win/input.h"
#include "res/command_ids.h"

namespace {

// A frame with the program's own bars: the main menu in a command bar and the standard toolbar.
// Its accelerators are the program's table 2, loaded with the frame.
class ProgramBarFrame : public TestFrame {
    DECLARE_DYNCREATE(ProgramBarFrame)
  public:
    CCommandBar m_wndMenuBar;
    CReBar m_wndReBar;
    CToolBar m_wndToolBar;

  protected:
    void OnFindReplace() { g_afxLog.push_back("frame find"); }
    // The base class goes first and its failure is passed on: -1 from OnCreate makes window
    // creation fail. The helper reports success as true, which has to be turned into the 0 that
    // WM_CREATE expects.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        if (TestFrame::OnCreate(lpcs) == -1) return -1;
        return CreateMenuAndToolBands(this, m_wndMenuBar, m_wndReBar, m_wndToolBar, IDR_MAINFRAME,
                                      IDR_TOOLBAR_STANDARD)
                   ? 0
                   : -1;
    }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(ProgramBarFrame, TestFrame)

BEGIN_MESSAGE_MAP(ProgramBarFrame, TestFrame)
ON_WM_CREATE()
ON_COMMAND(ID_EDIT_FIND_REPLACE, &ProgramBarFrame::OnFindReplace)
END_MESSAGE_MAP()

class AfxProgramBarsTest : public AfxTest {
  protected:
    void SetUp() override {
        AfxTest::SetUp();
        // Must be set before Start, which creates the frame; the static_cast below relies on the
        // frame being of this class.
        m_app.m_pFrameClass = RUNTIME_CLASS(ProgramBarFrame);
        Start(m_app);
        m_pBars = static_cast<ProgramBarFrame*>(m_pFrame);
        PumpMessages();
    }

    // What ran, without the view's repainting.
    static std::vector<std::string> Ran() {
        // Painting can happen at any point during pumping, so its entries are left out to keep the
        // comparison exact.
        std::vector<std::string> ran;
        for (const std::string& s : g_afxLog)
            if (s != "view OnDraw") ran.push_back(s);
        return ran;
    }

    TestApp m_app;
    ProgramBarFrame* m_pBars = nullptr;
};

}  // namespace

// The menu's 편집 > 찾기/바꾸기 and Ctrl+F both reach the find command.
TEST_F(AfxProgramBarsTest, FindReplaceByMenuAndByKey) {
    CCommandBar& menuBar = m_pBars->m_wndMenuBar;
    ASSERT_EQ(menuBar.GetCount(), 8);
    EXPECT_EQ(m_pBars->m_wndToolBar.GetCount(), 24);  // 17 buttons and 7 separators

    CRect edit;
    // Index 1 is the second top-level menu. Its rectangle is in the bar's client coordinates,
    // while the mouse input is given in screen coordinates.
    menuBar.GetItemRect(1, &edit);
    menuBar.ClientToScreen(&edit);
    g_afxLog.clear();
    // Queued before the click, because the open menu runs its own loop and the F key has to arrive
    // inside it to pick the item.
    Script({[] {
        InputKey('F', TRUE);
        InputKey('F', FALSE);
    }});
    InputMouseButton(VK_LBUTTON, TRUE, edit.CenterPoint().x, edit.CenterPoint().y);
    InputMouseButton(VK_LBUTTON, FALSE, edit.CenterPoint().x, edit.CenterPoint().y);
    PumpMessages();
    EXPECT_EQ(Ran(), std::vector<std::string>{"frame find"});

    g_afxLog.clear();
    // Keys go to the focused window, so the view takes the focus before the shortcut is sent.
    m_pView->SetFocus();
    Script({[] {
        // Control must be down before F and released after it, or the accelerator would see a
        // plain F.
        InputKey(VK_CONTROL, TRUE);
        InputKey('F', TRUE);
        InputKey('F', FALSE);
        InputKey(VK_CONTROL, FALSE);
    }});
    // Leaving Run calls ExitInstance, which accounts for the second log entry.
    m_app.Run();
    EXPECT_EQ((std::vector<std::string>{"frame find", "app ExitInstance"}), Ran());
}
