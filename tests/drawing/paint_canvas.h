// A recording device context over a white surface for the painting tests: the drawing calls as text
// lines and the pixels they leave. A printer canvas's device prints.
#pragma once

#include <string>
#include <vector>

#include "common/recorded_lines.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"

struct PaintCanvas {
    CDC dc;

    explicit PaintCanvas(bool printing = false, int cx = 400, int cy = 300) {
        HDC h = GdiCreateRecordingDC(cx, cy);
        if (printing) GdiSetDeviceInfo(h, 600, 600, TRUE);
        dc.Attach(h);
    }
    ~PaintCanvas() { DeleteDC(dc.Detach()); }
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    std::string Take() { return GdiTakeRecording(dc.m_hDC); }
    // The recorded lines that start with one of the prefixes, in order.
    std::vector<std::string> Take(std::initializer_list<const char*> prefixes) {
        return TakeRecordedLines(dc.m_hDC, prefixes);
    }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc.m_hDC, x, y); }
};

using Lines = std::vector<std::string>;

inline const COLORREF kWhite = RGB(255, 255, 255);
inline const COLORREF kRed = RGB(255, 0, 0);
inline const COLORREF kBlue = RGB(0, 0, 255);
inline const COLORREF kGreen = RGB(0, 128, 0);
