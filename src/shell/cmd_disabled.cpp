// The frame, drawing-object and table commands: disabled in menus, context menus and toolbars until
// the drawing-object and table engines carry them.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, DisabledCommandMap, CTalView::EditCommandMap)
END_MESSAGE_MAP()

void CTalView::OnUpdateDisabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
