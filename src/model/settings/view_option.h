// The four view-option bytes of an operation context: flags and nibbles addressed by codes 1 to 17.
#pragma once

#include "platform/win/types.h"

enum TLViewOptionId {
    VO_RULERS = 1,
    VO_SNAP_GUIDES = 2,
    VO_GUIDES_LOCKED = 3,
    VO_PARA_MARKS = 4,
    VO_HEADERS = 7,
    VO_FOOTERS = 8,
    VO_SNAP_GRID = 10,
    VO_GRID_STEP = 11,
    VO_MULTIPAGE = 12,
    VO_PAGES_ACROSS = 13,
    VO_FIT_MODE = 14,
    VO_FRAME_OUTLINES = 16,
    VO_GUIDES_SHOWN = 17,
};

class TLViewOption {
  public:
    TLViewOption() { SetDefaults(); }

    // The bit or nibble of a code; 0 for an unknown code.
    BYTE Get(WORD code) const;
    // Flag codes take bit 0 of value, nibble codes its low four bits; unknown codes are ignored.
    void Set(WORD code, BYTE value);
    void SetDefaults();
    void Reset() { SetDefaults(); }

    BYTE m_byte[4];
};
