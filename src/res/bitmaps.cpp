// The bitmaps, as pixel grids.
#include <iterator>
#include <vector>

#include "platform/win/resource.h"
#include "res/bitmap_ids.h"
#include "res/resources_internal.h"

namespace {

// A box with an arrow pointing down over a bar: more text follows below.
const char* const kOverflowMark[] = {
    "############", "#oooooooooo#", "#oooooooooo#", "#o########o#", "#oo######oo#", "#ooo####ooo#",
    "#oooo##oooo#", "#oooooooooo#", "#o########o#", "#oooooooooo#", "#oooooooooo#", "############",
};

const ResBitmap kBitmaps[] = {
    {IDB_OVERFLOW_MARK, nullptr, OVERFLOW_MARK_SIZE, OVERFLOW_MARK_SIZE, 1, kOverflowMark, nullptr},
};

}  // namespace

void TalLoadBitmaps() {
    static const std::vector<ResBitmap> all = [] {
        std::vector<ResBitmap> made(std::begin(kBitmaps), std::end(kBitmaps));
        TalToolBarBitmaps(&made);
        return made;
    }();
    SetResourceBitmaps(all.data(), all.size());
}
