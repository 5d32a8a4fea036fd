// Coded document streams from bytes: expanded through the stream file, with or without the key, in
// reads of one size. The length asked first is what the reads then deliver, never more than the cap;
// what came out codes and expands again to the same bytes. Header: the read size (2 bytes), whether
// the key is used (1).
#include <vector>

#include "common/lzw_bytes.h"
#include "support/fuzz_support.h"

namespace {

const BYTE kKey[8] = {0x3A, 0x91, 0x07, 0xEE, 0x52, 0xC4, 0x18, 0x6B};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    if (size < 3) return 0;
    const UINT nPiece = 1 + (data[0] | data[1] << 8) % 4096;
    const BYTE* pKey = (data[2] & 1) ? kKey : nullptr;
    const BYTE nKeyLen = pKey ? 8 : 0;
    const lzwbytes::Bytes coded(data + 3, data + size);

    lzwbytes::MemoryStorage stg;
    stg.PutRaw(coded);
    FUZZ_CHECK(g_StreamFile.OpenStream(stg.Get(), u"Data", CFile::modeRead | CFile::shareExclusive));
    FUZZ_CHECK(g_StreamFile.BeginDecompress(TRUE, pKey, nKeyLen));
    const ULONGLONG length = g_StreamFile.GetLength();
    FUZZ_CHECK(length <= TLLzwCoder::kMaxPlainBytes);
    lzwbytes::Bytes plain;
    lzwbytes::Bytes piece(nPiece);
    while (UINT n = g_StreamFile.Read(piece.data(), nPiece)) {
        plain.insert(plain.end(), piece.begin(), piece.begin() + n);
        FUZZ_CHECK(g_StreamFile.GetPosition() == plain.size());
    }
    g_StreamFile.Close();
    FUZZ_CHECK(plain.size() == length);

    if (plain.size() <= (1u << 20))
        FUZZ_CHECK(lzwbytes::Expand(lzwbytes::Compress(plain, pKey, nKeyLen), pKey, nKeyLen) == plain);
    return 0;
}
