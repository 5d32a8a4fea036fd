#include "platform/win/heap_policy.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// What the heap keeps freed at its top before it shrinks.
constexpr int kHeapKeptTop = 8 * 1024 * 1024;

}  // namespace

void HeapKeepFreedTop() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kHeapKeptTop);
#endif
}
