/*
 * Represents a set of pixels as horizontal bands, each holding the x edges shared by its rows as
 * sorted start and end pairs. Bands run from top to bottom without overlapping, and both rows and
 * spans exclude their end. Building from rows, combining and moving all go through AppendBand,
 * which drops empty bands and joins equal neighbours. The queries rely on that order and on no
 * band being empty.
 */
#include "platform/win/gdi_region.h"

#include <algorithm>
#include <utility>

#include "platform/win/gdi_defs.h"

// Sorts the pairs, drops empty or reversed ones and joins those that overlap or touch: {5,9, 1,3,
// 3,5} becomes {1,9}. An odd last value is ignored.
void GdiNormalizeSpans(std::vector<LONG>& xs) {
    std::vector<std::pair<LONG, LONG>> spans;
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i] < xs[i + 1]) spans.emplace_back(xs[i], xs[i + 1]);
    std::sort(spans.begin(), spans.end());
    xs.clear();
    for (auto& s : spans) {
        if (!xs.empty() && s.first <= xs.back()) {
            xs.back() = std::max(xs.back(), s.second);
        } else {
            xs.push_back(s.first);
            xs.push_back(s.second);
        }
    }
}

namespace {

// Callers must append from top to bottom, since only the last band is compared. Joining equal
// neighbours is what lets Type recognise a rectangle by its single band.
void AppendBand(std::vector<GdiBand>& bands, LONG y1, LONG y2, std::vector<LONG>&& xs) {
    if (xs.empty() || y1 >= y2) return;
    if (!bands.empty() && bands.back().y2 == y1 && bands.back().xs == xs) {
        bands.back().y2 = y2;
        return;
    }
    bands.push_back(GdiBand{y1, y2, std::move(xs)});
}

bool Apply(int mode, bool a, bool b) {
    switch (mode) {
        case RGN_AND:
            return a && b;
        case RGN_OR:
            return a || b;
        case RGN_XOR:
            return a != b;
        case RGN_DIFF:
            return a && !b;
        default:
            return a;
    }
}

// The cursor i only moves forward, so one pass must ask for x in ascending order. An x equal to a
// span's end is already outside it.
bool Inside(const std::vector<LONG>& xs, size_t& i, LONG x) {
    while (i < xs.size() && xs[i + 1] <= x) i += 2;
    return i < xs.size() && xs[i] <= x;
}

// Walks the edges of both lists and emits one wherever the combined state flips. With a = {0,10},
// b = {4,6} and RGN_DIFF the states at 0, 4, 6, 10 are in, out, in, out, giving {0,4,6,10}. Both
// inputs are outside at the last edge, where each mode yields false, so the output is always
// closed in pairs.
std::vector<LONG> Combine1D(const std::vector<LONG>& a, const std::vector<LONG>& b, int mode) {
    std::vector<LONG> edges;
    edges.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(edges));
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<LONG> out;
    size_t ia = 0, ib = 0;
    bool open = false;
    for (LONG x : edges) {
        bool in = Apply(mode, Inside(a, ia, x), Inside(b, ib, x));
        if (in != open) {
            out.push_back(x);
            open = in;
        }
    }
    return out;
}

}  // namespace

// Corners may come swapped; a rectangle without width or height gives the empty region.
GdiRegion GdiRegion::FromRect(const RECT& r) {
    GdiRegion rgn;
    LONG l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
    LONG t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
    if (l < rr && t < b) rgn.m_bands.push_back(GdiBand{t, b, {l, rr}});
    return rgn;
}

// Row i covers y0 + i. The rows are normalised in place and then moved from, so the caller must
// not count on their contents afterwards.
GdiRegion GdiRegion::FromRows(LONG y0, std::vector<std::vector<LONG>>& rows) {
    GdiRegion rgn;
    for (size_t i = 0; i < rows.size(); ++i) {
        GdiNormalizeSpans(rows[i]);
        LONG y = y0 + static_cast<LONG>(i);
        AppendBand(rgn.m_bands, y, y + 1, std::move(rows[i]));
    }
    return rgn;
}

GdiRegion GdiRegion::Combine(const GdiRegion& a, const GdiRegion& b, int mode) {
    if (mode == RGN_COPY) return a;
    if (mode == RGN_AND) {
        // Clips are mostly rectangles: their common part without the band sweep.
        if (a.m_bands.empty() || b.m_bands.empty()) return GdiRegion();
        if (a.m_bands.size() == 1 && b.m_bands.size() == 1 && a.m_bands[0].xs.size() == 2 &&
            b.m_bands[0].xs.size() == 2) {
            const GdiBand &p = a.m_bands[0], &q = b.m_bands[0];
            const RECT r{std::max(p.xs[0], q.xs[0]), std::max(p.y1, q.y1), std::min(p.xs[1], q.xs[1]),
                         std::min(p.y2, q.y2)};
            // The test must come before FromRect, which would swap reversed edges: spans 0 to 2
            // and 5 to 9 meet as left 5, right 2, and would turn into a span from 2 to 5.
            return r.left < r.right && r.top < r.bottom ? FromRect(r) : GdiRegion();
        }
    }
    // Cuts the plane at each band edge of either region, so that within one strip neither input
    // changes and a single Combine1D serves all its rows.
    std::vector<LONG> ys;
    for (const GdiBand& band : a.m_bands) ys.insert(ys.end(), {band.y1, band.y2});
    for (const GdiBand& band : b.m_bands) ys.insert(ys.end(), {band.y1, band.y2});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    static const std::vector<LONG> none;
    GdiRegion out;
    size_t ia = 0, ib = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        LONG y = ys[k];
        while (ia < a.m_bands.size() && a.m_bands[ia].y2 <= y) ++ia;
        while (ib < b.m_bands.size() && b.m_bands[ib].y2 <= y) ++ib;
        // A strip in a gap or past the last band counts as having no spans.
        const std::vector<LONG>& xa =
            ia < a.m_bands.size() && a.m_bands[ia].y1 <= y ? a.m_bands[ia].xs : none;
        const std::vector<LONG>& xb =
            ib < b.m_bands.size() && b.m_bands[ib].y1 <= y ? b.m_bands[ib].xs : none;
        AppendBand(out.m_bands, y, ys[k + 1], Combine1D(xa, xb, mode));
    }
    return out;
}

RECT GdiRegion::Box() const {
    RECT r{0, 0, 0, 0};
    if (m_bands.empty()) return r;
    r.top = m_bands.front().y1;
    r.bottom = m_bands.back().y2;
    r.left = m_bands.front().xs.front();
    r.right = m_bands.front().xs.back();
    // Top and bottom follow from the band order, but any band may reach furthest left or right.
    for (const GdiBand& band : m_bands) {
        r.left = std::min(r.left, band.xs.front());
        r.right = std::max(r.right, band.xs.back());
    }
    return r;
}

int GdiRegion::Type() const {
    if (m_bands.empty()) return NULLREGION;
    return m_bands.size() == 1 && m_bands[0].xs.size() == 2 ? SIMPLEREGION : COMPLEXREGION;
}

const GdiBand* GdiRegion::BandAt(LONG y) const {
    // Finds the first band ending below y; it may also start below y when y falls in a gap. With
    // bands 0 to 5 and 8 to 10, y = 6 finds the second, and the check on y1 rejects it.
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                               [](LONG v, const GdiBand& band) { return v < band.y2; });
    return it != m_bands.end() && it->y1 <= y ? &*it : nullptr;
}

bool GdiRegion::Contains(LONG x, LONG y) const {
    const GdiBand* band = BandAt(y);
    if (!band) return false;
    // An odd number of edges at or before x means inside: for {2,5,8,9}, x = 4 has passed one
    // edge, x = 5 two.
    auto it = std::upper_bound(band->xs.begin(), band->xs.end(), x);
    return (it - band->xs.begin()) % 2 == 1;
}

bool GdiRegion::Intersects(const RECT& r) const {
    if (r.left >= r.right || r.top >= r.bottom) return false;
    for (const GdiBand& band : m_bands) {
        if (band.y2 <= r.top || band.y1 >= r.bottom) continue;
        for (size_t i = 0; i < band.xs.size(); i += 2)
            if (band.xs[i] < r.right && band.xs[i + 1] > r.left) return true;
    }
    return false;
}

void GdiRegion::Offset(LONG dx, LONG dy) {
    // Coordinates stay within +-2^30; a region pushed past that is cut there.
    auto move = [](LONG v, LONG d) {
        // The sum is taken in 64 bits so that it cannot overflow before the clamp.
        return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(v) + d, -(1 << 30), 1 << 30));
    };
    GdiRegion moved;
    for (GdiBand& band : m_bands) {
        std::vector<LONG> xs;
        for (LONG x : band.xs) xs.push_back(move(x, dx));
        // Clamping can squeeze spans to nothing at the limit; they are dropped here, and bands
        // flattened the same way are dropped by AppendBand.
        GdiNormalizeSpans(xs);
        AppendBand(moved.m_bands, move(band.y1, dy), move(band.y2, dy), std::move(xs));
    }
    *this = std::move(moved);
}
