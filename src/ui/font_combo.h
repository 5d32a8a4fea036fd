// Font-name combo boxes filled from the installed font tables.
#pragma once

#include "platform/win/types.h"

// Adds every face of the Hangul (bHangul) or Latin table to the combo box, each with its table entry
// as item data; without bAll the vertical "@" faces are left out. Returns the number added.
int FillFontComboBox(HWND hCombo, BOOL bHangul, BOOL bAll);

// Sets the drop-down width to the widest item in the combo's font plus room for the scroll bar and
// borders; returns that width, 0 for an empty combo.
int SetFontComboDropWidth(HWND hCombo);
