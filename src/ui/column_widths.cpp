/*
 * Adds up the widths and gaps of a column group, shrinks them until they fit a given room, and
 * copies a column layout between pages. Nothing is kept between calls; the caller's arrays are
 * changed in place.
 */
#include "ui/column_widths.h"

#include <algorithm>

#include "model/settings/column_block.h"

int ColumnEntriesSum(const WORD* lengths, const WORD* gaps, int count) {
    int sum = 0;
    for (int c = 0; c < count; ++c) {
        sum += lengths[c];
        if (c + 1 < count) sum += gaps[c];
    }
    return sum;
}

void FitColumnEntries(WORD* lengths, WORD* gaps, int count, int room) {
    if (count <= 0) return;
    int excess = ColumnEntriesSum(lengths, gaps, count) - room;
    // Entries in page order are width 0, gap 0, width 1, ..., width count - 1.
    for (int e = 2 * count - 2; e >= 0 && excess > 0; --e) {
        // Even e is a width and odd e a gap, both at index e / 2: with count 3, e = 4, 3, 2, 1, 0
        // means width 2, gap 1, width 1, gap 0, width 0.
        WORD& entry = (e & 1) ? gaps[e / 2] : lengths[e / 2];
        const int spare = int(entry) - kMinColumnEntry;
        if (spare <= 0) continue;
        const int give = std::min(spare, excess);
        entry = WORD(entry - give);
        excess -= give;
    }
}

void CopyColumnLayout(const TLColumn& src, TLColumn* dst) {
    // The assignment below overwrites the margins too, so they are saved first.
    const WORD top = dst->m_wTop, bottom = dst->m_wBottom, left = dst->m_wLeft, right = dst->m_wRight;
    *dst = src;
    dst->m_wTop = top;
    dst->m_wBottom = bottom;
    dst->m_wLeft = left;
    dst->m_wRight = right;
}
