// The text the benchmarks lay out: a paragraph of Hangul and Latin words, varied by a seed.
#pragma once

#include "model/document/char_node.h"
#include "model/document/char_node_array.h"

// Appends `words` words (two Hangul words to one Latin, 2 to 6 characters each), each followed by
// a space, and a paragraph mark.
inline void FillParagraph(TLCharNodeArray* nodes, int seed, int words) {
    for (int w = 0; w < words; ++w) {
        const bool hangul = (w + seed) % 3 != 0;
        const int length = 2 + (w * 7 + seed) % 5;
        for (int k = 0; k < length; ++k) {
            const WORD code = hangul ? WORD(0xAC00 + (seed * 31 + w * 17 + k * 13) % 11172)
                                     : WORD('a' + (seed + w * 3 + k) % 26);
            nodes->Add(TLCharNode{NODE_CHAR, 0, 0, code});
        }
        nodes->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_SPACE});
    }
    nodes->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_LINEEND});
}
