#include "tables/dbrush.h"

void TLDBrush::CopyFrom(const TLDBrush& src) {
    if (&src == this) return;
    m_nFillKind = src.m_nFillKind;
    m_nPattern = src.m_nPattern;
    m_crPattern = src.m_crPattern;
    m_crFace = src.m_crFace;
    m_nAngle = src.m_nAngle;
    m_nCenterX = src.m_nCenterX;
    m_nCenterY = src.m_nCenterY;
    m_nSteps = src.m_nSteps;
    m_nGradFlags = src.m_nGradFlags;
    m_nSpare = src.m_nSpare;
    m_nBands = src.m_nBands;
    if (src.m_ColorList.m_nSize > 0)
        m_ColorList.Copy(src.m_ColorList);
    else
        m_ColorList.SetSize(0, -1);
}

void TLDBrush::SetFillKind(int kind) {
    if (kind >= 17 && kind != 21) {
        m_nFillKind = 2;
        m_nGradFlags |= BRUSH_LIST_FLAG;
    } else {
        m_nFillKind = kind;
        m_nGradFlags &= BYTE(~BRUSH_LIST_FLAG);
    }
}
