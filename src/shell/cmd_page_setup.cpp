// Page and column setup, the paper forms and their settings, column and page breaks.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, PageSetupCommandMap, CTalView::PageCommandMap)
END_MESSAGE_MAP()
