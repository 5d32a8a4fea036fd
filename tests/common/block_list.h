// Splitting a stored stream of record blocks, for tests that check records byte for byte.
#pragma once

#include <vector>

#include "common/mem_archive.h"

namespace memarchive {

struct StoredBlock {
    DWORD tag;
    Bytes body;
    Bytes extra;
};

inline DWORD DwordIn(const Bytes& b, size_t off) {
    return DWORD(b[off]) | DWORD(b[off + 1]) << 8 | DWORD(b[off + 2]) << 16 | DWORD(b[off + 3]) << 24;
}

// The blocks one after the other; stops at anything that is not a whole block.
inline std::vector<StoredBlock> SplitBlocks(const Bytes& stream) {
    std::vector<StoredBlock> out;
    size_t pos = 0;
    while (pos + 12 <= stream.size()) {
        const DWORD total = DwordIn(stream, pos + 4);
        const DWORD extra = DwordIn(stream, pos + 8);
        if (extra > total || pos + 12 + total + 1 > stream.size()) break;
        const auto start = stream.begin() + long(pos) + 12;
        out.push_back({DwordIn(stream, pos), Bytes(start, start + (total - extra)),
                       Bytes(start + (total - extra), start + total)});
        pos += 12 + total + 1;
    }
    return out;
}

inline Bytes Le32(std::initializer_list<LONG> values) {
    Bytes b;
    for (LONG v : values) PutDword(b, DWORD(v));
    return b;
}

}  // namespace memarchive
