/*
 * One table of spin buttons, fields and ranges serves a dialog both to set the ranges and to trace
 * a scroll message back to its field.
 */
#include "ui/spin_field.h"

#include "platform/win/ctl_defs.h"
#include "platform/win/user.h"

void SetSpinRanges(CWnd* pDlg, std::span<const TLSpinField> spins) {
    for (const TLSpinField& s : spins)
        pDlg->SendDlgItemMessage(s.spin, UDM_SETRANGE32, WPARAM(s.low), s.high);
}

int SteppedSpinField(UINT message, LPARAM lParam, std::span<const TLSpinField> spins) {
    // A null lParam means the window's own scroll bar and not a control. As 0 means no field, no
    // entry should use 0 as its field id.
    if (message != WM_VSCROLL || !lParam) return 0;
    const int spin = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    for (const TLSpinField& s : spins)
        if (s.spin == spin) return s.field;
    return 0;
}

bool IsSpinField(int nID, std::span<const TLSpinField> spins) {
    for (const TLSpinField& s : spins)
        if (s.field == nID) return true;
    return false;
}
