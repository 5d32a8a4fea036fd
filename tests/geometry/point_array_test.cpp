/*
 * Checks the point, flag, integer and pair arrays: their stored bytes, the refusal of counts the
 * archive cannot satisfy, keyed lookup, coordinate transforms and storage growth. RoundTrip
 * carries the stored-form cases, comparing the bytes of one array with a literal and loading those
 * same bytes into a second array that the caller inspects. The refusal cases feed handwritten
 * bytes to a Loader instead. The growth test applies the same edits to an array and to a
 * std::vector, which serves as the model.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/mem_archive.h"
#include "geometry/point_array.h"
#include "platform/afx/exceptions.h"

namespace {

using namespace memarchive;

template <class Array>
void RoundTrip(const Array& a, Array* back, const Bytes& expected) {
    // Serialize both stores and loads, so it is not const; the cast lets a const source through.
    const Bytes stored = Store([&](CArchive& ar) { const_cast<Array&>(a).Serialize(ar); });
    EXPECT_EQ(stored, expected);
    Loader in(stored);
    back->Serialize(in.ar);
    // Bytes left over would mean that loading consumes less than storing wrote, which would shift
    // whatever follows in an archive.
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
}

}  // namespace

TEST(PointArrays, SerialiseAsCountAndRawElements) {
    TLPointArray empty, emptyBack;
    // The point put in beforehand shows that loading replaces the old contents, even with a count
    // of 0.
    emptyBack.Add(POINT{1, 1});
    RoundTrip(empty, &emptyBack, Bytes{0, 0});
    EXPECT_EQ(emptyBack.GetSize(), 0);

    TLPointArray points, pointsBack;
    points.Add(POINT{1, -1});
    points.Add(POINT{0x01020304, 2});
    // A two-byte count, then x and y as four bytes each, low byte first: -1 is FF FF FF FF and
    // 0x01020304 is 4, 3, 2, 1.
    RoundTrip(points, &pointsBack, Bytes{2, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 2, 0, 0, 0});
    ASSERT_EQ(pointsBack.GetSize(), 2);
    EXPECT_EQ(pointsBack[1].x, 0x01020304);

    TLFlagList flags, flagsBack;
    flags.Add(PF_MOVETO);
    flags.Add(PF_CLOSE);
    RoundTrip(flags, &flagsBack, Bytes{2, 0, 6, 1});
    EXPECT_EQ(flagsBack[0], PF_MOVETO);

    TLIntArray ints, intsBack;
    ints.Add(-2);
    RoundTrip(ints, &intsBack, Bytes{1, 0, 0xFE, 0xFF, 0xFF, 0xFF});

    TLPairArray pairs, pairsBack;
    pairs.Add(7, 3);
    RoundTrip(pairs, &pairsBack, Bytes{1, 0, 7, 0, 0, 0, 3, 0, 0, 0});
    EXPECT_EQ(pairsBack.Lookup(7), 3u);
}

TEST(PointArrays, CountsBeyondTheArchiveFailBeforeAllocating) {
    // A 32-bit count of 0x7FFFFFFF points and a count one beyond what follows.
    for (const Bytes& bytes :
         {Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}, Bytes{2, 0, 1, 0, 0, 0, 2, 0, 0, 0}}) {
        TLPointArray points;
        Loader in(bytes);
        EXPECT_THROW(points.Serialize(in.ar), CArchiveException);
        EXPECT_EQ(points.GetSize(), 0);
    }
    // Flags take one byte each, so a count of 3 with two bytes behind it must fail too.
    TLFlagList flags;
    Loader in(Bytes{3, 0, 1, 2});
    EXPECT_THROW(flags.Serialize(in.ar), CArchiveException);
}

TEST(PointArrays, PairsFindAndRemoveTheFirstMatch) {
    TLPairArray pairs;
    // A missing key yields 0, the same as a key stored with value 0.
    EXPECT_EQ(pairs.Lookup(5), 0u);
    EXPECT_EQ(pairs.Add(5, 1), 0);
    pairs.Add(6, 2);
    pairs.Add(5, 3);
    EXPECT_EQ(pairs.Lookup(5), 1u);
    EXPECT_EQ(pairs.RemoveKey(5), 1);
    // Removing the first 5 uncovers the later pair, and the rest keep their order.
    EXPECT_EQ(pairs.Lookup(5), 3u);
    EXPECT_EQ(pairs.RemoveKey(9), 0);
    TLPairArray copy;
    copy.Copy(pairs);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy[0].key, 6u);
}

TEST(PointArrays, TransformsTruncateTowardZero) {
    TLPointArray a;
    a.Add(POINT{105, 210});
    a.ShearAbout(100, 200, 0, 0);
    EXPECT_EQ(a[0].x, 105);
    a.ShearAbout(100, 200, 1, 0);
    // x moves by the factor times the height above the centre: 105 + 1 * (210 - 200) = 115.
    EXPECT_EQ(a[0].x, 115);
    EXPECT_EQ(a[0].y, 210);
    a.RotateAbout(100, 200, 0);
    EXPECT_EQ(a[0].x, 115);
    a[0] = {110, 200};
    a.RotateAbout(100, 200, 3.1415926535 / 4);
    EXPECT_EQ(a[0].x, 107);  // 7.07 truncated
    EXPECT_EQ(a[0].y, 207);
    a[0] = {1440, -720};
    a.ScalePercent(100, 1440, 1440);
    EXPECT_EQ(a[0].x, 1440);
    a.ScalePercent(50, 96, 96);
    // 1440 * 50 / 100 * 96 / 1440 = 48, and -720 gives -24 the same way.
    EXPECT_EQ(a[0].x, 48);
    EXPECT_EQ(a[0].y, -24);

    POINT buf[3] = {};
    // Asking for three points of an array that holds one leaves the others at 0.
    a.CopyTo(buf, 3);
    EXPECT_EQ(buf[0].x, 48);
    EXPECT_EQ(buf[1].x, 0);
}

// Short paths are held in the array itself, longer ones in a block: growing, cutting, trimming and
// copying across that limit keep every point, and the room the array reports grows by its rule.
TEST(PointArrays, PointsKeepTheirPlaceAcrossTheInPlaceLimit) {
    auto values = [](const TLPointArray& a) {
        std::vector<LONG> v;
        // Packs both coordinates into one number, so (7, 7) reads as 7007.
        for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i].x * 1000 + a[i].y);
        return v;
    };
    for (int count : {1, 3, 4, 5, 12}) {
        SCOPED_TRACE(count);
        TLPointArray a;
        std::vector<LONG> expected;
        for (int i = 0; i < count; ++i) {
            a.Add(POINT{i, i + 1});
            expected.push_back(i * 1000 + i + 1);
        }
        EXPECT_EQ(a.GetAllocSize(), count <= 10 ? 10 : 20);
        EXPECT_EQ(values(a), expected);
        a.SetSize(count + 3);
        for (int i = 0; i < 3; ++i) expected.push_back(0);
        EXPECT_EQ(values(a), expected);
        a.RemoveAt(0, 2);
        expected.erase(expected.begin(), expected.begin() + 2);
        // With count 1 the values are now 0, 7007, 7007, 0.
        a.InsertAt(1, POINT{7, 7}, 2);
        expected.insert(expected.begin() + 1, 2, 7007);
        EXPECT_EQ(values(a), expected);
        a.FreeExtra();
        EXPECT_EQ(a.GetAllocSize(), a.GetSize());
        EXPECT_EQ(values(a), expected);
        TLPointArray copy;
        copy.Copy(a);
        a.RemoveAll();
        EXPECT_EQ(a.GetAllocSize(), 0);
        EXPECT_EQ(values(copy), expected);
        a.Append(copy);
        // Appending an array to itself must double it, although growing may move the points being
        // read.
        a.Append(a);
        const std::vector<LONG> once = expected;
        expected.insert(expected.end(), once.begin(), once.end());
        EXPECT_EQ(values(a), expected);
    }
    TLFlagList flags;
    for (BYTE f = 0; f < 20; ++f) flags.Add(f);
    // Takes out 3 to 17, leaving 0, 1, 2, 18, 19.
    flags.RemoveAt(3, 15);
    flags.FreeExtra();
    ASSERT_EQ(flags.GetSize(), 5);
    EXPECT_EQ(flags[2], 2);
    EXPECT_EQ(flags[3], 18);
    EXPECT_EQ(flags[4], 19);
}
