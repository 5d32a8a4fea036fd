// Message-map entries for controls: notifications to the parent (ON_CONTROL, ON_BN_*, ON_EN_*,
// ON_CBN_*, ON_LBN_*), reflected ones handled by the control's own object (ON_CONTROL_REFLECT,
// ON_NOTIFY_REFLECT, ON_WM_CTLCOLOR_REFLECT) and the owner-draw and colour messages.
#pragma once

#include "platform/afx/cmd_target.h"

// A message a child's object sees when its parent passes it back (reflection).
#define WM_REFLECT_BASE 0xBC00

// void Handler(); the range form takes the control's id.
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(code), (UINT)(id), (UINT)(id), AFX_THUNK((pThis->*(memberFxn))())},
// ON_CONTROL stores its one id as both bounds, while this form stores two bounds and hands
// call.nID to the handler, so one function can serve a run of controls. The cast to WORD keeps a
// code to the 16 bits WM_COMMAND has for it: CBN_ERRSPACE, defined as -1, is stored as 0xFFFF. The
// entry ends with its own comma, so a map lists entries without separators.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(code), (UINT)(id), (UINT)(idLast), AFX_THUNK((pThis->*(memberFxn))(call.nID))},

// BN_CLICKED is 0, the code a menu choice also carries in WM_COMMAND, so the entry's code and id
// alone do not tell a button from a menu item with the same id.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Windows sends the focus notifications only for buttons with the BS_NOTIFY style.
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)

#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Sent after the control has shown the new text. A handler that changes the same control's text
// can set off the notification again, so it needs a guard against re-entry.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Sent before the changed text is drawn, which is the moment to resize the control to fit it.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)

// Sent for the user's choices, not for CB_SETCURSEL, so code that calls SetCurSel must do the
// handler's work itself.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)

// The list box sends its selection and double-click codes only when it has the LBS_NOTIFY style;
// LB_SETCURSEL does not raise this one.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)

// A static control reports clicks only when it has the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Reflected to the control itself: void Handler(), and void Handler(NMHDR*, LRESULT*).
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(code), 0, 0, AFX_THUNK((pThis->*(memberFxn))())},
// The ids are 0 because the control handles its own notification. call.pExtra must point to an
// AFX_NOTIFY, whose pResult takes the handler's answer. The stored code is cut to 16 bits,
// NM_CLICK (-2) becoming 0xFFFE, so it equals only a code that was cut the same way.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                         \
    {                                                                              \
        WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(code), 0, 0,                     \
            AFX_THUNK(AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra); \
                      (pThis->*(memberFxn))(pNotify->pNMHDR, pNotify->pResult))    \
    }                                                                              \
    ,

// HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor) for every WM_CTLCOLOR* message.
#define AFX_WM_CTLCOLOR(msg, kind)                                          \
    AFX_WM(msg, call.lResult = reinterpret_cast<LRESULT>(pThis->OnCtlColor( \
                    CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), AFX_WM_WND(call.lParam), kind)))
// Seven messages share one OnCtlColor, told apart by nCtlColor. The brush goes back to Windows as
// the message result and Windows does not delete it, so the handler's owner must keep it alive and
// free it.
#define ON_WM_CTLCOLOR()                                      \
    AFX_WM_CTLCOLOR(WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX)       \
    AFX_WM_CTLCOLOR(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)           \
    AFX_WM_CTLCOLOR(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)     \
    AFX_WM_CTLCOLOR(WM_CTLCOLORBTN, CTLCOLOR_BTN)             \
    AFX_WM_CTLCOLOR(WM_CTLCOLORDLG, CTLCOLOR_DLG)             \
    AFX_WM_CTLCOLOR(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR) \
    AFX_WM_CTLCOLOR(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
// HBRUSH CtlColor(CDC*, UINT nCtlColor) of the control itself; a null brush lets the parent decide.
#define AFX_WM_CTLCOLOR_REFLECT(msg, kind)                                                    \
    AFX_WM(WM_REFLECT_BASE + (msg), call.lResult = reinterpret_cast<LRESULT>(pThis->CtlColor( \
                                        CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), kind)))
// Message box and dialog kinds are left out, as they colour a window itself and not a child
// control. Each message is moved up by the base: WM_CTLCOLOREDIT, 0x0133, becomes 0xBD33. A
// read-only or disabled edit control asks with the static kind, so CtlColor must not count on
// CTLCOLOR_EDIT alone.
#define ON_WM_CTLCOLOR_REFLECT()                                      \
    AFX_WM_CTLCOLOR_REFLECT(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)           \
    AFX_WM_CTLCOLOR_REFLECT(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)     \
    AFX_WM_CTLCOLOR_REFLECT(WM_CTLCOLORBTN, CTLCOLOR_BTN)             \
    AFX_WM_CTLCOLOR_REFLECT(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR) \
    AFX_WM_CTLCOLOR_REFLECT(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)

// The first argument is the control's id, or 0 when a menu sent the message. The structure belongs
// to the sender and is valid only during the call.
#define ON_WM_DRAWITEM()                                                 \
    AFX_WM(WM_DRAWITEM, pThis->OnDrawItem(static_cast<int>(call.wParam), \
                                          reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)))
// For list and combo boxes with items of one fixed height, this arrives while the control is being
// created, so the handler cannot count on the control's object being attached yet.
#define ON_WM_MEASUREITEM()                                                    \
    AFX_WM(WM_MEASUREITEM, pThis->OnMeasureItem(static_cast<int>(call.wParam), \
                                                reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)))
