// The spin buttons of a dialog that step whole-number fields: each with its field and range.
#pragma once

#include <span>

#include "platform/afx/wnd.h"

struct TLSpinField {
    int spin;
    int field;
    int low;
    int high;
};

// Gives every spin button its range.
void SetSpinRanges(CWnd* pDlg, std::span<const TLSpinField> spins);
// For a step of one of the spin buttons (WM_VSCROLL from it), the field it steps; 0 for any other
// message.
int SteppedSpinField(UINT message, LPARAM lParam, std::span<const TLSpinField> spins);
// Whether nID is the field of one of the spin buttons.
bool IsSpinField(int nID, std::span<const TLSpinField> spins);
