// Bitmap 139: the 12 x 12 mark drawn where a frame's text does not fit.
#pragma once

#include "platform/win/types.h"

#define IDB_OVERFLOW_MARK 139
#define OVERFLOW_MARK_SIZE 12

// One bit a pixel, rows of 16 bits top first, a set bit white (CreateBitmap's one-bit layout).
extern const BYTE g_OverflowMarkBits[2 * OVERFLOW_MARK_SIZE];
