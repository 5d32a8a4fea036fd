// The fill of a graphic attribute set: fill kind, pattern, colours and the stored gradation, with
// its record.
#pragma once

#include "model/base/int_buffer.h"
#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

// Bits of the gradation flags.
enum TLGradFlag {
    GRADF_OPTION = 0x01,
    GRADF_COLORLIST = 0x02,  // the gradation runs over the colour list
};

enum TLFillKind {
    FILL_NONE = 0,
    FILL_PLAIN = 1,
    FILL_SPECIAL = 21,  // nothing filled; the shadow painter shades the outline itself
};

class TLDBrush : public CObject {
    DECLARE_SERIAL(TLDBrush)
  public:
    TLDBrush();
    ~TLDBrush() override;

    void Serialize(CArchive& ar) override;
    virtual int GetDataSize() const { return (m_colors.GetSize() + 14) * 4; }

    // Kinds 17 and above (but the special fill) are gradations over the colour list.
    void SetFillKind(int kind);
    void CopyFrom(const TLDBrush& src);
    // The colours a gradation runs over: the colour list when it is in use, else pattern and face
    // colour.
    void GetColorList(TLIntBuffer& out) const;
    // The colour list becomes a copy of list (emptied first, grow step 10).
    void SetColorList(const TLIntBuffer& list);

    int m_nFillKind;
    signed char m_nPattern;  // 0 none, 1 face colour, 2 pattern colour, n >= 3 pattern n - 1
    COLORREF m_crPattern;
    COLORREF m_crFace;
    TLIntBuffer m_colors;
    TLIntBuffer m_workColors;  // scratch of the fill painter, never stored
    int m_nAngle;
    int m_nCenterX;
    int m_nCenterY;
    WORD m_wSteps;
    BYTE m_bFlags;
    BYTE m_bSpare;
    int m_nBands;  // working value of the gradation painter, never stored
    int m_nWork[3];
};
