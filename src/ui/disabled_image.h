// Drawing an image as disabled: embossed in the highlight and shadow colours.
#pragma once

#include "platform/win/types.h"

class CDC;

// Draws the cx by cy image of pSrcDC at (xSrc, ySrc) onto pDC at (x, y) as disabled: its pixels other
// than the button face and highlight colours become a mask drawn in the highlight colour one pixel
// right and down, then in the shadow colour in place.
void DrawDisabledImage(CDC* pDC, int x, int y, int cx, int cy, CDC* pSrcDC, int xSrc, int ySrc);
