// Drawing switches: the view sets them around its painting and input dispatch.
#pragma once

#include "platform/win/types.h"

class TLPage;

// Set while the view scrolls: tables then draw only their cell texts.
extern BOOL g_bFastDraw;
// Set while key and input-method messages are dispatched: no overflow marks meanwhile.
extern BOOL g_bKeyInput;
// Set while the print preview draws its pages.
extern BOOL g_bPrintPreviewDraw;
// When set, only this page is drawn (a single-page repaint).
extern TLPage* g_pSinglePage;
