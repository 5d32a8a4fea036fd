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

// The blocks one after the other; stops at anything that is not a whole block.
inline std::vector<StoredBlock> SplitBlocks(const Bytes& stream) {
    std::vector<StoredBlock> out;
    size_t pos = 0;
    while (pos + 12 <= stream.size()) {
        const DWORD total = DwordAt(stream, pos + 4);
        const DWORD extra = DwordAt(stream, pos + 8);
        if (extra > total || pos + 12 + total + 1 > stream.size()) break;
        const auto start = stream.begin() + long(pos) + 12;
        out.push_back({DwordAt(stream, pos), Bytes(start, start + (total - extra)),
                       Bytes(start + (total - extra), start + total)});
        pos += 12 + total + 1;
    }
    return out;
}

// The blocks of a stream again, the one at index with a new body and extra part (and a sum to match).
inline Bytes ReplaceBlock(const Bytes& stream, size_t index, const Bytes& body, const Bytes& extra = {}) {
    Bytes out;
    const std::vector<StoredBlock> blocks = SplitBlocks(stream);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const StoredBlock& b = blocks[i];
        out = Concat(out, i == index ? Block(b.tag, body, extra) : Block(b.tag, b.body, b.extra));
    }
    return out;
}

inline Bytes Le32(std::initializer_list<LONG> values) {
    Bytes b;
    for (LONG v : values) PutDword(b, DWORD(v));
    return b;
}

}  // namespace memarchive
