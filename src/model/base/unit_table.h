// The measurement units of the rulers: label step, tick spacings and marker snap, in twips.
#pragma once

#include "platform/win/types.h"

struct TLUnitRow {
    int m_nLabelStep;
    int m_nSmallTick;
    int m_nMediumTick;
    int m_nLabelTick;
    int m_nSnap;
    LPCWSTR m_pszName;
};

// mm, cm, inch, point, pica; g_ScreenInfo.m_nRulerUnit picks the row.
extern TLUnitRow g_UnitTable[5];
void InitUnitTable();
