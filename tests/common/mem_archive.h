// Archives over memory for the model's record tests.
#pragma once

#include <vector>

#include "platform/afx/archive.h"
#include "platform/afx/mem_file.h"
#include "platform/win/types.h"

namespace memarchive {

using Bytes = std::vector<BYTE>;

inline void PutDword(Bytes& b, DWORD v) {
    for (int i = 0; i < 4; ++i) b.push_back(BYTE(v >> (8 * i)));
}

inline void PutWord(Bytes& b, WORD v) {
    b.push_back(BYTE(v));
    b.push_back(BYTE(v >> 8));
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
Bytes Store(Fn fn) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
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
    explicit Loader(const Bytes& bytes) : data(bytes) { file.Attach(data.data(), UINT(data.size())); }
    Bytes data;
    CMemFile file;
    CArchive ar{&file, CArchive::load};
};

}  // namespace memarchive
