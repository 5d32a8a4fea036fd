// The shadow of a graphic attribute set, with its record.
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLDShade : public CObject {
    DECLARE_SERIAL(TLDShade)
  public:
    TLDShade();

    void Serialize(CArchive& ar) override;
    virtual int GetDataSize() const { return 36; }

    COLORREF m_crShade;
    signed char m_nKind;  // 1 or less solid, n >= 2 pattern n - 1
    short m_nOffsetX;     // to the right, document units (device units while painting)
    short m_nOffsetY;     // downward
    int m_bShown;
    // Working values of the shadow painter.
    int m_nPenStyle;
    int m_nStrokeWidth;
    int m_nHalfWidth;
    int m_nOddPart;
    int m_nDashUnit;
};
