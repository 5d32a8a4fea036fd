/*
 * Produces the stroke or fill path of one border type in the units of a small design grid,
 * together with the grid's size and the text box in the same units. BuildBorderDesign picks the
 * grid and describes the path through a chained writer, which appends to the caller's point and
 * flag arrays. The caller then scales the points and the box from the grid to the border's rect.
 * Types drawn in the rect's own size use that size as their grid, so the scaling leaves their
 * measures alone.
 */
#include "shapes/border_paths.h"

namespace {

// The angles as the border outlines have them.
const double kBorderHalfPi = 1.57079632675;
const double kBorderPi = 3.1415926535;
const double kBorderThreeHalfPi = 4.71238898025;
const double kBorderTwoPi = 6.283185307;
// About pi / 6, or 30 degrees; type 35 passes half of it for its circle.
const double kBorderArcStep = 0.523599;

// Writes one path in design units.
class BorderPathWriter {
  public:
    BorderPathWriter(TLTemplate& t, TLPointArray& points, TLFlagList& flags)
        : m_t(t), m_points(points), m_flags(flags) {}
    // The four one-point methods differ only in the flag and return the writer, so a path reads as
    // one chain. z adds a real last point flagged as closing: a rectangle is m, l, l, z with four
    // points, and the edge back to the start is implied.
    BorderPathWriter& m(int x, int y) { return Add(x, y, PF_MOVETO); }
    BorderPathWriter& l(int x, int y) { return Add(x, y, PF_LINETO); }
    BorderPathWriter& c(int x, int y) { return Add(x, y, PF_CURVE); }
    BorderPathWriter& z(int x, int y) { return Add(x, y, PF_CLOSE); }
    // Angles are in radians with pi / 2 at the top, although y grows downwards: from kBorderHalfPi
    // to kBorderPi the arc goes from the top to the left. sx and sy stretch r, so 400 with 0.25 is
    // a half-width of 100.
    BorderPathWriter& A(int cx, int cy, double r, double sx, double sy, double a0, double a1,
                        double step = kBorderArcStep) {
        m_t.AppendArcPoints(m_points, m_flags, cx, cy, r, sx, sy, a0, a1, step);
        return *this;
    }
    BorderPathWriter& E(int cx, int cy, double r, double sx, double sy, double a0, double a1) {
        m_t.AppendEllipticArcPoints(m_points, m_flags, cx, cy, r, sx, sy, a0, a1, kBorderArcStep);
        return *this;
    }

  private:
    // The sole place where single points are added; point and flag go in together, so that index i
    // means the same entry in both arrays.
    BorderPathWriter& Add(int x, int y, BYTE flag) {
        m_points.Add(POINT{x, y});
        m_flags.Add(flag);
        return *this;
    }
    // References to the caller's objects, so a writer must not outlive the call it was made for.
    TLTemplate& m_t;
    TLPointArray& m_points;
    TLFlagList& m_flags;
};

// The rounded rectangle of types 30 to 34: corners of 2 mm (10 twips when tight), at most half the
// side less one.
void RoundedBorder(BorderPathWriter& p, int w, int h, int tightCorners) {
    // The second test sees the radius the first one left. For 100 x 60, 113 becomes 50 - 1 = 49
    // and then 30 - 1 = 29.
    int r = tightCorners ? 10 : 113;
    if ((w >> 1) < r) r = (w >> 1) - 1;
    if ((h >> 1) < r) r = (h >> 1) - 1;
    // Goes round from the top left corner by way of the left, bottom and right sides. After each
    // of the first three arcs c writes the end point in whole units, so the straight side that
    // follows starts exactly on the edge.
    p.m(r, 0).A(r, r, r, 1, 1, kBorderHalfPi, kBorderPi).c(0, r).l(0, h - r);
    p.A(r, h - r, r, 1, 1, kBorderPi, kBorderThreeHalfPi).c(r, h).l(w - r, h);
    p.A(w - r, h - r, r, 1, 1, kBorderThreeHalfPi, kBorderTwoPi).c(w, h - r).l(w, r);
    // This arc ends in z instead, and the closing edge back to (r, 0) is the top side.
    p.A(w - r, r, r, 1, 1, 0, kBorderHalfPi).z(w - r, 0);
}

}  // namespace

// Appends without emptying the arrays, so the caller clears them first, as DesignBorderPath does.
// In type 10's grid of 1200, a box edge at 100 becomes 50 in a border 600 wide.
TLBorderDesign BuildBorderDesign(TLTemplate& t, int type, int w, int h, int tightCorners, bool fill,
                                 TLPointArray& points, TLFlagList& flags) {
    BorderPathWriter p(t, points, flags);
    TLBorderDesign d;
    // Sets grid and box in one step because the box is scaled by the same grid; a later call
    // replaces both.
    auto grid = [&d](int gw, int gh, RECT box) {
        d.gridW = gw;
        d.gridH = gh;
        d.textBox = box;
    };
    const double hp = kBorderHalfPi, thp = kBorderThreeHalfPi;
    // The default for types that set no grid of their own: the factor is 1 and the box is the
    // whole rect.
    grid(w, h, {0, 0, w, h});
    // The plain types fill their whole rect, also where the stroke is open or empty.
    if (fill && type >= 0 && type <= 8) {
        // FillsRectFromCorner compares exactly these four corners and flags in this order; another
        // start or direction would stop IsBuiltAt and ResizeIfPlain from recognising a plain
        // border.
        p.m(0, 0).l(0, h).l(w, h).z(w, 0);
        return d;
    }
    switch (type) {
        case 0:
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            // The five types share this path and differ in the shade, fill or pen that
            // SetBorderAttributes gives them.
            p.m(0, 0).l(0, h).l(w, h).z(w, 0);
            break;
        case 6:  // the left and right edges
            p.m(0, 0).l(0, h).m(w, h).l(w, 0);
            break;
        case 7:  // the top and bottom edges
            p.m(0, 0).l(w, 0).m(0, h).l(w, h);
            break;
        case 8:  // the bottom edge
            p.m(0, h).l(w, h);
            break;
        case 9:
            // The box spans x 2 to 6, the part the slanted shape covers at its full height.
            grid(8, 4, {2, 0, 6, 4});
            p.m(2, 0).l(0, 4).l(6, 4).z(8, 0);
            break;
        case 10:
            grid(1200, 800, {100, 0, 1100, 800});
            p.m(100, 0).A(100, 400, 400, 0.25, 1, hp, thp).c(100, 800).l(1200, 800);
            // The right side bends inwards by 400 * 0.25 = 100, to x 1100, where the box ends and
            // the right connection point sits (11 of 12).
            p.E(1200, 400, 400, 0.25, 1, thp, hp).z(1200, 0);
            break;
        case 11:
            grid(8, 8, {1, 1, 8, 8});
            // The two inner lines enclose no area, so only the stroke has them; the box starts
            // where they cross.
            if (!fill) p.m(1, 0).l(1, 8).m(0, 1).l(8, 1);
            p.m(0, 0).l(0, 8).l(8, 8).z(8, 0);
            break;
        case 12:
            grid(400, 400, {80, 80, 320, 320});
            // Equal start and end angles stand for a full turn, here from the bottom point.
            p.m(200, 400).A(200, 200, 200, 1, 1, thp, thp);
            if (fill) {
                p.z(200, 400);
            } else {
                // The stroke stays open and runs on from the bottom of the circle to the corner.
                p.c(200, 400).l(400, 400);
            }
            break;
        case 13:
            grid(1200, 800, {100, 0, 1000, 800});
            p.m(1100, 0).l(100, 0).A(100, 400, 400, 0.25, 1, hp, thp).c(100, 800).l(1100, 800);
            p.A(1100, 400, 400, 0.25, 1, thp, hp);
            if (fill) {
                p.z(1100, 0);
            } else {
                // The stroke goes on along the other half of the end ellipse, which reaches x
                // 1000, where the box stops.
                p.c(1100, 0).A(1100, 400, 400, 0.25, 1, hp, thp).c(1100, 800);
            }
            break;
        case 14:
            grid(8, 5, {0, 0, 8, 3});
            p.m(8, 4).l(8, 0).l(0, 0).l(0, 4).c(1, 5).c(3, 5).c(5, 3).c(7, 3).z(8, 4);
            break;
        case 15:
            grid(6, 3, {0, 1, 6, 3});
            p.m(0, 1).l(0, 3).l(6, 3).z(6, 0);
            break;
        case 16:
            grid(6, 3, {0, 1, 6, 3});
            p.m(1, 0).l(0, 1).l(0, 3).l(6, 3).z(6, 0);
            break;
        case 17:
            // The box keeps to y 26 to 74, between the lowest point of the top curve and the
            // highest of the bottom one.
            grid(80, 100, {0, 26, 80, 74});
            p.m(0, 18).c(10, 26).c(30, 26).c(50, 0).c(70, 0).c(80, 18).l(80, 82);
            p.c(70, 74).c(50, 74).c(30, 100).c(10, 100).z(0, 82);
            break;
        case 18:
            grid(1200, 800, {300, 150, 1100, 650});
            p.m(400, 0).c(150, 150).c(0, 400).c(0, 400).c(150, 650).c(400, 800).l(1000, 800);
            p.A(1000, 400, 400, 0.5, 1, thp, hp).z(1000, 0);
            break;
        case 19:
            grid(12, 8, {1, 0, 11, 8});
            if (!fill) p.m(1, 0).l(1, 8).m(11, 0).l(11, 8);
            p.m(0, 0).l(0, 8).l(12, 8).z(12, 0);
            break;
        case 20:
            grid(6, 4, {1, 0, 5, 4});
            p.m(0, 0).l(1, 4).l(5, 4).z(6, 0);
            break;
        case 21:
            grid(6, 4, {1, 0, 5, 4});
            p.m(1, 0).l(0, 2).l(1, 4).l(5, 4).l(6, 2).z(5, 0);
            break;
        case 22:
            grid(4, 4, {1, 1, 3, 3});
            p.m(2, 0).l(0, 2).l(2, 4).z(4, 2);
            break;
        case 23:
            grid(6, 4, {0, 1, 6, 4});
            p.m(1, 0).l(0, 1).l(0, 4).l(6, 4).l(6, 1).z(5, 0);
            break;
        case 24:
            grid(1000, 1000, {180, 0, 820, 1000});
            p.m(180, 0).A(180, 500, 500, 0.36, 1, hp, thp).c(180, 1000).l(820, 1000);
            p.A(820, 500, 500, 0.36, 1, thp, hp).z(820, 0);
            break;
        case 25:
            grid(5, 4, {1, 1, 3, 3});
            if (!fill) p.m(0, 2).l(1, 2).m(4, 2).l(5, 2);
            p.m(1, 0).l(1, 4).z(4, 2);
            break;
        case 26:
            if (fill) {
                // Fill and stroke use different grids but meet after scaling: 3 of 3 and 4 of 4
                // are both the bottom edge. BuildShapeOutline takes the text box from the stroke's
                // design.
                grid(4, 3, {1, 2, 3, 4});
                p.m(2, 0).l(0, 3).z(4, 3);
            } else {
                grid(4, 4, {1, 2, 3, 4});
                p.m(2, 0).l(0, 4).z(4, 4);
            }
            break;
        case 27:
            if (fill) {
                grid(3, 4, {0, 1, 2, 3});
                p.m(0, 0).l(3, 2).z(0, 4);
            } else {
                grid(4, 4, {0, 1, 2, 3});
                p.m(0, 0).l(4, 2).z(0, 4);
            }
            break;
        case 28:
            grid(10, 9, {2, 3, 8, 9});
            p.m(5, 0).l(0, 3).l(2, 9).l(8, 9).z(10, 3);
            break;
        case 29:
            grid(100, 100, {31, 37, 69, 67});
            p.m(50, 0).l(38, 37).l(0, 37).l(31, 61).l(24, 100).l(50, 77).l(76, 100).l(69, 61).l(100, 37);
            p.z(62, 37);
            break;
        case 30:
        case 31:
        case 32:
        case 33:
        case 34:
            RoundedBorder(p, w, h, tightCorners);
            break;
        case 35:
            grid(1000, 1000, {50, 50, 950, 950});
            p.m(500, 0).A(500, 500, 500, 1, 1, hp, hp, 0.2617995).z(500, 0);
            break;
        // An unknown type yields no points, but still a usable grid and box from the default
        // above.
        default:
            break;
    }
    return d;
}
