// Text output shared by the text functions.
#pragma once

#include <vector>

#include "platform/win/gdi_dc.h"
#include "platform/win/gdi_font.h"

// The realised font selected into the DC.
GdiFontInstance* GdiDCFont(GdiDC* dc);
// The advance of every UTF-16 unit; the second unit of a surrogate pair advances by 0.
std::vector<int> GdiTextAdvances(GdiFontInstance* font, LPCWSTR text, int count);
// Draws text at a logical point; advances (one per unit) may be null. clip is an extra logical
// rectangle, or null.
void GdiDrawText(GdiDC* dc, int x, int y, LPCWSTR text, int count, const int* advances, const RECT* clip);
