// Stand-in until the picker controls' disabled-image drawing lands: copies the image as it is.
#include "platform/afx/dc.h"
#include "ui/disabled_image.h"

void DrawDisabledImage(CDC* pDC, int x, int y, int cx, int cy, CDC* pSrcDC, int xSrc, int ySrc) {
    pDC->BitBlt(x, y, cx, cy, pSrcDC, xSrc, ySrc, SRCCOPY);
}
