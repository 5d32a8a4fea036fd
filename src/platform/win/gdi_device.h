// What the owner of a surface (the window layer, a printer, a test) needs beyond the drawing API:
// device contexts over an existing surface, their visible region, resolution and recording.
#pragma once

#include <string>

#include "platform/win/gdi.h"
#include "platform/win/gdi_surface.h"

// A DC that draws into the surface; the surface must outlive the DC.
HDC GdiCreateSurfaceDC(GdiSurface* surface);
// The device clip region (in device coordinates), kept apart from the application's SelectClipRgn;
// the region is copied. NULL removes it.
void GdiSetDeviceClip(HDC hdc, HRGN rgn);
// The surface point that the DC's device point (0, 0) stands for; the device clip stays in surface
// coordinates, the application's clip regions in the DC's own.
void GdiSetDeviceOrigin(HDC hdc, int x, int y);
void GdiSetDeviceInfo(HDC hdc, int dpiX, int dpiY, BOOL printing);
BOOL GdiIsPrinting(HDC hdc);
GdiSurface* GdiGetSurface(HDC hdc);
GdiSurface* GdiGetBitmapSurface(HBITMAP bitmap);

// A memory DC on a white colour bitmap of the given size that records every call as a line of text.
HDC GdiCreateRecordingDC(int cx, int cy);
void GdiSetRecording(HDC hdc, BOOL on);
// The lines recorded so far; the record starts again empty.
std::string GdiTakeRecording(HDC hdc);

// How many glyph bitmaps the text engine has rasterised in this process.
size_t GdiGlyphRasterCount();
