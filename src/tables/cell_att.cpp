/*
 * Zeroes an attribute record with its change flags, so a fresh record applies nothing until a
 * caller sets them; m_Fill stays untouched.
 */
#include "tables/cell_att.h"

void TLCellAttr::Clear() {
    m_bSingleArea = m_bHasDiagonal = m_bInnerV = m_bInnerH = 0;
    for (int i = 0; i < 4; ++i) m_nInset[i] = m_bInsetChanged[i] = 0;
    m_Diagonal = {0, 0, 0, 0};
    m_nDiagonalKind = 0;
    m_bDiagonalChanged = m_bDiagonalColor = 0;
    m_nSideMask = 0;
    for (TLSideLine& side : m_Sides) side = {0, 0, 0, 0};
    m_bWidthChanged = m_bStyleChanged = m_bCapChanged = m_bColorChanged = m_bFillChanged = 0;
}
