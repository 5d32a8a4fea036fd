#include "platform/win/gdi_surface.h"

bool GdiSurface::Allocate(int cx, int cy, uint32_t fill) {
    if (cx < 0 || cy < 0) return false;
    // Refuse sizes that cannot be addressed rather than allocating something huge by accident.
    if (cx > 0 && cy > 0 && static_cast<uint64_t>(cx) * static_cast<uint64_t>(cy) > (1ull << 28))
        return false;
    m_cx = cx;
    m_cy = cy;
    m_own.assign(static_cast<size_t>(cx) * static_cast<size_t>(cy), fill);
    m_pBits = m_own.data();
    m_nStride = cx;
    return true;
}
