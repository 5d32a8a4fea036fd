// Binary search over a sorted array of fixed-size elements.
#pragma once

#include "platform/win/types.h"

typedef int (*TLCompareProc)(const void* element, const void* key);

// The element for which compare(element, key) is 0, or nullptr. The array is sorted ascending by
// compare; only elements inside the array are probed. Any null or zero argument gives nullptr.
const void* BinarySearch(const void* key, const void* base, DWORD count, DWORD size, TLCompareProc compare);
