#include "platform/win/msgbox_window.h"
#include "platform/win/resource.h"
#include "user_test_support.h"

using Menus = UserTest;

namespace {

const ResMenuItem kContext[] = {
    {MF_POPUP | MF_END, 0, u"context"},
    {MF_STRING, 57635, u"잘라내기"},
    {MF_STRING, 57634, u"복사"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, u"선 굵기"},
    {MF_STRING, 4565, u"0.1 mm"},
    {MF_STRING | MF_END, 4566, u"0.2 mm"},
    {MF_STRING | MF_GRAYED | MF_END, 4500, u"&도형 속성 지정...\tCtrl+D"},
};
const ResMenuItem kUnterminated[] = {
    {MF_POPUP | MF_END, 0, u"broken"},
    {MF_STRING, 1, u"a"},
};
const ResMenu kUserMenuMenus[] = {{1019, kContext, std::size(kContext)},
                                  {9, kUnterminated, std::size(kUnterminated)}};

}  // namespace

TEST_F(Menus, LoadFromTheProgramsTablesAndEdit) {
    SetResourceMenus(kUserMenuMenus, std::size(kUserMenuMenus));
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(9)), nullptr);  // a level without its end
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(10)), nullptr);
    HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(1019));
    ASSERT_NE(menu, nullptr);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetMenuItemCount(popup), 5);
    EXPECT_EQ(GetMenuItemID(popup, 1), 57634u);
    EXPECT_EQ(GetMenuItemID(popup, 3), UINT(-1));
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(popup, 3)), 2);
    EXPECT_EQ(GetMenuState(popup, 4500, MF_BYCOMMAND) & MF_GRAYED, UINT{MF_GRAYED});
    EXPECT_EQ(EnableMenuItem(menu, 4500, MF_ENABLED), UINT{MF_GRAYED});  // found in the submenu
    EXPECT_EQ(CheckMenuItem(menu, 4566, MF_CHECKED), 0u);
    EXPECT_EQ(GetMenuState(popup, 4566, MF_BYCOMMAND) & MF_CHECKED, UINT{MF_CHECKED});
    EXPECT_EQ(CheckMenuItem(menu, 12345, MF_CHECKED), DWORD(-1));
    ASSERT_TRUE(InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, 5002, u"편집 모드로"));
    EXPECT_EQ(GetMenuItemID(popup, 0), 5002u);
    ASSERT_TRUE(ModifyMenuW(popup, 5002, MF_BYCOMMAND | MF_STRING, 5001, u"틀 선택 모드로"));
    WCHAR text[32];
    GetMenuStringW(popup, 0, text, 32, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(text), u"틀 선택 모드로");
    EXPECT_FALSE(InsertMenuW(popup, 999, MF_BYCOMMAND, 1, u"x"));
    HMENU sub = GetSubMenu(popup, 4);
    EXPECT_TRUE(DeleteMenu(popup, 4, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(Menus, TrackPopupByKeysAndPointer) {
    SetResourceMenus(kUserMenuMenus, std::size(kUserMenuMenus));
    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(1019));
    HMENU popup = GetSubMenu(menu, 0);
    SetFocus(owner);
    // Down, Down (the separator is skipped on the way), Right into the submenu, Down, Enter.
    Script({[] { InputKey(VK_DOWN, TRUE); }, [] { InputKey(VK_DOWN, TRUE); }, [] { InputKey(VK_DOWN, TRUE); },
            [] { InputKey(VK_RIGHT, TRUE); }, [] { InputKey(VK_DOWN, TRUE); },
            [] { InputKey(VK_RETURN, TRUE); }});
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 20, 20, 0, owner, nullptr));
    auto inits = Logged(WM_INITMENUPOPUP, owner);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[0].wParam, reinterpret_cast<WPARAM>(popup));
    EXPECT_EQ(inits[1].wParam, reinterpret_cast<WPARAM>(GetSubMenu(popup, 3)));
    PumpMessages();
    auto cmds = Logged(WM_COMMAND, owner);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(LOWORD(cmds[0].wParam), 4566);
    // The popup windows are gone and the owner keeps the focus.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr);

    // Escape: nothing chosen. A grayed item cannot be chosen by its mnemonic.
    Script({[] { InputKey(VK_ESCAPE, TRUE); }});
    EXPECT_FALSE(TrackPopupMenu(popup, TPM_RETURNCMD, 20, 20, 0, owner, nullptr));
    // By pointer: the second item is the second row of the popup.
    Script({[] { InputMouseMove(40, 20 + 2 + 20 + 5); }, [] { InputMouseButton(VK_LBUTTON, TRUE, 40, 47); },
            [] { InputMouseButton(VK_LBUTTON, FALSE, 40, 47); }});
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 57634);
    EXPECT_EQ(GetActiveWindow(), owner);  // clicking a menu does not activate it
    EXPECT_EQ(GetFocus(), owner);
    // A press outside dismisses it; with no input at all it is dismissed too.
    Script({[] { InputMouseButton(VK_LBUTTON, TRUE, 290, 190); }});
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 0);
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x77), 0, 0, 0, 0, owner, nullptr));
    DestroyMenu(menu);
}

TEST_F(Menus, MenuBarOpensItsPopupsAndSendsCommands) {
    SetResourceMenus(kUserMenuMenus, std::size(kUserMenuMenus));
    HMENU bar = LoadMenuW(nullptr, MAKEINTRESOURCEW(1019));
    HWND frame = CreateWindowExW(0, kClass, u"frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, bar,
                                 nullptr, nullptr);
    RECT c;
    GetClientRect(frame, &c);
    EXPECT_EQ(c.bottom, 200 - GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(GetMenu(frame), bar);
    PumpMessages();
    // Press on the bar's first item, release on the popup's first item.
    InputMouseButton(VK_LBUTTON, TRUE, 10, 10);
    Script({[] { InputMouseMove(20, 20 + 2 + 5); }, [] { InputMouseButton(VK_LBUTTON, FALSE, 20, 27); }});
    PumpMessages();
    EXPECT_EQ(Count(WM_INITMENU, frame), 1);
    ASSERT_EQ(Count(WM_COMMAND, frame), 1);
    EXPECT_EQ(LOWORD(Logged(WM_COMMAND, frame)[0].wParam), 57635);
    // The menu goes with its window.
    DestroyWindow(frame);
    EXPECT_FALSE(IsMenu(bar));
}

TEST_F(Menus, MessageBoxWindowAnswersKeysAndPointer) {
    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    struct Case {
        UINT type;
        std::vector<UINT> keys;
        int result;
    } cases[] = {
        {MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
        {MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNO, {VK_ESCAPE, VK_TAB, VK_RETURN}, IDNO},  // no Cancel: Escape does nothing
        {MB_OK | MB_ICONHAND, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {}, IDOK},  // nothing to come: the default button
    };
    for (const Case& c : cases) {
        std::vector<std::function<void()>> steps;
        for (UINT k : c.keys)
            steps.push_back([k] {
                InputKey(k, TRUE);
                InputKey(k, FALSE);
            });
        Script(steps);
        EXPECT_EQ(MessageBoxWindow(owner, u"저장되지 않았습니다. 저장할까요?", u"TalWord", c.type), c.result)
            << c.type;
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), owner);
    }
    // A click on the second button. The box stands in the middle of the screen; find its buttons
    // from its window.
    HWND box = nullptr;
    Script({[&] {
        box = GetForegroundWindow();
        RECT r;
        GetWindowRect(box, &r);
        // The buttons sit in the bottom row, centred: the right one of two.
        int cx = (r.left + r.right) / 2 + 8 / 2 + 75 / 2, cy = r.bottom - 12 - 23 / 2;
        InputMouseButton(VK_LBUTTON, TRUE, cx, cy);
        InputMouseButton(VK_LBUTTON, FALSE, cx, cy);
    }});
    EXPECT_EQ(MessageBoxWindow(owner, u"계속할까요?", u"TalWord", MB_YESNO), IDNO);
    EXPECT_NE(box, owner);
    EXPECT_FALSE(IsWindow(box));
}
