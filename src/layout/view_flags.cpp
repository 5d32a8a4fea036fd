/*
 * Defines the drawing switches, off and null until code sets them.
 */
#include "layout/view_flags.h"

BOOL g_bFastDraw = FALSE;
BOOL g_bKeyInput = FALSE;
BOOL g_bPrintPreviewDraw = FALSE;
TLPage* g_pSinglePage = nullptr;
