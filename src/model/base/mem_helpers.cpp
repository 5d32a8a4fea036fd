#include "model/base/mem_helpers.h"

#include <cstdint>
#include <cstdlib>

#include "platform/afx/msgbox.h"

void* CheckedCalloc(DWORD count, DWORD size) {
    uint64_t bytes = uint64_t(count) * size;
    void* p = nullptr;
    if (bytes <= UINT32_MAX) p = std::calloc(bytes ? bytes : 1, 1);
    if (!p) AfxMessageBox(u"calloc:: 메모리가 부족합니다", MB_OK);
    return p;
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    int64_t p = int64_t(a) * b;
    int64_t d = c < 0 ? -int64_t(c) : c;
    int64_t q, r;
    if (p >= INT32_MIN && p <= INT32_MAX && d <= INT32_MAX) {
        // The usual case, scaling by screen units, fits the cheaper 32-bit division.
        q = int32_t(p) / int32_t(d);
        r = int32_t(p) % int32_t(d);
    } else {
        q = p / d;
        r = p % d;
    }
    // Half up for a non-negative quotient; a negative remainder never reaches the test, so negative
    // quotients stay truncated toward zero.
    if (2 * r >= d) ++q;
    if (c < 0) q = -q;
    if (q < INT32_MIN || q > INT32_MAX) return -1;
    return int(q);
}

int MmToTwip(int mm) {
    return MulDiv(mm, 14400, 254);
}

int TwipToMm(int twips) {
    return MulDiv(twips, 254, 14400);
}
