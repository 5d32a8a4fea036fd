// Allocation and scaling helpers that the whole program uses.
#pragma once

#include "platform/win/types.h"

// Allocates count * size zeroed bytes; release with free(). Shows the out-of-memory message and
// returns nullptr when the memory cannot be had, including when count * size does not fit in 32 bits.
// A request for zero bytes still returns a (one-byte) block, so that success can be told from failure.
void* CheckedCalloc(DWORD count, DWORD size);

// a * b / c over a 64-bit product. A non-negative quotient rounds half up, a negative one truncates
// toward zero; a negative divisor gives the negated result of its magnitude, so
// MulDiv(a, b, -c) == -MulDiv(a, b, c). Returns -1 when c is 0 or the rounded result leaves the
// signed 32-bit range.
int MulDiv(int a, int b, int c);

// Page lengths: whole millimetres to twips and back, through MulDiv (1 mm = 14400 / 254 twips).
int MmToTwip(int mm);
int TwipToMm(int twips);
