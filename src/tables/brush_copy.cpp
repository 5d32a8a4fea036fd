/*
 * Sets a brush's fill kind and copies one brush onto another, keeping the colour-list flag in step
 * with the kind.
 */
#include "tables/dbrush.h"

void TLDBrush::SetFillKind(int kind) {
    // Kinds from 17 up, except FILL_SPECIAL, become 2 plus the flag, so the number passed in
    // cannot be read back.
    if (kind >= 17 && kind != FILL_SPECIAL) {
        m_nFillKind = 2;
        m_bFlags |= GRADF_COLORLIST;
    } else {
        m_nFillKind = kind;
        m_bFlags &= BYTE(~GRADF_COLORLIST);
    }
}

void TLDBrush::CopyFrom(const TLDBrush& src) {
    if (this == &src) return;
    m_nFillKind = src.m_nFillKind;
    m_nPattern = src.m_nPattern;
    m_crPattern = src.m_crPattern;
    m_crFace = src.m_crFace;
    m_nAngle = src.m_nAngle;
    m_nCenterX = src.m_nCenterX;
    m_nCenterY = src.m_nCenterY;
    m_nBands = src.m_nBands;
    m_wSteps = src.m_wSteps;
    m_bFlags = src.m_bFlags;
    m_bSpare = src.m_bSpare;
    if (src.m_colors.GetSize())
        m_colors.Copy(src.m_colors);
    else
        m_colors.SetSize(0, -1);
}
