#include "drawing/line_width.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "model/base/mem_helpers.h"

namespace {

// The widths of the list in tenths of a millimetre.
const int kLineWidthTenths[11] = {0, 1, 2, 4, 6, 8, 10, 20, 30, 40, 50};

}  // namespace

int LineWidthIndexToTwips(int index) {
    if (index < 0 || index >= int(std::size(kLineWidthTenths))) return 0;
    // Worked out once: a table's lines ask for their widths many times a paint.
    static const auto kTwips = [] {
        std::array<int, std::size(kLineWidthTenths)> twips{};
        for (size_t i = 0; i < twips.size(); ++i)
            twips[i] = (MulDiv(kLineWidthTenths[i], 14400, 254) + 5) / 10;
        return twips;
    }();
    return kTwips[size_t(index)];
}

int LineWidthTwipsToIndex(int twips) {
    // Clamped so that the tenfold width stays a 32-bit value.
    int tenths = MulDiv(std::clamp(twips, -0x0CCCCCCC, 0x0CCCCCCC) * 10, 254, 14400);
    if (twips != 0 && tenths < 1) tenths = 1;
    for (int i = 0; i < int(std::size(kLineWidthTenths)); ++i)
        if (kLineWidthTenths[i] == tenths) return i;
    return 0;
}

int NearestLineWidthIndex(int twips) {
    if (twips <= 0) return 0;
    int best = 1;
    for (int i = 2; i < int(std::size(kLineWidthTenths)); ++i)
        if (std::abs(LineWidthIndexToTwips(i) - twips) < std::abs(LineWidthIndexToTwips(best) - twips))
            best = i;
    return best;
}
