/*
 * Turns the numbers stored in HWP character and paragraph shapes into this system's lengths,
 * colours, style bits and leading. A stored shape is read by FromBytes and can then be checked by
 * IsSound and compared with another state. The free functions are plain table lookups or rounded
 * arithmetic and keep no state.
 */
#include "hwp/hwp_shapes.h"

#include "model/base/byte_order.h"
#include "model/base/mem_helpers.h"
#include "model/format/text_att.h"

int HwpToTwips(int value) {
    return MulDiv(value, 8, 10);
}

// COLORREF holds blue in its high byte and red in its low one, so 0xFF0000 here is blue. An index
// outside 0..7 gives black.
COLORREF HwpColor(int index) {
    static const COLORREF kColors[8] = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return index >= 0 && index < 8 ? kColors[index] : 0;
}

COLORREF HwpTint(COLORREF color, int ratio) {
    // The usual ratios, which keep the colour or give white, without the arithmetic.
    if (ratio == 100) return color & 0xFFFFFF;
    if (ratio == 0) return 0xFFFFFF;
    COLORREF out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int c = int(color >> shift) & 0xFF;
        // Each channel moves toward 255 by the missing share: channel 0 at ratio 40 becomes 153.
        const int lightened = c + MulDiv(255 - c, 100 - ratio, 100);
        // A ratio above 100 would darken a channel below 0, so the result is held to one byte.
        out |= COLORREF(lightened < 0 ? 0 : lightened > 255 ? 255 : lightened) << shift;
    }
    return out;
}

HwpCharShapeState HwpCharShapeState::FromBytes(const BYTE* shape, BOOL v200) {
    HwpCharShapeState s;
    // Face, ratio and spacing are arrays with one byte per language; the first language's entry
    // stands for the whole shape.
    const int languages = v200 ? 5 : 7;
    s.size = GetW(shape);
    s.face = shape[2];
    s.ratio = shape[2 + languages];
    s.spacing = static_cast<signed char>(shape[2 + 2 * languages]);
    // The tail starts at byte 23, or at 17 with five languages.
    const BYTE* tail = shape + 2 + 3 * languages;
    s.shadeColor = tail[0];
    s.textColor = tail[1];
    s.shadeRatio = tail[2];
    s.attribute = BYTE(tail[3] & 0x7F);
    return s;
}

bool HwpCharShapeState::IsSound() const {
    // Characters of this system are at most 35,243 twips tall and 25 to 250 percent wide (a ratio of
    // 0 is the full width).
    const int kLargestSize = 44053;
    const int kLeastRatio = 25;
    const int kLargestRatio = 250;
    // A freshly reset state has size 0 and is not sound.
    return size > 0 && size <= kLargestSize &&
           (ratio == 0 || (ratio >= kLeastRatio && ratio <= kLargestRatio)) && shadeColor <= 7 &&
           textColor <= 7 && shadeRatio <= 100;
}

bool HwpCharShapeState::operator==(const HwpCharShapeState& o) const {
    return size == o.size && face == o.face && ratio == o.ratio && spacing == o.spacing &&
           shadeColor == o.shadeColor && textColor == o.textColor && shadeRatio == o.shadeRatio &&
           attribute == o.attribute;
}

void HwpAlignment(int code, int* alignment, int* flagA, int* flagB) {
    static const BYTE kAlign[8][3] = {{0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1},
                                      {3, 0, 1}, {3, 1, 1}, {3, 0, 0}, {5, 1, 1}};
    const BYTE* a = kAlign[code >= 0 && code < 8 ? code : 0];
    *alignment = a[0];
    *flagA = a[1];
    *flagB = a[2];
}

int HwpLeading(WORD lineSpacing, int size) {
    // Percent 160 at size 250 adds 150 units, 120 twips; a fixed height of 300 adds 50, 40 twips.
    // Spacing below the size gives a negative leading.
    const int extra =
        (lineSpacing & 0x8000) ? (lineSpacing & 0x7FFF) - size : MulDiv(size, lineSpacing - 100, 100);
    return HwpToTwips(extra);
}

WORD HwpStyleBits(BYTE attribute) {
    WORD style = 0;
    if (attribute & 0x01) style |= TS_ITALIC;
    if (attribute & 0x02) style |= TS_BOLD;
    if (attribute & 0x04) style |= TS_UNDERLINE;
    if (attribute & 0x08) style |= TS_OUTLINE;
    if (attribute & 0x10) style |= TS_SHADOW | TS_SHADOWDARK | TS_SHADOWOFFSET;
    if (attribute & 0x20) style |= TS_SUBSCRIPT;
    if (attribute & 0x40) style |= TS_SUPERSCRIPT;
    return style;
}
