// A growable array of 32-bit values without virtual operations: the colour lists of a fill.
#pragma once

#include "platform/win/types.h"

struct TLIntBuffer {
    TLIntBuffer() = default;
    ~TLIntBuffer();
    TLIntBuffer(const TLIntBuffer&) = delete;
    TLIntBuffer& operator=(const TLIntBuffer&) = delete;

    // Makes the array hold nNewSize elements; 0 releases them. The capacity grows in multiples of
    // the grow step and never shrinks; new elements are 0. A grow step below 1 keeps the current one.
    // Throws CMemoryException when the memory cannot be had.
    void SetSize(int nNewSize, int nGrowBy);
    // An element-by-element copy of src (grow step 10).
    void Copy(const TLIntBuffer& src);
    int Add(int value);

    int GetSize() const { return m_nSize; }
    int GetAt(int i) const { return m_pData[i]; }
    int* GetData() { return m_pData; }
    const int* GetData() const { return m_pData; }

    int* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 10;
};
