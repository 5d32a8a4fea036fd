// The ruler's shared drawing resources: the marker bitmaps, its font, pens and brushes. Made on the
// first paint of any ruler and kept until the process ends.
#pragma once

#include "platform/win/types.h"

struct TLRulerResources {
    HBITMAP m_hMask[9];
    HBITMAP m_hImage[9];
    HFONT m_hFont;
    HPEN m_hDotPen;   // guide lines
    HPEN m_hDashPen;  // marker drag line
    HBRUSH m_hWindowBrush;
    HBRUSH m_hFaceBrush;
    bool m_bMade;
};
extern TLRulerResources g_RulerRes;

// Makes the resources on first use.
void MakeRulerResources();
// Makes the pens, brushes and font again (system colours changed).
void RemakeRulerPens();
// The size of a marker kind's bitmap in pixels.
SIZE RulerMarkerSize(int kind);
