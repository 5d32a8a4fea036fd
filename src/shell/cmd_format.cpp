// Character and paragraph formatting: styles, scripts, spacing, the font and paragraph dialogs, bullets.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, FormatCommandMap, CTalView::PageSetupCommandMap)
END_MESSAGE_MAP()
