// Small operations on the note, header and footer areas: the redraw rectangle of an area change,
// the refresh of an area after its content changed, and the area that holds a frame's anchor.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLFrame;

// Widens r by add (when given), then by margin, then by 200 twips on every side.
void UnionRectWithMargin(RECT* r, const RECT* add, const RECT* margin);
// Fits a footnote, header or footer area to its changed content; other frames are left alone.
void RefreshFrameAreas(CTalDoc* doc, TLFrame* area);
// The footnote, header or footer area whose text holds the anchor of frame, directly or through
// other anchored frames; nullptr when there is none.
TLFrame* FindAnchorTextFrame(CTalDoc* doc, TLFrame* frame);
