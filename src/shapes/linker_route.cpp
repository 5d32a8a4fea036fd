// The connector's data, record, handles and route: the sides of free ends follow the direction
// from start to end, and one of sixteen patterns joins the two points through the two sides.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "geometry/angles.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "res/string_ids.h"
#include "shapes/linker.h"

IMPLEMENT_SERIAL(TLLinker, TLDrawObj, VERSIONABLE_SCHEMA | 0)

namespace {

// The stub length also serves the patterns as the limit below which two ends count as close and as
// the clearance of a detour, so changing it moves more than the first and last segments.
const int kLongStub = 250;
const int kShortStub = 20;
// LinkerFields covers bytes 0 to 36 of this body; a new field has only the last three bytes left
// before the size must grow.
const DWORD kLinkerRecordSize = 40;

bool IsLinkSide(int side) {
    return side >= LINK_SIDE_TOP && side <= LINK_SIDE_LEFT;
}

// The pattern slots run top, left, bottom, right; the side numbers top, right, bottom, left.
int PatternSlot(int side) {
    // Index 0 is a filler, since sides count from 1. Right is side 2 but slot 3, and left is side
    // 4 but slot 1.
    static const int kSlotOfSide[5] = {-1, 0, 3, 2, 1};
    return IsLinkSide(side) ? kSlotOfSide[side] : -1;
}

// Half of a sum, rounding toward minus infinity.
int HalfOf(int a, int b) {
    // The sum is taken in 64 bits so that two large coordinates can't overflow. The shift rounds
    // down where a division would round toward zero: -3 and 0 give -2, not -1.
    return int((int64_t(a) + b) >> 1);
}

// The subtraction is widened first, because the difference of two ints of opposite sign may not
// fit an int.
int64_t Distance(int a, int b) {
    return std::llabs(int64_t(a) - b);
}

// The array belongs to the caller, who must release it with delete[]; BuildRoute does so once
// SetPoints has had it.
POINT* NewRoute(std::initializer_list<POINT> points, int* count) {
    POINT* route = new POINT[points.size()];
    std::copy(points.begin(), points.end(), route);
    *count = int(points.size());
    return route;
}

// The stub of a side: a vector of length l pointing out of that side.
POINT StubOfSide(int side, int l) {
    // Y grows downward, so the top side's stub is negative in y. The default branch takes left and
    // every number that isn't a side, which is why ResetRouteData tests the side first.
    switch (side) {
        case LINK_SIDE_TOP:
            return {0, -l};
        case LINK_SIDE_RIGHT:
            return {l, 0};
        case LINK_SIDE_BOTTOM:
            return {0, l};
        default:
            return {-l, 0};
    }
}

// One field list serves both directions, so the offsets can't drift apart between saving and
// loading. The sides are stored in 16 bits and not checked here; BuildRoute replaces a side
// outside the valid range.
template <class Io>
void LinkerFields(Io& io, TLLinker& l) {
    io.U32(0, l.m_nStartFrameId);
    io.U32(4, l.m_nEndFrameId);
    io.U16(8, l.m_nStartSide);
    io.U16(10, l.m_nEndSide);
    io.I32(12, l.m_ptStartStub.x);
    io.I32(16, l.m_ptStartStub.y);
    io.I32(20, l.m_ptMiddle.x);
    io.I32(24, l.m_ptMiddle.y);
    io.I32(28, l.m_ptEndStub.x);
    io.I32(32, l.m_ptEndStub.y);
    io.U8(36, l.m_bRouteFlag);
}

}  // namespace

// A frame id of 0 marks a free end, so a new connector starts unattached and its first BuildRoute
// normally replaces both bottom sides by those of the direction.
TLLinker::TLLinker()
    : m_nStartSide(LINK_SIDE_BOTTOM),
      m_nStartFrameId(0),
      m_nEndSide(LINK_SIDE_BOTTOM),
      m_nEndFrameId(0),
      m_bRouteFlag(0),
      m_ptStartStub{0, 0},
      m_ptMiddle{0, 0},
      m_ptEndStub{0, 0},
      m_nStubLength(kLongStub),
      m_nNegStubLength(-kLongStub),
      m_nLinkOption(0) {
    m_nObjKind = DRAW_LINKER;
}

// The base part comes before the connector's own block in the archive, and loading depends on that
// order.
void TLLinker::Serialize(CArchive& ar) {
    TLDrawObj::Serialize(ar);
    TLRecordBlock block(TAG_LINKER);
    SerializeFields(ar, block, kLinkerRecordSize, IDS_ERR_READ_CONNECTOR,
                    [this](auto& io) { LinkerFields(io, *this); });
}

// The copy gets free ends, because the frame ids are cleared. The stubs and the middle are not
// copied either: BuildRoute derives them again from the sides and the stub length.
void TLLinker::CopyFrom(const TLLinker& src) {
    TLDrawObj::CopyFrom(src);
    m_nStartSide = src.m_nStartSide;
    m_nEndSide = src.m_nEndSide;
    m_bRouteFlag = src.m_bRouteFlag;
    m_nStartFrameId = 0;
    m_nEndFrameId = 0;
}

void TLLinker::CopyWithConnections(const TLLinker& src) {
    // CopyFrom zeroes the frame ids, so they can be set only after it.
    CopyFrom(src);
    m_nStartFrameId = src.m_nStartFrameId;
    m_nEndFrameId = src.m_nEndFrameId;
}

// A route has one handle at each end and one for each segment that touches neither end. Two or
// three points give 2 handles, four give 3 and six give 5; fewer than two points give none.
int TLLinker::GetHandleCount() const {
    const int n = m_pPoints ? m_nPoints : 0;
    return n < 2 ? 0 : std::max(n - 3, 0) + 2;
}

// Only the first and the last point can be attached. The id is just recorded: the side and the
// route stay as they are until they are set or built again.
BOOL TLLinker::SetConnectedId(DWORD frameId, int pointIndex) {
    if (pointIndex == 0) {
        m_nStartFrameId = frameId;
        return TRUE;
    }
    if (pointIndex == GetLastPointIndex()) {
        m_nEndFrameId = frameId;
        return TRUE;
    }
    return FALSE;
}

// Handle 0 sets the start side and the last handle the end side; inner handles are ignored. A real
// change clears m_bTransformed, so the next BuildRoute computes its detours from the end points
// and not from m_ptMiddle. The route itself isn't rebuilt here.
void TLLinker::SetRouteKind(int side, int handle) {
    int* target = nullptr;
    if (handle == 0)
        target = &m_nStartSide;
    else if (handle > 0 && handle == GetHandleCount() - 1)
        target = &m_nEndSide;
    if (!target || *target == side) return;
    *target = side;
    m_bTransformed = 0;
}

void TLLinker::Disconnect(DWORD frameId) {
    // Both ends may hang on the same frame, so the second test must run even when the first one
    // matched.
    if (m_nStartFrameId == frameId) m_nStartFrameId = 0;
    if (m_nEndFrameId == frameId) m_nEndFrameId = 0;
}

// The result tells how an inner handle's segment lies: 1 vertical, 2 horizontal, 3 oblique. End
// handles and indexes out of range give 0. A segment of zero length counts as vertical, because x
// is compared first.
int TLLinker::GetHandleKind(int handle) const {
    const int handles = GetHandleCount();
    if (handle <= 0 || handle >= handles - 1) return 0;
    const POINT p = m_pPoints[handle], q = m_pPoints[handle + 1];
    if (p.x == q.x) return 1;
    if (p.y == q.y) return 2;
    return 3;
}

// The caller owns the returned array. The count is written even when there are no handles and the
// result is null.
POINT* TLLinker::CopyHandlePoints(int* count) const {
    const int handles = GetHandleCount();
    *count = handles;
    if (!handles) return nullptr;
    POINT* out = new POINT[size_t(handles)];
    const int n = m_nPoints;
    out[0] = m_pPoints[0];
    // Inner handle i sits at the middle of the segment from point i to point i + 1, the numbering
    // GetHandleKind and AdjustRoute rely on. With six points i runs from 1 to 3, and the last
    // point fills slot 4.
    for (int i = 1; i <= n - 3; ++i)
        out[i] = {HalfOf(m_pPoints[i].x, m_pPoints[i + 1].x), HalfOf(m_pPoints[i].y, m_pPoints[i + 1].y)};
    out[handles - 1] = m_pPoints[n - 1];
    return out;
}

void TLLinker::FitRectToRoute() {
    const int n = m_pPoints ? m_nPoints : 0;
    // Without points the rectangle and the control points keep their old values.
    if (n < 1) return;
    const RECT r = {GetMinX(m_pPoints, n), GetMinY(m_pPoints, n), GetMaxX(m_pPoints, n),
                    GetMaxY(m_pPoints, n)};
    m_rcLogical = r;
    // The corners run clockwise from the top left.
    m_ptControl[0] = {r.left, r.top};
    m_ptControl[1] = {r.right, r.top};
    m_ptControl[2] = {r.right, r.bottom};
    m_ptControl[3] = {r.left, r.bottom};
}

// Only the points move; the logical rectangle and the control points are left for the caller to
// bring in line.
void TLLinker::OffsetRoute(int dx, int dy) {
    for (int i = 0; m_pPoints && i < m_nPoints; ++i) {
        m_pPoints[i].x += dx;
        m_pPoints[i].y += dy;
    }
}

// The stubs depend on both the sides and the stub length, so BuildRoute calls this after settling
// them and before running a pattern. The middle is an offset from the start point that the
// patterns read only when m_bTransformed is set.
void TLLinker::ResetRouteData() {
    const int l = m_nStubLength;
    if (IsLinkSide(m_nStartSide)) m_ptStartStub = StubOfSide(m_nStartSide, l);
    if (IsLinkSide(m_nEndSide)) m_ptEndStub = StubOfSide(m_nEndSide, l);
    m_ptMiddle = {l, l};
}

// The route is built from scratch, so inner segments moved by hand are lost. An attached end keeps
// its side if that is valid; a free end is given one by the direction.
void TLLinker::BuildRoute(int x1, int y1, int x2, int y2, BOOL bShort) {
    SetPoints(nullptr, 0);
    m_nStubLength = bShort ? kShortStub : kLongStub;
    m_nNegStubLength = -m_nStubLength;

    // The direction from start to end picks the sides of the free ends: by octants of 45 degrees,
    // the rounded angle of 360 keeping them as they are.
    const int rounded = int(SegmentAngleDegrees(x1, y1, x2, y2) + 0.5);
    // Rounding comes before the division: 44.6 degrees becomes 45 and falls in octant 1, where the
    // start leaves from the top and the end is entered from the bottom. 359.7 becomes 360, which
    // is octant 8 and outside both tables.
    const int octant = rounded / 45;
    static const int kStartSide[8] = {2, 1, 1, 4, 4, 3, 3, 2};
    static const int kEndSide[8] = {4, 3, 3, 2, 2, 1, 1, 4};
    // A side outside 1 to 4 (a damaged record) takes the direction's side like a free end, so that
    // every route gets its points.
    const int pick = octant < 8 ? octant : 0;
    if ((octant < 8 && !m_nStartFrameId) || !IsLinkSide(m_nStartSide)) m_nStartSide = kStartSide[pick];
    if ((octant < 8 && !m_nEndFrameId) || !IsLinkSide(m_nEndSide)) m_nEndSide = kEndSide[pick];

    ResetRouteData();
    using Pattern = POINT* (TLLinker::*)(int, int, int, int, int*);
    // The index is the start slot times 4 plus the end slot, so the order of this table is fixed
    // by PatternSlot. A start on the right (3) and an end on the left (1) give 13.
    static const Pattern kPatterns[16] = {
        &TLLinker::RoutePattern00, &TLLinker::RoutePattern01, &TLLinker::RoutePattern02,
        &TLLinker::RoutePattern03, &TLLinker::RoutePattern04, &TLLinker::RoutePattern05,
        &TLLinker::RoutePattern06, &TLLinker::RoutePattern07, &TLLinker::RoutePattern08,
        &TLLinker::RoutePattern09, &TLLinker::RoutePattern10, &TLLinker::RoutePattern11,
        &TLLinker::RoutePattern12, &TLLinker::RoutePattern13, &TLLinker::RoutePattern14,
        &TLLinker::RoutePattern15,
    };
    int count = 0;
    POINT* route =
        (this->*kPatterns[PatternSlot(m_nStartSide) * 4 + PatternSlot(m_nEndSide)])(x1, y1, x2, y2, &count);
    // The rectangle is measured from the stored points, so FitRectToRoute must come after this
    // call.
    SetPoints(route, count);
    delete[] route;
    FitRectToRoute();
}

// Dragging an end rebuilds the whole route toward the other end; dragging an inner handle shifts
// just its segment.
void TLLinker::AdjustRoute(const POINT* p, int handle) {
    const int handles = GetHandleCount();
    if (!p || handles == 0 || handle < 0 || handle >= handles) return;
    const int n = m_nPoints;
    if (handle == 0) {
        // The fixed end is copied out first, because BuildRoute drops the old points before it
        // makes new ones.
        const POINT end = m_pPoints[n - 1];
        BuildRoute(p->x, p->y, end.x, end.y, FALSE);
        return;
    }
    if (handle == handles - 1) {
        const POINT start = m_pPoints[0];
        BuildRoute(start.x, start.y, p->x, p->y, FALSE);
        return;
    }
    POINT& a = m_pPoints[handle];
    POINT& b = m_pPoints[handle + 1];
    // A vertical segment follows the pointer in x only and a horizontal one in y only, so its
    // neighbours stretch and the right angles stay. An oblique segment doesn't move. When both
    // points coincide, both tests hold and they land on p.
    if (a.x == b.x) a.x = b.x = p->x;
    if (a.y == b.y) a.y = b.y = p->y;
    FitRectToRoute();
}

// Both ends leave by the same side. Ends at least a stub apart across that side share one outer
// line in four points; closer ends need six points, with a cross line at t that goes around one of
// them.
POINT* TLLinker::SameSidePattern(int side, int x1, int y1, int x2, int y2, int* count) const {
    const int l = m_nStubLength;
    const bool transformed = m_bTransformed != 0;
    if (side == LINK_SIDE_LEFT || side == LINK_SIDE_RIGHT) {
        const int a = x1 + m_ptStartStub.x, b = x2 + m_ptEndStub.x;
        const bool left = side == LINK_SIDE_LEFT;
        const bool aOuter = left ? a < b : a > b;
        // With left sides, a stub of 250, a start at (1000, 0) and an end at (1200, 600), a is
        // 750, b is 950 and c is 750, so the shared line clears both ends.
        if (Distance(y2, y1) >= l) {
            const int c = left ? std::min(a, b) : std::max(a, b);
            return NewRoute({{x1, y1}, {c, y1}, {c, y2}, {x2, y2}}, count);
        }
        // If the start's stub reaches farther out, the cross line passes beyond the end, away from
        // the start; otherwise it passes beyond the start. With y1 = 0, y2 = 100 and a stub of
        // 250, t is 350 in the first case and -250 in the second.
        int t;
        if (transformed)
            t = y1 + m_ptMiddle.y;
        else if (aOuter)
            t = y1 <= y2 ? y2 + l : y2 - l;
        else
            t = y1 > y2 ? y1 + l : y1 - l;
        return NewRoute({{x1, y1}, {a, y1}, {a, t}, {b, t}, {b, y2}, {x2, y2}}, count);
    }
    // The same construction with x and y exchanged.
    const int a = y1 + m_ptStartStub.y, b = y2 + m_ptEndStub.y;
    const bool top = side == LINK_SIDE_TOP;
    const bool aOuter = top ? a < b : a > b;
    if (Distance(x2, x1) >= l) {
        const int c = top ? std::min(a, b) : std::max(a, b);
        return NewRoute({{x1, y1}, {x1, c}, {x2, c}, {x2, y2}}, count);
    }
    int t;
    if (transformed)
        t = x1 + m_ptMiddle.x;
    else if (aOuter)
        t = x1 <= x2 ? x2 + l : x2 - l;
    else
        t = x1 > x2 ? x1 + l : x1 - l;
    return NewRoute({{x1, y1}, {x1, a}, {t, a}, {t, b}, {x2, b}, {x2, y2}}, count);
}

// The two sides are at right angles. One corner is enough when the end lies ahead of the start's
// stub and the start lies ahead of the end's stub; otherwise both stubs are drawn and joined,
// giving five points.
POINT* TLLinker::CrossingPattern(int startSide, int endSide, int x1, int y1, int x2, int y2,
                                 int* count) const {
    if (startSide == LINK_SIDE_LEFT || startSide == LINK_SIDE_RIGHT) {
        const int a = x1 + m_ptStartStub.x, b = y2 + m_ptEndStub.y;
        const bool alongY = endSide == LINK_SIDE_TOP ? y1 <= b : y1 >= b;
        const bool alongX = startSide == LINK_SIDE_LEFT ? a >= x2 : a <= x2;
        // From the right of (0, 0) to the top of (600, 400) with a stub of 250, a is 250 and b is
        // 150, so the corner is (600, 0). With the end at (600, 100), b is -150 and the route goes
        // over (250, 0), (250, -150) and (600, -150).
        if (alongY && alongX) return NewRoute({{x1, y1}, {x2, y1}, {x2, y2}}, count);
        return NewRoute({{x1, y1}, {a, y1}, {a, b}, {x2, b}, {x2, y2}}, count);
    }
    const int a = y1 + m_ptStartStub.y, b = x2 + m_ptEndStub.x;
    const bool alongX = endSide == LINK_SIDE_RIGHT ? x1 >= b : x1 <= b;
    const bool alongY = startSide == LINK_SIDE_TOP ? a >= y2 : a <= y2;
    if (alongX && alongY) return NewRoute({{x1, y1}, {x1, y2}, {x2, y2}}, count);
    return NewRoute({{x1, y1}, {x1, a}, {b, a}, {b, y2}, {x2, y2}}, count);
}

// The end side is always the one facing the start side, so only the start side is passed.
POINT* TLLinker::OppositePattern(int startSide, int x1, int y1, int x2, int y2, int* count) const {
    const int l = m_nStubLength;
    const bool transformed = m_bTransformed != 0;
    if (startSide == LINK_SIDE_LEFT || startSide == LINK_SIDE_RIGHT) {
        const bool fromLeft = startSide == LINK_SIDE_LEFT;
        const int a = x1 + m_ptStartStub.x, b = x2 + m_ptEndStub.x;
        const bool nearY = Distance(y2, y1) < l;
        const bool blocked = fromLeft ? a < x2 : a >= x2;
        // Here the stubs would overrun each other, so the route turns back between them. From the
        // right of (0, 0) to the left of (100, 600) with a stub of 250, a is 250, b is -150 and
        // the cross line lies at y = 300. Ends less than a stub apart leave no room between them,
        // so t then goes one stub beyond the end.
        if (blocked) {
            int t;
            if (transformed)
                t = y1 + m_ptMiddle.y;
            else if (!nearY)
                t = HalfOf(y1, y2);
            else if (fromLeft)
                t = y1 > y2 ? y2 - l : y2 + l;
            else
                t = y1 < y2 ? y2 + l : y2 - l;
            return NewRoute({{x1, y1}, {a, y1}, {a, t}, {b, t}, {b, y2}, {x2, y2}}, count);
        }
        // The stub is longer than zero, so an unblocked route already passes the test on x; only
        // ends at the same height reach the straight line below.
        if (y1 != y2 && (fromLeft ? x1 > x2 : x1 < x2)) {
            const int c = transformed ? a : HalfOf(x1, x2);
            return NewRoute({{x1, y1}, {c, y1}, {c, y2}, {x2, y2}}, count);
        }
        return NewRoute({{x1, y1}, {x2, y2}}, count);
    }
    const bool fromTop = startSide == LINK_SIDE_TOP;
    const int a = y1 + m_ptStartStub.y, b = y2 + m_ptEndStub.y;
    const bool nearX = Distance(x2, x1) < l;
    const bool blocked = fromTop ? a < y2 : y1 > b;
    // The vertical case follows the same three steps, with t now an x coordinate.
    if (blocked) {
        int t;
        if (transformed)
            t = x1 + m_ptMiddle.x;
        else if (!nearX)
            t = HalfOf(x1, x2);
        else
            t = x1 > x2 ? x2 - l : x2 + l;
        return NewRoute({{x1, y1}, {x1, a}, {t, a}, {t, b}, {x2, b}, {x2, y2}}, count);
    }
    if (x1 != x2 && (fromTop ? y1 > y2 : y1 < y2)) {
        const int c = transformed ? a : HalfOf(y1, y2);
        return NewRoute({{x1, y1}, {x1, c}, {x2, c}, {x2, y2}}, count);
    }
    return NewRoute({{x1, y1}, {x2, y2}}, count);
}

// Each number is the start slot times 4 plus the end slot, in the order top, left, bottom, right;
// the sides passed on must agree with it.
POINT* TLLinker::RoutePattern00(int x1, int y1, int x2, int y2, int* count) {
    return SameSidePattern(LINK_SIDE_TOP, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern01(int x1, int y1, int x2, int y2, int* count) {
    return CrossingPattern(LINK_SIDE_TOP, LINK_SIDE_LEFT, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern02(int x1, int y1, int x2, int y2, int* count) {
    return OppositePattern(LINK_SIDE_TOP, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern03(int x1, int y1, int x2, int y2, int* count) {
    return CrossingPattern(LINK_SIDE_TOP, LINK_SIDE_RIGHT, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern04(int x1, int y1, int x2, int y2, int* count) {
    return CrossingPattern(LINK_SIDE_LEFT, LINK_SIDE_TOP, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern05(int x1, int y1, int x2, int y2, int* count) {
    return SameSidePattern(LINK_SIDE_LEFT, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern06(int x1, int y1, int x2, int y2, int* count) {
    return CrossingPattern(LINK_SIDE_LEFT, LINK_SIDE_BOTTOM, x1, y1, x2, y2, count);
}
// Slot 1 times 4 plus slot 3: out of the left side and into the right one.
POINT* TLLinker::RoutePattern07(int x1, int y1, int x2, int y2, int* count) {
    return OppositePattern(LINK_SIDE_LEFT, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern08(int x1, int y1, int x2, int y2, int* count) {
    return OppositePattern(LINK_SIDE_BOTTOM, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern09(int x1, int y1, int x2, int y2, int* count) {
    return CrossingPattern(LINK_SIDE_BOTTOM, LINK_SIDE_LEFT, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern10(int x1, int y1, int x2, int y2, int* count) {
    return SameSidePattern(LINK_SIDE_BOTTOM, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern11(int x1, int y1, int x2, int y2, int* count) {
    return CrossingPattern(LINK_SIDE_BOTTOM, LINK_SIDE_RIGHT, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern12(int x1, int y1, int x2, int y2, int* count) {
    return CrossingPattern(LINK_SIDE_RIGHT, LINK_SIDE_TOP, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern13(int x1, int y1, int x2, int y2, int* count) {
    return OppositePattern(LINK_SIDE_RIGHT, x1, y1, x2, y2, count);
}
POINT* TLLinker::RoutePattern14(int x1, int y1, int x2, int y2, int* count) {
    return CrossingPattern(LINK_SIDE_RIGHT, LINK_SIDE_BOTTOM, x1, y1, x2, y2, count);
}
// The last entry, 3 times 4 plus 3, has both ends on the right.
POINT* TLLinker::RoutePattern15(int x1, int y1, int x2, int y2, int* count) {
    return SameSidePattern(LINK_SIDE_RIGHT, x1, y1, x2, y2, count);
}
