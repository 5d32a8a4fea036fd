// Region arithmetic: a region is a list of horizontal bands, each with sorted, disjoint x spans.
#pragma once

#include <vector>

#include "platform/win/types.h"

struct GdiBand {
    LONG y1 = 0;
    LONG y2 = 0;
    std::vector<LONG> xs;  // pairs [x1, x2): sorted, disjoint and not touching
    bool operator==(const GdiBand& o) const = default;
};

class GdiRegion {
  public:
    static GdiRegion FromRect(const RECT& r);
    // rows[i] holds the spans (pairs, any order, may overlap) of row y0 + i.
    static GdiRegion FromRows(LONG y0, std::vector<std::vector<LONG>>& rows);
    // mode is RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY.
    static GdiRegion Combine(const GdiRegion& a, const GdiRegion& b, int mode);

    bool IsEmpty() const { return m_bands.empty(); }
    RECT Box() const;
    int Type() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
    bool Contains(LONG x, LONG y) const;
    bool Intersects(const RECT& r) const;
    void Offset(LONG dx, LONG dy);
    // The band that holds row y, or null.
    const GdiBand* BandAt(LONG y) const;
    bool operator==(const GdiRegion& o) const = default;

    std::vector<GdiBand> m_bands;  // sorted by y, disjoint, none empty, neighbours differ
};

// Sorts and merges spans given as pairs so that they are disjoint and not touching.
void GdiNormalizeSpans(std::vector<LONG>& xs);
