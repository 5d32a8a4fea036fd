// The Edit menu, the bracket pairs and the special character.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, EditCommandMap, CTalView::ToolCommandMap)
END_MESSAGE_MAP()
