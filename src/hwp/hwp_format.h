// The layout of an HWP document's paragraphs as the importer reads them: generations, record sizes,
// the special characters and how many bytes and text positions each occupies. The measuring
// functions walk bytes already in memory and refuse (0) whatever runs outside them.
#pragma once

#include "platform/win/types.h"

// Version codes of the generations.
enum HwpVersion {
    HWP_V120 = 15,
    HWP_V200 = 20,
    HWP_V210 = 21,
    HWP_V300 = 30,
};

const DWORD kHwpInfoOffset = 30;
const DWORD kHwpInfoSize = 128;
const DWORD kHwpParaShapeSize = 187;
const DWORD kHwpLineRecordSize = 14;
const DWORD kHwpFaceNameSize = 40;
const DWORD kHwpListEndSize120 = 20;
// Nested paragraph lists deeper than this are taken for damage.
const int kHwpMaxListDepth = 16;
// The document information's password word.
const DWORD kHwpPasswordOffset = 96;

// Paragraph header: 43 bytes (2.10, 3.00) or 37 (2.00); a 1.20 header has 20.
inline DWORD HwpParaHeaderSize(int version) {
    return version >= HWP_V210 ? 43 : version == HWP_V200 ? 37 : kHwpListEndSize120;
}
// Character shape: 31 bytes (2.10, 3.00) or 25 (2.00).
inline DWORD HwpCharShapeSize(int version) {
    return version >= HWP_V210 ? 31 : 25;
}
// Picture information behind the item head of code 11: 348 bytes (3.00), 156 (2.10) or 124.
inline DWORD HwpPictureInfoSize(int version) {
    return version >= HWP_V300 ? 348 : version == HWP_V210 ? 156 : 124;
}
// Whether n bytes from offset lie inside the data (no overflow).
inline bool HwpFits(DWORD size, DWORD offset, unsigned long long n) {
    return offset <= size && n <= size - offset;
}
// Whether a text code is a special character, whose data follow it in the text.
inline BOOL IsHwpSpecialCode(WORD code) {
    return (code >= 5 && code <= 31 && code != 12 && code != 13 && code != 27) || code == 0x3C78 ||
           code == 0x3C79;
}

// The paragraph at offset: 0 when it runs outside the bytes or nests too deep, else its size;
// *end tells an end marker (a header whose character or line count is 0), which is the header's size.
DWORD HwpMeasureParagraph(const BYTE* data, DWORD size, DWORD offset, int version, int depth, BOOL* end);
// Paragraphs up to and including the count-th end marker; 0 when damaged.
DWORD HwpMeasureLists(const BYTE* data, DWORD size, DWORD offset, int version, int depth, int count);
// The special character at offset, its code included: its size (0 when damaged) and the text
// positions it counts.
DWORD HwpMeasureSpecial(const BYTE* data, DWORD size, DWORD offset, int version, int depth, int* positions);

// The parts of a 2.00 .. 3.00 paragraph, offsets from its start.
struct HwpParagraphParts {
    WORD chars = 0;        // character count
    WORD lines = 0;        // line count
    DWORD shape = 0;       // paragraph shape, 0 when the paragraph keeps the previous one
    DWORD charShapes = 0;  // per-character flags and shapes, 0 when there are none
    DWORD text = 0;        // first text code
};
// The parts of the paragraph at offset (which must have been measured); FALSE for an end marker.
BOOL HwpSplitParagraph(const BYTE* data, DWORD size, DWORD offset, int version, HwpParagraphParts* parts);
