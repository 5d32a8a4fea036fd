// Palettes: only the stock default palette exists, read through GetPaletteEntries.
#pragma once

#include "platform/win/types.h"

#define OBJ_PAL 5

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// Entries start.. of the palette into out; with out null, the number of entries it holds.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out);
