/*
 * Checks that record fields land at fixed offsets in little-endian order and come back with the
 * right sign. One field list runs over both a TLFieldWriter and a TLFieldReader, so the two
 * directions share their offsets. Storing fills a block's body and writes the block to a memory
 * archive; loading reads those bytes into a block first and then pulls the fields out of it.
 */
#include <gtest/gtest.h>

#include "common/mem_archive.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "res/string_ids.h"

namespace {

using namespace memarchive;

const DWORD kTag = 0x11010100;
// Sum of the widths in Fields: 4 + 4 + 2 + 2 + 1 + 1 + 2. A field added there has to fit in this
// size.
const DWORD kSize = 16;

struct Sample {
    int wide = 0;
    COLORREF color = 0;
    short small = 0;
    int unsignedSmall = 0;
    signed char tiny = 0;
    int flag = 0;
    BYTE raw[2] = {};
};

template <class Io>
void Fields(Io& io, Sample& s) {
    io.I32(0, s.wide);
    io.U32(4, s.color);
    io.I16(8, s.small);
    io.U16(10, s.unsignedSmall);
    io.I8(12, s.tiny);
    io.U8(13, s.flag);
    io.Bytes(14, s.raw, 2);
}

Bytes StoreSample(Sample s) {
    return Store([&](CArchive& ar) {
        TLRecordBlock block(kTag);
        block.AllocBody(kSize);
        TLFieldWriter out(block);
        Fields(out, s);
        block.Write(ar);
    });
}

Sample LoadSample(const Bytes& bytes) {
    Loader in(bytes);
    TLRecordBlock block(kTag);
    block.Read(in.ar, kSize, IDS_ERR_READ_LINE);
    Sample s;
    // Nonzero start values, so a zero found in one of these fields later was put there by the
    // reader.
    s.wide = s.small = s.unsignedSmall = s.tiny = s.flag = s.raw[0] = s.raw[1] = 99;
    TLFieldReader reader(block);
    Fields(reader, s);
    return s;
}

}  // namespace

TEST(RecordFields, WriteLittleEndianAtTheirOffsetsAndReadBackWithTheirSign) {
    Sample s;
    s.wide = -2;
    s.color = 0x00C0FFEE;
    s.small = -300;
    s.unsignedSmall = 0xFFFE;
    s.tiny = -5;
    s.flag = 0x80;
    s.raw[0] = 'a';
    s.raw[1] = 'b';
    // -300 is 0xFED4, hence D4 FE. 0xFFFE and 0x80 have their top bit set and must come back as
    // 65534 and 128, not as negative numbers.
    Bytes body{0xFE, 0xFF, 0xFF, 0xFF, 0xEE, 0xFF, 0xC0, 0x00, 0xD4, 0xFE, 0xFE, 0xFF, 0xFB, 0x80, 'a', 'b'};
    Bytes stored = StoreSample(s);
    EXPECT_EQ(stored, Block(kTag, body));

    Sample back = LoadSample(stored);
    EXPECT_EQ(back.wide, -2);
    EXPECT_EQ(back.color, 0x00C0FFEEu);
    EXPECT_EQ(back.small, -300);
    EXPECT_EQ(back.unsignedSmall, 0xFFFE);
    EXPECT_EQ(back.tiny, -5);
    EXPECT_EQ(back.flag, 0x80);
    EXPECT_EQ(back.raw[1], 'b');
}

TEST(RecordFields, FieldsPastAShortStoredPartReadAsZero) {
    Sample back = LoadSample(Block(kTag, Bytes{0x34, 0x12, 0, 0, 0x78, 0x56, 0x34, 0x12, 0x05}));
    EXPECT_EQ(back.wide, 0x1234);
    EXPECT_EQ(back.color, 0x12345678u);
    EXPECT_EQ(back.small, 5);  // the low byte was stored, the high byte was not
    EXPECT_EQ(back.unsignedSmall, 0);
    EXPECT_EQ(back.tiny, 0);
    EXPECT_EQ(back.flag, 0);
    EXPECT_EQ(back.raw[0], 0);
}
