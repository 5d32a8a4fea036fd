// What a host needs to show a cursor.
#pragma once

#include <vector>

#include "platform/win/types.h"

struct CursorShape {
    int m_nStandard = 0;  // 32512... for the standard cursors, 0 for the program's own
    int m_cx = 0;
    int m_cy = 0;
    int m_xHot = 0;
    int m_yHot = 0;
    std::vector<BYTE> m_and;  // as in ResCursor
    std::vector<BYTE> m_xor;
};

// The shape of a live cursor handle, or null.
const CursorShape* CursorGetShape(HCURSOR cursor);
