// The settings that the text model reads: the three line-breaking character sets. The full settings
// object with its environment file belongs to the settings code; this holds only what text walking
// needs, under the names it has there.
#pragma once

#include "platform/win/types.h"

class TLAppEnv {
  public:
    TLAppEnv();

    WORD m_wHangingMarks[16];  // 0-terminated
    WORD m_wLineStartSet[32];  // may not begin a line, 0-terminated
    WORD m_wLineEndSet[32];    // may not end a line, 0-terminated
};

extern TLAppEnv g_AppEnv;
