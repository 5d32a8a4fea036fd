// The outline of text art as typed points, for hit tests and outlines.
#include <algorithm>

#include "shapes/texture.h"

int TLTexture::BuildOutline(TLOutlinePath* out) {
    out->Clear();
    const int n = m_pPoints ? std::min(m_nPoints, int(m_pathFlags.GetSize())) : 0;
    const bool stepBack = !m_bNew && m_bHoles;
    for (int i = 0; i < n; ++i) {
        const BYTE flag = m_pathFlags[i];
        if (stepBack && (flag & OUTLINE_CLOSE)) {
            // Back by four entries, never before the first one.
            const size_t land = out->points.size() >= 4 ? out->points.size() - 4 : 0;
            if (land < out->types.size()) {
                out->types[land] |= OUTLINE_CLOSE;
                out->points.resize(land + 1);
                out->types.resize(land + 1);
            }
            continue;
        }
        out->Add(m_pPoints[i], flag);
    }
    return out->Count();
}
