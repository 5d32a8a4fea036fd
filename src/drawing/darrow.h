// An arrow head at one end of a line: its style, the sized flag and the working geometry the last
// paint left, with its record. Sizing and painting the head belong to the painting code.
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class TLDArrow : public CObject {
    DECLARE_SERIAL(TLDArrow)
  public:
    TLDArrow();

    void Serialize(CArchive& ar) override;
    virtual int GetDataSize() const { return 52; }

    // The stored values: tip, previous point, length, width, style and the sized flag.
    void CopyFrom(const TLDArrow& src);

    POINT m_ptTip;
    POINT m_ptPrev;
    int m_nLength;
    int m_nWidth;
    float m_fLengthFactor;  // thousandths of the base size; never stored
    float m_fWidthFactor;
    int m_nStyle;  // 0 none .. 17
    int m_bSized;
};
