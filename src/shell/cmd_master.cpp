// Master pages and the header/footer sheet.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, MasterCommandMap, CTalView::ZoomCommandMap)
END_MESSAGE_MAP()
