#include <vector>

#include "platform/win/bars.h"
#include "platform/win/input.h"
#include "platform/win/resource.h"
#include "user_test_support.h"

namespace {

using Toolbars = UserTest;

// A click sends the button's command to the toolbar's parent, with the toolbar as the control;
// a press released elsewhere, or on a disabled button, sends nothing; a check button toggles.
TEST_F(Toolbars, ClicksSendCommandsToTheParent) {
    RegisterBarClasses();
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 100);
    HWND tb = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE,
                              0, 0, 300, 22, parent, reinterpret_cast<HMENU>(0xE800), nullptr, nullptr);
    ASSERT_NE(tb, nullptr);
    TBBUTTON buttons[] = {
        {0, 11, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, 0, TBSTYLE_SEP, {}, 0, 0},
        {1, 12, 0, TBSTYLE_BUTTON, {}, 0, 0},
        {2, 13, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, 0},
    };
    ASSERT_TRUE(SendMessageW(tb, TB_ADDBUTTONSW, 4, reinterpret_cast<LPARAM>(buttons)));
    EXPECT_EQ(SendMessageW(tb, TB_COMMANDTOINDEX, 13, 0), 3);
    auto centre = [&](int i) {
        RECT r{};
        SendMessageW(tb, TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    EXPECT_EQ(centre(2).x, 23 + 8 + 11);  // 23-pixel buttons, an 8-pixel separator
    struct Case {
        const char* name;
        POINT down;
        POINT up;
        std::vector<int> commands;
    } cases[] = {
        {"click", centre(0), centre(0), {11}},
        {"released elsewhere", centre(0), POINT{200, 10}, {}},
        {"disabled", centre(2), centre(2), {}},
        {"check", centre(3), centre(3), {13}},
    };
    for (const Case& c : cases) {
        m_log.clear();
        InputMouseButton(VK_LBUTTON, TRUE, c.down.x, c.down.y);
        InputMouseButton(VK_LBUTTON, FALSE, c.up.x, c.up.y);
        PumpMessages();
        std::vector<int> commands;
        for (const LoggedMsg& m : Logged(WM_COMMAND, parent)) {
            EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(tb)) << c.name;
            commands.push_back(LOWORD(m.wParam));
        }
        EXPECT_EQ(commands, c.commands) << c.name;
    }
    EXPECT_TRUE(SendMessageW(tb, TB_ISBUTTONCHECKED, 13, 0));
    EXPECT_EQ(GetCapture(), nullptr);
    // States by command.
    EXPECT_TRUE(SendMessageW(tb, TB_ENABLEBUTTON, 12, TRUE));
    EXPECT_EQ(SendMessageW(tb, TB_GETSTATE, 12, 0), TBSTATE_ENABLED);
    EXPECT_EQ(SendMessageW(tb, TB_GETSTATE, 99, 0), -1);
    EXPECT_FALSE(SendMessageW(tb, TB_ENABLEBUTTON, 99, TRUE));
}

// A command bar's menu band: the menu's top-level items as buttons; a menu that does not exist
// adds nothing, and the ordinal-39 function adds nothing either.
TEST_F(Toolbars, MenuBandOfACommandBar) {
    static const ResMenuItem kItems[] = {
        {MF_POPUP, 0, u"파일(&F)"}, {MF_STRING | MF_END, 1, u"새 문서"}, {MF_STRING | MF_END, 2, u"도움말"}};
    static const ResMenu kMenu[] = {{2, kItems, std::size(kItems)}};
    SetResourceMenus(kMenu, 1);
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 100);
    HWND cb = CommandBar_Create(nullptr, parent, 0xE800);
    ASSERT_NE(cb, nullptr);
    EXPECT_FALSE(CommandBar_InsertMenubar(cb, nullptr, 999, 0xFFFF));
    EXPECT_EQ(SendMessageW(cb, TB_BUTTONCOUNT, 0, 0), 0);
    EXPECT_TRUE(CommandBar_InsertMenubar(cb, nullptr, 2, 0xFFFF));
    EXPECT_EQ(SendMessageW(cb, TB_BUTTONCOUNT, 0, 0), 2);
    EXPECT_NE(CommandBar_GetMenu(cb, 0), nullptr);
    EXPECT_TRUE(CommandBar_AddAdornments(cb, 0, 0));
    HWND rebar = CreateWindowExW(0, REBARCLASSNAMEW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 30, parent,
                                 nullptr, nullptr, nullptr);
    EXPECT_TRUE(CommandBands_AddAdornments(rebar, nullptr, 11, nullptr));
    EXPECT_EQ(SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0), 0);
    // A top-level item without a popup is a command of its own.
    RECT r{};
    SendMessageW(cb, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    InputMouseButton(VK_LBUTTON, TRUE, (r.left + r.right) / 2, 5);
    InputMouseButton(VK_LBUTTON, FALSE, (r.left + r.right) / 2, 5);
    PumpMessages();
    ASSERT_EQ(Count(WM_COMMAND, parent), 1);
    EXPECT_EQ(LOWORD(Logged(WM_COMMAND, parent)[0].wParam), 2);
    SetResourceMenus(nullptr, 0);
}

}  // namespace
