// The compressing stream file: the coded format bit for bit, its peers `compress` and `gzip`, the key,
// reads of any size, and streams that end early or are damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/lzw_bytes.h"
#include "common/scratch_dir.h"
#include "files/tal_file.h"

using lzwbytes::Bytes;

namespace {

// LzwCodes of one width in a row; each run starts a new group.
struct CodeRun {
    int width;
    std::vector<UINT> codes;
};

// Packs runs as the format says: groups of eight codes, least significant bit first, a group cut short
// by a width change keeping its full length, the last group only its used bytes.
Bytes Pack(const std::vector<CodeRun>& runs) {
    Bytes out;
    for (size_t r = 0; r < runs.size(); r++) {
        const CodeRun& run = runs[r];
        const size_t start = out.size();
        size_t bit = 0;
        for (UINT code : run.codes) {
            for (int b = 0; b < run.width; b++, bit++) {
                if (bit / 8 >= out.size() - start) out.push_back(0);
                if (code >> b & 1) out[start + bit / 8] |= BYTE(1 << (bit % 8));
            }
        }
        const size_t group = size_t(run.width) * 8;
        if (r + 1 < runs.size() && bit % group) out.resize(start + (bit + group - 1) / group * run.width);
    }
    return out;
}

std::vector<UINT> LzwCodes(const Bytes& bytes, size_t from, size_t to) {
    return std::vector<UINT>(bytes.begin() + ptrdiff_t(from), bytes.begin() + ptrdiff_t(to));
}

// The codes of a code stream from its start, in runs of the widths the table's growth gives them:
// 256 codes of 9 bits, 512 of 10, and so on.
std::vector<CodeRun> ByWidth(const std::vector<UINT>& codes) {
    std::vector<CodeRun> runs;
    size_t at = 0;
    for (int width = 9; at < codes.size(); width++) {
        const size_t end = width == 16 ? codes.size() : std::min(codes.size(), (size_t(1) << width) - 256);
        runs.push_back(
            {width, std::vector<UINT>(codes.begin() + ptrdiff_t(at), codes.begin() + ptrdiff_t(end))});
        at = end;
    }
    return runs;
}

// Words of ASCII and CP949 Hangul, as a document's text streams hold them.
Bytes LzwText(size_t size) {
    static const char* const words[] = {
        "the",   "stream",           "file",     "\xC7\xD1\xB1\xDB", "\xB9\xAE\xBC\xAD", "page",
        "frame", "\xC5\xD7\xBA\xF1", "compress", "record",           "\xB1\xDB\xC0\xDA", "table"};
    Bytes out;
    unsigned seed = 12345;
    while (out.size() < size) {
        seed = seed * 1103515245 + 12345;
        const char* w = words[(seed >> 16) % std::size(words)];
        out.insert(out.end(), w, w + std::strlen(w));
        out.push_back((seed >> 8) % 7 == 0 ? '\n' : ' ');
    }
    out.resize(size);
    return out;
}

// Every pair of neighbouring bytes differs from every other, so the coder never finds a string
// longer than one byte and every byte becomes a code of its own.
Bytes DistinctPairs(size_t size) {
    Bytes seq;
    std::vector<int> a(3, 0);
    std::function<void(int, int)> db = [&](int t, int p) {
        if (seq.size() >= size) return;
        if (t > 2) {
            if (2 % p == 0)
                for (int j = 1; j <= p; j++) seq.push_back(BYTE(a[size_t(j)]));
            return;
        }
        a[size_t(t)] = a[size_t(t - p)];
        db(t + 1, p);
        for (int j = a[size_t(t - p)] + 1; j < 256; j++) {
            a[size_t(t)] = j;
            db(t + 1, t);
        }
    };
    db(1, 1);
    seq.resize(size);
    return seq;
}

bool HasProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

Bytes ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), std::streamsize(bytes.size()));
}

const Bytes kHeader = {0x1F, 0x9D, 0x90};  // `compress -b16`, block mode

}  // namespace

TEST(LzwStream, CodesAsCompressDoesWithoutItsHeader) {
    if (!HasProgram("compress")) GTEST_SKIP() << "compress is not installed";
    ScratchDir dir;
    const Bytes text = LzwText(100 * 1024);
    WriteWholeFile(dir.Path("text"), text);
    ASSERT_EQ(std::system(("compress -c -b16 " + dir.Path("text") + " > " + dir.Path("text.Z")).c_str()), 0);
    const Bytes reference = ReadWholeFile(dir.Path("text.Z"));
    ASSERT_GT(reference.size(), 3u);
    EXPECT_EQ(Bytes(reference.begin(), reference.begin() + 3), kHeader);
    EXPECT_EQ(lzwbytes::Compress(text), Bytes(reference.begin() + 3, reference.end()));
}

TEST(LzwStream, PeersExpandOurStreams) {
    // The second input fills the table: the clear code and the 16-bit group cut short.
    const Bytes inputs[] = {LzwText(100 * 1024), DistinctPairs(61300)};
    for (const char* tool : {"gzip -dc", "compress -dc"}) {
        const std::string name(tool, std::strchr(tool, ' '));
        if (!HasProgram(name.c_str())) continue;
        for (const Bytes& plain : inputs) {
            ScratchDir dir;
            Bytes coded = kHeader;
            const Bytes body = lzwbytes::Compress(plain);
            coded.insert(coded.end(), body.begin(), body.end());
            WriteWholeFile(dir.Path("in.Z"), coded);
            ASSERT_EQ(
                std::system((std::string(tool) + " < " + dir.Path("in.Z") + " > " + dir.Path("out")).c_str()),
                0)
                << tool;
            EXPECT_EQ(ReadWholeFile(dir.Path("out")), plain) << tool;
        }
    }
}

TEST(LzwStream, ExpandsWhatCompressWrites) {
    if (!HasProgram("compress")) GTEST_SKIP() << "compress is not installed";
    // Bytes with little to find fill the table: compress then clears it when its ratio falls.
    Bytes plain = LzwText(50000);
    unsigned seed = 5;
    for (int i = 0; i < 250000; i++) plain.push_back(BYTE((seed = seed * 1103515245 + 12345) >> 16));
    ScratchDir dir;
    WriteWholeFile(dir.Path("in"), plain);
    ASSERT_EQ(std::system(("compress -c -b16 " + dir.Path("in") + " > " + dir.Path("in.Z")).c_str()), 0);
    const Bytes coded = ReadWholeFile(dir.Path("in.Z"));
    ASSERT_GT(coded.size(), 3u);
    EXPECT_EQ(lzwbytes::Expand(Bytes(coded.begin() + 3, coded.end()), nullptr, 0, 1000), plain);
}

TEST(LzwStream, ACoderThatCodedOtherStreamsCodesAsANewOne) {
    // Short streams after long ones, and a stream that fills the table, clears it and goes on. Each
    // starts a few bytes further into the same text, so that its strings get other codes than they had
    // before: a string of an earlier stream, or of the table before the clear, found again shows.
    const Bytes text = LzwText(110 * 1024);
    auto from = [&](size_t skip, size_t size) {
        return Bytes(text.begin() + ptrdiff_t(skip), text.begin() + ptrdiff_t(skip + size));
    };
    Bytes filledThenText = DistinctPairs(61300);
    const Bytes tail = from(1, 3000);
    filledThenText.insert(filledThenText.end(), tail.begin(), tail.end());
    const Bytes streams[] = {from(0, 2000), filledThenText, from(2, 500), from(3, 100 * 1024), from(5, 700)};
    CTalFile reused;
    for (const Bytes& plain : streams) {
        CTalFile fresh;
        EXPECT_EQ(lzwbytes::Compress(plain, nullptr, 0, 4096, reused),
                  lzwbytes::Compress(plain, nullptr, 0, 4096, fresh))
            << plain.size() << " bytes";
    }
}

TEST(LzwStream, CodeWidthsAndGroups) {
    struct Case {
        const char* what;
        Bytes plain;
        std::vector<CodeRun> runs;
    };
    const Bytes pairs300 = DistinctPairs(300);
    const Bytes pairsFull = DistinctPairs(61190);
    const Case cases[] = {
        {"nothing written", {}, {}},
        {"one byte: one 9-bit code in a 2-byte group", {0xAB}, {{9, {0xAB}}}},
        // The 256 codes of width 9 fill 32 groups; the 257th code is the first of width 10.
        {"257th code", pairs300, ByWidth(LzwCodes(pairs300, 0, 300))},
        // Entry 61439 is the last: the current string, the byte and the clear code follow at width 16 in
        // a group cut short, and the next byte starts again at width 9.
        {"clear", pairsFull,
         [&] {
             std::vector<UINT> codes = LzwCodes(pairsFull, 0, 61185);
             codes.push_back(256);
             std::vector<CodeRun> runs = ByWidth(codes);
             runs.push_back({9, LzwCodes(pairsFull, 61185, 61190)});
             return runs;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes coded = lzwbytes::Compress(c.plain);
        EXPECT_EQ(coded, Pack(c.runs));
        EXPECT_EQ(lzwbytes::Expand(coded), c.plain);
    }
    EXPECT_EQ(lzwbytes::Compress({0xAB}), (Bytes{0xAB, 0x00}));
}

TEST(LzwStream, KeyCombinesEveryPlainByteByPosition) {
    const BYTE key[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    const Bytes text = LzwText(20000);
    Bytes mixed = text;
    for (size_t i = 0; i < mixed.size(); i++) mixed[i] ^= key[i % 8];

    const Bytes coded = lzwbytes::Compress(text, key, 8, 1000);
    EXPECT_EQ(coded, lzwbytes::Compress(mixed));
    // A new start begins the key again: the same text codes to the same bytes.
    EXPECT_EQ(coded, lzwbytes::Compress(text, key, 8, 333));
    EXPECT_EQ(lzwbytes::Expand(coded, key, 8), text);
    EXPECT_EQ(lzwbytes::Expand(coded), mixed);
    BYTE other[8];
    std::memcpy(other, key, 8);
    other[3] ^= 0x40;
    EXPECT_NE(lzwbytes::Expand(coded, other, 8), text);
}

TEST(LzwStream, ReadsOfAnySizeCarryTheRestOfAString) {
    const Bytes text = LzwText(64 * 1024);
    const Bytes coded = lzwbytes::Compress(text);
    for (UINT piece : {1u, 2u, 3u, 7u, 64u, 1000u, 4095u, 4096u}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(lzwbytes::Expand(coded, nullptr, 0, piece), text);
    }
}

TEST(LzwStream, LongStreamsExpandWhole) {
    // LzwText, a long run of one byte, the same text again: the strings of the first text come back from
    // further behind than the expander keeps its output, and are rebuilt from the table.
    Bytes text = LzwText(200000);
    text.resize(text.size() + (3 << 20), 'x');
    text.insert(text.end(), text.begin(), text.begin() + 200000);
    const Bytes coded = lzwbytes::Compress(text);
    EXPECT_EQ(lzwbytes::Expand(coded), text);
    EXPECT_EQ(lzwbytes::Expand(coded, nullptr, 0, 777), text);
}

TEST(LzwStream, ExpandingReportsPlainLengthAndPosition) {
    const Bytes text = LzwText(50000);
    lzwbytes::MemoryStorage stg;
    stg.PutRaw(lzwbytes::Compress(text));
    CTalFile file;
    ASSERT_TRUE(file.OpenStream(stg.Get(), u"Data", CFile::modeRead | CFile::shareExclusive));
    ASSERT_TRUE(file.BeginDecompress(TRUE, nullptr, 0));
    EXPECT_EQ(file.GetLength(), text.size());
    Bytes head(1234);
    ASSERT_EQ(file.Read(head.data(), 1234), 1234u);
    EXPECT_EQ(head, Bytes(text.begin(), text.begin() + 1234));
    EXPECT_EQ(file.GetPosition(), 1234u);
    EXPECT_EQ(file.GetLength(), text.size());
    // While coding the position cannot move.
    EXPECT_EQ(file.Seek(10, CFile::begin), 0u);
    EXPECT_EQ(file.GetPosition(), 1234u);
    Bytes rest(text.size());
    EXPECT_EQ(file.Read(rest.data(), UINT(rest.size())), text.size() - 1234);
    EXPECT_EQ(file.Read(rest.data(), 1), 0u);
    file.Close();
}

TEST(LzwStream, TruncatedStreamsGiveAPrefix) {
    const Bytes text = LzwText(30000);
    const Bytes coded = lzwbytes::Compress(text);
    for (size_t cut = 0; cut < coded.size(); cut += 97) {
        const Bytes got =
            lzwbytes::Expand(Bytes(coded.begin(), coded.begin() + ptrdiff_t(cut)), nullptr, 0, 777);
        ASSERT_LE(got.size(), text.size());
        ASSERT_EQ(got, Bytes(text.begin(), text.begin() + ptrdiff_t(got.size()))) << cut;
    }
}

TEST(LzwStream, DamagedStreamsEndWithWhatWasDelivered) {
    struct Case {
        const char* what;
        std::vector<CodeRun> runs;
        Bytes expected;
    };
    const Case cases[] = {
        {"first code not a byte", {{9, {300, 'a'}}}, {}},
        {"code beyond the next free one", {{9, {'a', 'b', 259, 'c'}}}, {'a', 'b'}},
        {"the next free code stands for the last string and its first byte",
         {{9, {'a', 257}}},
         {'a', 'a', 'a'}},
        {"first code after a clear not a byte", {{9, {'a', 256}}, {9, {260, 'b'}}}, {'a'}},
        {"clear, then bytes again", {{9, {'a', 'b', 256}}, {9, {'c', 257}}}, {'a', 'b', 'c', 'c', 'c'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lzwbytes::Expand(Pack(c.runs)), c.expected);
    }
}

TEST(LzwStream, HostileStreamStopsAtTheExpansionCap) {
    // Each code names the string before it plus one byte: a small stream that expands without end.
    std::vector<UINT> codes = {0};
    for (UINT code = 257; codes.size() < 23300; code++) codes.push_back(code);
    const std::vector<CodeRun> runs = ByWidth(codes);
    lzwbytes::MemoryStorage stg;
    stg.PutRaw(Pack(runs));
    CTalFile file;
    ASSERT_TRUE(file.OpenStream(stg.Get(), u"Data", CFile::modeRead | CFile::shareExclusive));
    ASSERT_TRUE(file.BeginDecompress(TRUE, nullptr, 0));
    const ULONGLONG length = file.GetLength();
    EXPECT_LE(length, TLLzwCoder::kMaxPlainBytes);
    EXPECT_GT(length, TLLzwCoder::kMaxPlainBytes - 23300);
    file.Close();
}

TEST(LzwStream, GarbageEndsWithoutFault) {
    unsigned seed = 99;
    for (int round = 0; round < 50; round++) {
        Bytes junk(size_t(round * 37 + 1));
        for (BYTE& b : junk) b = BYTE((seed = seed * 1103515245 + 12345) >> 16);
        const Bytes got = lzwbytes::Expand(junk, nullptr, 0, 100);
        EXPECT_LE(got.size(), TLLzwCoder::kMaxPlainBytes);
    }
}
