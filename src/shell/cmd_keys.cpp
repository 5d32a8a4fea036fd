// The keyboard-only commands: cell moves or scrolling by an inch, the special spaces.
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/tal_view.h"

BEGIN_MESSAGE_MAP_PART(CTalView, KeyCommandMap, CTalView::FormatCommandMap)
END_MESSAGE_MAP()

void CTalView::OnUpdateKeyCommand(CCmdUI*) {}
