// The table commands without a handler: disabled in menus, context menus and
// toolbars until the commands that carry them are built.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, DisabledCommandMap, CTalView::FrameDialogCommandMap)
ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_LOCK_ROWS + 1, ID_TABLE_TITLE_ROW - 1, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_TITLE_ROW + 1, ID_TABLE_BORDER - 1, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_BORDER + 1, ID_CELL_MERGE_TOOL - 1, &CTalView::OnUpdateDisabled)
END_MESSAGE_MAP()

void CTalView::OnUpdateDisabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
