/*
 * Halves the range that can still hold the key until compare gives 0 or the range is empty.
 */
#include "model/base/binary_search.h"

const void* BinarySearch(const void* key, const void* base, DWORD count, DWORD size, TLCompareProc compare) {
    if (!key || !base || !count || !size || !compare) return nullptr;
    const BYTE* bytes = static_cast<const BYTE*>(base);
    DWORD low = 0, high = count;  // [low, high) still to search
    while (low < high) {
        // Adding half the distance keeps the midpoint inside DWORD, where low + high could
        // overflow.
        DWORD mid = low + (high - low) / 2;
        const void* element = bytes + size_t(mid) * size;
        int c = compare(element, key);
        if (c == 0) return element;
        if (c < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return nullptr;
}
