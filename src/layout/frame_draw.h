// Frame drawing helpers: the outline of a body column kept off the page's areas, and the separator
// lines of note, header and footer areas.
#pragma once

#include "platform/win/types.h"

class CDC;
class TLFrame;
struct TLDrawScale;

namespace TE {

// Shortens the device rectangle of a body column so that its outline stops short of the page's
// note, header and footer areas (only while frame outlines are shown, on screen).
void ClipColumnToAreas(CDC* pDC, TLDrawScale* scale, TLFrame* column, RECT* deviceRect);
// The separator line of a note area, under a header, over a footer, or above the first endnote of a
// body column. x and y are twips; 0 lets the position follow from the frame.
void DrawAreaSeparator(CDC* pDC, TLDrawScale* scale, TLFrame* frame, int x, int y);

}  // namespace TE
