/*
 * Packs the view options into four bytes through a table that gives each code its byte, shift and
 * mask.
 */
#include "model/settings/view_option.h"

namespace {

struct OptionPlace {
    BYTE byteIndex;
    BYTE shift;
    BYTE mask;  // 1 for a flag, 0x0F for a nibble
};

// Indexed by code; code 0 is unused.
const OptionPlace kPlaces[18] = {
    {0, 0, 0}, {0, 0, 1},    {0, 1, 1},    {0, 2, 1}, {0, 3, 1}, {0, 4, 1},
    {0, 5, 1}, {0, 6, 1},    {0, 7, 1},    {1, 0, 1}, {1, 1, 1}, {2, 4, 0x0F},
    {1, 2, 1}, {2, 0, 0x0F}, {1, 4, 0x0F}, {1, 3, 1}, {3, 0, 1}, {3, 1, 1},
};

}  // namespace

BYTE TLViewOption::Get(WORD code) const {
    if (code < 1 || code > 17) return 0;
    const OptionPlace& p = kPlaces[code];
    return BYTE((m_byte[p.byteIndex] >> p.shift) & p.mask);
}

void TLViewOption::Set(WORD code, BYTE value) {
    if (code < 1 || code > 17) return;
    const OptionPlace& p = kPlaces[code];
    BYTE& b = m_byte[p.byteIndex];
    // Only the code's own bits change. Code 11 with value 3 turns byte 2 from 0x20 into 0x30 and
    // leaves the low nibble, code 13, as it was.
    b = BYTE((b & ~(p.mask << p.shift)) | ((value & p.mask) << p.shift));
}

// Turns on codes 2, 5, 7, 8, 10, 16 and 17 and sets code 11 to 2; the rest are 0.
void TLViewOption::SetDefaults() {
    m_byte[0] = 0xD2;
    m_byte[1] = 0x02;
    m_byte[2] = 0x20;
    m_byte[3] = 0x03;
}
