// The logical file of an HWP document: a plain body read as it stands, a raw-deflated body inflated
// once and checked against its trailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "common/hwp_writer.h"
#include "common/scratch_dir.h"
#include "hwp/hwp_crc32.h"
#include "hwp/hwp_file_reader.h"

namespace {

using hwptest::Deflate;

// A front of 1166 bytes (compressed or not) with an information block of the given length.
std::string ReaderFront(bool compressed, const std::string& infoBlock = std::string()) {
    hwptest::Document doc;
    doc.compressed = compressed;
    doc.infoBlock = infoBlock;
    return doc.Front();
}

std::string ReaderBody(size_t n) {
    std::string body(n, '\0');
    for (size_t i = 0; i < n; ++i) body[i] = char((i * 7 + i / 13) & 0xFF);
    return body;
}

std::string ReadAll(HwpFileReader& reader, DWORD offset, DWORD count) {
    std::string out(count, '\0');
    DWORD got = 0;
    EXPECT_EQ(reader.Read(offset, count, reinterpret_cast<BYTE*>(out.data()), &got), HWP_READER_OK);
    out.resize(got);
    return out;
}

int OpenString(HwpFileReader& reader, const std::string& bytes) {
    return reader.OpenBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

}  // namespace

// A file whose compression flag is 0 is read as it stands: its logical size is the file's.
TEST(HwpFileReader, PlainFileIsReadDirectly) {
    ScratchDir scratch;
    const std::string bytes = ReaderFront(false) + ReaderBody(5000);
    std::ofstream(scratch.Path("plain.hwp"), std::ios::binary) << bytes;
    HwpFileReader reader;
    ASSERT_EQ(reader.Open(scratch.Name("plain.hwp").c_str()), HWP_READER_OK);
    EXPECT_FALSE(reader.IsCompressed());
    EXPECT_EQ(reader.GetSize(), bytes.size());
    EXPECT_EQ(ReadAll(reader, 1000, 400), bytes.substr(1000, 400));
    // A read at the end delivers what the file holds.
    EXPECT_EQ(ReadAll(reader, DWORD(bytes.size() - 10), 100), bytes.substr(bytes.size() - 10));
    EXPECT_EQ(reader.Open(scratch.Name("missing.hwp").c_str()), HWP_READER_CANNOT_OPEN);
}

// The compressed body reads as if stored plain: the flag at 154 reads 0, a read across the
// information block and the body gets both, a read of 0 bytes gets nothing.
TEST(HwpFileReader, CompressedBodyReadsAsPlain) {
    const std::string info = ReaderBody(300);
    const std::string body = ReaderBody(70000);
    const std::string front = ReaderFront(true, info);
    HwpFileReader reader;
    ASSERT_EQ(OpenString(reader, front + Deflate(body)), HWP_READER_OK);
    EXPECT_TRUE(reader.IsCompressed());
    EXPECT_EQ(reader.GetSize(), 1166 + info.size() + body.size());
    EXPECT_EQ(front[154], 1);
    EXPECT_EQ(ReadAll(reader, 154, 1), std::string(1, '\0'));
    EXPECT_EQ(ReadAll(reader, 1166 + 250, 100), info.substr(250) + body.substr(0, 50));
    EXPECT_EQ(ReadAll(reader, 1166 + 300 + 40000, 30000), body.substr(40000, 30000));
    BYTE untouched = 0x5A;
    DWORD got = 99;
    EXPECT_EQ(reader.Read(2000, 0, &untouched, &got), HWP_READER_OK);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(untouched, 0x5A);
}

// The trailer must agree with the inflated body; bytes behind it do not matter, and a body of one
// window exactly is whole, as is one whose trailer leaves it too little room. A stream that ends
// early or breaks, or a trailer that is missing or disagrees, still opens: the logical file holds
// what inflated, and the reader is damaged. Only a front that is not whole is refused.
TEST(HwpFileReader, TrailerDecides) {
    const std::string front = ReaderFront(true);
    const std::string body = ReaderBody(32768);
    const std::string packed = Deflate(body);
    // A body of several deflate blocks, so that a cut stream keeps the blocks before the cut.
    const std::string big = ReaderBody(400000);
    const std::string bigPacked = Deflate(big);
    enum Result { kWhole, kDamaged, kRefused };
    struct Case {
        const char* name;
        std::string bytes;
        Result result;
        std::string inflated;  // the body the logical file holds
    } cases[] = {
        {"exact window", front + packed, kWhole, body},
        {"bytes behind the trailer", front + Deflate(body, 0, 0, std::string(24000, 'x')), kWhole, body},
        {"empty body", front + Deflate(std::string()), kWhole, ""},
        {"length + 1", front + Deflate(body, 0, 1), kDamaged, body},
        // Room for less than the body: it inflates whole all the same, as its room grows.
        {"length - 2", front + Deflate(body, 0, -2), kDamaged, body},
        {"length 2^32 - 1", front + Deflate(body, 0, 0xFFFFFFFFll - 32768), kDamaged, body},
        {"CRC + 1", front + Deflate(body, 1), kDamaged, body},
        {"CRC + 1, body of many pieces", front + Deflate(ReaderBody(2500000), 1), kDamaged,
         ReaderBody(2500000)},
        {"trailer cut", front + packed.substr(0, packed.size() - 12), kDamaged, body},
        {"no trailer", front + packed.substr(0, packed.size() - 16), kDamaged, body},
        {"stream cut at its middle", front + bigPacked.substr(0, bigPacked.size() / 2), kDamaged, big},
        {"stream broken behind its middle",
         front + bigPacked.substr(0, bigPacked.size() / 2) + std::string(64, '\xFF') +
             bigPacked.substr(bigPacked.size() / 2),
         kDamaged, big},
        {"not deflate", front + std::string(200, '\xFF'), kDamaged, ""},
        {"under 1166 bytes", front.substr(0, 1165), kRefused, ""},
        {"information block cut", ReaderFront(false, std::string(500, 'i')).substr(0, 1400), kRefused, ""},
    };
    for (const Case& c : cases) {
        HwpFileReader reader;
        EXPECT_EQ(OpenString(reader, c.bytes), c.result == kRefused ? HWP_READER_BAD_DATA : HWP_READER_OK)
            << c.name;
        if (c.result == kRefused) {
            EXPECT_EQ(reader.GetSize(), 0u) << c.name;
            EXPECT_EQ(reader.Data(), nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(reader.IsDamaged(), c.result == kDamaged) << c.name;
        size_t got = reader.GetSize() - 1166;
        const std::string name = c.name;
        if (name.rfind("stream", 0) != 0) {
            // Whole, or inflated whole before its trailer was found wanting.
            ASSERT_EQ(got, c.inflated.size()) << c.name;
        } else {
            // Cut or broken at its middle: the body's first half at least inflated; a broken stream
            // may yield some bytes that are not the body's before its decoding fails.
            ASSERT_GT(got, c.inflated.size() / 4) << c.name;
            if (name == "stream cut at its middle") {
                EXPECT_LT(got, c.inflated.size() * 3 / 4);
            }
            got = c.inflated.size() / 4;
        }
        EXPECT_EQ(std::memcmp(reader.Data() + 1166, c.inflated.data(), got), 0) << c.name;
    }
}

// A body inflated in several pieces is whole, whether its room came at once from the trailer's length
// or grew as it inflated (bytes behind the trailer hide the length).
TEST(HwpFileReader, BodyOfManyPiecesIsWhole) {
    const std::string body = ReaderBody(2500000);
    for (const std::string& behind : {std::string(), std::string(24000, 'x')}) {
        HwpFileReader reader;
        ASSERT_EQ(OpenString(reader, ReaderFront(true) + Deflate(body, 0, 0, behind)), HWP_READER_OK)
            << behind.size();
        ASSERT_EQ(reader.GetSize(), 1166 + body.size());
        EXPECT_EQ(std::memcmp(reader.Data() + 1166, body.data(), body.size()), 0) << behind.size();
    }
}

// Whatever follows the body, it inflates whole, once, and the room it leaves taken is never many times
// its size: a trailer that states 1,000 times the compressed bytes, or a length short of the body,
// or 22 KB of bytes that state nothing, or blocks closed by one that gives their length (the trailer
// found before them).
TEST(HwpFileReader, RoomStaysNearTheBody) {
    // A body that packs about as a document's does.
    std::string body(2500000, '\0');
    unsigned seed = 1;
    for (size_t i = 0; i < body.size(); i += 4) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % 3 == 0) body[i] = char(0xB0 + (seed >> 20) % 16);
    }
    std::string blocks = "BM" + std::string(22000, 'b');
    const uint32_t length = uint32_t(blocks.size());
    blocks = std::string("\x01\x00\x00\x80", 4) + std::string(4, '\0') + blocks;
    blocks.replace(4, 4, std::string(reinterpret_cast<const char*>(&length), 4));
    const uint32_t before = uint32_t(blocks.size());
    blocks += std::string("\x00\x00\x00\x80\x04\x00\x00\x00", 8) +
              std::string(reinterpret_cast<const char*>(&before), 4);
    const std::string packed = Deflate(body, 0, 0, "");
    struct Case {
        const char* name;
        std::string bytes;
        bool damaged;
    } cases[] = {
        {"trailer", ReaderFront(true) + packed, false},
        {"huge length", ReaderFront(true) + Deflate(body, 0, 1000ll * int64_t(packed.size()), ""), true},
        {"short length", ReaderFront(true) + Deflate(body, 0, -1000, ""), true},
        {"junk behind", ReaderFront(true) + Deflate(body, 0, 0, std::string(22000, '\xF7')), false},
        {"blocks behind", ReaderFront(true) + Deflate(body, 0, 0, blocks), false},
    };
    for (const Case& c : cases) {
        HwpFileReader reader;
        ASSERT_EQ(OpenString(reader, c.bytes), HWP_READER_OK) << c.name;
        EXPECT_EQ(reader.IsDamaged(), c.damaged) << c.name;
        ASSERT_EQ(reader.GetSize(), 1166 + body.size()) << c.name;
        EXPECT_EQ(std::memcmp(reader.Data() + 1166, body.data(), body.size()), 0) << c.name;
        EXPECT_LE(reader.Room(), reader.GetSize() + reader.GetSize() / 2) << c.name;
    }
}

// The folding sum agrees with the byte table at every length and alignment around its 16-, 64- and
// 256-byte steps, and when a body is summed in pieces.
TEST(HwpFileReader, FastCrcAgreesWithTheByteTable) {
    std::string bytes(70000, '\0');
    unsigned seed = 7;
    for (char& c : bytes) c = char((seed = seed * 1103515245u + 12345u) >> 16);
    const BYTE* data = reinterpret_cast<const BYTE*>(bytes.data());
    for (size_t offset = 0; offset < 16; ++offset)
        for (size_t length = 0; length <= 600; ++length)
            ASSERT_EQ(HwpCrc32(0, data + offset, length), HwpCrc32Bytewise(0, data + offset, length))
                << offset << " " << length;
    const DWORD whole = HwpCrc32Bytewise(0, data, bytes.size());
    EXPECT_EQ(HwpCrc32(0, data, bytes.size()), whole);
    DWORD pieces = 0;
    for (size_t at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 + 1)
        pieces = HwpCrc32(pieces, data + at, std::min(step, bytes.size() - at));
    EXPECT_EQ(pieces, whole);
}
