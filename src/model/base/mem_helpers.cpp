/*
 * Allocates zeroed memory with an overflow check and converts page lengths.
 */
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

// 210 mm is 3024000 / 254, which rounds to 11906 twips; TwipToMm gives 210 back.
int MmToTwip(int mm) {
    return MulDiv(mm, 14400, 254);
}

int TwipToMm(int twips) {
    return MulDiv(twips, 254, 14400);
}
