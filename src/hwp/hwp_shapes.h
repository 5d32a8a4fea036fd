// HWP character and paragraph shapes as the importer keeps them, and the conversions to this
// system's units and colours.
#pragma once

#include "platform/win/types.h"

// An HWP length (1/1800 inch) in twips: value * 8 / 10, rounded.
int HwpToTwips(int value);
// The colour of an HWP colour index 0..7 (black, blue, green, cyan, red, magenta, yellow, white).
COLORREF HwpColor(int index);
// The colour lightened toward white: ratio 100 keeps it, 0 gives white.
COLORREF HwpTint(COLORREF color, int ratio);

// The character shape last applied to the caret; only changes are applied.
struct HwpCharShapeState {
    WORD size = 0;  // HWP units
    BYTE face = 0;
    BYTE ratio = 0;
    signed char spacing = 0;  // percent of the size
    BYTE shadeColor = 0;
    DWORD textColor = 0;
    DWORD shadeRatio = 0;  // percent, 0 no shading
    BYTE attribute = 0;

    void Reset() { *this = HwpCharShapeState(); }
    // The state of a stored character shape (31 bytes, 25 in 2.00).
    static HwpCharShapeState FromBytes(const BYTE* shape, BOOL v200);
    // Whether the shape holds what a document's shape can: a size and width ratio that this system's
    // characters take, colour indices 0..7 and a shade ratio up to 100 percent. A shape that does not
    // is damage (bytes of a broken body read as a shape): applying it would make a font of its own
    // for it, at any size.
    bool IsSound() const;
    bool operator==(const HwpCharShapeState& o) const;
    bool operator!=(const HwpCharShapeState& o) const { return !(*this == o); }
};

// The paragraph shape last applied.
struct HwpParaShapeState {
    WORD size = 0;  // the size the line spacing refers to
    short left = 0;
    short right = 0;
    short indent = 0;
    WORD lineSpacing = 0;  // raw: bit 15 a fixed height, else percent
    WORD below = 0;
    BYTE alignment = 0;
    BYTE flagA = 0;
    BYTE flagB = 0;
    WORD above = 0;

    void Reset() { *this = HwpParaShapeState(); }
};

// The alignment value and flags A and B of an HWP alignment code 0..7.
void HwpAlignment(int code, int* alignment, int* flagA, int* flagB);
// The leading in twips of a raw line spacing for the paragraph's size (HWP units).
int HwpLeading(WORD lineSpacing, int size);
// Style bits of the caret attribute for HWP attribute bits.
WORD HwpStyleBits(BYTE attribute);
