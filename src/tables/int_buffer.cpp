#include "tables/int_buffer.h"

#include <cstdlib>
#include <cstring>

#include "model/mem_helpers.h"

BOOL TLIntBuffer::SetSize(int size, int growBy) {
    m_nGrowBy = growBy;
    if (size <= 0) {
        std::free(m_pData);
        m_pData = nullptr;
        m_nSize = m_nCapacity = 0;
        return TRUE;
    }
    if (m_pData && size <= m_nCapacity) {
        // Elements uncovered by a later growth within the capacity read as 0.
        if (size > m_nSize) std::memset(m_pData + m_nSize, 0, size_t(size - m_nSize) * sizeof(int));
        m_nSize = size;
        return TRUE;
    }
    // A step below 1 (the emptying call passes -1) grows to the size exactly.
    const long long step = growBy > 0 ? growBy : 1;
    const long long capacity = (size + step - 1) / step * step;
    if (capacity > 0x7FFFFFFF / 4) return FALSE;
    int* data = static_cast<int*>(CheckedCalloc(DWORD(capacity), sizeof(int)));
    if (!data) return FALSE;
    if (m_pData) {
        std::memcpy(data, m_pData, size_t(m_nSize) * sizeof(int));
        std::free(m_pData);
    }
    m_pData = data;
    m_nCapacity = int(capacity);
    m_nSize = size;
    return TRUE;
}

BOOL TLIntBuffer::Copy(const TLIntBuffer& src) {
    if (&src == this) return TRUE;
    if (!SetSize(src.m_nSize, 10)) return FALSE;
    if (src.m_nSize > 0) std::memcpy(m_pData, src.m_pData, size_t(src.m_nSize) * sizeof(int));
    return TRUE;
}
