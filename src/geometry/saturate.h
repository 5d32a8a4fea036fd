// Saturating conversions for geometry that may come from damaged records: every double-to-int
// conversion of the geometry code goes through TruncToInt or RoundToInt, so that a huge value, an
// infinity or a NaN gives a defined coordinate instead of undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncates toward zero; values beyond the int range give its nearest end, NaN gives 0.
inline int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return int(v);
}

// Rounds halves away from zero (the value minus 0.5 when negative, plus 0.5 otherwise, truncated).
inline int RoundToInt(double v) {
    return TruncToInt(v < 0 ? v - 0.5 : v + 0.5);
}

// A 64-bit sum or difference of coordinates brought back into the int range.
inline int ClampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

// A device length or offset kept in 16 bits.
inline short ClampToShort(int64_t v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return short(v);
}
