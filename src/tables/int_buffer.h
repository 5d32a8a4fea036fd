// A growable array of 32-bit values, as the fills keep their colour lists.
#pragma once

#include "platform/win/types.h"

struct TLIntBuffer {
    TLIntBuffer() = default;
    ~TLIntBuffer() { SetSize(0, m_nGrowBy); }
    TLIntBuffer(const TLIntBuffer&) = delete;
    TLIntBuffer& operator=(const TLIntBuffer&) = delete;

    // Size 0 frees the data. Growing rounds the capacity up to a multiple of growBy and zeroes the
    // new elements; the capacity never shrinks otherwise. FALSE when memory runs out (nothing
    // changes then).
    BOOL SetSize(int size, int growBy);
    // An element-by-element copy of src, growing by 10.
    BOOL Copy(const TLIntBuffer& src);

    int* m_pData = nullptr;
    int m_nSize = 0;
    int m_nCapacity = 0;
    int m_nGrowBy = 10;
};
