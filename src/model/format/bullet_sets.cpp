// The ready-made sets: six symbol bullets (kinds 1..6) and twelve nine-level numberings (kinds
// 11..22). The settings' program-wide table holds them in this order.
#include <string>

#include "model/format/bullet.h"
#include "platform/win/codepage.h"

namespace {

// Bits 0 and 1 are set, so both face names that SetBuiltIn assigns apply.
const DWORD kBuiltInMask = 0x000E001F;
// Level n has its number at 340 * n twips, so level 3 stands at 1020. A symbol bullet uses the
// same value as its text indent.
const short kPositionStep = 340;

struct LevelDef {
    BYTE style;
    WORD code;  // style 127 only
    const char16_t* prefix;
    const char16_t* suffix;
    BYTE continues;
};

// Shorthands for the tables: a number in a scheme, a continued number, a character, a blank level.
constexpr LevelDef N(BYTE scheme, const char16_t* prefix, const char16_t* suffix) {
    return {scheme, 0, prefix, suffix, 0};
}
constexpr LevelDef C(BYTE scheme, const char16_t* prefix, const char16_t* suffix) {
    return {scheme, 0, prefix, suffix, 1};
}
constexpr LevelDef Ch(WORD code) {
    return {BULLET_STYLE_CHAR, code, u"", u"", 0};
}
constexpr LevelDef D() {
    return {BULLET_STYLE_NONE, 0, u"", u"", 0};
}

// levels[i] and indents[i] describe the same level, so the two lists must stay in step. Blank
// levels have indents too, each 340 more than the one before.
struct NumberingDef {
    LevelDef levels[BULLET_MAX_LEVELS];
    short indents[BULLET_MAX_LEVELS];
};

// Indexed by kind - 11: moving or inserting a row changes which numbering a kind gives.
const NumberingDef kNumberings[12] = {
    // 11
    {{N(0, u"", u"."), C(0, u"", u"."), C(0, u"", u"."), C(0, u"", u"."), C(0, u"", u"."), C(0, u"", u"."),
      C(0, u"", u"."), C(0, u"", u"."), C(0, u"", u".")},
     {340, 907, 1417, 1984, 2494, 3061, 3571, 4138, 4705}},
    // 12
    {{N(0, u"제", u"장"), N(0, u"", u"."), C(0, u"", u"."), Ch(0xA2BA), Ch(0xA1A9), D(), D(), D(), D()},
     {653, 653, 1190, 1340, 1680, 2020, 2360, 2700, 3040}},
    // 13
    {{N(1, u"", u"."), N(5, u"", u"."), N(0, u"", u"."), N(5, u"", u")"), N(0, u"(", u")"), N(13, u"", u""),
      N(2, u"", u")"), D(), D()},
     {650, 800, 1000, 1470, 1800, 2050, 2650, 2990, 3330}},
    // 14
    {{N(1, u"", u"."), N(3, u"", u"."), N(0, u"", u"."), N(4, u"", u")"), N(0, u"(", u")"), N(12, u"", u""),
      N(2, u"", u")"), D(), D()},
     {650, 650, 1000, 1320, 1800, 2000, 2650, 2990, 3330}},
    // 15
    {{N(0, u"", u"."), N(5, u"", u"."), N(0, u"(", u")"), N(13, u"", u""), N(0, u"", u")"), N(5, u"", u")"),
      N(4, u"", u"."), D(), D()},
     {340, 800, 1100, 1340, 1700, 2100, 2350, 2690, 3030}},
    // 16
    {{N(0, u"", u"."), C(0, u"", u"."), C(0, u"", u"."), N(4, u"", u"."), N(12, u"", u""), N(2, u"", u"."),
      N(2, u"(", u")"), D(), D()},
     {340, 907, 1417, 1350, 1700, 2320, 2770, 3110, 3450}},
    // 17
    {{N(7, u"第", u"編"), N(7, u"第", u"章"), N(7, u"第", u"節"), N(7, u"第", u"項"), N(7, u"第", u"目"), D(),
      D(), D(), D()},
     {950, 1250, 1600, 1950, 2250, 2590, 2930, 3270, 3610}},
    // 18
    {{N(0, u"", u"."), N(5, u"", u"."), N(0, u"(", u")"), N(13, u"", u""), N(8, u"", u""), D(), D(), D(),
      D()},
     {340, 800, 1100, 1340, 1700, 2040, 2380, 2720, 3060}},
    // 19
    {{N(1, u"", u"."), N(3, u"", u"."), N(0, u"", u"."), N(4, u"", u"."), N(0, u"(", u")"), D(), D(), D(),
      D()},
     {650, 650, 1000, 1320, 1800, 2140, 2480, 2820, 3160}},
    // 20
    {{N(1, u"", u"."), N(0, u"", u"."), C(0, u"", u"."), C(0, u"", u"."), N(0, u"(", u")"), N(8, u"", u""),
      D(), D(), D()},
     {650, 680, 1247, 1757, 1800, 2050, 2390, 2730, 3070}},
    // 21
    {{N(0, u"", u"."), C(0, u"", u""), Ch(0xA1DC), Ch(0xA1E1), D(), D(), D(), D(), D()},
     {340, 807, 1030, 1350, 1690, 2030, 2370, 2710, 3050}},
    // 22
    {{N(0, u"", u"."), N(8, u"", u""), N(11, u"", u""), Ch(0xA2BA), Ch(0xA2D1), D(), D(), D(), D()},
     {340, 680, 1020, 1360, 1700, 2040, 2380, 2720, 3060}},
};

// Indexed by kind - 1. The first five are two-byte CP949 codes. The last is one byte, and
// SaveUserBullets, which tests for codes above 0xFF, therefore saves it with the Latin face.
const WORD kSymbolCodes[6] = {0xA1A9, 0xA1DC, 0xA1E1, 0xA2BA, 0xA2D1, 0x00FC};

// Returns a new item that the caller must hand on, here to AddLevel, which takes it over. The
// separator is 1, a space after the bullet text.
TLBulletItem* MakeItem(short position, short indent, const LevelDef& def) {
    auto* item = new TLBulletItem;
    item->Init(position, indent, 0, def.code, def.style, def.continues, 1, 0, WideToCp949(def.prefix).c_str(),
               WideToCp949(def.suffix).c_str(), "");
    return item;
}

}  // namespace

// Reset comes first so that AddLevel, which refuses an item at nine levels, has room for the whole
// set. A kind outside both ranges, such as 7 or 23, leaves the set empty.
void TLBullet::SetBuiltIn(int kind) {
    Reset();
    const bool symbol = kind >= 1 && kind <= 6;
    const bool numbering = kind >= 11 && kind <= 22;
    if (!symbol && !numbering) return;
    m_byKind = BYTE(kind);
    m_dwMask = kBuiltInMask;
    m_strHanFace = u"바탕";
    // Kind 6 is the one-byte code, so its symbol font has to go into the Latin face.
    m_strLatFace = kind == 6 ? u"WingDings" : u"바탕";
    if (symbol) {
        AddLevel(MakeItem(0, kPositionStep, Ch(kSymbolCodes[kind - 1])));
        return;
    }
    const NumberingDef& def = kNumberings[kind - 11];
    // Kind 13 reads row 2, and its level 4 gets position 1360 and text indent 1800. The last
    // position is 2720, well within a short.
    for (int level = 0; level < BULLET_MAX_LEVELS; ++level)
        AddLevel(MakeItem(short(kPositionStep * level), def.indents[level], def.levels[level]));
}

// Appends without looking for equal sets. SaveUserBullets takes indices 0 to 5 for the symbol
// bullets, so this has to fill an empty table first; kind k then stands at index k - 1.
void TLBulletArray::AddDefaultBullets() {
    for (int kind = 1; kind <= 6; ++kind) {
        auto* set = new TLBullet;
        set->SetBuiltIn(kind);
        Add(set);
    }
}

// Called after AddDefaultBullets on an empty table, this puts kind 11 at index 6 and kind 22 at
// index 17.
void TLBulletArray::AddDefaultNumberings() {
    for (int kind = 11; kind <= 22; ++kind) {
        auto* set = new TLBullet;
        set->SetBuiltIn(kind);
        Add(set);
    }
}
