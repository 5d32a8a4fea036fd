/*
 * Scales 95 lengths to twips and maps the paragraph and character attribute records field by
 * field. Each unit has its own rounding, and the record converters choose between the truncating
 * and the rounding form per field. They write only some target bytes and rely on the caller having
 * zeroed the rest.
 */
#include "files/convert95_units.h"

#include <cmath>

#include "model/base/byte_order.h"
#include "model/base/mem_helpers.h"

namespace {

short S16(const BYTE* p) {
    return short(GetW(p));
}

// The ten 95 tab positions at 11 (u16 each) as explicit stops at 16 and the default interval at 66.
void ConvertTabs95(const BYTE* src, BYTE* dst) {
    int t[10];
    for (int i = 0; i < 10; ++i) t[i] = GetW(src + 11 + 2 * i);
    int d[10] = {};
    for (int i = 1; i < 10; ++i) d[i] = t[i] - t[i - 1];
    bool regular = true;
    for (int i = 1; i < 10; ++i) regular = regular && d[i] == t[0];
    // Ten evenly spaced tabs need no explicit stops: 50, 100 up to 500 give just an interval of
    // 960 twips. All zeros fall back to 30 units, or 576.
    if (regular) {
        PutW(dst + 66, WORD(CharUnit95ToTwipsRounded(t[0] ? t[0] : 30)));
        return;
    }
    if (d[1] == 0) {
        PutW(dst + 66, 576);
        return;
    }
    // k ends at the last change of spacing; the tabs before it become explicit stops and the last
    // spacing becomes the interval. For 40, 100, 150 up to 500, k is 2: stops at 768 and 1920,
    // interval 960.
    int interval = d[1];
    int k = 0;
    for (int i = 2; i <= 9; ++i) {
        if (d[i] != 0 && d[i] != interval) {
            k = i;
            interval = d[i];
        }
    }
    for (int i = 0; i < k; ++i) PutW(dst + 16 + 2 * i, WORD(CharUnit95ToTwipsRounded(t[i])));
    PutW(dst + 66, WORD(CharUnit95ToTwipsRounded(interval)));
}

}  // namespace

int Mm95ToTwips(int mm) {
    // 254 mm are 14400 twips, rounded to nearest: 210 gives 11906.
    return MulDiv(mm, 14400, 254);
}

int FloatMm95ToTwips(float mm) {
    // Lengths no int holds in tenths of a millimetre (and NaN) are none.
    const float tenths = mm * 10;
    // Written as a negated comparison so that NaN fails it too. Both later steps truncate, so
    // 210.0 gives 11905, one less than Mm95ToTwips(210).
    if (!(std::fabs(tenths) < 2.0e9f)) return 0;
    return MulDiv(int(tenths), 14400, 254) / 10;
}

int Dots95ToTwips(int dots) {
    return MulDiv(dots, 1440, 300);
}

int CharUnit95ToTwips(int value) {
    // One unit is 19.2 twips: 33 gives 633 here and 634 in the rounded form.
    return int(float(value) * 5760.0f * (1.0f / 300.0f));
}

int CharUnit95ToTwipsRounded(int value) {
    return int(double(value) * 5760.0 / 300.0 + 0.5);
}

int Pt95ToTwips(int value) {
    return MulDiv(value, 144, 254);
}

DWORD Colour16(int index) {
    static const BYTE kRgb[16][3] = {{255, 255, 255}, {0, 0, 0},       {192, 192, 192}, {255, 0, 0},
                                     {255, 255, 0},   {0, 255, 0},     {0, 255, 255},   {0, 0, 255},
                                     {255, 0, 255},   {128, 128, 128}, {128, 0, 0},     {128, 128, 0},
                                     {0, 128, 0},     {0, 128, 128},   {0, 0, 128},     {128, 0, 128}};
    // No table entry yields 1, so it stays distinct from real colours.
    if (index < 0 || index > 15) return 1;
    return Colour95(kRgb[index]);
}

DWORD Colour95(const BYTE* p) {
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16;
}

void ConvertParaAtt95(const BYTE* src, BYTE* dst) {
    const BYTE align = src[0];
    dst[0] = align <= 4 ? BYTE(align + 0x40) : align == 5 ? 3 : align == 6 ? 0xC3 : 0;
    for (int i = 0; i < 4; ++i) PutW(dst + 2 + 2 * i, WORD(CharUnit95ToTwips(S16(src + 1 + 2 * i))));
    const int first = S16(src + 9);
    const int left = S16(src + 7);
    // The first line is stored relative to the left indent: 80 against 50 gives 30 units, or 576
    // twips.
    PutW(dst + 12, WORD(first < left ? 0 : CharUnit95ToTwips(first - left)));
    ConvertTabs95(src, dst);
    static const BYTE kSides[10] = {0, 1, 2, 4, 8, 3, 12, 16, 15, 47};
    if (src[31] < 10) dst[68] = kSides[src[31]];
    const BYTE lineKind = src[34];
    dst[69] = lineKind >= 4 && lineKind <= 7 ? BYTE(lineKind + 2) : 1;
    dst[70] = src[33];
    dst[71] = BYTE(CharUnit95ToTwipsRounded(src[36]));
    // Kinds 1 to 3 give 11, 23 and 34 twips, 0 and 4 to 7 give 6, and anything higher gives 0.
    int width = 0;
    if (lineKind >= 1 && lineKind <= 3)
        width = Pt95ToTwips(20 * lineKind);
    else if (lineKind == 0 || (lineKind >= 4 && lineKind <= 7))
        width = Pt95ToTwips(10);
    PutDw(dst + 72, DWORD(width));
    PutDw(dst + 76, Colour16(src[32] >> 4));
    PutDw(dst + 80, Colour16(src[32] & 0x0F));
    PutDw(dst + 84, 0xFFFFFF);
    PutDw(dst + 88, Colour16(src[35]));
}

void ConvertTextAtt95(const BYTE* src, BYTE* dst) {
    const WORD hangul = WORD(GetW(src + 0) + 2);
    PutW(dst + 0, hangul);
    PutW(dst + 2, WORD(GetW(src + 2) + 2));
    PutW(dst + 4, hangul);
    const WORD size = WORD(CharUnit95ToTwips(GetW(src + 4)));
    PutW(dst + 6, size);
    PutW(dst + 8, size);
    PutW(dst + 12, GetW(src + 6));
    dst[14] = src[8];
    dst[15] = src[24];
    dst[16] = src[9];
    dst[17] = src[10];
    PutW(dst + 18, WORD(CharUnit95ToTwips(S16(src + 11))));
    PutW(dst + 20, WORD(CharUnit95ToTwips(S16(src + 13))));
    // Each colour takes three bytes; the bytes after them, 18 and 22, are separate fields copied
    // below.
    PutDw(dst + 28, Colour95(src + 15));
    PutDw(dst + 32, Colour95(src + 19));
    dst[36] = src[18];
    dst[37] = src[22];
    dst[38] = src[23];
}
