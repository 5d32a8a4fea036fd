// Mode switching, the creation tools, the command range of the tool buttons and caret keys, and saving.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, ToolCommandMap, CTalView::KeyCommandMap)
END_MESSAGE_MAP()

BOOL CTalView::IsFrameSelectLocked() const {
    return FALSE;
}

BOOL CTalView::IsDrawingToolLocked() const {
    return FALSE;
}

void CTalView::OnToolCommand(UINT) {}

void CTalView::OnUpdateToolCommand(CCmdUI*) {}
