/*
 * Tests the view state record: its option bits, zoom and page limits, its stored form and the
 * copying of its page origins. Records are built byte by byte or by storing an object, then loaded
 * into a fresh one, which shows both the layout and how out-of-range or damaged input is handled.
 * A record is followed in the stream by the block of its page origins, so a load needs the two in
 * that order.
 */
#include <gtest/gtest.h>

#include "common/mem_archive.h"
#include "model/context/tal_op.h"
#include "model/records/vector_array.h"
#include "model/settings/view_option.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"

using namespace memarchive;

namespace {

// Builds the 48-byte fixed part with just the fields the range test varies; bytes not set here
// stay zero. No range check is made, so callers can pass values that the loader has to correct.
Bytes TalOpBody(short zoom, short first, short last, short mode) {
    Bytes b(48, 0);
    b[0] = 96;
    b[4] = 96;
    const BYTE opts[4] = {0xD2, 0x02, 0x20, 0x03};
    for (int i = 0; i < 4; ++i) b[8 + i] = opts[i];
    // Writes the low byte first. Going through WORD keeps negative values well defined: -3 becomes
    // 0xFFFD and is stored as FD FF.
    auto put = [&b](int at, short v) {
        b[at] = BYTE(v);
        b[at + 1] = BYTE(WORD(v) >> 8);
    };
    put(14, zoom);
    put(16, first);
    put(18, last);
    put(44, mode);
    return b;
}

// The count and the vector bytes are passed separately, so a test can promise more vectors than it
// stores.
Bytes Origins(DWORD count, const Bytes& extra) {
    Bytes body;
    PutDword(body, count);
    return Block(TAG_VECTORARRAY, body, extra);
}

}  // namespace

TEST(ViewOption, CodesAddressTheirBitsAndNibbles) {
    TLViewOption o;
    // Defaults D2 02 20 03.
    struct Case {
        WORD code;
        BYTE value;
    } defaults[] = {{1, 0},  {2, 1},  {3, 0},  {4, 0},  {5, 1},  {6, 0},  {7, 1},  {8, 1}, {9, 0}, {10, 1},
                    {11, 2}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 1}, {17, 1}, {0, 0}, {18, 0}};
    // Codes 1 to 8 are bits 0 to 7 of the first byte: 0xD2 is 1101 0010, which gives 0, 1, 0, 0,
    // 1, 0, 1, 1. Codes 0 and 18 name no option and read as 0.
    for (const Case& c : defaults) EXPECT_EQ(o.Get(c.code), c.value) << c.code;
    // 0x37 keeps its low four bits, 7. Together with the 5 set next, the two nibbles share byte 2
    // as 0x57.
    o.Set(13, 0x37);  // nibble: low four bits
    o.Set(11, 5);
    // 0xFE is nonzero but has bit 0 clear, so the flag stays 0. Testing for nonzero instead would
    // set bit 2 and turn 0xD2 into 0xD6.
    o.Set(3, 0xFE);  // flag: bit 0
    o.Set(18, 1);    // unknown: ignored
    EXPECT_EQ(o.Get(13), 7);
    EXPECT_EQ(o.Get(11), 5);
    EXPECT_EQ(o.Get(3), 0);
    EXPECT_EQ(o.m_byte[2], 0x57);
    EXPECT_EQ(o.m_byte[0], 0xD2);
}

TEST(TalOp, NewContextAndZoomClamp) {
    TLTalOp op;
    EXPECT_EQ(op.m_nZoom, 100);
    EXPECT_EQ(op.m_szWork.cx, 12020);
    EXPECT_EQ(op.m_szWork.cy, 16952);
    ASSERT_TRUE(op.m_pPageOrigins);
    ASSERT_EQ(op.m_pPageOrigins->GetSize(), 1);
    // Vectors are numbered from 1, so with one vector both 0 and 2 are out of range and give null.
    EXPECT_EQ(op.m_pPageOrigins->GetAt(1)->x, 57);
    EXPECT_EQ(op.m_pPageOrigins->GetAt(0), nullptr);
    EXPECT_EQ(op.m_pPageOrigins->GetAt(2), nullptr);
    // A zoom outside 10 to 400 falls back to 100, not to the nearer limit: 9 gives 100, not 10.
    for (auto [in, out] :
         {std::pair{100, 100}, {10, 10}, {400, 400}, {9, 100}, {401, 100}, {0, 100}, {-5, 100}})
        EXPECT_EQ(TLTalOp::ClampZoom(in), out) << in;
}

TEST(TalOp, RecordRoundTripWithDefaultsAndOrigins) {
    TLTalOp op;
    op.m_nZoom = 75;
    op.m_nFirstPage = 2;
    op.m_nLastPage = 3;
    // The values probe signs and widths: -10 must keep its sign, and 33904, twice the default
    // height of 16952, does not fit a signed 16-bit field.
    op.m_ptScroll = {-10, 500};
    op.m_szWork = {12020, 33904};
    op.m_nMode = 7;
    // A new context already has one origin, so this makes two. Its y is 57 + 16952, one default
    // work height below the first.
    op.m_pPageOrigins->AddVector(57, 17009);
    Bytes bytes = Store([&](CArchive& ar) { op.Serialize(ar); });
    // Header of 12 bytes, then the fixed part: the option bytes at offsets 8 to 11.
    ASSERT_GT(bytes.size(), 12u + 48u);
    EXPECT_EQ(bytes[12 + 8], 0xD2);
    EXPECT_EQ(bytes[12 + 9], 0x02);
    EXPECT_EQ(bytes[12 + 10], 0x20);
    EXPECT_EQ(bytes[12 + 11], 0x03);

    Loader in(bytes);
    TLTalOp back;
    back.Serialize(in.ar);
    EXPECT_EQ(back.m_nZoom, 75);
    EXPECT_EQ(back.m_nFirstPage, 2);
    EXPECT_EQ(back.m_nLastPage, 3);
    EXPECT_EQ(back.m_ptScroll.x, -10);
    EXPECT_EQ(back.m_szWork.cy, 33904);
    EXPECT_EQ(back.m_nMode, 7);
    ASSERT_EQ(back.m_pPageOrigins->GetSize(), 2);
    EXPECT_EQ(back.m_pPageOrigins->GetAt(2)->y, 17009);
}

TEST(TalOp, LoadedValuesAreBroughtIntoRange) {
    struct Case {
        // The inputs are corrected in dependence on each other: a first page of 0 becomes 1, and a
        // last page below the first is raised to it, so 4 and 2 load as 4 and 4. Modes 99 and -1
        // fall back to 1, while 43 and 112 are kept.
        short zoom, first, last, mode;
        short wantZoom, wantFirst, wantLast, wantMode;
    } cases[] = {
        {9, 0, -3, 99, 100, 1, 1, 1},
        {401, 4, 2, -1, 100, 4, 4, 1},
        {400, 1, 5, 112, 400, 1, 5, 112},
        {10, 2, 2, 43, 10, 2, 2, 43},
    };
    for (const Case& c : cases) {
        Loader in(Concat(Block(TAG_TALOP, TalOpBody(c.zoom, c.first, c.last, c.mode)), Origins(0, {})));
        TLTalOp op;
        op.Serialize(in.ar);
        EXPECT_EQ(op.m_nZoom, c.wantZoom);
        EXPECT_EQ(op.m_nFirstPage, c.wantFirst);
        EXPECT_EQ(op.m_nLastPage, c.wantLast);
        EXPECT_EQ(op.m_nMode, c.wantMode);
        EXPECT_EQ(op.m_pPageOrigins->GetSize(), 0);  // a count of 0 empties the array
    }
}

TEST(TalOp, OriginRecordWhoseCountDoesNotFitFails) {
    Bytes extra;
    PutDword(extra, 1);
    PutDword(extra, 2);
    MessageBoxRecorder rec;
    Loader in(Origins(2, extra));  // two vectors promised, one stored
    TLVectorArray origins;
    EXPECT_THROW(origins.Serialize(in.ar), CUserException);
    // The message box comes before the exception leaves the loader, and exactly one is shown.
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, u"VectorArray를 읽는 중 오류가 발생하였습니다.");
    EXPECT_EQ(origins.GetSize(), 1);  // left as it was

    // An emptied array still writes its block, with a count of 0 and no vector bytes.
    Bytes empty = Store([](CArchive& ar) {
        TLVectorArray a;
        a.RemoveAll();
        a.Serialize(ar);
    });
    EXPECT_EQ(empty, Origins(0, {}));
}

TEST(TalOp, DamagedRecordShowsItsMessage) {
    Bytes bad = Block(TAG_TALOP, TalOpBody(100, 1, 1, 1));
    bad.back() ^= 0xFF;  // wrong sum
    TLTalOp op;
    EXPECT_EQ(RefusalText(op, bad), u"TalOp를 읽는 중 오류가 발생하였습니다.");
}

TEST(TalOp, CopyStateKeepsTheOtherPagesAndCellMode) {
    TLTalOp src;
    src.m_nZoom = 50;
    src.m_nAltFirstPage = 4;
    src.m_nAltLastPage = 6;
    src.m_nCellMode = 3;
    src.m_nCurPage = 5;
    src.m_pPageOrigins->AddVector(1, 2);
    TLTalOp dst;
    // Zoom, current page and origins come over, but the alternative page range and the cell mode
    // keep the target's own values, here the defaults 1, 1 and 0.
    dst.CopyState(src);
    EXPECT_EQ(dst.m_nZoom, 50);
    EXPECT_EQ(dst.m_nCurPage, 5);
    EXPECT_EQ(dst.m_nAltFirstPage, 1);
    EXPECT_EQ(dst.m_nAltLastPage, 1);
    EXPECT_EQ(dst.m_nCellMode, 0u);
    ASSERT_EQ(dst.m_pPageOrigins->GetSize(), 2);
    EXPECT_NE(dst.m_pPageOrigins->GetAt(2), src.m_pPageOrigins->GetAt(2));  // own vectors
}

// Copying the page origins again after a change on either side gives the source's vectors, exactly
// as a copy into a fresh array does; a copy that finds nothing changed leaves them as they are.
TEST(TalOp, CopyStateFollowsEveryChangeOfThePageOrigins) {
    using Change = void (*)(TLVectorArray&);
    struct Case {
        const char* what;
        bool onSource;  // else the copy is changed behind the source's back
        Change change;
    };
    // Each change runs on an array of three vectors, (57, 57), (1, 2) and (3, 4), numbered from 1,
    // so number 2 is (1, 2).
    const Case cases[] = {
        {"nothing", true, [](TLVectorArray&) {}},
        {"one vector set", true, [](TLVectorArray& a) { a.SetVector(2, 5, 6); }},
        {"a vector set to what it holds", true, [](TLVectorArray& a) { a.SetVector(1, 57, 57); }},
        {"a vector added", true, [](TLVectorArray& a) { a.AddVector(7, 8); }},
        {"a range removed", true, [](TLVectorArray& a) { a.RemoveRange(2, 1); }},
        {"emptied", true, [](TLVectorArray& a) { a.RemoveAll(); }},
        {"copy's vector set", false, [](TLVectorArray& a) { a.SetVector(3, -1, -1); }},
        {"copy's vector added", false, [](TLVectorArray& a) { a.AddVector(9, 9); }},
        {"copy emptied", false, [](TLVectorArray& a) { a.RemoveAll(); }},
    };
    for (const Case& k : cases) {
        TLTalOp src;
        src.m_pPageOrigins->AddVector(1, 2);
        src.m_pPageOrigins->AddVector(3, 4);
        TLTalOp dst;
        dst.CopyState(src);
        k.change(k.onSource ? *src.m_pPageOrigins : *dst.m_pPageOrigins);
        // The first copy made both sides equal; this one has to notice the change in between. The
        // copy into a fresh object is the yardstick, since it has no earlier state that could
        // mislead it.
        dst.CopyState(src);
        TLTalOp fresh;
        fresh.CopyState(src);
        const TLVectorArray& got = *dst.m_pPageOrigins;
        const TLVectorArray& want = *fresh.m_pPageOrigins;
        ASSERT_EQ(got.GetSize(), want.GetSize()) << k.what;
        for (int n = 1; n <= int(want.GetSize()); ++n) {
            EXPECT_EQ(got.GetAt(n)->x, want.GetAt(n)->x) << k.what << ", vector " << n;
            EXPECT_EQ(got.GetAt(n)->y, want.GetAt(n)->y) << k.what << ", vector " << n;
        }
        // The stamp travels with the vectors. Comparing stamps can tell that nothing changed only
        // if a change on either side gives that side a new stamp.
        EXPECT_EQ(got.GetStamp(), src.m_pPageOrigins->GetStamp()) << k.what;
    }
}
