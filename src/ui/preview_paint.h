// Double-buffered painting of the dialogs' owner-drawn preview buttons.
#pragma once

#include <functional>

#include "platform/win/ctl_defs.h"
#include "platform/win/types.h"

// A bitmap for the preview button's client area, compatible with the screen; null without a button.
HBITMAP CreatePreviewBitmap(HWND hButton);
// For a whole-item draw request: draw paints into a memory device context on the bitmap, which is
// then copied to the item. Other requests are ignored.
void PaintPreviewItem(const DRAWITEMSTRUCT* dis, HBITMAP bitmap,
                      const std::function<void(HDC, const RECT&)>& draw);
// The background of a preview: the item enlarged by one filled with the window colour.
void FillPreviewBackground(HDC dc, const RECT& item);
// A sheet of paper: filled white, outlined black.
void DrawPreviewPaper(HDC dc, const RECT& paper);
