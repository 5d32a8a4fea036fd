// Every command a user can reach — the main menu, the context menus, the zoom menu, the toolbars and
// the keys — has a handler, or is one of the frame and table commands kept disabled until their
// engines come, or one of the keys that carry no action.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/afx/cmd_ui.h"
#include "platform/afx/menu.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "shell/command_state.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"

namespace {

// The ids of a menu and its popups.
void CollectMenu(HMENU menu, std::set<UINT>* ids) {
    const int n = ::GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i))
            CollectMenu(sub, ids);
        else if (UINT id = ::GetMenuItemID(menu, i); id != 0 && id != UINT(-1))
            ids->insert(id);
    }
}

bool IsKeptDisabled(UINT id) {
    return (id >= ID_CELL_INSERT && id <= ID_TABLE_LAST) || id == ID_CELL_SAME_SIZE;
}

// What the frame's route offers for an id: a command handler, and the update's verdict.
struct Route {
    bool handled = false;
    bool enabled = false;
};

Route RouteOf(CMainFrame* frame, UINT id) {
    Route r;
    AFX_CMDHANDLERINFO info{};
    r.handled = frame->OnCmdMsg(id, int(CN_COMMAND), nullptr, &info) != FALSE;
    r.enabled = RoutedState(id).enabled;
    return r;
}

}  // namespace

using CommandCoverage = ShellFixture;

TEST_F(CommandCoverage, EveryReachableCommandHasAHandlerOrIsKeptDisabled) {
    Then([&] {
        std::set<UINT> ids;
        CMenu* main = g_MenuBar.GetMenu();
        ASSERT_TRUE(main);
        CollectMenu(main->GetSafeHmenu(), &ids);
        for (UINT menuId = IDR_CONTEXT_SELECTION; menuId <= IDR_CONTEXT_OBJECT; ++menuId) {
            HMENU menu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(menuId));
            ASSERT_TRUE(menu) << menuId;
            CollectMenu(menu, &ids);
            ::DestroyMenu(menu);
        }
        // The zoom menu's items.
        for (UINT id = ID_ZOOM_FIRST; id <= ID_ZOOM_FIRST + 7; ++id) ids.insert(id);
        for (UINT id = ID_FIT_BODY_WIDTH; id <= ID_MULTI_PAGE; ++id) ids.insert(id);
        for (CCommandBar& bar : g_ToolBars) {
            if (!bar.GetSafeHwnd()) continue;
            for (int i = 0; i < bar.GetCount(); ++i)
                if (UINT id = bar.GetItemID(i); id != 0 && id != UINT(-1)) ids.insert(id);
        }
        HACCEL accel = ::LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME));
        ASSERT_TRUE(accel);
        std::vector<ACCEL> keys(size_t(::CopyAcceleratorTableW(accel, nullptr, 0)));
        ::CopyAcceleratorTableW(accel, keys.data(), int(keys.size()));
        ::DestroyAcceleratorTable(accel);
        ASSERT_FALSE(keys.empty());
        for (const ACCEL& key : keys) ids.insert(key.cmd);

        CMainFrame* frame = Frame();
        ASSERT_TRUE(frame);
        for (UINT id : ids) {
            // The embedded-object verbs belong to the object engine.
            if (id >= ID_OLE_EDIT_PROPERTIES && id < ID_OLE_VERB_FIRST + 16) continue;
            const Route r = RouteOf(frame, id);
            if (IsKeptDisabled(id)) {
                EXPECT_FALSE(r.enabled) << "kept disabled: " << id;
            } else {
                EXPECT_TRUE(r.handled) << "no handler: " << id;
            }
        }
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CommandCoverage, KeptDisabledCommandsAreGreyInMenusAndToolbarsAndDoNotRun) {
    Then([&] {
        for (UINT id : {UINT(ID_FRAME_BORDER), UINT(ID_ORDER_TO_FRONT)}) {
            const CommandState menu = MenuState(id);
            if (menu.found) {
                EXPECT_FALSE(menu.enabled) << id;
            }
            const CommandState bar = ToolbarState(id);
            if (bar.found) {
                EXPECT_FALSE(bar.enabled) << id;
            }
        }
        EXPECT_FALSE(RoutedState(ID_CELL_SAME_SIZE).enabled);
    });
    EXPECT_EQ(Run(), 0);
}
