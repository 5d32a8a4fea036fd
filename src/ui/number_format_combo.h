// The number style combo box of the page-number dialogs.
#pragma once

#include "platform/win/types.h"

// Adds the number style names (the first three for kind 2, all seven otherwise) to the dialog's combo
// box controlId, in list order; returns the number added, 0 for a null dialog.
int FillNumberFormatCombo(HWND hDialog, UINT controlId, int kind);
