// The bitmaps, as pixel grids; the larger pictures are drawn at first load (bitmaps_drawn.cpp).
#include <iterator>
#include <vector>

#include "platform/win/resource.h"
#include "res/bitmap_ids.h"
#include "res/resources_internal.h"

namespace {

// clang-format off

// A box with an arrow pointing down over a bar: more text follows below.
const char* const kOverflowMark[] = {
    "############", "#oooooooooo#", "#oooooooooo#", "#o########o#", "#oo######oo#", "#ooo####ooo#",
    "#oooo##oooo#", "#oooooooooo#", "#o########o#", "#oooooooooo#", "#oooooooooo#", "############",
};

// Track outlines: a fine checker, diagonal stripes and sparse dots, so the three styles differ.
const char* const kTrackChecker[] = {
    "#o#o#o#o", "o#o#o#o#", "#o#o#o#o", "o#o#o#o#", "#o#o#o#o", "o#o#o#o#", "#o#o#o#o", "o#o#o#o#",
};
const char* const kTrackStripes[] = {
    "##oo##oo", "#oo##oo#", "oo##oo##", "o##oo##o", "##oo##oo", "#oo##oo#", "oo##oo##", "o##oo##o",
};
const char* const kTrackDots[] = {
    "#ooo#ooo", "oooooooo", "oo#ooo#o", "oooooooo", "#ooo#ooo", "oooooooo", "oo#ooo#o", "oooooooo",
};

// Ruler markers. A mask is black where the marker stands; an image is black outside it, so that
// the inverting copy leaves the ground alone there.
const char* const kTabImage[] = {"########", "########", "########", "########", "########", "########"};
const char* const kTabLeftMask[] = {
    "ooo##ooo", "ooo##ooo", "ooo##ooo", "ooo##ooo", "ooo#####", "ooo#####",
};
const char* const kTabRightMask[] = {
    "ooo##ooo", "ooo##ooo", "ooo##ooo", "ooo##ooo", "#####ooo", "#####ooo",
};
const char* const kTabCenterMask[] = {
    "ooo##ooo", "ooo##ooo", "ooo##ooo", "ooo##ooo", "########", "########",
};
const char* const kTabDecimalMask[] = {
    "ooo##ooo", "ooo##o##", "ooo##o##", "ooo##ooo", "########", "########",
};
const char* const kTabBarMask[] = {
    "ooo##ooo", "ooo##ooo", "ooo##ooo", "ooo##ooo", "ooo##ooo", "ooo##ooo",
};
const char* const kDownMask[] = {
    "#########", "#########", "o#######o", "o#######o", "oo#####oo", "oo#####oo", "ooo###ooo", "oooo#oooo",
};
const char* const kDownImage[] = {
    "#########", "#ooooooo#", "##ooooo##", "##ooooo##", "###ooo###", "###ooo###", "####o####", "#########",
};
const char* const kUpMask[] = {
    "oooo#oooo", "ooo###ooo", "oo#####oo", "oo#####oo", "o#######o", "o#######o", "#########", "#########",
};
const char* const kUpImage[] = {
    "#########", "####o####", "###ooo###", "###ooo###", "##ooooo##", "##ooooo##", "#ooooooo#", "#########",
};
const char* const kBoxMask[] = {
    "#########", "#########", "#########", "#########", "#########", "#########",
};
const char* const kBoxImage[] = {
    "#########", "#ooooooo#", "#ooooooo#", "#ooooooo#", "#ooooooo#", "#########",
};

// The drop-down arrow, black on white for the AND copy.
const char* const kDropArrow[] = {"#######", "o#####o", "oo###oo", "ooo#ooo"};

// Font technologies, 12 pixels each: a scalable face (two Ts), a bitmap face (a blocky A) and a
// device face (a printer).
const char* const kFontTypes[] = {
    "oooooooooooo" "oooooooooooo" "oooooooooooo",
    "######oooooo" "oooo##oooooo" "ooo######ooo",
    "oo##oooooooo" "ooo#oo#ooooo" "ooo#oooo#ooo",
    "oo##o######o" "ooo#oo#ooooo" "o##########o",
    "oo##ooo##ooo" "oo#oooo#oooo" "o#oooooooo#o",
    "oo##ooo##ooo" "oo######oooo" "o#oooooo#o#o",
    "oo##ooo##ooo" "o#oooooo#ooo" "o#oooooooo#o",
    "ooooooo##ooo" "o#oooooo#ooo" "o##########o",
    "ooooooo##ooo" "##oooooo##oo" "ooo#oooo#ooo",
    "oooooooooooo" "oooooooooooo" "ooo######ooo",
    "oooooooooooo" "oooooooooooo" "oooooooooooo",
    "oooooooooooo" "oooooooooooo" "oooooooooooo",
};

// clang-format on

const ResBitmap kBitmaps[] = {
    {IDB_OVERFLOW_MARK, nullptr, OVERFLOW_MARK_SIZE, OVERFLOW_MARK_SIZE, 1, kOverflowMark, nullptr},
    {IDB_TRACK_PATTERN_0, nullptr, 8, 8, 1, kTrackChecker, nullptr},
    {IDB_TRACK_PATTERN_1, nullptr, 8, 8, 1, kTrackStripes, nullptr},
    {IDB_TRACK_PATTERN_OTHER, nullptr, 8, 8, 1, kTrackDots, nullptr},
    {IDB_RULER_BOX_IMAGE, nullptr, 9, 6, 1, kBoxImage, nullptr},
    {IDB_RULER_BOX_MASK, nullptr, 9, 6, 1, kBoxMask, nullptr},
    {IDB_RULER_DOWN_IMAGE, nullptr, 9, 8, 1, kDownImage, nullptr},
    {IDB_RULER_DOWN_MASK, nullptr, 9, 8, 1, kDownMask, nullptr},
    {IDB_RULER_UP_IMAGE, nullptr, 9, 8, 1, kUpImage, nullptr},
    {IDB_RULER_UP_MASK, nullptr, 9, 8, 1, kUpMask, nullptr},
    {IDB_RULER_TAB_IMAGE, nullptr, 8, 6, 1, kTabImage, nullptr},
    {IDB_RULER_TAB_LEFT_MASK, nullptr, 8, 6, 1, kTabLeftMask, nullptr},
    {IDB_RULER_TAB_RIGHT_MASK, nullptr, 8, 6, 1, kTabRightMask, nullptr},
    {IDB_RULER_TAB_CENTER_MASK, nullptr, 8, 6, 1, kTabCenterMask, nullptr},
    {IDB_RULER_TAB_DECIMAL_MASK, nullptr, 8, 6, 1, kTabDecimalMask, nullptr},
    {IDB_RULER_TAB_BAR_MASK, nullptr, 8, 6, 1, kTabBarMask, nullptr},
    {IDB_DROP_ARROW, nullptr, 7, 4, 1, kDropArrow, nullptr},
    {IDB_FONT_TYPES, nullptr, 36, 12, 1, kFontTypes, nullptr},
};

}  // namespace

void TalLoadBitmaps() {
    static const std::vector<ResBitmap> all = [] {
        std::vector<ResBitmap> made(std::begin(kBitmaps), std::end(kBitmaps));
        TalDrawnBitmaps(&made);
        TalToolBarBitmaps(&made);
        return made;
    }();
    SetResourceBitmaps(all.data(), all.size());
}
