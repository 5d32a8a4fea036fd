// The fill attribute as far as the cells need it: its fields with their defaults, copying and the
// fill kind. The drawing code owns the class (records, painting) and replaces this under the same
// name; copying and the fill kind stay with brush_copy.cpp.
#pragma once

#include "platform/win/types.h"
#include "tables/int_buffer.h"

// Bit of m_nGradFlags: the gradation runs through the colour list.
#define BRUSH_LIST_FLAG 0x02

class TLDBrush {
  public:
    TLDBrush() = default;
    TLDBrush(const TLDBrush&) = delete;
    TLDBrush& operator=(const TLDBrush&) = delete;

    // Every field that is stored, the band count and the colour list.
    void CopyFrom(const TLDBrush& src);
    // Kinds 17 and up other than 21 are gradations over the colour list: kind 2 with the list flag.
    void SetFillKind(int kind);

    int m_nFillKind = 0;  // 0 none, 1 plain, 2..20 gradations, 21 special
    BYTE m_nPattern = 2;
    COLORREF m_crPattern = 0x000000;
    COLORREF m_crFace = 0xFFFFFF;
    TLIntBuffer m_ColorList;
    TLIntBuffer m_WorkList;  // scratch of the painter, never copied
    int m_nAngle = 0;
    int m_nCenterX = 50;
    int m_nCenterY = 50;
    WORD m_nSteps = 30;
    BYTE m_nGradFlags = 0x01;
    BYTE m_nSpare = 0;
    int m_nBands = 36;
    int m_nWork[3] = {0, 0, 0};
};
