// The face-name table. The Korean names the documents use map to the Noto CJK KR fonts, which carry
// all Hangul syllables and every KS X 1001 Hanja: names of the serif (Myungjo, Batang, Gungseo) family
// to "Noto Serif CJK KR", names of the sans (Gothic, Dotum, Gulim) family to "Noto Sans CJK KR". Latin
// names map to DejaVu when it is installed, else to the Noto faces. The symbol faces map to DejaVu Sans,
// which has the dingbats, arrows, Greek letters and mathematical signs the tables below point at.
// Faces with codes of their own (old-Hangul and Korean symbol faces) are left out: shown in another
// face their characters would be wrong, and the program composes or replaces them when they are missing.
#include "platform/win/font_map.h"

#include "platform/win/gdi_defs.h"

namespace {

// Answers two questions about a face name from a document: which font families stand in for it,
// and which Unicode character a symbol face means by a code. FontMapFind searches one constant
// table by name, ignoring ASCII case, and returns the entry or null. FontMapSymbolChar brings a
// code into the range 0x20 to 0xFF and looks it up in the table of Symbol or of WingDings. Nothing
// changes after start-up, so the lookups share no mutable state and can be called in any order.
const char* const kSerif = "Noto Serif CJK KR";
const char* const kSans = "Noto Sans CJK KR";
// Given to each Korean entry, including Gulim_ksc_ce, whose name is written in Latin letters.
const BYTE kHangul = HANGUL_CHARSET;
// Pitch takes the low bits and family the high ones, as in the Windows pitch-and-family byte, so
// an OR joins them without a clash: 2 | 0x10 gives 0x12.
const BYTE kRoman = VARIABLE_PITCH | FF_ROMAN;
const BYTE kSwiss = VARIABLE_PITCH | FF_SWISS;
const BYTE kFixedRoman = FIXED_PITCH | FF_ROMAN;
const BYTE kFixedModern = FIXED_PITCH | FF_MODERN;

// Each row has the face name, the family to try first, the one to fall back on, the charset, the
// pitch and family, and a flag that is true only for the two symbol faces. The ending 체 alone does
// not mean fixed pitch: 바탕체 and 굴림체 are fixed, 옛체 and 엽서체 are not. The Courier rows fall back on
// the Mono face instead of kSans, so that columns still line up.
const std::vector<FontMapEntry> kEntries = {
    // Serif Korean faces.
    {u"바탕", kSerif, kSerif, kHangul, kRoman, false},
    {u"바탕체", kSerif, kSerif, kHangul, kFixedRoman, false},
    {u"명조", kSerif, kSerif, kHangul, kRoman, false},
    {u"신명조", kSerif, kSerif, kHangul, kRoman, false},
    {u"한양신명조", kSerif, kSerif, kHangul, kRoman, false},
    {u"견명조", kSerif, kSerif, kHangul, kRoman, false},
    {u"순명조", kSerif, kSerif, kHangul, kRoman, false},
    {u"궁서", kSerif, kSerif, kHangul, kRoman, false},
    {u"궁서체", kSerif, kSerif, kHangul, kFixedRoman, false},
    {u"한양궁서", kSerif, kSerif, kHangul, kRoman, false},
    {u"한양해서", kSerif, kSerif, kHangul, kRoman, false},
    {u"팔만대장경체", kSerif, kSerif, kHangul, kRoman, false},
    {u"HY신명조", kSerif, kSerif, kHangul, kRoman, false},
    {u"옛체", kSerif, kSerif, kHangul, kRoman, false},
    // Sans Korean faces.
    {u"돋움", kSans, kSans, kHangul, kSwiss, false},
    {u"돋움체", kSans, kSans, kHangul, kFixedModern, false},
    {u"굴림", kSans, kSans, kHangul, kSwiss, false},
    {u"굴림체", kSans, kSans, kHangul, kFixedModern, false},
    {u"새굴림", kSans, kSans, kHangul, kSwiss, false},
    {u"고딕", kSans, kSans, kHangul, kSwiss, false},
    {u"견고딕", kSans, kSans, kHangul, kSwiss, false},
    {u"중고딕", kSans, kSans, kHangul, kSwiss, false},
    {u"한양중고딕", kSans, kSans, kHangul, kSwiss, false},
    {u"맑은 고딕", kSans, kSans, kHangul, kSwiss, false},
    {u"샘물체", kSans, kSans, kHangul, kSwiss, false},
    {u"한양샘물", kSans, kSans, kHangul, kSwiss, false},
    {u"신그래픽", kSans, kSans, kHangul, kSwiss, false},
    {u"엽서체", kSans, kSans, kHangul, kSwiss, false},
    {u"헤드라인", kSans, kSans, kHangul, kSwiss, false},
    {u"Gulim_ksc_ce", kSans, kSans, kHangul, kSwiss, false},
    // Latin faces.
    {u"Arial", "DejaVu Sans", kSans, ANSI_CHARSET, kSwiss, false},
    {u"Helvetica", "DejaVu Sans", kSans, ANSI_CHARSET, kSwiss, false},
    {u"Tahoma", "DejaVu Sans", kSans, ANSI_CHARSET, kSwiss, false},
    {u"Verdana", "DejaVu Sans", kSans, ANSI_CHARSET, kSwiss, false},
    {u"MS Sans Serif", "DejaVu Sans", kSans, ANSI_CHARSET, kSwiss, false},
    {u"System", "DejaVu Sans", kSans, ANSI_CHARSET, kSwiss, false},
    {u"Times New Roman", "DejaVu Serif", kSerif, ANSI_CHARSET, kRoman, false},
    {u"Times", "DejaVu Serif", kSerif, ANSI_CHARSET, kRoman, false},
    {u"Georgia", "DejaVu Serif", kSerif, ANSI_CHARSET, kRoman, false},
    {u"Courier New", "DejaVu Sans Mono", "Noto Sans Mono CJK KR", ANSI_CHARSET, kFixedModern, false},
    {u"Courier", "DejaVu Sans Mono", "Noto Sans Mono CJK KR", ANSI_CHARSET, kFixedModern, false},
    // Symbol faces.
    {u"WingDings", "DejaVu Sans", kSans, SYMBOL_CHARSET, VARIABLE_PITCH | FF_DECORATIVE, true},
    {u"Symbol", "DejaVu Sans", kSans, SYMBOL_CHARSET, VARIABLE_PITCH | FF_DECORATIVE, true},
};

// Changes only A to Z, so Hangul and accented letters must match exactly.
char16_t FontMapFold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Compares whole names: "ARIAL" matches "Arial", but "Arial Black" does not, and a missing space
// as in "맑은고딕" is a mismatch too. The size check also keeps b[i] within bounds.
bool FontMapSameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FontMapFold(a[i]) != FontMapFold(b[i])) return false;
    return true;
}

// WingDings codes: office and hand symbols, circled numbers, geometric shapes, stars, arrows, ticks.
const char32_t kWingDings[224] = {
    // 0x20
    0x0020,
    0x270F,
    0x2702,
    0x2701,
    0,
    0,
    0,
    0,
    0x260E,
    0x2706,
    0x2709,
    0,
    0,
    0,
    0,
    0,
    // 0x30
    0,
    0,
    0,
    0,
    0,
    0,
    0x231B,
    0x2328,
    0,
    0,
    0,
    0,
    0,
    0,
    0x2707,
    0x270D,
    // 0x40
    0,
    0x270C,
    0,
    0,
    0,
    0x261C,
    0x261E,
    0x261D,
    0x261F,
    0,
    0x263A,
    0,
    0x2639,
    0,
    0x2620,
    0,
    // 0x50
    0,
    0x2708,
    0x263C,
    0,
    0x2744,
    0,
    0x271E,
    0,
    0x2720,
    0x2721,
    0x262A,
    0x262F,
    0x0950,
    0x2638,
    0x2648,
    0x2649,
    // 0x60
    0x264A,
    0x264B,
    0x264C,
    0x264D,
    0x264E,
    0x264F,
    0x2650,
    0x2651,
    0x2652,
    0x2653,
    0,
    0,
    0x25CF,
    0x274D,
    0x25A0,
    0x25A1,
    // 0x70
    0,
    0x2751,
    0x2752,
    0x2B27,
    0x29EB,
    0x25C6,
    0x2756,
    0x2B25,
    0x2327,
    0,
    0x2318,
    0x2740,
    0x273F,
    0x275D,
    0x275E,
    0,
    // 0x80
    0x24EA,
    0x2460,
    0x2461,
    0x2462,
    0x2463,
    0x2464,
    0x2465,
    0x2466,
    0x2467,
    0x2468,
    0x2469,
    0x24FF,
    0x2776,
    0x2777,
    0x2778,
    0x2779,
    // 0x90
    0x277A,
    0x277B,
    0x277C,
    0x277D,
    0x277E,
    0x277F,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0x2022,
    // 0xA0
    0,
    0x25CB,
    0,
    0,
    0,
    0,
    0,
    0x25AA,
    0x25FB,
    0,
    0x2726,
    0x2605,
    0x2736,
    0x2734,
    0x2739,
    0x2735,
    // 0xB0
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    // 0xC0
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    // 0xD0
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0x2190,
    // 0xE0
    0x2192,
    0x2191,
    0x2193,
    0,
    0,
    0,
    0,
    0,
    0x2794,
    0,
    0,
    0,
    0,
    0,
    0,
    0x21E6,
    // 0xF0
    0x21E8,
    0x21E7,
    0x21E9,
    0x2B04,
    0x21F3,
    0,
    0,
    0,
    0,
    0,
    0,
    0x2717,
    0x2713,
    0x2612,
    0x2611,
    0,
};

// Symbol codes: Greek letters in place of Latin ones, and mathematical signs.
char32_t SymbolFaceChar(char32_t b) {
    // Indexed by distance from 'A', in the order of the face's keys and not of the Greek alphabet:
    // 'C' is index 2 and gives chi, 0x03A7, while gamma sits under 'G'. J and V hold variant
    // forms, a theta at 0x03D1 and a final sigma at 0x03C2.
    static const char32_t upper[26] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
                                       0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
                                       0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
    // Follows the capitals' order except at j and v, which hold a phi and a pi variant, so one
    // table can't be computed from the other.
    static const char32_t lower[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
                                       0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
                                       0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    if (b >= 'A' && b <= 'Z') return upper[b - 'A'];
    if (b >= 'a' && b <= 'z') return lower[b - 'a'];
    // Letters have returned by now; the cases cover the signs.
    switch (b) {
        // ASCII punctuation that this face uses for signs: 0x22 is a quotation mark in ASCII but
        // "for all" here. Without its case, such a code would come out of the default as plain
        // ASCII.
        case 0x22:
            return 0x2200;
        case 0x24:
            return 0x2203;
        case 0x27:
            return 0x220B;
        case 0x2A:
            return 0x2217;
        // The hyphen's code becomes the true minus sign, which is a different character from 0x2D.
        case 0x2D:
            return 0x2212;
        case 0x40:
            return 0x2245;
        case 0x5C:
            return 0x2234;
        case 0x5E:
            return 0x22A5;
        case 0x7E:
            return 0x223C;
        // The codes from here on lie above ASCII, so one without a case ends as 0.
        case 0xA3:
            return 0x2264;
        case 0xA5:
            return 0x221E;
        // The suits run clubs, diamonds, hearts, spades, an order Unicode does not share, so each
        // needs its own case.
        case 0xA7:
            return 0x2663;
        case 0xA8:
            return 0x2666;
        case 0xA9:
            return 0x2665;
        case 0xAA:
            return 0x2660;
        // The double-headed arrow comes first, then left, up, right and down; the double-lined
        // arrows at 0xDB to 0xDF keep the same order.
        case 0xAB:
            return 0x2194;
        case 0xAC:
            return 0x2190;
        case 0xAD:
            return 0x2191;
        case 0xAE:
            return 0x2192;
        case 0xAF:
            return 0x2193;
        // Degree and plus-minus have the same codes in Unicode; the cases mark them as known
        // instead of leaving them to the default's 0.
        case 0xB0:
            return 0x00B0;
        case 0xB1:
            return 0x00B1;
        case 0xB3:
            return 0x2265;
        case 0xB4:
            // The result 0xD7 is itself a code of this face, so a character must be mapped only
            // once: a second pass would turn the multiplication sign into the dot at 0x22C5.
            return 0x00D7;
        case 0xB5:
            return 0x221D;
        case 0xB6:
            return 0x2202;
        case 0xB7:
            return 0x2022;
        case 0xB8:
            return 0x00F7;
        case 0xB9:
            return 0x2260;
        case 0xBA:
            return 0x2261;
        case 0xBB:
            return 0x2248;
        case 0xBC:
            return 0x2026;
        case 0xC5:
            return 0x2295;
        case 0xC6:
            return 0x2205;
        case 0xC7:
            return 0x2229;
        case 0xC8:
            return 0x222A;
        case 0xC9:
            return 0x2283;
        case 0xCA:
            // The superset signs come before the subset ones, with "not a subset" between them at
            // 0xCB.
            return 0x2287;
        case 0xCB:
            return 0x2284;
        case 0xCC:
            return 0x2282;
        case 0xCD:
            return 0x2286;
        case 0xCE:
            return 0x2208;
        case 0xCF:
            return 0x2209;
        case 0xD0:
            return 0x2220;
        case 0xD1:
            return 0x2207;
        case 0xD5:
            // The product sign, not the capital pi that 'P' gives; likewise 0xE5 is the summation
            // sign and 'S' the letter sigma.
            return 0x220F;
        case 0xD6:
            return 0x221A;
        case 0xD7:
            return 0x22C5;
        case 0xD8:
            return 0x00AC;
        case 0xD9:
            return 0x2227;
        case 0xDA:
            return 0x2228;
        case 0xDB:
            return 0x21D4;
        case 0xDC:
            return 0x21D0;
        case 0xDD:
            return 0x21D1;
        case 0xDE:
            return 0x21D2;
        case 0xDF:
            return 0x21D3;
        case 0xE0:
            return 0x25CA;
        case 0xE5:
            return 0x2211;
        case 0xF2:
            return 0x222B;
        default:
            // Digits, brackets and other ASCII without a case mean themselves. Above that, 0
            // reports an unknown code, and FontMapSymbolChar then keeps the code.
            return b < 0x80 ? b : 0;
    }
}

}  // namespace

const std::vector<FontMapEntry>& FontMapEntries() {
    return kEntries;
}

// The first match wins, so a name added twice would use only its earlier row. The pointer leads
// into the constant table and must not be freed; null means the face has no substitute here.
const FontMapEntry* FontMapFind(std::u16string_view face) {
    for (const FontMapEntry& e : kEntries)
        if (FontMapSameName(face, e.m_pszFace)) return &e;
    return nullptr;
}

// Gives the same names as the Korean rows, for a caller that has a style but no face name to look
// up.
const char* FontMapCjkFamily(bool serif) {
    return serif ? kSerif : kSans;
}

// Any face but Symbol is read with the WingDings table, so call this only for symbol faces:
// "Arial" with 'A' would give 0x270C, a hand.
char32_t FontMapSymbolChar(std::u16string_view face, char32_t code) {
    // Symbol fonts often place their codes in the private-use area: 0xF04A becomes 0x4A, which in
    // WingDings is the smiling face 0x263A.
    if (code >= 0xF020 && code <= 0xF0FF) code -= 0xF000;
    // Keeps the index below within the table's 224 entries, 0x20 giving 0 and 0xFF giving 223.
    // Characters outside the range, such as Hangul, pass through unchanged.
    if (code < 0x20 || code > 0xFF) return code;
    char32_t mapped = FontMapSameName(face, u"Symbol") ? SymbolFaceChar(code) : kWingDings[code - 0x20];
    // Codes without a known meaning show as the code itself rather than disappearing.
    return mapped ? mapped : code;
}
