// A solid device pen of a width and colour, with the null brush, selected for a scope and put back
// (and deleted) at its end. A pen thinner than 2 draws its gaps in the colour too: the background
// colour and the opaque background mode are set for the scope.
#pragma once

#include "platform/win/types.h"

class TLSolidPenScope {
  public:
    TLSolidPenScope(HDC dc, int width, COLORREF colour);
    ~TLSolidPenScope();
    TLSolidPenScope(const TLSolidPenScope&) = delete;
    TLSolidPenScope& operator=(const TLSolidPenScope&) = delete;

  private:
    HDC m_dc;
    HPEN m_hPen;
    HGDIOBJ m_hOldPen;
    HGDIOBJ m_hOldBrush;
    bool m_bThin;
    COLORREF m_crOldBk = 0;
    int m_nOldBkMode = 0;
};
