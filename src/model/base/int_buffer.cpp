/*
 * Keeps a calloc'd block that the struct owns and the destructor frees. Changes of size go through
 * SetSize, which Copy and Add call before they write.
 */
#include "model/base/int_buffer.h"

#include <cstdlib>
#include <cstring>

#include "platform/afx/exceptions.h"

TLIntBuffer::~TLIntBuffer() {
    std::free(m_pData);
}

void TLIntBuffer::SetSize(int nNewSize, int nGrowBy) {
    if (nGrowBy > 0) m_nGrowBy = nGrowBy;
    if (nNewSize < 0) AfxThrowInvalidArgException();
    if (nNewSize == 0) {
        std::free(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
        return;
    }
    if (!m_pData || nNewSize > m_nMaxSize) {
        const long long grow = m_nGrowBy > 0 ? m_nGrowBy : 10;
        // Rounds up to a whole number of steps: 11 elements with a step of 10 give (11 + 9) / 10 *
        // 10 = 20. The 64-bit type keeps the sum from overflowing.
        const long long capacity = (nNewSize + grow - 1) / grow * grow;
        if (capacity > 0x3FFFFFFF) AfxThrowMemoryException();
        int* data = static_cast<int*>(std::calloc(size_t(capacity), sizeof(int)));
        if (!data) AfxThrowMemoryException();
        // The old block is freed only after this copy, so a failed allocation throws with the
        // elements still intact.
        if (m_pData) std::memcpy(data, m_pData, size_t(m_nSize) * sizeof(int));
        std::free(m_pData);
        m_pData = data;
        m_nMaxSize = int(capacity);
    } else if (nNewSize > m_nSize) {
        // Shrinking leaves old values behind the end, so they are cleared when the array grows
        // over them again.
        std::memset(m_pData + m_nSize, 0, size_t(nNewSize - m_nSize) * sizeof(int));
    }
    m_nSize = nNewSize;
}

void TLIntBuffer::Copy(const TLIntBuffer& src) {
    if (this == &src) return;
    SetSize(src.m_nSize, 10);
    if (src.m_nSize) std::memcpy(m_pData, src.m_pData, size_t(src.m_nSize) * sizeof(int));
}

int TLIntBuffer::Add(int value) {
    const int index = m_nSize;
    SetSize(m_nSize + 1, -1);
    m_pData[index] = value;
    return index;
}
