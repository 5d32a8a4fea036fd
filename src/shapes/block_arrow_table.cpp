/*
 * Turns a type number from 301 to 347 into an arrow's contour and text box, and supplies the
 * measures a new arrow starts with. The shapes are short strings that are read again on each call,
 * so the same text gives new points whenever the key points or parameters change.
 * BlockArrowDefaults scales the starting key points and parameters to a rectangle; once the caller
 * has added the two head insets, they are the measures BlockArrowOutline puts into the strings.
 * The two tables with one row per type are indexed by type - 301, so ArrowGroupOf, which checks
 * the range, has to be asked first.
 */
#include "shapes/block_arrow_table.h"

#include <cstdint>

#include "geometry/saturate.h"

namespace {

// One type's shape. A coordinate is written k, k+t or k-t: the x (or y) of key point Kk, plus or
// minus a term t, which is a parameter p0-p5 or a head inset hx or hy. Points are "x y" separated
// by "; "; the text box is "left top right bottom".
struct ArrowShapeText {
    // The points follow the contour and the first is not repeated at the end, so whoever draws it
    // has to close it. A coordinate without a term is the key point's own, as in "0 0" for the tip
    // at K0. Mirrored types can run in opposite directions: with the default key points 305 goes
    // anticlockwise on screen and 306 clockwise.
    const char* outline;
    // Alternates x and y like a point pair, so the same reader serves both strings. The sides can
    // come out swapped: for 309 the left is K0's x less p4 and the right is K1's x, so left
    // exceeds right once K1 lies far enough to the left.
    const char* textBox;
};

// Row n belongs to type 301 + n, so the rows must stay in type order without gaps. Type 301 with
// its default measures in a 240 x 240 rect has K0 = (120, 0), K1 = (120, 240), p1 = 80, p2 = 120
// and p4 = 60. Its outline is then (180, 80), (240, 80), the tip (120, 0), (0, 80), (60, 80), (60,
// 240), (180, 240). With hy = 60 * 80 / 120 = 40 the text box is 60, 40, 180, 240.
const ArrowShapeText kArrowShapes[] = {
    // 301: straight, one head (up, left, down, right)
    {"0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 1-p4 1; 1+p4 1", "0-p4 0+hy 0+p4 1"},
    {"0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1 1+p5; 1 1-p5", "0+hx 0-p5 1 0+p5"},
    {"0-p4 0-p1; 0-p2 0-p1; 0 0; 0+p2 0-p1; 0+p4 0-p1; 1+p4 1; 1-p4 1", "0-p4 1 0+p4 0-hy"},
    {"0-p0 0+p5; 0-p0 0+p3; 0 0; 0-p0 0-p3; 0-p0 0-p5; 1 1-p5; 1 1+p5", "1 0-p5 0-hx 0+p5"},
    // 305: elbow, one head
    {"0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1-p4 0+p5; 1-p4 1; 1+p4 1; 1+p4 0-p5",
     "0+hx 0-p5 1+p4 0+p5"},
    {"0-p0 0-p5; 0-p0 0-p3; 0 0; 0-p0 0+p3; 0-p0 0+p5; 1+p4 0+p5; 1+p4 1; 1-p4 1; 1-p4 0-p5",
     "1-p4 0-p5 0-hx 0+p5"},
    {"0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1+p4 0+p5; 1+p4 1; 1-p4 1; 1-p4 0-p5",
     "0+hx 0-p5 1+p4 0+p5"},
    {"0-p0 0-p5; 0-p0 0-p3; 0 0; 0-p0 0+p3; 0-p0 0+p5; 1-p4 0+p5; 1-p4 1; 1+p4 1; 1+p4 0-p5",
     "1-p4 0-p5 0-hx 0+p5"},
    {"0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1+p5; 1 1+p5; 1 1-p5; 0+p4 1-p5",
     "0-p4 1-p5 1 1+p5"},
    {"0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1-p5; 1 1-p5; 1 1+p5; 0+p4 1+p5",
     "1 1-p5 0+p4 1+p5"},
    {"0+p4 0-p1; 0+p2 0-p1; 0 0; 0-p2 0-p1; 0-p4 0-p1; 0-p4 1-p5; 1 1-p5; 1 1+p5; 0+p4 1+p5",
     "0-p4 1-p5 1 1+p5"},
    {"0+p4 0-p1; 0+p2 0-p1; 0 0; 0-p2 0-p1; 0-p4 0-p1; 0-p4 1+p5; 1 1+p5; 1 1-p5; 0+p4 1-p5",
     "1 1-p5 0+p4 1+p5"},
    // 313: step, one head
    {"2 2+p5; 2 2-p5; 1+p4 2-p5; 1+p4 0-p5; 0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1-p4 0+p5; 1-p4 "
     "2+p5",
     "1-p4 0-p5 1+p4 2+p5"},
    {"2 2-p5; 2 2+p5; 1+p4 2+p5; 1+p4 0+p5; 0-p0 0+p5; 0-p0 0+p3; 0 0; 0-p0 0-p3; 0-p0 0-p5; 1-p4 0-p5; 1-p4 "
     "2-p5",
     "1-p4 0-p5 1+p4 2+p5"},
    {"2 2-p5; 2 2+p5; 1+p4 2+p5; 1+p4 0+p5; 0+p0 0+p5; 0+p0 0+p3; 0 0; 0+p0 0-p3; 0+p0 0-p5; 1-p4 0-p5; 1-p4 "
     "2-p5",
     "1-p4 2-p5 1+p4 0+p5"},
    {"2 2+p5; 2 2-p5; 1+p4 2-p5; 1+p4 0-p5; 0-p0 0-p5; 0-p0 0-p3; 0 0; 0-p0 0+p3; 0-p0 0+p5; 1-p4 0+p5; 1-p4 "
     "2+p5",
     "1-p4 2-p5 1+p4 0+p5"},
    {"2-p4 2; 2+p4 2; 2+p4 1-p5; 0+p4 1-p5; 0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1+p5; 2-p4 "
     "1+p5",
     "0-p4 1-p5 2+p4 1+p5"},
    {"2+p4 2; 2-p4 2; 2-p4 1-p5; 0-p4 1-p5; 0-p4 0+p1; 0-p2 0+p1; 0 0; 0+p2 0+p1; 0+p4 0+p1; 0+p4 1+p5; 2+p4 "
     "1+p5",
     "2-p4 1-p5 0+p4 1+p5"},
    {"2-p4 2; 2+p4 2; 2+p4 1+p5; 0+p4 1+p5; 0+p4 0-p1; 0+p2 0-p1; 0 0; 0-p2 0-p1; 0-p4 0-p1; 0-p4 1-p5; 2-p4 "
     "1-p5",
     "0-p4 1-p5 2+p4 1+p5"},
    {"2+p4 2; 2-p4 2; 2-p4 1+p5; 0-p4 1+p5; 0-p4 0-p1; 0-p2 0-p1; 0 0; 0+p2 0-p1; 0+p4 0-p1; 0+p4 1-p5; 2+p4 "
     "1-p5",
     "2-p4 1-p5 0+p4 1+p5"},
    // 321: U-turn, one head
    {"2 2-p5; 2 2+p5; 1+p4 2+p5; 1+p4 0-p5; 0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1-p4 0+p5; 1-p4 "
     "2-p5",
     "1-p4 0-p5 1+p4 2+p5"},
    {"2 2-p5; 2 2+p5; 1-p4 2+p5; 1-p4 0-p5; 0-p0 0-p5; 0-p0 0-p3; 0 0; 0-p0 0+p3; 0-p0 0+p5; 1+p4 0+p5; 1+p4 "
     "2-p5",
     "1-p4 0-p5 1+p4 2+p5"},
    {"2 2+p5; 2 2-p5; 1+p4 2-p5; 1+p4 0+p5; 0+p0 0+p5; 0+p0 0+p3; 0 0; 0+p0 0-p3; 0+p0 0-p5; 1-p4 0-p5; 1-p4 "
     "2+p5",
     "1-p4 2-p5 1+p4 0+p5"},
    {"2 2+p5; 2 2-p5; 1-p4 2-p5; 1-p4 0+p5; 0-p0 0+p5; 0-p0 0+p3; 0 0; 0-p0 0-p3; 0-p0 0-p5; 1+p4 0-p5; 1+p4 "
     "2+p5",
     "1-p4 2-p5 1+p4 0+p5"},
    {"2-p4 2; 2+p4 2; 2+p4 1+p5; 0-p4 1+p5; 0-p4 0+p1; 0-p2 0+p1; 0 0; 0+p2 0+p1; 0+p4 0+p1; 0+p4 1-p5; 2-p4 "
     "1-p5",
     "0-p4 1-p5 2+p4 1+p5"},
    {"2+p4 2; 2-p4 2; 2-p4 1+p5; 0+p4 1+p5; 0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1-p5; 2+p4 "
     "1-p5",
     "2-p4 1-p5 0+p4 1+p5"},
    {"2-p4 2; 2+p4 2; 2+p4 1-p5; 0-p4 1-p5; 0-p4 0-p1; 0-p2 0-p1; 0 0; 0+p2 0-p1; 0+p4 0-p1; 0+p4 1+p5; 2-p4 "
     "1+p5",
     "0-p4 1-p5 2+p4 1+p5"},
    {"2+p4 2; 2-p4 2; 2-p4 1-p5; 0+p4 1-p5; 0+p4 0-p1; 0+p2 0-p1; 0 0; 0-p2 0-p1; 0-p4 0-p1; 0-p4 1+p5; 2+p4 "
     "1+p5",
     "2-p4 1-p5 0+p4 1+p5"},
    // 329: straight, two heads
    {"0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1-p0 1+p5; 1-p0 1+p3; 1 1; 1-p0 1-p3; 1-p0 1-p5",
     "0+hx 0-p5 1-hx 0+p5"},
    {"0-p4 0+p1; 0-p2 0+p1; 0 0; 0+p2 0+p1; 0+p4 0+p1; 1+p4 1-p1; 1+p2 1-p1; 1 1; 1-p2 1-p1; 1-p4 1-p1",
     "0-p4 0+hy 0+p4 1-hy"},
    // 331: elbow, two heads
    {"0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1+p4 0+p5; 1+p4 1+p1; 1+p2 1+p1; 1 1; 1-p2 1+p1; 1-p4 "
     "1+p1; 1-p4 0-p5",
     "0+hx 0-p5 1+p4 0+p5"},
    {"0-p0 0-p5; 0-p0 0-p3; 0 0; 0-p0 0+p3; 0-p0 0+p5; 1-p4 0+p5; 1-p4 1+p1; 1-p2 1+p1; 1 1; 1+p2 1+p1; 1+p4 "
     "1+p1; 1+p4 0-p5",
     "1-p4 0-p5 0-hx 0+p5"},
    {"0+p0 0+p5; 0+p0 0+p3; 0 0; 0+p0 0-p3; 0+p0 0-p5; 1+p4 0-p5; 1+p4 1-p1; 1+p2 1-p1; 1 1; 1-p2 1-p1; 1-p4 "
     "1-p1; 1-p4 0+p5",
     "0+hx 0-p5 1+p4 0+p5"},
    {"0-p0 0+p5; 0-p0 0+p3; 0 0; 0-p0 0-p3; 0-p0 0-p5; 1-p4 0-p5; 1-p4 1-p1; 1-p2 1-p1; 1 1; 1+p2 1-p1; 1+p4 "
     "1-p1; 1+p4 0+p5",
     "1-p4 0-p5 0-hx 0+p5"},
    // 335: step, two heads across
    {"0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1-p4 0+p5; 1-p4 2+p5; 2-p0 2+p5; 2-p0 2+p3; 2 2; 2-p0 "
     "2-p3; 2-p0 2-p5; 1+p4 2-p5; 1+p4 0-p5",
     "1-p4 0-p5 1+p4 2+p5"},
    {"0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1+p4 0+p5; 1+p4 2+p5; 2-p0 2+p5; 2-p0 2+p3; 2 2; 2-p0 "
     "2-p3; 2-p0 2-p5; 1-p4 2-p5; 1-p4 0-p5",
     "1-p4 2-p5 1+p4 0+p5"},
    // 337: step, two heads up and down
    {"0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1+p5; 2-p4 1+p5; 2-p4 2-p1; 2-p2 2-p1; 2 2; 2+p2 "
     "2-p1; 2+p4 2-p1; 2+p4 1-p5; 0+p4 1-p5",
     "0-p4 1-p5 2+p4 1+p5"},
    {"0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1-p5; 2-p4 1-p5; 2-p4 2-p1; 2-p2 2-p1; 2 2; 2+p2 "
     "2-p1; 2+p4 2-p1; 2+p4 1+p5; 0+p4 1+p5",
     "2-p4 1-p5 0+p4 1+p5"},
    // 339: U-turn, two heads
    {"0+p0 0+p5; 0+p0 0+p3; 0 0; 0+p0 0-p3; 0+p0 0-p5; 1+p4 0-p5; 1+p4 2+p5; 2+p0 2+p5; 2+p0 2+p3; 2 2; 2+p0 "
     "2-p3; 2+p0 2-p5; 1-p4 2-p5; 1-p4 0+p5",
     "1-p4 0-p5 1+p4 2+p5"},
    {"0-p0 0+p5; 0-p0 0+p3; 0 0; 0-p0 0-p3; 0-p0 0-p5; 1-p4 0-p5; 1-p4 2+p5; 2-p0 2+p5; 2-p0 2+p3; 2 2; 2-p0 "
     "2-p3; 2-p0 2-p5; 1+p4 2-p5; 1+p4 0+p5",
     "1-p4 0-p5 1+p4 2+p5"},
    {"0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1+p5; 2+p4 1+p5; 2+p4 2+p1; 2+p2 2+p1; 2 2; 2-p2 "
     "2+p1; 2-p4 2+p1; 2-p4 1-p5; 0+p4 1-p5",
     "0-p4 1-p5 2+p4 1+p5"},
    {"0+p4 0-p1; 0+p2 0-p1; 0 0; 0-p2 0-p1; 0-p4 0-p1; 0-p4 1-p5; 2+p4 1-p5; 2+p4 2-p1; 2+p2 2-p1; 2 2; 2-p2 "
     "2-p1; 2-p4 2-p1; 2-p4 1+p5; 0+p4 1+p5",
     "0-p4 1-p5 2+p4 1+p5"},
    // 343: three heads
    {"0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1-p5; 1+p0 1-p5; 1+p0 1-p3; 1 1; 1+p0 1+p3; 1+p0 "
     "1+p5; 2-p4 1+p5; 2-p4 2-p1; 2-p2 2-p1; 2 2; 2+p2 2-p1; 2+p4 2-p1",
     "1+hx 1-p5 0+p4 1+p5"},
    {"0-p4 0+p1; 0-p2 0+p1; 0 0; 0+p2 0+p1; 0+p4 0+p1; 0+p4 1-p5; 1-p0 1-p5; 1-p0 1-p3; 1 1; 1-p0 1+p3; 1-p0 "
     "1+p5; 2+p4 1+p5; 2+p4 2-p1; 2+p2 2-p1; 2 2; 2-p2 2-p1; 2-p4 2-p1",
     "0-p4 1-p5 1-hx 1+p5"},
    {"0+p0 0+p5; 0+p0 0+p3; 0 0; 0+p0 0-p3; 0+p0 0-p5; 1-p4 0-p5; 1-p4 1+p1; 1-p2 1+p1; 1 1; 1+p2 1+p1; 1+p4 "
     "1+p1; 1+p4 2-p5; 2-p0 2-p5; 2-p0 2-p3; 2 2; 2-p0 2+p3; 2-p0 2+p5",
     "0+hx 0-p5 2-hx 0+p5"},
    {"0+p0 0-p5; 0+p0 0-p3; 0 0; 0+p0 0+p3; 0+p0 0+p5; 1-p4 0+p5; 1-p4 1-p1; 1-p2 1-p1; 1 1; 1+p2 1-p1; 1+p4 "
     "1-p1; 1+p4 2+p5; 2-p0 2+p5; 2-p0 2+p3; 2 2; 2-p0 2-p3; 2-p0 2-p5",
     "0+hx 0-p5 2-hx 0+p5"},
    // 347: four heads
    {"0+p4 0+p1; 0+p2 0+p1; 0 0; 0-p2 0+p1; 0-p4 0+p1; 0-p4 1-p5; 1+p0 1-p5; 1+p0 1-p3; 1 1; 1+p0 1+p3; 1+p0 "
     "1+p5; 2-p4 1+p5; 2-p4 2-p1; 2-p2 2-p1; 2 2; 2+p2 2-p1; 2+p4 2-p1; 2+p4 3+p5; 3-p0 1+p5; 3-p0 1+p3; 3 "
     "1; 3-p0 1-p3; 3-p0 1-p5; 0+p4 1-p5",
     "1+hx 1-p5 3-hx 1+p5"},
};

// Reads one coordinate at *s and moves past it; axis 0 takes the key points' x, 1 their y.
int ArrowCoordinate(const char** s, int axis, const TLArrowMeasures& m) {
    const char* p = *s;
    // The digit becomes an index without a check, so the strings may name only K0 to K3.
    const POINT& key = m.keys[*p++ - '0'];
    // Widened before the term is added: a key at 2147483640 plus a term of 80 would overflow a
    // 32-bit sum.
    int64_t v = axis ? key.y : key.x;
    // Without a sign the coordinate is the key point's alone, and the reader goes straight on to
    // the separators.
    if (*p == '+' || *p == '-') {
        const int sign = *p++ == '+' ? 1 : -1;
        int64_t term = 0;
        if (*p == 'p') {
            // Also an unchecked index: the digit after p has to be 0 to 5.
            term = m.params[p[1] - '0'];
        } else {
            // Only the second letter is looked at, and whatever is not x counts as hy, so a new
            // kind of term needs its own branch before this one.
            term = p[1] == 'x' ? m.hx : m.hy;
        }
        // Both kinds of term are two characters long, pN or hx/hy. A longer name would leave the
        // pointer in the middle of the term, and the next coordinate would start from the wrong
        // character.
        p += 2;
        v += sign * term;
    }
    while (*p == ' ' || *p == ';') ++p;
    *s = p;
    return ClampToInt(v);
}

// Which key points each type group uses, and its parameters in 24ths of the width (p0, p2, p4) or
// the height (p1, p3, p5).
struct ArrowGroupDefaults {
    // A group reaches up to the type before the next row's firstType; the last one is bounded only
    // by the range check in ArrowGroupOf.
    int firstType;
    // The shape strings of the group may use only this many key points, since BlockArrowDefaults
    // sets the others to (0, 0).
    int keyCount;
    int params[6];
};

// Must stay in ascending order of firstType, because the search keeps the last row that starts at
// or before the type.
const ArrowGroupDefaults kArrowGroups[] = {
    {301, 2, {8, 8, 12, 12, 6, 6}},  // straight: a third for the head, half the side for its width
    {305, 2, {8, 8, 6, 6, 3, 3}},    // elbows
    {313, 3, {6, 6, 6, 6, 3, 3}},    // steps
    {321, 3, {6, 6, 6, 6, 3, 3}},    // U-turns
    {329, 2, {6, 6, 12, 12, 6, 6}},  // straight with two heads
    {331, 2, {6, 6, 6, 6, 3, 3}},    // elbows with two heads
    {335, 3, {6, 6, 6, 6, 3, 3}},    // steps with two heads
    {339, 3, {6, 6, 6, 6, 3, 3}},    // U-turns with two heads
    {343, 3, {6, 6, 6, 6, 3, 3}},    // three heads
    {347, 4, {6, 6, 4, 4, 2, 2}},    // four heads
};

// Key points of each type in 24ths of the width and height (K0, K1, K2, K3).
const int kArrowKeys[47][8] = {
    {12, 0, 12, 24},                 // 301
    {0, 12, 24, 12},                 // 302
    {12, 24, 12, 0},                 // 303
    {24, 12, 0, 12},                 // 304
    {0, 6, 21, 24},                  // 305
    {24, 6, 3, 24},                  // 306
    {0, 18, 21, 0},                  // 307
    {24, 18, 3, 0},                  // 308
    {6, 0, 24, 21},                  // 309
    {18, 0, 0, 21},                  // 310
    {6, 24, 24, 3},                  // 311
    {18, 24, 0, 3},                  // 312
    {0, 6, 12, 12, 24, 18},          // 313
    {24, 6, 12, 12, 0, 18},          // 314
    {0, 18, 12, 12, 24, 6},          // 315
    {24, 18, 12, 12, 0, 6},          // 316
    {6, 0, 12, 12, 18, 24},          // 317
    {18, 0, 12, 12, 6, 24},          // 318
    {6, 24, 12, 12, 18, 0},          // 319
    {18, 24, 12, 12, 6, 0},          // 320
    {0, 6, 21, 12, 6, 18},           // 321
    {24, 6, 3, 12, 18, 18},          // 322
    {0, 18, 21, 12, 6, 6},           // 323
    {24, 18, 3, 12, 18, 6},          // 324
    {6, 0, 12, 21, 18, 6},           // 325
    {18, 0, 12, 21, 6, 6},           // 326
    {6, 24, 12, 3, 18, 18},          // 327
    {18, 24, 12, 3, 6, 18},          // 328
    {0, 12, 24, 12},                 // 329
    {12, 0, 12, 24},                 // 330
    {0, 18, 18, 0},                  // 331
    {24, 18, 6, 0},                  // 332
    {0, 6, 18, 24},                  // 333
    {24, 6, 6, 24},                  // 334
    {0, 6, 12, 12, 24, 18},          // 335
    {0, 18, 12, 12, 24, 6},          // 336
    {6, 0, 12, 12, 18, 24},          // 337
    {18, 0, 12, 12, 6, 24},          // 338
    {0, 6, 21, 12, 0, 18},           // 339
    {24, 6, 3, 12, 24, 18},          // 340
    {6, 0, 12, 21, 18, 0},           // 341
    {6, 24, 12, 3, 18, 24},          // 342
    {18, 0, 0, 12, 18, 24},          // 343
    {6, 0, 24, 12, 6, 24},           // 344
    {0, 18, 12, 0, 24, 18},          // 345
    {0, 6, 12, 24, 24, 6},           // 346
    {12, 0, 0, 12, 12, 24, 24, 12},  // 347
};

// Finds the group by running through the whole table and overwriting the match. Type 318 matches
// 301, 305 and 313 but not 321, so the 313 row is returned. The pointer refers to the static table
// and is not to be freed.
const ArrowGroupDefaults* ArrowGroupOf(int type) {
    // This range also protects the callers' type - 301 index into the 47-row tables. To add a
    // type, extend the range, kArrowShapes and kArrowKeys together.
    if (type < 301 || type > 347) return nullptr;
    const ArrowGroupDefaults* found = nullptr;
    for (const ArrowGroupDefaults& g : kArrowGroups)
        if (type >= g.firstType) found = &g;
    return found;
}

}  // namespace

int BlockArrowKeyCount(int type) {
    const ArrowGroupDefaults* g = ArrowGroupOf(type);
    return g ? g->keyCount : 0;
}

// The caller's points array must have room for kMaxArrowPoints entries, as the outline's length is
// known only after it has been read. For a type outside the range the count is 0, and points and
// textBox are left as they were.
bool BlockArrowOutline(int type, const TLArrowMeasures& m, POINT* points, int* count, RECT* textBox) {
    *count = 0;
    if (!ArrowGroupOf(type)) return false;
    const ArrowShapeText& shape = kArrowShapes[type - 301];
    // ArrowCoordinate moves s past the separators too, so after each pair s is at the next point's
    // digit or at the end of the string. The limit protects the caller's array; type 347 uses all
    // 24 places, so a longer outline would be cut short unless kMaxArrowPoints grows with it.
    for (const char* s = shape.outline; *s && *count < kMaxArrowPoints; ++*count) {
        // x has to be read before y, since each call consumes one coordinate of the string.
        points[*count].x = ArrowCoordinate(&s, 0, m);
        points[*count].y = ArrowCoordinate(&s, 1, m);
    }
    const char* s = shape.textBox;
    // The four reads must keep this order for the same reason, with the axis alternating between x
    // and y.
    textBox->left = ArrowCoordinate(&s, 0, m);
    textBox->top = ArrowCoordinate(&s, 1, m);
    textBox->right = ArrowCoordinate(&s, 0, m);
    textBox->bottom = ArrowCoordinate(&s, 1, m);
    return true;
}

// Fills keys and params but not hx and hy, which the caller has to derive before asking for an
// outline. On false neither array is written.
bool BlockArrowDefaults(int type, int w, int h, POINT keys[4], int params[6]) {
    const ArrowGroupDefaults* g = ArrowGroupOf(type);
    if (!g) return false;
    // Fractions round down, so that sums of them never pass the rect's edge.
    auto part = [](int n, int size) { return int(int64_t(n) * size / 24); };
    // A row holds x, y pairs, so Ki is at k[2 * i] and k[2 * i + 1]. Rows of types with fewer than
    // four key points are filled up with zeros by the language.
    const int* k = kArrowKeys[type - 301];
    // For type 305 in a 240 x 120 rect, {0, 6, 21, 24} gives K0 = (0, 30) and K1 = (210, 120). A
    // value of 24 lands exactly on the far edge. Key points the type does not use are set to (0,
    // 0), so the caller gets four defined entries.
    for (int i = 0; i < 4; ++i)
        keys[i] = i < g->keyCount ? POINT{part(k[2 * i], w), part(k[2 * i + 1], h)} : POINT{0, 0};
    // Even parameters are scaled by the width and odd ones by the height. In a width of 101, 18
    // parts give 75 and 6 parts give 25: type 306 uses that rounding for p4 = 3 * 101 / 24 = 12,
    // which added to K1's x of 12 gives 24.
    for (int i = 0; i < 6; ++i) params[i] = part(g->params[i], i % 2 ? h : w);
    return true;
}
