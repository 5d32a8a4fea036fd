// Measuring single characters through a device context.
#pragma once

#include "platform/win/types.h"

// Stores the width of each single character first..last at widths[code]; the array is indexed by
// the code itself. Returns 1.
int GetCharWidths(HDC hdc, DWORD first, DWORD last, int* widths);
