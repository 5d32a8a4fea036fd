// The screen information record as far as the model reads it: the screen's resolution.
#pragma once

#include "platform/win/types.h"

struct TLScreenInfo {
    int m_nLogPixelsX = 96;
    int m_nLogPixelsY = 96;
};

extern TLScreenInfo g_ScreenInfo;
