/*
 * Tests the tagged records of the file format and two memory helpers. A record is a 12-byte header
 * (tag, total length, length of the variable part), then the fixed part, the variable part and a
 * one-byte sum. The reading tests build such bytes with Block or by hand, pass them to ReadRecord
 * or TLRecordBlock, and check sizes, zero filling and how a failure is reported. Placeholder
 * blocks and holder classes are checked against the same layout, and the last tests cover MulDiv
 * and CheckedCalloc.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/mem_archive.h"
#include "model/base/mem_helpers.h"
#include "model/records/legacy_records.h"
#include "model/records/record.h"
#include "model/records/record_block.h"
#include "model/records/record_holders.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/mem_file.h"
#include "platform/win/msgbox.h"
#include "res/string_ids.h"

namespace {

using namespace memarchive;

// Counts up from start, so a byte's value tells its position, and starting at 1 keeps short data
// distinct from zero fill.
Bytes Seq(int n, BYTE start = 1) {
    Bytes b;
    for (int i = 0; i < n; ++i) b.push_back(BYTE(start + i));
    return b;
}

}  // namespace

TEST(Record, WritesTheEnvelopeByteForByte) {
    Bytes out = Store([](CArchive& ar) {
        TLRecordBlock block(0x11010101);
        block.AllocBody(3);
        block.SetBytes(0, Bytes{1, 2, 3}.data(), 3);
        block.SetExtra(Bytes{0xFF}.data(), 1);
        block.Write(ar);
    });
    // Total length 4 is the 3 fixed bytes plus the 1 variable byte. The sum takes in both parts
    // but not the header: 1 + 2 + 3 + 0xFF = 0x105, of which the low byte 0x05 is stored.
    Bytes expected{0x01, 0x01, 0x01, 0x11, 4, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 0xFF, 0x05};
    EXPECT_EQ(out, expected);
}

TEST(Record, ShorterAndLongerStoredFixedPartsAreRead) {
    // On entry bodySize is the size the caller expects, on return the stored size. The buffer
    // holds the larger of the two: 20 stored with 28 preset gives 28 bytes, the last 8 zero, so
    // code may still use the full expected size.
    struct Case {
        int stored;
        DWORD preset;
        DWORD capacity;
    } cases[] = {{20, 28, 28}, {40, 28, 40}, {28, 0, 28}};
    for (const Case& c : cases) {
        Loader in(Block(0x11010100, Seq(c.stored), Bytes{7, 8}));
        TLRecord* rec = AllocRecord();
        rec->tag = 0x11010100;
        rec->bodySize = c.preset;
        ASSERT_EQ(ReadRecord(in.ar, rec), 1) << c.stored;
        EXPECT_EQ(rec->bodySize, DWORD(c.stored));
        EXPECT_EQ(rec->extraSize, 2u);
        for (DWORD i = 0; i < c.capacity; ++i)
            EXPECT_EQ(rec->body[i], i < DWORD(c.stored) ? BYTE(i + 1) : 0) << c.stored << " at " << i;
        EXPECT_EQ(rec->extra[1], 8);
        FreeRecord(rec);
    }
}

TEST(Record, BlockFieldsBeyondTheStoredPartReadAsZero) {
    Loader in(Block(0x11010100, Bytes{0x34, 0x12, 0x78, 0x56}));
    TLRecordBlock block(0x11010100);
    block.Read(in.ar, 8, IDS_ERR_READ_LINE);
    EXPECT_EQ(block.GetDword(0), 0x56781234u);
    EXPECT_EQ(block.GetWord(2), 0x5678);
    EXPECT_EQ(block.GetDword(4), 0u);
    EXPECT_EQ(block.GetByte(1000), 0);
}

TEST(Record, UnusableHeadersThrowTheUserException) {
    Bytes zeroTotal;
    PutDword(zeroTotal, 0x11010100);
    PutDword(zeroTotal, 0);
    PutDword(zeroTotal, 0);
    zeroTotal.push_back(0);
    Bytes extraAboveTotal;
    PutDword(extraAboveTotal, 0x11010100);
    PutDword(extraAboveTotal, 4);
    PutDword(extraAboveTotal, 8);
    // 40 bytes are more than either length asks for, so the failure comes from the variable part
    // (8) exceeding the total (4), not from a short stream.
    extraAboveTotal.resize(40, 0);
    struct Case {
        Bytes bytes;
        DWORD expectedTag;
    } cases[] = {
        {zeroTotal, 0},
        {extraAboveTotal, 0},
        {Block(0x11010101, Seq(4)), 0x11010100},
    };
    for (const Case& c : cases) {
        Loader in(c.bytes);
        TLRecord* rec = AllocRecord();
        // The third case is well formed, but its stored tag differs from the nonzero one preset
        // here.
        rec->tag = c.expectedTag;
        EXPECT_THROW(ReadRecord(in.ar, rec), CUserException);
        FreeRecord(rec);
    }
}

TEST(Record, AcceptsAnyTagAndAnEmptyFixedPart) {
    // Total and variable length are both 8, which leaves 0 for the fixed part. Reading accepts
    // that, although writing a block without a fixed part throws.
    Loader in(Block(0x11010101, {}, Seq(8)));
    TLRecord* rec = AllocRecord();
    EXPECT_EQ(ReadRecord(in.ar, rec), 1);
    EXPECT_EQ(rec->tag, 0x11010101u);
    EXPECT_EQ(rec->bodySize, 0u);
    EXPECT_EQ(rec->extraSize, 8u);
    FreeRecord(rec);
}

TEST(Record, TruncatedOrBadSumFailsWithTheCallersMessage) {
    Bytes good = Block(0x11010101, Seq(8), Seq(6));
    Bytes cutInExtra(good.begin(), good.end() - 4);
    Bytes noSum(good.begin(), good.end() - 1);
    Bytes badSum = good;
    badSum.back() ^= 1;
    Bytes cutInHeader(good.begin(), good.begin() + 6);
    // These failures come back as 0 and not as an exception, unlike the unusable headers above, so
    // a caller of ReadRecord has to handle both.
    for (const Bytes& bytes : {cutInExtra, noSum, badSum, cutInHeader}) {
        Loader in(bytes);
        TLRecord* rec = AllocRecord();
        rec->tag = 0x11010101;
        EXPECT_EQ(ReadRecord(in.ar, rec), 0);
        FreeRecord(rec);
    }

    // Read through TLRecordBlock, the same bad sum ends in one message box, with the text of the
    // string id passed in, and a CUserException.
    MessageBoxRecorder boxes;
    Loader in(badSum);
    TLRecordBlock block(0x11010101);
    EXPECT_THROW(block.Read(in.ar, 8, IDS_ERR_READ_CHARNODES), CUserException);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"글자 배열을 읽는 중 오류가 발생하였습니다.");
    EXPECT_EQ(boxes.Boxes()[0].type & MB_TYPEMASK, UINT(MB_OK));
}

TEST(Record, HostileLengthsFailBeforeAnythingIsAllocated) {
    // Header of a 4 GiB record in a 30-byte stream: a huge allocation would abort under the sanitizer.
    for (DWORD extra : {0u, 0xFFFFFFF0u}) {
        Bytes bytes;
        PutDword(bytes, 0x11010101);
        PutDword(bytes, 0xFFFFFFF8);
        // With 0 here the fixed part claims the huge size; with 0xFFFFFFF0 the fixed part is 8
        // bytes and the variable part is the huge one.
        PutDword(bytes, extra);
        bytes.resize(30, 0);
        Loader in(bytes);
        TLRecord* rec = AllocRecord();
        EXPECT_EQ(ReadRecord(in.ar, rec), 0);
        FreeRecord(rec);
    }
}

TEST(Record, WritingAnEmptyFixedPartThrows) {
    Store([](CArchive& ar) {
        TLRecordBlock block(0x11010101);
        // AllocBody was not called, so there is no fixed part. The exception is caught inside the
        // lambda and does not pass through Store.
        EXPECT_THROW(block.Write(ar), CUserException);
    });
}

TEST(Record, PlaceholdersAreZeroBlocksOfTheirSize) {
    struct Case {
        DWORD tag;
        DWORD size;
    } cases[] = {{0x11011F00, 4}, {0x11010300, 4}, {0x11011100, 4}, {0x11011E00, 52}, {0x11012000, 8}};
    for (const Case& c : cases) {
        Bytes out = Store([&](CArchive& ar) { WriteDummyElement(ar, c.tag); });
        EXPECT_EQ(out, Block(c.tag, Bytes(c.size, 0))) << std::hex << c.tag;
    }
    // This tag produces two blocks, 76 zero bytes and then a 0x11012000 block of 8, so a reader
    // has to consume both.
    Bytes out = Store([](CArchive& ar) { WriteDummyElement(ar, 0x20000000); });
    Bytes expected = Block(0x20000000, Bytes(76, 0));
    Bytes sub = Block(0x11012000, Bytes(8, 0));
    expected.insert(expected.end(), sub.begin(), sub.end());
    EXPECT_EQ(out, expected);

    MessageBoxRecorder boxes;
    Store([](CArchive& ar) { EXPECT_THROW(WriteDummyElement(ar, 0x11019900), CUserException); });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"아직 지원하지 않는 DummyElement를 쓰려고 했습니다.");

    Loader in(Bytes{});
    WriteDummyElement(in.ar, 0x11011F00);  // loading: nothing happens
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
}

TEST(Record, AttributeHeaderHolderReadsThePlaceholdersItsWriterLeaves) {
    Bytes bytes = Store([](CArchive& ar) { WriteDummyElement(ar, 0x20000000); });
    Loader in(bytes);
    TLAttrHeaderRecord holder;
    holder.Serialize(in.ar);
    EXPECT_NE(holder.body, nullptr);
    EXPECT_EQ(holder.extra, nullptr);
    // Nothing left means the holder also consumed the 0x11012000 block behind the first one.
    EXPECT_EQ(in.ar.GetBytesLeft(), 0u);

    // A stored variable part is kept, and written back with the length the count announces.
    Bytes body(76, 0);
    // Offset 40 holds the count. Two items go with the 16-byte variable part, 8 bytes each, so the
    // count of 3 set further down would need 24.
    body[40] = 2;
    Bytes withExtra = Block(0x20000000, body, Seq(16));
    Bytes sub = Block(0x11012000, Seq(8));
    withExtra.insert(withExtra.end(), sub.begin(), sub.end());
    Loader in2(withExtra);
    TLAttrHeaderRecord read;
    read.Serialize(in2.ar);
    EXPECT_EQ(Store([&](CArchive& ar) { read.Serialize(ar); }), withExtra);

    // A count that claims more than the held variable part is refused instead of read past.
    read.body[40] = 3;
    Store([&](CArchive& ar) { EXPECT_THROW(read.Serialize(ar), CUserException); });

    Bytes broken = bytes;
    // Offset 20 is past the 12-byte header, so the flip hits byte 8 of the fixed part and leaves
    // the lengths intact.
    broken[20] ^= 1;  // sum of the first block no longer matches
    Loader in3(broken);
    TLAttrHeaderRecord failing;
    EXPECT_THROW(failing.Serialize(in3.ar), CUserException);
}

TEST(Record, FrameExtraHolderWritesZerosAndIgnoresAFailedRead) {
    TLFrameExtraRecord holder;
    Bytes out = Store([&](CArchive& ar) { holder.Serialize(ar); });
    EXPECT_EQ(out, Block(0x11060000, Bytes(24, 0)));
    // Storing a holder that had no data gives it a block, so m_pData is set afterwards.
    EXPECT_NE(holder.m_pData, nullptr);

    Bytes bad = Block(0x11060000, Seq(24));
    bad.back() ^= 1;
    Loader in(bad);
    TLFrameExtraRecord reader;
    // A bad sum throws nothing here and leaves m_pData null, so the pointer has to be tested after
    // reading. The same holder can then be read into again.
    reader.Serialize(in.ar);
    EXPECT_EQ(reader.m_pData, nullptr);

    Loader in2(Block(0x11060000, Seq(24)));
    reader.Serialize(in2.ar);
    ASSERT_NE(reader.m_pData, nullptr);
    EXPECT_EQ(reader.m_pData[23], 24);
}

TEST(MemHelpers, MulDivRoundsAndRangeChecks) {
    // The expected values fit one rule: add half the divisor's magnitude to the product, then
    // divide and drop the fraction. So 3*1/-2 becomes 4/-2 = -2, and -3*1/2 becomes -2/2 = -1. The
    // value -1 also reports a zero divisor or a result out of range, so a caller cannot tell a
    // true -1 from a failure.
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {1440, 254, 14400, 25},  // 25.4 rounds down
        {1, 1, 2, 1},            // half rounds up
        {3, 1, 2, 2},
        {5, 1, 4, 1},
        {-3, 1, 2, -1},  // negative quotients truncate toward zero
        {-7, 1, 4, -1},
        {7, 9, 0, -1},
        {2147483647, 2, 1, -1},          // out of range
        {2147483647, 1, 1, 2147483647},  // range is checked after rounding: at the edge, no rounding
        {1073741824, 4, 2, -1},          // 2^31 does not fit
        {65535, 65537, 2, -1},           // 2^31 - 0.5 rounds past the range
        {0, 5, -3, 0},                   // a negative divisor no longer turns 0 into 1
        {3, 1, -2, -2},
        {-3, 1, -2, 1},
        {100000, 100000, 100000, 100000},  // the product needs 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(MemHelpers, CheckedCallocZeroesAndRefusesOverflow) {
    BYTE* p = static_cast<BYTE*>(CheckedCalloc(16, 4));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 0);
    std::free(p);

    // A count of zero still gives a non-null pointer that has to be freed.
    void* empty = CheckedCalloc(0, 4);
    EXPECT_NE(empty, nullptr);
    std::free(empty);

    MessageBoxRecorder boxes;
    // 0x10000 * 0x10001 is 0x100010000, of which 32 bits keep 0x10000: an unchecked product would
    // give a block far smaller than asked for.
    EXPECT_EQ(CheckedCalloc(0x10000, 0x10001), nullptr);  // the product wraps in 32 bits
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"calloc:: 메모리가 부족합니다");
}
