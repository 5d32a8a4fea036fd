// What the common dialogs (file, colour) share: the reason the last one failed.
#pragma once

#include "platform/win/types.h"

#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// 0 after a dialog that ended with OK or Cancel; else why it failed.
DWORD CommDlgExtendedError();
// Set by the common dialogs as they end.
void CommDlgSetExtendedError(DWORD dwError);
