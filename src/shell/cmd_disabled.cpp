// The frame, drawing-object and table commands: disabled in menus, context menus and toolbars until
// the drawing-object and table engines carry them.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, DisabledCommandMap, CTalView::FrameCommandMap)
ON_UPDATE_COMMAND_UI(ID_FRAME_COLOR, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI_RANGE(ID_DRAW_ATTRIBUTES, ID_FRAME_BORDER, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_FRAME_TEXT_FLOW, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI_RANGE(ID_FRAME_GROUP, ID_FRAME_UNGROUP, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI_RANGE(ID_ORDER_TO_FRONT, ID_ORDER_TO_BACK, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI_RANGE(ID_LINE_WIDTH_FIRST, ID_LINE_STYLE_LAST, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_NEW, ID_TABLE_LAST, &CTalView::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_CELL_SAME_SIZE, &CTalView::OnUpdateDisabled)
END_MESSAGE_MAP()

void CTalView::OnUpdateDisabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
