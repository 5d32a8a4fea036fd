/*
 * Exercises drawing objects through their archive form: an object is stored to bytes, the bytes
 * are split into records, and a second object loads them and is compared field by field. The
 * damage test edits single fields of a good record and expects the load to throw after one message
 * box. The remaining tests cover setters whose result differs from the value passed in, and what a
 * reset leaves alone. Byte offsets used when editing a record depend on the layout that the
 * rectangle test spells out, so a layout change has to be made in both places.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/block_list.h"
#include "drawing/draw_obj.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

namespace {

using namespace memarchive;

// Indexes of the records a drawing object writes.
const size_t kObjRecord = 4;
// The two arrow records follow the object's own record, start before end. Adding a record ahead of
// them shifts these indexes.
const size_t kStartArrow = 5;
const size_t kEndArrow = 6;

Bytes StoreObj(TLDrawObj& obj) {
    return Store([&](CArchive& ar) { obj.Serialize(ar); });
}

// The corners (10, 20) and (310, 220) give a rectangle with distinct edges, and the two arrow
// styles differ too, so swapped fields show up in a comparison.
std::unique_ptr<TLDrawRectangle> SampleRectangle() {
    auto rect = std::make_unique<TLDrawRectangle>();
    const POINT from = {10, 20};
    const POINT to = {310, 220};
    rect->BuildRectangle(&from, &to);
    rect->m_rcBounds = {5, 15, 315, 225};
    rect->SetClosed(1);
    rect->SetAuxFlag(1);
    rect->m_bMirrored = 1;
    rect->SetArrowStyles(3, 17);
    rect->SetEndArrowSize(33, 21);
    return rect;
}

}  // namespace

TEST(DrawObj, RectangleRecordByteForByteAndBack) {
    auto rect = SampleRectangle();
    const Bytes stored = StoreObj(*rect);
    const std::vector<StoredBlock> blocks = SplitBlocks(stored);
    ASSERT_EQ(blocks.size(), 7u);
    ASSERT_EQ(blocks[kObjRecord].tag, DWORD(TAG_DRAWOBJ));

    Bytes body{2, 0, 1, 0};  // kind (a rectangle is built as a round rectangle), closed, curved
    // These are 17 values: logical rect, bounds, the four control points as x, y pairs, then the
    // point count. With the 4 bytes before them, the count starts at 4 + 16 * 4 = 68.
    body = Concat(body, Le32({10, 20, 310, 220, 5, 15, 315, 225, 10, 20, 310, 20, 310, 220, 10, 220, 4}));
    body = Concat(body, {1, 1, 0, 0});  // transformed, mirrored
    EXPECT_EQ(blocks[kObjRecord].body, body);
    // The points travel in the variable part, 8 bytes each, so four points take 32 bytes.
    EXPECT_EQ(blocks[kObjRecord].extra, Le32({10, 20, 310, 20, 310, 220, 10, 220}));
    EXPECT_EQ(blocks[kStartArrow].tag, DWORD(TAG_DARROW));
    EXPECT_EQ(blocks[kEndArrow].body, Concat(Le32({0, 0, 0, 0, 33, 21}), {17, 0, 1, 0}));

    // Loading into the base class shows that the kind comes from the record and not from the C++
    // type.
    TLDrawObj back;
    Loader in(stored);
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_nObjKind, DRAW_ROUNDRECT);
    EXPECT_EQ(back.IsClosed(), 1);
    EXPECT_EQ(back.GetAuxFlag(), 1);
    EXPECT_EQ(back.m_bMirrored, 1);
    EXPECT_EQ(back.m_rcBounds.right, 315);
    EXPECT_EQ(back.m_ptControl[3].y, 220);
    ASSERT_EQ(back.m_nPoints, 4);
    EXPECT_EQ(back.m_pPoints[2].x, 310);
    int start = 0, end = 0;
    back.GetArrowStyles(&start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 17);
    EXPECT_EQ(back.m_arrowEnd.m_bSized, 1);
    // Storing the loaded object again must give identical bytes, which also covers the stored
    // fields that are not compared one by one above.
    EXPECT_EQ(StoreObj(back), stored);

    // Copies drop the mirroring, the bounds and the rotation.
    back.SetRotationAngle(30);
    TLDrawObj copy;
    copy.CopyFrom(back);
    EXPECT_EQ(copy.m_bMirrored, 0);
    EXPECT_EQ(copy.m_rcBounds.right, 0);
    EXPECT_EQ(copy.GetRotationAngle(), 0);
    EXPECT_EQ(copy.m_nPoints, 4);
    EXPECT_EQ(copy.GetEndArrowStyle(), 17);
}

// A stored count of 0 does not empty the target: the three points set beforehand survive the load.
TEST(DrawObj, NoPointsKeepsThePointListItHad) {
    TLDrawPoly empty;
    const Bytes stored = StoreObj(empty);
    EXPECT_TRUE(SplitBlocks(stored)[kObjRecord].extra.empty());
    TLDrawPoly back;
    const POINT keep[3] = {{1, 2}, {3, 4}, {5, 6}};
    back.SetPoints(keep, 3);
    Loader in(stored);
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_nPoints, 3);
    EXPECT_EQ(back.m_nObjKind, DRAW_POLY);
}

TEST(DrawObj, DamagedRecordsFailCleanly) {
    TLDrawLine line;
    const POINT a = {0, 0};
    const POINT b = {100, 50};
    line.BuildLine(&a, &b);
    const Bytes stored = StoreObj(line);
    const StoredBlock rec = SplitBlocks(stored)[kObjRecord];
    // Builds a copy of the stored line with another kind (bytes 0 and 1) and point count (bytes 68
    // to 71), both low byte first. The count and the variable part are chosen separately so that
    // they can disagree.
    auto with = [&](WORD kind, DWORD count, Bytes extra) {
        Bytes body = rec.body;
        body[0] = BYTE(kind);
        body[1] = BYTE(kind >> 8);
        for (int i = 0; i < 4; ++i) body[size_t(68 + i)] = BYTE(count >> (8 * i));
        return ReplaceBlock(stored, kObjRecord, body, extra);
    };
    const Bytes two = rec.extra;
    const Bytes three = Concat(two, Le32({7, 7}));
    // The wrapping case uses 8 * 0x20000001 = 0x100000008, which is 8 in 32 bits and equals the
    // size of the single point supplied. A check done in 32-bit arithmetic would therefore accept
    // it.
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"count beyond the variable part", with(DRAW_LINE, 3, two)},
        {"8 x count wraps in 32 bits", with(DRAW_POLY, 0x20000001, Le32({1, 2}))},
        {"huge count", with(DRAW_POLY, 0xFFFFFFFF, two)},
        {"kind 10", with(10, 2, two)},
        {"kind 0xFFFF", with(0xFFFF, 2, two)},
        {"line of one point", with(DRAW_LINE, 1, two)},
        {"rectangle of three points", with(DRAW_RECTANGLE, 3, three)},
        {"arc of two points", with(DRAW_ARC, 2, two)},
        {"pie of two points", with(DRAW_PIE, 2, two)},
        {"sum", Concat(Bytes(stored.begin(), stored.end() - 1), {BYTE(stored.back() ^ 1)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh recorder for each case keeps the box count at one per failed load. It hides the
        // outer record of the same name inside this loop.
        MessageBoxRecorder rec;
        TLDrawLine back;
        Loader in(c.bytes);
        EXPECT_THROW(back.Serialize(in.ar), CUserException);
        // This has to be an ASSERT, because the first box is indexed right after it.
        ASSERT_EQ(rec.Boxes().size(), 1u);
        // The last case damages the end arrow.
        EXPECT_EQ(rec.Boxes()[0].text,
                  FindResourceString(c.bytes == cases[9].bytes ? IDS_ERR_READ_ARROW : IDS_ERR_READ_DRAWOBJ));
    }
    // Counts that fit their kind load.
    for (WORD kind : {DRAW_ARC, DRAW_POLY, DRAW_TEMPLATE, DRAW_TEXTART}) {
        TLDrawObj back;
        Loader in(with(kind, 3, three));
        back.Serialize(in.ar);
        EXPECT_EQ(back.m_nObjKind, kind);
        EXPECT_EQ(back.m_nPoints, 3);
    }
}

TEST(DrawObj, AttributeAccessors) {
    TLDrawRoundRect round;
    // On a round rectangle the curved flag follows the radius: 300 turns it on and 0 turns it off.
    // The polygon below keeps its flag when its radius becomes 0.
    round.SetCornerRadius(300);
    EXPECT_EQ(round.IsCurved(), 1);
    round.SetCornerRadius(0);
    EXPECT_EQ(round.IsCurved(), 0);
    TLDrawPoly poly;
    poly.SetCurved(1);
    poly.SetCornerRadius(0);
    EXPECT_EQ(poly.IsCurved(), 1);
    EXPECT_EQ(poly.GetCornerRadius(), 0);

    int kind = 0;
    COLORREF c1 = 0, c2 = 0;
    signed char pattern = 0;
    // Pattern 0 turns the requested fill kind 1 into kind 0, yet the colours are still stored.
    poly.SetBrush(1, 0x11, 0x22, 0);
    poly.GetBrush(&kind, &c1, &c2, &pattern);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(c2, 0x22u);
    poly.SetBrush(1, 0x11, 0x22, 2);
    EXPECT_EQ(poly.m_brush.m_nFillKind, 1);
    poly.SetSpecialFill(TRUE);
    // Passing FALSE does not undo the special fill, so the flag still reads as set.
    poly.SetSpecialFill(FALSE);
    EXPECT_TRUE(poly.IsSpecialFill());

    // Setting the pen keeps the painter's dash unit and hands it to the shadow.
    poly.m_pen.m_nDashUnit = 11;
    poly.SetPen(7, 80, 0x1, 0x2, 3, 9);
    EXPECT_EQ(poly.m_pen.m_nDashUnit, 11);
    EXPECT_EQ(poly.m_shade.m_nDashUnit, 11);
    EXPECT_EQ(poly.m_pen.m_nHalfWidth, 40);
    int style = 0, aux = 0;
    short width = 0;
    signed char mode = 0;
    poly.GetPen(&style, &width, &c1, &c2, &mode, &aux);
    EXPECT_EQ(width, 5);  // thick-thin paints five bands
    // The width comes back through a short, so 0x12345 loses its upper bits and reads as 0x2345.
    poly.SetPen(1, 0x12345, 0x1, 0x2, 3, 9);
    poly.GetPen(&style, &width, &c1, &c2, &mode, &aux);
    EXPECT_EQ(width, short(0x2345));

    // Taking a set copies its arrow styles into the arrows; initialising from one does not.
    TLGrapAtt att;
    att.m_nStartArrow = 4;
    poly.SetGrapAtt(att);
    EXPECT_EQ(poly.GetStartArrowStyle(), 4);
    TLDrawPoly fresh;
    fresh.InitFromAttributes(att);
    EXPECT_EQ(fresh.m_nStartArrow, 4);
    EXPECT_EQ(fresh.GetStartArrowStyle(), 0);
}

TEST(DrawObj, ResetKeepsKindAndPenButClearsGeometry) {
    auto rect = SampleRectangle();
    rect->m_pen.m_nWidth = 99;
    rect->SetCornerRadius(5);
    rect->Reset();
    EXPECT_EQ(rect->m_nObjKind, DRAW_ROUNDRECT);
    EXPECT_EQ(rect->m_pen.m_nWidth, 99);
    // The radius returns to 200 instead of keeping the 5 set above, while the pen width of 99
    // survives.
    EXPECT_EQ(rect->GetCornerRadius(), 200);
    EXPECT_EQ(rect->m_nPoints, 0);
    EXPECT_EQ(rect->m_pPoints, nullptr);
    EXPECT_EQ(rect->m_nZoom, 100);
    EXPECT_EQ(rect->GetEndArrowStyle(), 17);  // the arrows keep their own attributes
    EXPECT_EQ(rect->m_nStartArrow, 0);
}
