/*
 * Reads how a command currently shows in a menu, on a toolbar or through the frame's command
 * route. Each reader first makes the running main frame refresh that state, then copies the result
 * into a CommandState. Without a main frame, or when no menu or toolbar holds the id, the default
 * state comes back with found false.
 */
#include "shell/command_state.h"

#include "platform/afx/cmd_ui.h"
#include "platform/afx/menu.h"
#include "platform/afx/win_app.h"
#include "platform/win/bars.h"
#include "shell/main_frame.h"

namespace {

CMainFrame* MainFrame() {
    CWnd* main = AfxGetMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main) : nullptr;
}

// The popup of menu holding id, searched depth first; null when none does.
HMENU PopupHolding(HMENU menu, UINT id) {
    const int n = ::GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        // An entry that opens a popup is only descended into, so its own id is never compared.
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            if (HMENU found = PopupHolding(sub, id)) return found;
        } else if (::GetMenuItemID(menu, i) == id) {
            return menu;
        }
    }
    return nullptr;
}

CommandState ReadMenu(HMENU root, UINT id) {
    CommandState state;
    CMainFrame* frame = MainFrame();
    HMENU popup = root && frame ? PopupHolding(root, id) : nullptr;
    if (!popup) return state;
    // SendMessage returns only after the frame has handled the message, so the flags and text read
    // below are the updated ones.
    frame->SendMessage(WM_INITMENUPOPUP, WPARAM(popup), 0);
    const UINT flags = ::GetMenuState(popup, id, MF_BYCOMMAND);
    state.found = true;
    state.enabled = (flags & (MF_GRAYED | MF_DISABLED)) == 0;
    state.check = (flags & MF_CHECKED) ? 1 : 0;
    WCHAR text[128] = {};
    ::GetMenuStringW(popup, id, text, 128, MF_BYCOMMAND);
    state.text = text;
    return state;
}

}  // namespace

CommandState MenuState(UINT id) {
    CMenu* menu = g_MenuBar.GetMenu();
    return ReadMenu(menu ? menu->GetSafeHmenu() : nullptr, id);
}

CommandState ResourceMenuState(UINT menuId, UINT id) {
    HMENU menu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(menuId));
    CommandState state = ReadMenu(menu, id);
    // The state holds its own copy of the text, so it outlives the menu.
    if (menu) ::DestroyMenu(menu);
    return state;
}

CommandState ToolbarState(UINT id) {
    CommandState state;
    CMainFrame* frame = MainFrame();
    if (!frame) return state;
    // TRUE asks for buttons without a command handler to be disabled.
    for (CCommandBar& bar : g_ToolBars)
        if (bar.GetSafeHwnd()) bar.OnUpdateCmdUI(frame, TRUE);
    for (CCommandBar& bar : g_ToolBars) {
        if (!bar.GetSafeHwnd() || bar.CommandToIndex(id) < 0) continue;
        const int flags = bar.GetToolBarCtrl().GetState(int(id));
        state.found = true;
        state.enabled = (flags & TBSTATE_ENABLED) != 0;
        // Indeterminate is tested first: a button with both bits set reads 2, not 1.
        state.check = (flags & TBSTATE_INDETERMINATE) ? 2 : (flags & TBSTATE_CHECKED) ? 1 : 0;
        return state;
    }
    return state;
}

CommandState RoutedState(UINT id) {
    CommandState state;
    CMainFrame* frame = MainFrame();
    if (!frame) return state;
    CTestCmdUI probe;
    probe.m_nID = id;
    state.found = frame->OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &probe, nullptr) != FALSE;
    // Read from the probe whatever the route answered, so found being false does not by itself
    // mean enabled is false.
    state.enabled = probe.m_bEnabled != FALSE;
    state.check = probe.m_nCheck;
    return state;
}
