// The pen of a graphic attribute set: line style, width, colours and paint mode, with its record.
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLDPen : public CValueObject {
    DECLARE_SERIAL(TLDPen)
  public:
    TLDPen();
    TLDPen(const TLDPen&) = default;
    TLDPen& operator=(const TLDPen&) = default;

    void Serialize(CArchive& ar) override;
    virtual int GetDataSize() const { return 44; }

    // Every value, the width parts worked out afresh from the width.
    void CopyFrom(const TLDPen& src);
    void UpdateWidthParts();
    // The width the style paints with: 0 for no line, the band count of the multi-line styles (4, 5,
    // 5, 8 on a screen; 16, 17, 17, 18 when thick, as a printer paints them), else the width field.
    int GetLineWidth(bool thick) const;
    // The screen's width for the style.
    int GetWidthForStyle() const { return GetLineWidth(false); }

    int m_nStyle;  // 0 none, 1 solid, 2..5 dashed, 6..9 multi-line
    int m_nWidth;  // twips; device units while painting
    COLORREF m_crLine;
    COLORREF m_crSecond;
    signed char m_nPaintMode;  // 0 none, 1 second colour, 2 line colour, n >= 3 pattern n - 1
    int m_nAuxValue;
    int m_nHalfWidth;
    int m_nOddPart;
    int m_nDashUnit;
};
