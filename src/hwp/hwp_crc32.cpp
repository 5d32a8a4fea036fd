#include "hwp/hwp_crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HWP_CRC_FOLDING 1
#endif

DWORD HwpCrc32Bytewise(DWORD crc, const BYTE* data, size_t length) {
    while (length) {
        const uInt piece = uInt(length > 0x40000000u ? 0x40000000u : length);
        crc = DWORD(crc32(uLong(crc), data, piece));
        data += piece;
        length -= piece;
    }
    return crc;
}

#ifdef HWP_CRC_FOLDING
namespace {

// Folding by carry-less multiplication: four 128-bit lanes run 512 bits ahead of each other, then fold
// into one, then reduce to 32 bits (Barrett). The constants are powers of x modulo the polynomial, in
// the bit-reflected domain: x^(512+32), x^(512-32) for four lanes; x^(128+32), x^(128-32) for one lane;
// x^64 for the 64-bit step; the polynomial and its Barrett quotient; x^(2048+32), x^(2048-32) for
// four 512-bit lanes.
alignas(16) const unsigned long long kHwpFoldBy4[2] = {0x0154442bd4ull, 0x01c6e41596ull};
alignas(16) const unsigned long long kHwpFoldBy1[2] = {0x01751997d0ull, 0x00ccaa009eull};
alignas(16) const unsigned long long kHwpFold64[2] = {0x0163cd6124ull, 0};
alignas(16) const unsigned long long kHwpBarrett[2] = {0x01db710641ull, 0x01f7011641ull};
// The 512-bit lanes' keys, once for each of their four 128-bit parts.
#define HWP_FOUR_TIMES(low, high) low, high, low, high, low, high, low, high
alignas(64) const unsigned long long kHwpWideFoldBy16[8] = {HWP_FOUR_TIMES(0x011542778aull, 0x01322d1430ull)};
alignas(64) const unsigned long long kHwpWideFoldBy4[8] = {HWP_FOUR_TIMES(0x0154442bd4ull, 0x01c6e41596ull)};
#undef HWP_FOUR_TIMES

// One lane carried over the distance its key stands for, with the next 16 bytes added.
__attribute__((target("pclmul,sse4.1"))) inline __m128i HwpFoldLane(__m128i lane, __m128i key, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, key, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, key, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The 16-byte blocks left behind one lane folded into it, then the lane reduced to 32 bits: 128 to
// 64, then Barrett from 64 to 32. length is a multiple of 16.
__attribute__((target("pclmul,sse4.1"))) DWORD HwpFoldTail(__m128i a, const BYTE* p, size_t length) {
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kHwpFoldBy1));
    while (length >= 16) {
        a = HwpFoldLane(a, k, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        p += 16;
        length -= 16;
    }

    // 128 bits to 64.
    const __m128i mask32 = _mm_setr_epi32(-1, 0, -1, 0);
    __m128i t = _mm_clmulepi64_si128(a, k, 0x10);
    a = _mm_xor_si128(_mm_srli_si128(a, 8), t);
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kHwpFold64));
    t = _mm_srli_si128(a, 4);
    a = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(a, mask32), k, 0x00), t);

    // 64 bits to 32.
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(kHwpBarrett));
    t = _mm_clmulepi64_si128(_mm_and_si128(a, mask32), k, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), k, 0x00);
    a = _mm_xor_si128(a, t);
    return DWORD(_mm_extract_epi32(a, 1));
}

// length is at least 64 and a multiple of 16; state is the inverted register (~crc).
__attribute__((target("pclmul,sse4.1"))) DWORD HwpFoldCrc(DWORD state, const BYTE* p, size_t length) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    a = _mm_xor_si128(a, _mm_cvtsi32_si128(int(state)));
    p += 64;
    length -= 64;

    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kHwpFoldBy4));
    while (length >= 64) {
        a = HwpFoldLane(a, k, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        b = HwpFoldLane(b, k, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
        c = HwpFoldLane(c, k, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)));
        d = HwpFoldLane(d, k, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)));
        p += 64;
        length -= 64;
    }

    k = _mm_load_si128(reinterpret_cast<const __m128i*>(kHwpFoldBy1));
    a = HwpFoldLane(a, k, b);
    a = HwpFoldLane(a, k, c);
    a = HwpFoldLane(a, k, d);
    return HwpFoldTail(a, p, length);
}

// The same four lanes 512 bits wide, each holding four of the 128-bit lanes above: 256 bytes a step;
// then the four fold into one, which takes the 64-byte blocks left, and its four 128-bit parts fold
// into one for the tail.
__attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.1"))) inline __m512i HwpFoldWideLane(__m512i lane,
                                                                                           __m512i key,
                                                                                           __m512i next) {
    const __m512i low = _mm512_clmulepi64_epi128(lane, key, 0x00);
    const __m512i high = _mm512_clmulepi64_epi128(lane, key, 0x11);
    return _mm512_ternarylogic_epi64(low, high, next, 0x96);  // low ^ high ^ next
}

// length is at least 256 and a multiple of 16; state as above.
__attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.1"))) DWORD HwpFoldCrcWide(DWORD state, const BYTE* p,
                                                                                 size_t length) {
    __m512i a = _mm512_loadu_si512(p);
    __m512i b = _mm512_loadu_si512(p + 64);
    __m512i c = _mm512_loadu_si512(p + 128);
    __m512i d = _mm512_loadu_si512(p + 192);
    a = _mm512_xor_si512(a, _mm512_zextsi128_si512(_mm_cvtsi32_si128(int(state))));
    p += 256;
    length -= 256;

    __m512i k = _mm512_load_si512(kHwpWideFoldBy16);
    while (length >= 256) {
        a = HwpFoldWideLane(a, k, _mm512_loadu_si512(p));
        b = HwpFoldWideLane(b, k, _mm512_loadu_si512(p + 64));
        c = HwpFoldWideLane(c, k, _mm512_loadu_si512(p + 128));
        d = HwpFoldWideLane(d, k, _mm512_loadu_si512(p + 192));
        p += 256;
        length -= 256;
    }

    k = _mm512_load_si512(kHwpWideFoldBy4);
    a = HwpFoldWideLane(a, k, b);
    a = HwpFoldWideLane(a, k, c);
    a = HwpFoldWideLane(a, k, d);
    while (length >= 64) {
        a = HwpFoldWideLane(a, k, _mm512_loadu_si512(p));
        p += 64;
        length -= 64;
    }

    const __m128i k1 = _mm_load_si128(reinterpret_cast<const __m128i*>(kHwpFoldBy1));
    alignas(64) __m128i parts[4];
    _mm512_store_si512(parts, a);
    __m128i x = parts[0];
    x = HwpFoldLane(x, k1, parts[1]);
    x = HwpFoldLane(x, k1, parts[2]);
    x = HwpFoldLane(x, k1, parts[3]);
    return HwpFoldTail(x, p, length);
}

bool HwpCanFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

bool HwpCanFoldWide() {
    static const bool can =
        HwpCanFold() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
    return can;
}

}  // namespace
#endif

DWORD HwpCrc32(DWORD crc, const BYTE* data, size_t length) {
#ifdef HWP_CRC_FOLDING
    if (length >= 64 && HwpCanFold()) {
        const size_t folded = length & ~size_t(15);
        crc = ~(folded >= 256 && HwpCanFoldWide() ? HwpFoldCrcWide(~crc, data, folded)
                                                  : HwpFoldCrc(~crc, data, folded));
        data += folded;
        length -= folded;
    }
#endif
    return HwpCrc32Bytewise(crc, data, length);
}
