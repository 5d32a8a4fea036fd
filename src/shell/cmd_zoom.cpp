// Zoom presets and fits, the multi-page view and the view options.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, ZoomCommandMap, CView::GetThisMessageMap)
END_MESSAGE_MAP()
