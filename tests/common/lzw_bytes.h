// Bytes through the compressing stream file, on a stream of a compound file held in memory.
#pragma once

#include <algorithm>
#include <vector>

#include "common/byte_vector.h"
#include "files/tal_file.h"
#include "platform/ole/storage.h"

namespace lzwbytes {

using testbytes::Bytes;

// Sends byte vectors through the compressing and decompressing modes of a CTalFile, using the
// "Data" stream of a fresh compound file as the store. Compress writes plain bytes through the
// coder and takes the stream back raw; Expand puts coded bytes in raw and reads them through the
// coder. Both use the shared g_StreamFile unless given another file, so they close it before
// returning a result.
class MemoryStorage {
  public:
    MemoryStorage() {
        StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                         0, &m_pRoot);
    }
    ~MemoryStorage() {
        if (m_pRoot) m_pRoot->Release();
    }
    // A copy would release the same root a second time.
    MemoryStorage(const MemoryStorage&) = delete;
    MemoryStorage& operator=(const MemoryStorage&) = delete;
    IStorage* Get() const { return m_pRoot; }

    void PutRaw(const Bytes& bytes) {
        COleStreamFile file;
        if (!file.CreateStream(m_pRoot, u"Data")) return;
        if (!bytes.empty()) file.Write(bytes.data(), UINT(bytes.size()));
        file.Close();
    }
    Bytes GetRaw() {
        COleStreamFile file;
        Bytes bytes;
        if (!file.OpenStream(m_pRoot, u"Data", CFile::modeRead | CFile::shareExclusive)) return bytes;
        bytes.resize(size_t(file.GetLength()));
        // Cuts the vector to the count Read gives, so a short read leaves no zero bytes at the
        // end.
        if (!bytes.empty()) bytes.resize(file.Read(bytes.data(), UINT(bytes.size())));
        file.Close();
        return bytes;
    }

  private:
    IStorage* m_pRoot = nullptr;
};

// Written through the coder in pieces of nPiece bytes.
inline Bytes Compress(const Bytes& plain, const BYTE* pKey = nullptr, BYTE nKeyLen = 0, UINT nPiece = 4096,
                      CTalFile& file = g_StreamFile) {
    MemoryStorage stg;
    if (!file.CreateStream(stg.Get(), u"Data")) return {};
    file.BeginCompress(TRUE, pKey, nKeyLen);
    // The last piece may be shorter: 10000 bytes with nPiece 4096 go as 4096, 4096 and 1808.
    // nPiece must be above 0 or the loop never advances.
    for (size_t at = 0; at < plain.size(); at += nPiece)
        file.Write(plain.data() + at, UINT(std::min<size_t>(nPiece, plain.size() - at)));
    // Must come before GetRaw, which opens the same stream with shareExclusive.
    file.Close();
    return stg.GetRaw();
}

// Read through the coder in pieces of nPiece bytes until a read gives nothing.
inline Bytes Expand(const Bytes& coded, const BYTE* pKey = nullptr, BYTE nKeyLen = 0, UINT nPiece = 4096,
                    CTalFile& file = g_StreamFile) {
    MemoryStorage stg;
    stg.PutRaw(coded);
    Bytes plain;
    if (!file.OpenStream(stg.Get(), u"Data", CFile::modeRead | CFile::shareExclusive)) return plain;
    file.BeginDecompress(TRUE, pKey, nKeyLen);
    Bytes piece(nPiece);
    while (UINT n = file.Read(piece.data(), nPiece))
        plain.insert(plain.end(), piece.begin(), piece.begin() + n);
    file.Close();
    return plain;
}

}  // namespace lzwbytes
