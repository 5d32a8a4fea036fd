// The built-in Korean input method (2-set keyboard): its context, composition strings and
// conversion status. In Hangul mode keys compose syllables, delivered to the focus window as
// WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION and WM_IME_ENDCOMPOSITION. The Hangul key switches
// the mode; Shift+Space is left to the window (during a composition it completes the syllable and is
// taken).
#pragma once

#include "platform/win/user_defs.h"

#define GCS_COMPSTR 0x0008
#define GCS_COMPATTR 0x0010
#define GCS_CURSORPOS 0x0080
#define GCS_RESULTSTR 0x0800

#define IME_CMODE_ALPHANUMERIC 0x0000
#define IME_CMODE_NATIVE 0x0001
#define IME_CMODE_HANGEUL IME_CMODE_NATIVE
#define IME_CMODE_HANGUL IME_CMODE_NATIVE
#define IME_CMODE_FULLSHAPE 0x0008
#define IME_CMODE_SOFTKBD 0x0080
#define IME_SMODE_NONE 0x0000

#define NI_COMPOSITIONSTR 0x0015
#define CPS_COMPLETE 0x0001
#define CPS_CANCEL 0x0004

#define IMN_SETCONVERSIONMODE 0x0006
#define IMN_SETOPENSTATUS 0x0008

#define IMM_ERROR_NODATA (-1)
#define IMM_ERROR_GENERAL (-2)

HIMC ImmGetContext(HWND hWnd);
BOOL ImmReleaseContext(HWND hWnd, HIMC himc);
// Copies the string (bytes, no terminator) and returns the bytes it has; with no buffer, only the
// size. GCS_CURSORPOS gives the cursor's position in characters.
LONG ImmGetCompositionStringW(HIMC himc, DWORD index, LPVOID buf, DWORD bufLen);
BOOL ImmGetConversionStatus(HIMC himc, LPDWORD conversion, LPDWORD sentence);
BOOL ImmSetConversionStatus(HIMC himc, DWORD conversion, DWORD sentence);
BOOL ImmGetOpenStatus(HIMC himc);
BOOL ImmSetOpenStatus(HIMC himc, BOOL open);
// NI_COMPOSITIONSTR with CPS_COMPLETE delivers what is being composed as the result at once;
// CPS_CANCEL drops it.
BOOL ImmNotifyIME(HIMC himc, DWORD action, DWORD index, DWORD value);
