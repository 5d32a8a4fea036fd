/*
 * Zeroes words 0 to 24, so no source field applies.
 */
#include "drawing/grap_att_change.h"

void ClearAttrChangeMask(TLGrapAttChange* change) {
    for (int i = 0; i < ACW_FLAG_COUNT; ++i) change->m_nWords[i] = 0;
}
