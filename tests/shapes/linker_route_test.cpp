// The connector's route: the sides free ends take from the direction, the sixteen patterns, the
// handles and the stored record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/block_list.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "shapes/linker.h"

using namespace memarchive;

namespace {

using Route = std::vector<POINT>;

Route RouteOf(const TLLinker& l) {
    return l.m_pPoints ? Route(l.m_pPoints, l.m_pPoints + l.m_nPoints) : Route{};
}

std::string RouteText(const Route& r) {
    std::string s;
    for (const POINT& p : r) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// Each leg runs along one axis.
bool IsOrthogonal(const Route& r) {
    for (size_t i = 1; i < r.size(); ++i)
        if (r[i].x != r[i - 1].x && r[i].y != r[i - 1].y) return false;
    return true;
}

void ExpectBoxIsRoute(const TLLinker& l) {
    const Route r = RouteOf(l);
    ASSERT_FALSE(r.empty());
    RECT box = {r[0].x, r[0].y, r[0].x, r[0].y};
    for (const POINT& p : r) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    EXPECT_TRUE(EqualRect(&l.m_rcLogical, &box));
    const POINT corners[4] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.m_ptControl[i].x, corners[i].x) << i;
        EXPECT_EQ(l.m_ptControl[i].y, corners[i].y) << i;
    }
}

}  // namespace

TEST(LinkerRoute, FreeEndsTakeTheirSidesFromTheDirection) {
    struct Case {
        POINT from, to;
        int startSide, endSide;
        Route route;
    };
    const Case cases[] = {
        // Straight to the right: right to left, nothing in the way.
        {{0, 0}, {1000, 0}, 2, 4, {{0, 0}, {1000, 0}}},
        // Straight to the left.
        {{1000, 0}, {0, 0}, 4, 2, {{1000, 0}, {0, 0}}},
        // Nearly straight down: bottom to top, the middle leg halfway.
        {{0, 0}, {100, 1000}, 3, 1, {{0, 0}, {0, 500}, {100, 500}, {100, 1000}}},
        // Up and to the right, 45 degrees: top to bottom.
        {{0, 1000}, {1000, 0}, 1, 3, {{0, 1000}, {0, 500}, {1000, 500}, {1000, 0}}},
        // A hair below the x axis rounds to 360: the sides stay bottom and bottom.
        {{0, 0}, {100000, 1}, 3, 3, {{0, 0}, {0, 251}, {100000, 251}, {100000, 1}}},
    };
    for (const Case& c : cases) {
        TLLinker l;
        l.BuildRoute(c.from.x, c.from.y, c.to.x, c.to.y, FALSE);
        EXPECT_EQ(l.m_nStartSide, c.startSide) << RouteText(c.route);
        EXPECT_EQ(l.m_nEndSide, c.endSide) << RouteText(c.route);
        EXPECT_EQ(RouteText(RouteOf(l)), RouteText(c.route));
        ExpectBoxIsRoute(l);
    }
}

TEST(LinkerRoute, ConnectedEndsKeepTheirSidesAndShortStubsAreShort) {
    TLLinker l;
    l.m_nStartFrameId = 5;
    l.m_nStartSide = 1;  // leaves its frame upward although the end lies to the right
    l.BuildRoute(0, 0, 1000, 0, FALSE);
    EXPECT_EQ(l.m_nStartSide, 1);
    EXPECT_EQ(l.m_nEndSide, 4);
    // Top to left: the corner route does not fit, the stub goes up 250 first.
    EXPECT_EQ(RouteText(RouteOf(l)), "(0,0)(0,-250)(750,-250)(750,0)(1000,0)");
    l.BuildRoute(0, 0, 1000, 0, TRUE);
    EXPECT_EQ(l.m_nStubLength, 20);
    EXPECT_EQ(l.m_nNegStubLength, -20);
    EXPECT_EQ(RouteText(RouteOf(l)), "(0,0)(0,-20)(980,-20)(980,0)(1000,0)");
}

TEST(LinkerRoute, EachPatternGivesItsRoutes) {
    struct Case {
        int start, end;  // sides
        POINT s, e;
        int transformed;
        Route route;
    };
    const Case cases[] = {
        // Same side.
        {1, 1, {0, 0}, {1000, 0}, 0, {{0, 0}, {0, -250}, {1000, -250}, {1000, 0}}},
        {1, 1, {0, 0}, {100, 500}, 0, {{0, 0}, {0, -250}, {350, -250}, {350, 250}, {100, 250}, {100, 500}}},
        {1, 1, {0, 0}, {100, 500}, 1, {{0, 0}, {0, -250}, {250, -250}, {250, 250}, {100, 250}, {100, 500}}},
        {1, 1, {0, 500}, {100, 0}, 0, {{0, 500}, {0, 250}, {-250, 250}, {-250, -250}, {100, -250}, {100, 0}}},
        {4, 4, {0, 0}, {100, 1000}, 0, {{0, 0}, {-250, 0}, {-250, 1000}, {100, 1000}}},
        {4, 4, {0, 0}, {500, 100}, 0, {{0, 0}, {-250, 0}, {-250, 350}, {250, 350}, {250, 100}, {500, 100}}},
        {3, 3, {0, 0}, {1000, 100}, 0, {{0, 0}, {0, 350}, {1000, 350}, {1000, 100}}},
        {3, 3, {0, 500}, {100, 0}, 1, {{0, 500}, {0, 750}, {250, 750}, {250, 250}, {100, 250}, {100, 0}}},
        {2, 2, {0, 0}, {100, 1000}, 0, {{0, 0}, {350, 0}, {350, 1000}, {100, 1000}}},
        {2, 2, {500, 0}, {0, 100}, 0, {{500, 0}, {750, 0}, {750, 350}, {250, 350}, {250, 100}, {0, 100}}},
        // Crossing: the corner when it fits, else five points round the stubs.
        {1, 4, {0, 1000}, {1000, 0}, 0, {{0, 1000}, {0, 0}, {1000, 0}}},
        {1, 4, {0, 0}, {100, 100}, 0, {{0, 0}, {0, -250}, {-150, -250}, {-150, 100}, {100, 100}}},
        {1, 2, {1000, 1000}, {0, 0}, 0, {{1000, 1000}, {1000, 0}, {0, 0}}},
        {1, 2, {0, 0}, {100, 100}, 0, {{0, 0}, {0, -250}, {350, -250}, {350, 100}, {100, 100}}},
        {4, 1, {1000, 0}, {0, 1000}, 0, {{1000, 0}, {0, 0}, {0, 1000}}},
        {4, 1, {0, 0}, {100, 100}, 0, {{0, 0}, {-250, 0}, {-250, -150}, {100, -150}, {100, 100}}},
        {4, 3, {1000, 1000}, {0, 0}, 0, {{1000, 1000}, {0, 1000}, {0, 0}}},
        {4, 3, {0, 0}, {100, 100}, 0, {{0, 0}, {-250, 0}, {-250, 350}, {100, 350}, {100, 100}}},
        {3, 4, {0, 0}, {1000, 1000}, 0, {{0, 0}, {0, 1000}, {1000, 1000}}},
        {3, 4, {0, 0}, {100, 100}, 0, {{0, 0}, {0, 250}, {-150, 250}, {-150, 100}, {100, 100}}},
        {3, 2, {1000, 0}, {0, 1000}, 0, {{1000, 0}, {1000, 1000}, {0, 1000}}},
        {3, 2, {0, 0}, {100, 100}, 0, {{0, 0}, {0, 250}, {350, 250}, {350, 100}, {100, 100}}},
        {2, 1, {0, 0}, {1000, 1000}, 0, {{0, 0}, {1000, 0}, {1000, 1000}}},
        {2, 1, {0, 0}, {100, 100}, 0, {{0, 0}, {250, 0}, {250, -150}, {100, -150}, {100, 100}}},
        {2, 3, {0, 1000}, {1000, 0}, 0, {{0, 1000}, {1000, 1000}, {1000, 0}}},
        {2, 3, {0, 0}, {100, 100}, 0, {{0, 0}, {250, 0}, {250, 350}, {100, 350}, {100, 100}}},
        // Opposite: straight, a middle leg, or round both stubs when the way is blocked.
        {4, 2, {1000, 0}, {0, 0}, 0, {{1000, 0}, {0, 0}}},
        {4, 2, {1000, 0}, {0, 500}, 0, {{1000, 0}, {500, 0}, {500, 500}, {0, 500}}},
        {4, 2, {1000, 0}, {0, 500}, 1, {{1000, 0}, {750, 0}, {750, 500}, {0, 500}}},
        {4,
         2,
         {0, 0},
         {1000, 100},
         0,
         {{0, 0}, {-250, 0}, {-250, 350}, {1250, 350}, {1250, 100}, {1000, 100}}},
        {4,
         2,
         {0, 0},
         {1000, 1000},
         0,
         {{0, 0}, {-250, 0}, {-250, 500}, {1250, 500}, {1250, 1000}, {1000, 1000}}},
        {4,
         2,
         {0, 0},
         {1000, 1000},
         1,
         {{0, 0}, {-250, 0}, {-250, 250}, {1250, 250}, {1250, 1000}, {1000, 1000}}},
        {2, 4, {0, 0}, {1000, 0}, 0, {{0, 0}, {1000, 0}}},
        // Level and blocked: right to left goes below where left to right would go above.
        {2, 4, {1000, 0}, {0, 0}, 0, {{1000, 0}, {1250, 0}, {1250, -250}, {-250, -250}, {-250, 0}, {0, 0}}},
        {2, 4, {0, 0}, {1000, 500}, 0, {{0, 0}, {500, 0}, {500, 500}, {1000, 500}}},
        {1, 3, {0, 1000}, {0, 0}, 0, {{0, 1000}, {0, 0}}},
        {1, 3, {0, 1000}, {500, 0}, 0, {{0, 1000}, {0, 500}, {500, 500}, {500, 0}}},
        {1, 3, {0, 1000}, {500, 0}, 1, {{0, 1000}, {0, 750}, {500, 750}, {500, 0}}},
        {1,
         3,
         {0, 0},
         {100, 1000},
         0,
         {{0, 0}, {0, -250}, {350, -250}, {350, 1250}, {100, 1250}, {100, 1000}}},
        {3, 1, {0, 0}, {0, 1000}, 0, {{0, 0}, {0, 1000}}},
        {3,
         1,
         {0, 1000},
         {1000, 0},
         0,
         {{0, 1000}, {0, 1250}, {500, 1250}, {500, -250}, {1000, -250}, {1000, 0}}},
        {3,
         1,
         {0, 1000},
         {1000, 0},
         1,
         {{0, 1000}, {0, 1250}, {250, 1250}, {250, -250}, {1000, -250}, {1000, 0}}},
    };
    using Pattern = POINT* (TLLinker::*)(int, int, int, int, int*);
    // By start side and end side, 1 top, 2 right, 3 bottom, 4 left.
    const Pattern byStart[5][5] = {
        {},
        {nullptr, &TLLinker::RoutePattern00, &TLLinker::RoutePattern03, &TLLinker::RoutePattern02,
         &TLLinker::RoutePattern01},
        {nullptr, &TLLinker::RoutePattern12, &TLLinker::RoutePattern15, &TLLinker::RoutePattern14,
         &TLLinker::RoutePattern13},
        {nullptr, &TLLinker::RoutePattern08, &TLLinker::RoutePattern11, &TLLinker::RoutePattern10,
         &TLLinker::RoutePattern09},
        {nullptr, &TLLinker::RoutePattern04, &TLLinker::RoutePattern07, &TLLinker::RoutePattern06,
         &TLLinker::RoutePattern05},
    };
    for (const Case& c : cases) {
        TLLinker l;
        l.m_nStartSide = c.start;
        l.m_nEndSide = c.end;
        l.ResetRouteData();
        l.m_bTransformed = c.transformed;
        int n = 0;
        POINT* made = (l.*byStart[c.start][c.end])(c.s.x, c.s.y, c.e.x, c.e.y, &n);
        const Route route(made, made + n);
        delete[] made;
        EXPECT_EQ(RouteText(route), RouteText(c.route)) << c.start << "->" << c.end << " A=" << c.transformed;
        EXPECT_TRUE(IsOrthogonal(route)) << RouteText(route);

        // Building the route with the ends tied gives the same points.
        if (c.transformed) continue;
        TLLinker built;
        built.m_nStartFrameId = built.m_nEndFrameId = 1;
        built.m_nStartSide = c.start;
        built.m_nEndSide = c.end;
        built.BuildRoute(c.s.x, c.s.y, c.e.x, c.e.y, FALSE);
        EXPECT_EQ(RouteText(RouteOf(built)), RouteText(c.route));
    }
}

TEST(LinkerRoute, HandlesAreTheEndsAndTheInnerSegments) {
    TLLinker l;
    l.BuildRoute(0, 0, 100, 1000, FALSE);  // (0,0)(0,500)(100,500)(100,1000)
    int n = 0;
    POINT* handles = l.CopyHandlePoints(&n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(RouteText(Route(handles, handles + n)), "(0,0)(50,500)(100,1000)");
    delete[] handles;
    EXPECT_EQ(l.GetHandleKind(0), 0);
    EXPECT_EQ(l.GetHandleKind(1), 2);  // the middle leg is horizontal
    EXPECT_EQ(l.GetHandleKind(2), 0);
    EXPECT_EQ(l.GetHandleKind(7), 0);

    // The middle leg slides down; its neighbours stay upright.
    const POINT down = {999, 700};
    l.AdjustRoute(&down, 1);
    EXPECT_EQ(RouteText(RouteOf(l)), "(0,0)(0,700)(100,700)(100,1000)");
    ExpectBoxIsRoute(l);
    // A vertical leg slides sideways.
    TLLinker six;
    six.m_nStartSide = six.m_nEndSide = 1;
    six.m_nStartFrameId = six.m_nEndFrameId = 1;
    six.BuildRoute(0, 0, 100, 500, FALSE);  // (0,0)(0,-250)(350,-250)(350,250)(100,250)(100,500)
    const POINT right = {600, -9999};
    six.AdjustRoute(&right, 2);
    EXPECT_EQ(RouteText(RouteOf(six)), "(0,0)(0,-250)(600,-250)(600,250)(100,250)(100,500)");
    EXPECT_TRUE(IsOrthogonal(RouteOf(six)));
    EXPECT_EQ(six.GetHandleKind(2), 1);

    // An end handle builds the route again; a handle outside the route changes nothing.
    const POINT end = {1000, 0};
    l.AdjustRoute(&end, 2);
    EXPECT_EQ(RouteText(RouteOf(l)), "(0,0)(1000,0)");
    for (int handle : {-1, 2, 5}) {
        l.AdjustRoute(&down, handle);
        EXPECT_EQ(RouteText(RouteOf(l)), "(0,0)(1000,0)") << handle;
    }
    // A 2-point route has only its two end handles.
    handles = l.CopyHandlePoints(&n);
    EXPECT_EQ(n, 2);
    delete[] handles;

    // Without a route there are no handles, and moving one changes nothing.
    TLLinker empty;
    EXPECT_EQ(empty.CopyHandlePoints(&n), nullptr);
    EXPECT_EQ(n, 0);
    empty.AdjustRoute(&end, 0);
    EXPECT_EQ(empty.m_nPoints, 0);
    EXPECT_EQ(empty.GetHandleKind(0), 0);
}

TEST(LinkerRoute, EndIdsAndSidesGoOnlyToTheEnds) {
    TLLinker l;
    l.BuildRoute(0, 0, 100, 1000, FALSE);
    EXPECT_FALSE(l.SetConnectedId(9, 1));
    EXPECT_FALSE(l.IsConnected());
    EXPECT_TRUE(l.SetConnectedId(9, 0));
    EXPECT_TRUE(l.SetConnectedId(8, l.GetLastPointIndex()));
    EXPECT_EQ(l.GetConnectedId(FALSE), 9u);
    EXPECT_EQ(l.GetConnectedId(TRUE), 8u);
    l.Disconnect(9);
    EXPECT_EQ(l.GetConnectedId(FALSE), 0u);
    EXPECT_TRUE(l.IsConnected());

    // A changed side clears the transformed flag; a segment handle changes nothing.
    l.m_bTransformed = 1;
    l.SetRouteKind(3, 0);  // already bottom
    EXPECT_EQ(l.m_bTransformed, 1);
    l.SetRouteKind(4, 1);
    EXPECT_EQ(l.m_nStartSide, 3);
    EXPECT_EQ(l.m_nEndSide, 1);
    EXPECT_EQ(l.m_bTransformed, 1);
    l.SetRouteKind(4, 2);
    EXPECT_EQ(l.m_nEndSide, 4);
    EXPECT_EQ(l.m_bTransformed, 0);

    // Plain copies start free; copies with their connections keep them.
    TLLinker plain, tied;
    l.SetRouteFlag();
    plain.CopyFrom(l);
    tied.CopyWithConnections(l);
    EXPECT_FALSE(plain.IsConnected());
    EXPECT_EQ(plain.m_nEndSide, 4);
    EXPECT_EQ(plain.m_bRouteFlag, 1);
    EXPECT_EQ(RouteText(RouteOf(plain)), RouteText(RouteOf(l)));
    EXPECT_EQ(tied.GetConnectedId(TRUE), 8u);
}

TEST(LinkerRoute, TheRecordKeepsEndsSidesVectorsAndFlag) {
    TLLinker l;
    l.BuildRoute(0, 0, 100, 1000, FALSE);
    l.m_nStartFrameId = 0x01020304;
    l.m_nEndFrameId = 7;
    l.SetRouteFlag();
    const Bytes stored = Store([&](CArchive& ar) { l.Serialize(ar); });
    const std::vector<StoredBlock> blocks = SplitBlocks(stored);
    ASSERT_FALSE(blocks.empty());
    const StoredBlock& rec = blocks.back();
    ASSERT_EQ(rec.tag, DWORD(TAG_LINKER));
    ASSERT_EQ(rec.body.size(), 40u);
    EXPECT_EQ(DwordAt(rec.body, 0), 0x01020304u);
    EXPECT_EQ(DwordAt(rec.body, 4), 7u);
    EXPECT_EQ(WordAt(rec.body, 8), 3);
    EXPECT_EQ(WordAt(rec.body, 10), 1);
    EXPECT_EQ(LONG(DwordAt(rec.body, 16)), 250);   // start stub down
    EXPECT_EQ(LONG(DwordAt(rec.body, 20)), 250);   // middle offset
    EXPECT_EQ(LONG(DwordAt(rec.body, 32)), -250);  // end stub up
    EXPECT_EQ(rec.body[36], 1);
    EXPECT_EQ(rec.body[37] | rec.body[38] | rec.body[39], 0);

    TLLinker back;
    {
        Loader in(stored);
        back.Serialize(in.ar);
    }
    EXPECT_EQ(back.m_nStartFrameId, 0x01020304u);
    EXPECT_EQ(back.m_nEndFrameId, 7u);
    EXPECT_EQ(back.m_nStartSide, 3);
    EXPECT_EQ(back.m_nEndSide, 1);
    EXPECT_EQ(back.m_ptStartStub.y, 250);
    EXPECT_EQ(back.m_ptEndStub.y, -250);
    EXPECT_EQ(back.m_bRouteFlag, 1);
    EXPECT_EQ(RouteText(RouteOf(back)), RouteText(RouteOf(l)));

    // A damaged record is refused with the connector's message.
    Bytes bad = stored;
    bad.back() ^= 0x55;
    TLLinker refused;
    EXPECT_EQ(RefusalText(refused, bad), FindResourceString(IDS_ERR_READ_CONNECTOR));

    // Sides outside 1 to 4 load as they are and give way to the direction's at the next build,
    // even for tied ends: the route gets its points.
    Bytes body = rec.body;
    body[8] = 9;
    body[10] = 0;
    TLLinker odd;
    {
        Loader in(ReplaceBlock(stored, blocks.size() - 1, body));
        odd.Serialize(in.ar);
    }
    EXPECT_EQ(odd.m_nStartSide, 9);
    EXPECT_EQ(odd.m_nEndSide, 0);
    odd.BuildRoute(0, 0, 1000, 0, FALSE);
    EXPECT_EQ(odd.m_nStartSide, 2);
    EXPECT_EQ(odd.m_nEndSide, 4);
    EXPECT_EQ(RouteText(RouteOf(odd)), "(0,0)(1000,0)");
    odd.m_nStartSide = -1;
    odd.BuildRoute(0, 0, 100000, 1, FALSE);  // 360: no direction, right as for 0
    EXPECT_EQ(odd.m_nStartSide, 2);
    EXPECT_EQ(odd.m_nPoints, 4);
}
