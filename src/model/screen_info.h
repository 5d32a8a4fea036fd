// The screen information record as far as the model reads it: the screen's resolution, the counter
// that numbers documents and the number of the document the active view shows.
#pragma once

#include "platform/win/types.h"

struct TLScreenInfo {
    int m_nLogPixelsX = 96;
    int m_nLogPixelsY = 96;
    // The last serial number given to a document's contents; the first document gets 1.
    DWORD m_nDocCounter = 0;
    // The serial number of the active view's document, 0 when none is recorded.
    DWORD m_nActiveDocNo = 0;
};

extern TLScreenInfo g_ScreenInfo;
