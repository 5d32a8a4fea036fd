// The state a command shows where the user sees it: an item of the main menu once the frame has
// initialised its popup, a toolbar button after the bars' idle update, or what the frame's command
// route answers for an id that only an accelerator issues.
#pragma once

#include <string>

#include "platform/win/types.h"

struct CommandState {
    bool found = false;  // the menu, toolbar or route holds the id
    bool enabled = false;
    int check = 0;        // 0 clear, 1 checked, 2 indeterminate (toolbars only)
    std::u16string text;  // menus only
};

// The item of the main menu (menu 2), searched through every popup.
CommandState MenuState(UINT id);
// The item of a menu resource (a context menu such as 1014), initialised through the main frame.
CommandState ResourceMenuState(UINT menuId, UINT id);
// The button of the four toolbars, after one idle update of all of them.
CommandState ToolbarState(UINT id);
// The frame's update route, as it runs before an accelerator's command.
CommandState RoutedState(UINT id);
