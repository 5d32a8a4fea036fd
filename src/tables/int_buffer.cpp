/*
 * Keeps a growable block of integers whose elements past the old size read as 0. SetSize does the
 * allocating and freeing, and Copy relies on it to make room before copying the values.
 */
#include "tables/int_buffer.h"

#include <cstdlib>
#include <cstring>

#include "platform/afx/exceptions.h"

TLIntBuffer::~TLIntBuffer() {
    std::free(m_pData);
}

void TLIntBuffer::SetSize(int nNewSize, int nGrowBy) {
    // The emptying call passes -1: a later growth still needs a real step.
    if (nGrowBy > 0) m_nGrowBy = nGrowBy;
    if (nNewSize <= 0) {
        std::free(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
        return;
    }
    if (!m_pData || nNewSize > m_nMaxSize) {
        const long long step = m_nGrowBy;
        // Rounds up to a whole number of steps: size 12 with step 10 gives 21 / 10 * 10 = 20. The
        // 64-bit type keeps the sum from overflowing.
        const long long capacity = (nNewSize + step - 1) / step * step;
        if (capacity > 0x3FFFFFFF) AfxThrowMemoryException();
        int* data = static_cast<int*>(std::calloc(size_t(capacity), sizeof(int)));
        if (!data) AfxThrowMemoryException();
        // Only the used elements are carried over; calloc has zeroed the rest.
        if (m_pData) std::memcpy(data, m_pData, size_t(m_nSize) * sizeof(int));
        std::free(m_pData);
        m_pData = data;
        m_nMaxSize = int(capacity);
    } else if (nNewSize > m_nSize) {
        // Elements uncovered again within the capacity read as 0, as new ones do.
        std::memset(m_pData + m_nSize, 0, size_t(nNewSize - m_nSize) * sizeof(int));
    }
    m_nSize = nNewSize;
}

void TLIntBuffer::Copy(const TLIntBuffer& src) {
    if (this == &src) return;
    SetSize(src.m_nSize, 10);
    // An empty source has left m_pData null, so there is nothing to copy.
    if (src.m_nSize) std::memcpy(m_pData, src.m_pData, size_t(src.m_nSize) * sizeof(int));
}
