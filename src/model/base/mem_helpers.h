// Allocation and scaling helpers that the whole program uses.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

// Allocates count * size zeroed bytes; release with free(). Shows the out-of-memory message and
// returns nullptr when the memory cannot be had, including when count * size does not fit in 32 bits.
// A request for zero bytes still returns a (one-byte) block, so that success can be told from failure.
void* CheckedCalloc(DWORD count, DWORD size);

// a * b / c over a 64-bit product. A non-negative quotient rounds half up, a negative one truncates
// toward zero; a negative divisor gives the negated result of its magnitude, so
// MulDiv(a, b, -c) == -MulDiv(a, b, c). Returns -1 when c is 0 or the rounded result leaves the
// signed 32-bit range.
// Inline: drawing scales thousands of places a paint, most by a constant divisor that the compiler
// turns into a multiplication.
inline int MulDiv(int a, int b, int c) {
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

// Page lengths: whole millimetres to twips and back, through MulDiv (1 mm = 14400 / 254 twips).
int MmToTwip(int mm);
int TwipToMm(int twips);
