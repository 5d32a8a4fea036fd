/*
 * Paints an owner-drawn button afresh on each call: face colour, then the centred caption without
 * underlining for "&", then a sunken edge over both while the button is pushed.
 */
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "ui/num_edit.h"

void CTalFlatButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    HDC hdc = lpDrawItemStruct->hDC;
    RECT rc = lpDrawItemStruct->rcItem;
    ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    CString text;
    GetWindowText(text);
    int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    ::DrawTextW(hdc, text, text.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetBkMode(hdc, nOldMode);
    // Flat until pressed.
    if (GetState() & BST_PUSHED) ::DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
}
