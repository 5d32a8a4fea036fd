// The dialog manager's data about a dialog, and what its parts share. Internal.
#pragma once

#include <vector>

#include "platform/win/ctl_common.h"
#include "platform/win/dialog.h"

struct DlgData : CtlData {
    SIZE m_base{0, 0};  // pixels of 4 horizontal and 8 vertical dialog units
    bool m_bOwnFont = false;
    bool m_bEnded = false;
    INT_PTR m_nResult = 0;
    WORD m_nDefId = IDOK;
    HWND m_hSavedFocus = nullptr;
    ~DlgData() override;
};

DlgData* DlgDataOf(HWND hDlg);
// Base units (average character width, character height) of a font.
SIZE DlgBaseUnits(HFONT font);
// Dialog units to pixels, rounded as MapDialogRect does.
RECT DlgMapRect(SIZE base, const RECT& dlu);

// The controls a dialog's keyboard reaches, in tab order: its children, and the children of the
// child dialogs that act as containers (WS_EX_CONTROLPARENT), in their place.
std::vector<HWND> DlgItems(HWND hDlg);
// The entry of DlgItems that is or holds the window, or null.
HWND DlgItemOf(HWND hDlg, HWND hWnd);
// Moves the focus to a control as the dialog manager does: an edit's text is selected, and the
// default push button follows.
void DlgSetFocus(HWND hDlg, HWND hCtl);
// Gives the default look to the focused push button, else to the button of the default id.
void DlgShowDefault(HWND hDlg, HWND focusItem);
// A push button got the focus (by the pointer, too): it shows as the default one.
void DlgOnButtonFocus(HWND hButton);
// The top-level dialog around a window (the dialog itself for a top-level one), or null.
HWND DlgTopOf(HWND hWnd);
