#include <gtest/gtest.h>

#include "afx_test_support.h"
#include "platform/afx/menu.h"
#include "platform/win/input.h"

namespace {

using AfxCmdRoutingTest = AfxTest;

// A command from a menu goes to the frame; the view, the document, the frame and the application
// are asked in that order and the first handler runs alone.
TEST_F(AfxCmdRoutingTest, FirstHandlerAlongViewDocumentFrameApplication) {
    TestApp app;
    Start(app);
    struct Case {
        UINT nID;
        const char* pszRan;
    } cases[] = {
        {ID_ALL, "view ID_ALL"},
        {ID_DOC_FRAME_APP, "doc ID_DOC_FRAME_APP"},
        {ID_FRAME_APP, "frame ID_FRAME_APP"},
        {ID_APP_ONLY, "app ID_APP_ONLY"},
        {ID_RANGE_FIRST + 1, "view range 301"},
    };
    for (const Case& c : cases) {
        g_afxLog.clear();
        EXPECT_EQ(1, m_pFrame->SendMessage(WM_COMMAND, c.nID, 0)) << c.nID;
        EXPECT_EQ(std::vector<std::string>{c.pszRan}, g_afxLog) << c.nID;
    }
    g_afxLog.clear();
    EXPECT_EQ(0, m_pFrame->SendMessage(WM_COMMAND, ID_UNHANDLED, 0));
    EXPECT_TRUE(g_afxLog.empty());
}

// A command that its update handler disables does not run from a menu or an accelerator, even
// when a handler exists; an update passed on by one target is decided by the next.
TEST_F(AfxCmdRoutingTest, DisabledCommandsDoNotRun) {
    TestApp app;
    Start(app);
    g_afxLog.clear();
    EXPECT_EQ(1, m_pFrame->SendMessage(WM_COMMAND, ID_DISABLED, 0));
    EXPECT_EQ(1, m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLED, 1), 0));
    EXPECT_EQ(1, m_pFrame->SendMessage(WM_COMMAND, ID_PASSED_ON, 0));
    EXPECT_TRUE(g_afxLog.empty());

    // The same through the accelerator of the frame, in the application's own loop.
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'D', WORD(ID_DISABLED)}, {FVIRTKEY | FCONTROL, 'A', WORD(ID_ALL)}};
    m_pFrame->m_hAccelTable = CreateAcceleratorTableW(accel, 2);
    m_pView->SetFocus();
    Script({[&] {
        InputKey(VK_CONTROL, TRUE);
        InputKey('D', TRUE);
        InputKey('D', FALSE);
        InputKey('A', TRUE);
        InputKey('A', FALSE);
        InputKey(VK_CONTROL, FALSE);
    }});
    app.Run();
    EXPECT_EQ((std::vector<std::string>{"view ID_ALL", "app ExitInstance"}), g_afxLog);
}

// Opening a popup lets each item's update handler set it: handled items stay enabled, items
// nobody handles are greyed, checks (2 shows as checked) and texts are set.
TEST_F(AfxCmdRoutingTest, PopupItemsFollowTheirUpdateHandlers) {
    TestApp app;
    Start(app);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (UINT nID :
         {UINT(ID_ALL), UINT(ID_DISABLED), UINT(ID_UNHANDLED), UINT(ID_RANGE_FIRST), UINT(ID_RANGE_LAST)})
        menu.AppendMenu(MF_STRING, nID, u"item");
    menu.AppendMenu(MF_SEPARATOR);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), MAKELPARAM(0, FALSE));

    auto state = [&](UINT nID) { return menu.GetMenuState(nID, MF_BYCOMMAND); };
    EXPECT_EQ(0u, state(ID_ALL) & MF_GRAYED);
    EXPECT_NE(0u, state(ID_DISABLED) & MF_GRAYED);
    EXPECT_NE(0u, state(ID_UNHANDLED) & MF_GRAYED);
    EXPECT_NE(0u, state(ID_RANGE_FIRST) & MF_CHECKED);
    EXPECT_EQ(0u, state(ID_RANGE_LAST) & (MF_CHECKED | MF_GRAYED));
    WCHAR szText[32];
    menu.GetMenuString(ID_RANGE_LAST, szText, 32, MF_BYCOMMAND);
    EXPECT_EQ(std::u16string(u"renamed"), szText);
}

}  // namespace
