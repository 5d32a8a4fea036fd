// Archives over memory for the record tests, and the bytes they hold.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_vector.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/mem_file.h"
#include "platform/win/msgbox.h"
#include "platform/win/types.h"

namespace memarchive {

using testbytes::Bytes;

inline void PutDword(Bytes& b, DWORD v) {
    for (int i = 0; i < 4; ++i) b.push_back(BYTE(v >> (8 * i)));
}

inline void PutWord(Bytes& b, WORD v) {
    b.push_back(BYTE(v));
    b.push_back(BYTE(v >> 8));
}

// The little-endian values stored at off.
inline DWORD DwordAt(const Bytes& b, size_t off) {
    return DWORD(b[off]) | DWORD(b[off + 1]) << 8 | DWORD(b[off + 2]) << 16 | DWORD(b[off + 3]) << 24;
}

inline WORD WordAt(const Bytes& b, size_t off) {
    return WORD(b[off] | b[off + 1] << 8);
}

// A block as stored, with a correct sum.
inline Bytes Block(DWORD tag, const Bytes& body, const Bytes& extra = {}) {
    Bytes b;
    PutDword(b, tag);
    PutDword(b, DWORD(body.size() + extra.size()));
    PutDword(b, DWORD(extra.size()));
    b.insert(b.end(), body.begin(), body.end());
    b.insert(b.end(), extra.begin(), extra.end());
    unsigned sum = 0;
    for (BYTE x : body) sum += x;
    for (BYTE x : extra) sum += x;
    b.push_back(BYTE(sum));
    return b;
}

inline Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs fn with an archive that stores into memory and returns the bytes written.
template <class Fn>
Bytes Store(Fn fn, int nBufSize = 4096) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, nBufSize);
        fn(ar);
        ar.Close();
    }
    Bytes out(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), UINT(out.size()));
    return out;
}

// A loading archive over a copy of the bytes.
struct Loader {
    explicit Loader(const Bytes& bytes, int nBufSize = 4096)
        : data(bytes), ar(&file, CArchive::load, nBufSize) {
        file.Attach(data.data(), UINT(data.size()));
    }
    Bytes data;
    CMemFile file;
    CArchive ar;
};

// Loading bytes into target fails: the archive throws and one message box says why. The box's text;
// "" and a failure otherwise.
template <class T>
std::u16string RefusalText(T& target, const Bytes& bytes) {
    MessageBoxRecorder rec;
    Loader in(bytes);
    EXPECT_THROW(target.Serialize(in.ar), CUserException);
    if (rec.Boxes().size() != 1) {
        ADD_FAILURE() << rec.Boxes().size() << " message boxes";
        return {};
    }
    return rec.Boxes()[0].text;
}

}  // namespace memarchive
