// Streams coded side by side: whatever the number of threads, each comes out as one coder codes it
// alone, in the order the streams went in; a stream too long to expand in the pool is given back.
#include <gtest/gtest.h>

#include <vector>

#include "common/lzw_bytes.h"
#include "files/coding_pool.h"

namespace {

using lzwbytes::Bytes;

const BYTE kPoolKey[8] = {0x01, 0x80, 0x7F, 0x00, 0x55, 0xAA, 0x10, 0xEF};

// Streams of several sizes, the empty one among them, each with bytes of its own.
std::vector<Bytes> PoolStreams() {
    std::vector<Bytes> streams;
    for (size_t size : {size_t(3000), size_t(0), size_t(1), size_t(70000), size_t(5), size_t(20000)}) {
        Bytes b(size);
        for (size_t i = 0; i < size; ++i) b[i] = BYTE((i * 7 + size) % 251 ^ (i / 300));
        streams.push_back(b);
    }
    return streams;
}

TEST(CodingPool, StreamsComeOutAsOneCoderCodesThem) {
    const std::vector<Bytes> plain = PoolStreams();
    for (size_t workers : {0, 1, 3}) {
        for (const BYTE* key : {static_cast<const BYTE*>(nullptr), kPoolKey}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, " << (key ? "keyed" : "plain"));
            const BYTE keyLen = key ? 8 : 0;
            std::vector<Bytes> coded(plain.size());
            {
                TLCodingPool pool(TLCodingPool::compress, key, keyLen, workers, 1, plain.size());
                for (const Bytes& b : plain) pool.Submit(b);
                for (size_t i = 0; i < plain.size(); ++i) {
                    ASSERT_TRUE(pool.Take(i, coded[i]));
                    EXPECT_EQ(coded[i], lzwbytes::Compress(plain[i], key, keyLen)) << i;
                }
            }
            TLCodingPool pool(TLCodingPool::expand, key, keyLen, workers, 1, 2);
            for (const Bytes& b : coded) pool.Submit(b);
            for (size_t i = 0; i < plain.size(); ++i) {
                Bytes back;
                ASSERT_TRUE(pool.Take(i, back));
                EXPECT_EQ(back, plain[i]) << i;
            }
        }
    }
}

// Pools borrow their threads and give them back: a pool left with jobs nobody took lets go of its
// threads, and the pools after it, many in a row, still code every stream.
TEST(CodingPool, ThreadsGoFromPoolToPool) {
    const std::vector<Bytes> plain = PoolStreams();
    {
        TLCodingPool abandoned(TLCodingPool::compress, nullptr, 0, 3, 1, plain.size());
        for (const Bytes& b : plain) abandoned.Submit(b);
    }
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        TLCodingPool pool(TLCodingPool::expand, nullptr, 0, 3, 1, 2);
        for (const Bytes& b : plain) pool.Submit(lzwbytes::Compress(b));
        for (size_t i = 0; i < plain.size(); ++i) {
            Bytes back;
            ASSERT_TRUE(pool.Take(i, back));
            EXPECT_EQ(back, plain[i]) << i;
        }
    }
}

TEST(CodingPool, StreamTooLongToExpandIsGivenBack) {
    const size_t kMax = TLCodingPool::kMaxPooledPlain;
    const Bytes small(100, 'a');
    const Bytes coded[] = {lzwbytes::Compress(Bytes(kMax + 1, 0)), lzwbytes::Compress(Bytes(kMax, 0)),
                           lzwbytes::Compress(small)};
    TLCodingPool pool(TLCodingPool::expand, nullptr, 0, 1, 1, 2);
    for (const Bytes& b : coded) pool.Submit(b);
    Bytes out;
    EXPECT_FALSE(pool.Take(0, out));
    EXPECT_TRUE(pool.Take(1, out));
    EXPECT_EQ(out.size(), kMax);
    EXPECT_TRUE(pool.Take(2, out));
    EXPECT_EQ(out, small);
}

}  // namespace
