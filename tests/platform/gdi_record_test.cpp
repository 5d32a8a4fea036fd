/*
 * Runs a short painting on a recording DC and compares the text it leaves, one line per call in
 * call order. Creating a pen or fetching a stock object adds no line; selecting one does, with the
 * object described by its properties.
 */
#include <gtest/gtest.h>

#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"

TEST(GdiRecord, RecordsASmallPainting) {
    HDC dc = GdiCreateRecordingDC(100, 50);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The pixel read back later, (20, 2), lies on this top edge, clear of the areas that FillRect
    // and PatBlt cover.
    Rectangle(dc, 1, 2, 30, 40);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    TextOutW(dc, 5, 6, u"쪽 1", 3);
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    PatBlt(dc, 2, 3, 4, 5, DSTINVERT);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    EXPECT_EQ(GdiTakeRecording(dc),
              "SelectObject(pen(dot, 1, #808080))\n"
              "SelectObject(brush(null))\n"
              "Rectangle(1, 2, 30, 40)\n"
              "SetBkMode(1)\n"
              "SetTextColor(#ff0000)\n"
              "TextOutW(5, 6, \"쪽 1\")\n"
              "FillRect({0,0,10,10}, brush(#ffffff))\n"
              "PatBlt(2, 3, 4, 5, 0x550009)\n"
              "SelectObject(pen(solid, 1, #000000))\n"
              "SelectObject(brush(#ffffff))\n");
    // The recording DC also draws, so painting code can be checked by pixels as well.
    EXPECT_EQ(GetPixel(dc, 20, 2), RGB(128, 128, 128));
    // The first take emptied the recording, and GetPixel adds nothing to it.
    EXPECT_EQ(GdiTakeRecording(dc), "");
    DeleteObject(pen);
    DeleteDC(dc);
}
