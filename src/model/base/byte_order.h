// Little-endian fields of stored records, read and written byte by byte.
#pragma once

#include <vector>

#include "platform/win/types.h"

inline WORD GetW(const BYTE* p) {
    return WORD(p[0] | p[1] << 8);
}
inline DWORD GetDw(const BYTE* p) {
    return DWORD(GetW(p)) | DWORD(GetW(p + 2)) << 16;
}
inline LONG LongAt(const BYTE* p) {
    return LONG(GetDw(p));
}

inline void PutW(BYTE* p, WORD v) {
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}
inline void PutDw(BYTE* p, DWORD v) {
    PutW(p, WORD(v));
    PutW(p + 2, WORD(v >> 16));
}
inline void PutLong(BYTE* p, LONG v) {
    PutDw(p, DWORD(v));
}
// Appends the four bytes of v.
inline void PutLong(std::vector<BYTE>& out, LONG v) {
    for (int i = 0; i < 4; ++i) out.push_back(BYTE(DWORD(v) >> (8 * i)));
}
