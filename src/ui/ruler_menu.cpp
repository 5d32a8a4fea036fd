// The ruler's right-press menus: the ruler unit, the kind of new tab stops, hiding the rulers.
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/shell_services.h"
#include "model/settings/view_option.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/menu.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "ui/ruler.h"

namespace {

// Unit commands by ruler unit; millimetres show as centimetres.
const UINT kUnitCommand[5] = {ID_RULER_CENTIMETER, ID_RULER_CENTIMETER, ID_RULER_INCH, ID_RULER_POINT,
                              ID_RULER_PICA};

}  // namespace

BOOL CTalRuler::LoadPopupMenu(CMenu* menu, UINT nID) {
    return menu->LoadMenu(nID);
}

void CTalRuler::MarkMenuChoice(HMENU popup) {
    const int unit = g_ScreenInfo.m_nRulerUnit;
    for (UINT id = ID_RULER_INCH; id <= ID_RULER_PICA; ++id)
        ::CheckMenuItem(popup, id, MF_BYCOMMAND | MF_UNCHECKED);
    // The range test guards the five-entry table; a unit outside 0 to 4 ticks nothing here. Units
    // 0 and 1 both tick the centimetre item.
    if (unit >= 0 && unit < 5) ::CheckMenuItem(popup, kUnitCommand[unit], MF_BYCOMMAND | MF_CHECKED);
    // The tab commands have consecutive ids, so the offset from ID_RULER_TAB_LEFT is the tab kind
    // itself. OnCommand turns an id back into a kind by the same subtraction.
    for (int kind = 0; kind <= ID_RULER_TAB_BAR - ID_RULER_TAB_LEFT; ++kind)
        ::CheckMenuItem(popup, ID_RULER_TAB_LEFT + kind,
                        MF_BYCOMMAND | (kind == g_nRulerTabKind ? MF_CHECKED : MF_UNCHECKED));
}

void CTalRuler::OnRButtonDown(UINT, CPoint point) {
    // The tab menu belongs to the 24 by 24 pixel corner of the horizontal ruler: a press at (23,
    // 23) opens it, one at (24, 0) opens the unit menu.
    const bool corner = !m_bVertical && point.x >= 0 && point.x < 24 && point.y >= 0 && point.y < 24;
    CMenu menu;
    if (!LoadPopupMenu(&menu, corner ? IDR_RULER_TABS : IDR_RULER_UNITS)) return;
    // A loaded menu resource is a bar whose first submenu is the popup to show, so the ticks and
    // the tracking go to that submenu.
    if (CMenu* popup = menu.GetSubMenu(0)) {
        MarkMenuChoice(popup->GetSafeHmenu());
        // TrackPopupMenu expects screen coordinates, while the press came in client ones. With
        // this window as the owner, the chosen command arrives in OnCommand.
        ClientToScreen(&point);
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    menu.DestroyMenu();
}

// A unit command only stores the global unit. The redraw comes from the next SyncWithCaret, which
// finds that the unit differs from m_nUnit and invalidates the ruler.
BOOL CTalRuler::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    switch (id) {
        case ID_RULER_CENTIMETER:
            g_ScreenInfo.m_nRulerUnit = 1;
            return TRUE;
        case ID_RULER_INCH:
            g_ScreenInfo.m_nRulerUnit = 2;
            return TRUE;
        case ID_RULER_POINT:
            g_ScreenInfo.m_nRulerUnit = 3;
            return TRUE;
        case ID_RULER_PICA:
            g_ScreenInfo.m_nRulerUnit = 4;
            return TRUE;
        case ID_RULER_HIDE:
            HideRulers();
            return TRUE;
        default:
            break;
    }
    if (id >= ID_RULER_TAB_LEFT && id <= ID_RULER_TAB_BAR) {
        // The range test above keeps the kind between 0 and the bar tab's offset. Only the corner
        // is invalidated here.
        g_nRulerTabKind = int(id - ID_RULER_TAB_LEFT);
        RECT corner = {0, 0, 24, 24};
        if (m_hWnd) InvalidateRect(&corner);
        return TRUE;
    }
    return CControlBar::OnCommand(wParam, lParam);
}

// The option is cleared before the layout is redone, so that whatever reads it from then on finds
// the rulers off; SyncWithCaret also gives up on an asked sync while it is 0. The frame is looked
// up through the view if there is one, else through the ruler itself.
void CTalRuler::HideRulers() {
    if (TLTalOp* op = ViewOp()) op->m_ViewOption.Set(VO_RULERS, 0);
    if (m_pView) g_ShellServices.LayoutRulers(m_pView);
    CFrameWnd* frame = m_pView ? m_pView->GetParentFrame() : GetParentFrame();
    if (frame) frame->RecalcLayout(TRUE);
}
