// Coded streams as the document streams hold them: text with and without the key, one byte, and a
// stream long enough to clear its table. The header (read size, key flag) comes first.
#include <cstring>

#include "common/lzw_bytes.h"
#include "seeds/seed_writer.h"

namespace {

const BYTE kKey[8] = {0x3A, 0x91, 0x07, 0xEE, 0x52, 0xC4, 0x18, 0x6B};

std::vector<BYTE> Seed(WORD nPiece, bool bKey, const std::vector<BYTE>& plain) {
    std::vector<BYTE> seed = {BYTE(nPiece), BYTE(nPiece >> 8), BYTE(bKey ? 1 : 0)};
    const std::vector<BYTE> coded = lzwbytes::Compress(plain, bKey ? kKey : nullptr, bKey ? 8 : 0);
    seed.insert(seed.end(), coded.begin(), coded.end());
    return seed;
}

}  // namespace

void WriteLzwSeeds(CSeedWriter& out) {
    const char* text = "\xC5\xD7\xBA\xF1\xB3\xAA\xB7\xE7 page frame \xB1\xDB\xC0\xDA table ";
    std::vector<BYTE> words;
    for (int i = 0; i < 60; i++) words.insert(words.end(), text, text + std::strlen(text));
    out.Write("lzw", "text", Seed(4095, false, words));
    out.Write("lzw", "text-keyed", Seed(99, true, words));
    out.Write("lzw", "one-byte", Seed(0, false, {0xAB}));
    // Distinct neighbours fill the table fast: the clear code and the return to 9-bit codes.
    std::vector<BYTE> pairs;
    for (int a = 0; a < 256 && pairs.size() < 62000; a++)
        for (int b = a + 1; b < 256; b++) pairs.insert(pairs.end(), {BYTE(a), BYTE(b)});
    out.Write("lzw", "clear", Seed(4095, false, pairs));
}
