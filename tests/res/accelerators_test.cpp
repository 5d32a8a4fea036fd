/*
 * Feeds simulated key presses through the main accelerator table and checks which command each
 * produces. A small window class records the WM_COMMAND ids in a shared vector, which is emptied
 * before each case. The window must exist and have the focus before input starts.
 */
#include <vector>

#include "common/scoped_host.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "res/command_ids.h"

namespace {

std::vector<WORD> g_commands;

// The low word is the command id; for an accelerator the high word is 1, so it is cut off.
LRESULT RecordCommands(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) g_commands.push_back(LOWORD(wParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(MainAccelerators, KeysBecomeTheirCommands) {
    ScopedHost host(200, 200);
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordCommands;
    wc.lpszClassName = u"AccelRecorder";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, u"AccelRecorder", u"", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    SetFocus(hwnd);
    HACCEL accel = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(accel, nullptr);

    struct Case {
        std::vector<UINT> modifiers;
        UINT vk;
        WORD command;
    };
    const Case cases[] = {
        {{VK_CONTROL}, 'S', ID_FILE_SAVE},
        {{VK_SHIFT}, VK_INSERT, ID_EDIT_PASTE},
        {{VK_CONTROL}, VK_INSERT, ID_EDIT_COPY},
        {{VK_CONTROL, VK_SHIFT}, 'S', ID_CELL_SPLIT},
        {{VK_MENU}, VK_RETURN, ID_COLUMN_BREAK},
        {{VK_CONTROL, VK_MENU}, VK_UP, ID_CELL_OR_SCROLL_UP},
        {{}, VK_F7, ID_MODE_DRAWING_TOOL},
        {{}, VK_F8, ID_MODE_TEXT_FRAME_TOOL},
        {{VK_CONTROL}, '9', 5023},  // bound twice: the first wins
        {{}, VK_ESCAPE, ID_ESCAPE},
        {{VK_CONTROL}, 'F', ID_EDIT_FIND_REPLACE},
        {{VK_MENU}, 'H', ID_HANJA_CONVERT},
        {{VK_CONTROL, VK_SHIFT}, VK_NEXT, 4496},
    };
    // Modifiers are down before the key and released after it, all before the message loop runs.
    // The match therefore depends on the key state belonging to each message, not on the state at
    // the end.
    for (const Case& c : cases) {
        g_commands.clear();
        for (UINT m : c.modifiers) InputKey(m, TRUE);
        InputKey(c.vk, TRUE);
        InputKey(c.vk, FALSE);
        for (UINT m : c.modifiers) InputKey(m, FALSE);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!TranslateAcceleratorW(hwnd, accel, &msg)) DispatchMessageW(&msg);
        // Comparing the whole vector also catches a second command, for instance one sent on key
        // up.
        EXPECT_EQ(g_commands, std::vector<WORD>{c.command}) << c.vk;
    }
    DestroyWindow(hwnd);
}
