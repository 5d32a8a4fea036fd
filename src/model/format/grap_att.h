// The graphic attribute set: pen, fill, shadow, corner radius and the two arrow styles. Every
// drawing object is one; the document and the settings keep default sets.
#pragma once

#include "model/format/dbrush.h"
#include "model/format/dpen.h"
#include "model/format/dshade.h"
#include "model/records/record_tags.h"
#include "platform/afx/object.h"

class TLGrapAtt : public CObject {
    DECLARE_SERIAL(TLGrapAtt)
  public:
    TLGrapAtt();

    // The set's record, then the pen's, the fill's and the shadow's.
    void Serialize(CArchive& ar) override;
    virtual int GetDataSize() const;

    // Of the shadow only the stored values are taken.
    void CopyFrom(const TLGrapAtt& src);
    // Fill kind, gradation angle and centre by preset code; 0 for a code of no preset.
    int SetBrushKindPreset(WORD code);
    void SetPatternColor(COLORREF color) { m_brush.m_crPattern = color; }
    COLORREF GetPatternColor() const { return m_brush.m_crPattern; }
    void SetFillColor(COLORREF color) { m_brush.m_crFace = color; }
    COLORREF GetFillColor() const { return m_brush.m_crFace; }
    // Corner radius and arrow styles back to their defaults; pen, fill and shadow stay.
    void ResetGrapAtt();

    TLDPen m_pen;
    TLDBrush m_brush;
    TLDShade m_shade;
    int m_nCornerRadius;
    int m_nStartArrow;
    int m_nEndArrow;
};
