// The icons: the program's (16 x 16 and 32 x 32) and the key of the password dialogs.
#include <iterator>

#include "platform/win/resource.h"
#include "res/dialog_ids.h"
#include "res/resources_internal.h"

namespace {

// clang-format off
const char* const kApp16[] = {
    "................",
    "..###########...",
    "..#BBBBBBBBB#...",
    "..#BBBBBBBBB#...",
    "..#ooooooooo#...",
    "..#ooooooooo#...",
    "..#ossssssso#...",
    "..#ooooooooo#.#R",
    "..#ossssssso##R.",
    "..#ooooooooo#R..",
    "..#osssssss#R...",
    "..#ooooooo#R#...",
    "..#osssso#Ro#...",
    "..#ooooooooo#...",
    "..###########...",
    "................",
};
// A separate drawing, not kApp16 doubled: the sheet is 20 cells wide here (columns 5 to 24) and 11
// there. One character is one pixel. kIcons passes only a pointer and the size 32 x 32, so the
// array must keep exactly 32 rows of 32 characters; with a row missing, reading by that size would
// run past the end.
const char* const kApp32[] = {
    "................................",
    "................................",
    ".....####################.......",
    ".....#BBBBBBBBBBBBBBBBBB#.......",
    ".....#BBBBBBBBBBBBBBBBBB#.......",
    ".....#BBBBBBBBBBBBBBBBBB#.......",
    ".....#BBBBBBBBBBBBBBBBBB#.......",
    ".....#BBBBBBBBBBBBBBBBBB#.......",
    ".....#oooooooooooooooooo#.......",
    ".....#oooooooooooooooooo#.......",
    ".....#oooooooooooooooooo#.......",
    ".....#oossssssssssssssoo#.......",
    ".....#oooooooooooooooooo#..RR#..",
    ".....#oooooooooooooooooo#.RR#...",
    ".....#oossssssssssssssoo#RR#....",
    ".....#ooooooooooooooooooRR#.....",
    ".....#oooooooooooooooooRR#......",
    ".....#oossssssssssssssRR#.......",
    ".....#oooooooooooooooRR##.......",
    ".....#ooooooooooooooRR#o#.......",
    ".....#oosssssssssssRR#oo#.......",
    ".....#ooooooooooooRR#ooo#.......",
    ".....#oooooooooooRR#oooo#.......",
    ".....#oossssssssRR#ooooo#.......",
    ".....#ooooooooooo#oooooo#.......",
    ".....#oooooooooo#ooooooo#.......",
    ".....#oooooooooooooooooo#.......",
    ".....#oooooooooooooooooo#.......",
    ".....#oooooooooooooooooo#.......",
    ".....####################.......",
    "................................",
    "................................",
};
// The key fills rows 9 to 23, and the rows above and below are blank padding that brings the
// drawing to the full 32. The hole in the bow uses the same dot as the surroundings, so both get
// the same treatment. This icon exists in one size only. A letter new to the drawings also needs a
// meaning in the code that reads them.
const char* const kKey32[] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "........#####...................",
    "......###YYY###.................",
    ".....##YYYYYYY##................",
    "....##YYYYYYYYY##...............",
    "....#YYYYYYYYYYY#...............",
    "...##YYYY###YYYY##############..",
    "...#YYYY#...#YYYYYYYYYYYYYYYY#..",
    "...#YYYY#...#YYYYYYYYYYYYYYYY#..",
    "...#YYYY#...#YYYYYYYYYYYYYYYY#..",
    "...##YYYY###YYYY##############..",
    "....#YYYYYYYYYYY#.....#Y..Y#....",
    "....##YYYYYYYYY##.....#Y..Y#....",
    ".....##YYYYYYY##......#Y..Y#....",
    "......###YYY###.......##..##....",
    "........#####...................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

const ResIcon kIcons[] = {
    {IDI_APP, 32, 32, kApp32},
    {IDI_APP, 16, 16, kApp16},
    {IDI_PASSWORD_KEY, 32, 32, kKey32},
};

}  // namespace

// Passes on three entries for two ids: IDI_APP is there at 32 x 32 and again at 16 x 16, so the id
// alone does not pick a single image and the size has to be considered too. The password and about
// templates refer to these ids, which therefore must be in place by the time those dialogs are
// shown.
void TalLoadIcons() {
    // The table and the rows it points to are static, so the pointer stays valid after the call.
    SetResourceIcons(kIcons, std::size(kIcons));
}
