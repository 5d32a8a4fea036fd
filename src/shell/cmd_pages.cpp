// Whole pages: insert, delete, copy, paste, the page number dialog, previous and next page.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, PageCommandMap, CTalView::MasterCommandMap)
END_MESSAGE_MAP()
