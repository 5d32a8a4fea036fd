// Showing and hiding the toolbar bands of the main window's band container.
#include <algorithm>

#include "platform/afx/cmd_ui.h"
#include "platform/afx/rebar.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/tal_view.h"

DWORD g_ToolbarBandVisible[4] = {1, 0, 0, 0};

void CTalView::OnToggleToolbarBand(UINT nID) {
    HWND hBand = g_CommandBand.GetSafeHwnd();
    if (nID >= ID_TOOLBAR_BAND_FIRST && nID < ID_TOOLBAR_HIDE_ALL) {
        const UINT k = nID - ID_TOOLBAR_BAND_FIRST;
        g_ToolbarBandVisible[k] = !g_ToolbarBandVisible[k];
        ::SendMessageW(hBand, RB_SHOWBAND, k + 1, g_ToolbarBandVisible[k]);
        return;
    }
    // Every toolbar band goes; band 0, the menu bar, stays. Only the four flags' bands are visited.
    const int n = int(::SendMessageW(hBand, RB_GETBANDCOUNT, 0, 0));
    for (int b = std::min(n - 1, 4); b >= 1; --b) {
        g_ToolbarBandVisible[b - 1] = 0;
        ::SendMessageW(hBand, RB_SHOWBAND, WPARAM(b), 0);
    }
}

void CTalView::OnUpdateToolbarBand(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(g_ToolbarBandVisible[pCmdUI->m_nID - ID_TOOLBAR_BAND_FIRST] ? 1 : 0);
}
