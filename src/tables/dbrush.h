// The fill attribute as far as the cells need it: its fields with their defaults, copying and the
// fill kind. The drawing code owns the class with its record and painting, under the same names.
#pragma once

#include "platform/win/types.h"
#include "tables/int_buffer.h"

// Bits of the gradation flags.
#define GRADF_OPTION 0x01
#define GRADF_COLORLIST 0x02  // the gradation runs over the colour list

#define FILL_NONE 0
#define FILL_PLAIN 1
#define FILL_SPECIAL 21

class TLDBrush {
  public:
    TLDBrush() = default;
    TLDBrush(const TLDBrush&) = delete;
    TLDBrush& operator=(const TLDBrush&) = delete;

    // Kinds 17 and above (but the special fill) are gradations over the colour list.
    void SetFillKind(int kind);
    // Every stored field, the band count and the colour list.
    void CopyFrom(const TLDBrush& src);

    int m_nFillKind = FILL_NONE;
    signed char m_nPattern = 2;  // 0 none, 1 face colour, 2 pattern colour, n >= 3 pattern n - 1
    COLORREF m_crPattern = 0x000000;
    COLORREF m_crFace = 0xFFFFFF;
    TLIntBuffer m_colors;
    TLIntBuffer m_workColors;  // scratch of the fill painter, never copied
    int m_nAngle = 0;
    int m_nCenterX = 50;
    int m_nCenterY = 50;
    WORD m_wSteps = 30;
    BYTE m_bFlags = GRADF_OPTION;
    BYTE m_bSpare = 0;
    int m_nBands = 36;
    int m_nWork[3] = {0, 0, 0};
};
