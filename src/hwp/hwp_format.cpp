/*
 * Works out how many bytes a document's paragraphs take by walking them in memory, without
 * building anything from them. The calls recurse: a paragraph measures its text, the text measures
 * its special characters, and a special character that carries paragraph lists measures those one
 * level deeper. A size of 0 means damage and is handed straight up, so one bad record refuses the
 * whole walk. Splitting a paragraph only finds where its parts begin and leaves the full bounds
 * check to the measuring.
 */
#include "hwp/hwp_format.h"

#include "model/base/byte_order.h"

namespace {

// The text of a paragraph: count positions from offset; its size, or 0 when damaged.
DWORD HwpMeasureText(const BYTE* data, DWORD size, DWORD offset, int version, int depth, int count) {
    DWORD at = offset;
    for (int i = 0; i < count;) {
        if (!HwpFits(size, at, 2)) return 0;
        const WORD code = GetW(data + at);
        if (!IsHwpSpecialCode(code)) {
            at += 2;
            ++i;
            continue;
        }
        int positions = 0;
        const DWORD n = HwpMeasureSpecial(data, size, at, version, depth, &positions);
        if (n == 0) return 0;
        at += n;
        // A special character counts for several positions, so i can jump past count, which simply
        // ends the text.
        i += positions;
    }
    // Both callers pass a count of at least 1, so a size of 0 can only mean damage.
    return at - offset;
}

// A 1.20 paragraph: its header, the runs up to their zero byte, the text.
DWORD HwpMeasureParagraph120(const BYTE* data, DWORD size, DWORD offset, int depth, BOOL* end) {
    if (!HwpFits(size, offset, kHwpListEndSize120)) return 0;
    // The high byte comes first here: bytes 1 and 2 give 258.
    const int count = data[offset] << 8 | data[offset + 1];
    if (count == 0) {
        *end = TRUE;
        return kHwpListEndSize120;
    }
    DWORD at = offset + kHwpListEndSize120;
    for (;;) {
        if (!HwpFits(size, at, 1)) return 0;
        // A run takes three bytes and only its first is tested, so a zero inside a run does not
        // end the list. One run and the end take 3 + 1 = 4 bytes.
        if (data[at] == 0) break;
        at += 3;
    }
    ++at;
    const DWORD text = HwpMeasureText(data, size, at, HWP_V120, depth, count);
    return text ? at + text - offset : 0;
}

}  // namespace

DWORD HwpMeasureParagraph(const BYTE* data, DWORD size, DWORD offset, int version, int depth, BOOL* end) {
    *end = FALSE;
    if (depth > kHwpMaxListDepth) return 0;
    if (version == HWP_V120) return HwpMeasureParagraph120(data, size, offset, depth, end);
    HwpParagraphParts parts;
    const DWORD headerSize = HwpParaHeaderSize(version);
    if (!HwpFits(size, offset, headerSize)) return 0;
    // The header is already known to fit, so FALSE here means an end marker and not damage.
    if (!HwpSplitParagraph(data, size, offset, version, &parts)) {
        *end = TRUE;
        return headerSize;
    }
    DWORD at = offset + headerSize + (parts.shape ? kHwpParaShapeSize : 0);
    if (!HwpFits(size, at, 1ull * kHwpLineRecordSize * parts.lines)) return 0;
    at += kHwpLineRecordSize * parts.lines;
    // With this byte set, each character has a flag byte: 1 stands alone, any other value is
    // followed by a shape. In 3.00 the flags 1 and 0 take 1 + 32 = 33 bytes.
    if (data[offset + 5]) {
        const DWORD shapeSize = HwpCharShapeSize(version);
        for (int i = 0; i < parts.chars; ++i) {
            if (!HwpFits(size, at, 1)) return 0;
            at += data[at] == 1 ? 1 : 1 + shapeSize;
        }
    }
    // The step over the last shape was not checked, so at may already lie beyond the data.
    if (!HwpFits(size, at, 0)) return 0;
    const DWORD text = HwpMeasureText(data, size, at, version, depth, parts.chars);
    return text ? at + text - offset : 0;
}

BOOL HwpSplitParagraph(const BYTE* data, DWORD size, DWORD offset, int version, HwpParagraphParts* parts) {
    const DWORD headerSize = HwpParaHeaderSize(version);
    *parts = HwpParagraphParts();
    if (!HwpFits(size, offset, headerSize)) return FALSE;
    const BYTE* header = data + offset;
    parts->chars = GetW(header + 1);
    parts->lines = GetW(header + 3);
    if (parts->chars == 0 || parts->lines == 0) return FALSE;
    DWORD at = offset + headerSize;
    if (header[0] == 0) {
        parts->shape = at - offset;
        at += kHwpParaShapeSize;
    }
    // In 3.00 a paragraph with its own shape and two lines has its per-character part at 43 + 187
    // + 28 = 258.
    at += kHwpLineRecordSize * parts->lines;
    if (header[5]) {
        parts->charShapes = at - offset;
        const DWORD shapeSize = HwpCharShapeSize(version);
        for (int i = 0; i < parts->chars && at < size; ++i) at += data[at] == 1 ? 1 : 1 + shapeSize;
    }
    parts->text = at - offset;
    return TRUE;
}

DWORD HwpMeasureLists(const BYTE* data, DWORD size, DWORD offset, int version, int depth, int count) {
    if (depth > kHwpMaxListDepth) return 0;
    DWORD at = offset;
    // Each list closes with its own end marker, whose bytes are counted too.
    while (count > 0) {
        BOOL end = FALSE;
        const DWORD n = HwpMeasureParagraph(data, size, at, version, depth, &end);
        if (n == 0) return 0;
        at += n;
        if (end) --count;
    }
    return at - offset;
}

DWORD HwpMeasureSpecial(const BYTE* data, DWORD size, DWORD offset, int version, int depth, int* positions) {
    *positions = 4;
    if (!HwpFits(size, offset, 2)) return 0;
    const WORD code = GetW(data + offset);
    // Held in 64 bits because 8 plus a 32-bit length can pass what a DWORD holds; HwpFits checks
    // it before it is narrowed.
    unsigned long long n = 8;
    DWORD lists = 0;  // paragraph lists behind the fixed part
    int listCount = 0;
    switch (code) {
        case 5:
        case 29:
            if (!HwpFits(size, offset, 8)) return 0;
            n = 8ull + GetDw(data + offset + 2);
            break;
        case 6:
            n = 42;
            break;
        case 7:
            n = 84;
            *positions = 42;
            break;
        case 8:
            n = 96;
            *positions = 48;
            break;
        case 10: {
            // A box: its information, the cells, then one list a cell and the caption's.
            if (!HwpFits(size, offset, 8 + 84)) return 0;
            // Two cells give 8 + 84 + 54 = 146 bytes and then three lists.
            const WORD cells = GetW(data + offset + 8 + 80);
            n = 8 + 84 + 27ull * cells;
            lists = 1;
            listCount = cells + 1;
            break;
        }
        case 11: {
            // A picture or drawing: its information, the further data (a drawing's objects), the
            // caption's list. The further data's length stands first in the information.
            const DWORD info = HwpPictureInfoSize(version);
            if (!HwpFits(size, offset, 8ull + info)) return 0;
            n = 8ull + info + (version >= HWP_V300 ? GetDw(data + offset + 8) : 0);
            lists = 1;
            listCount = 1;
            break;
        }
        case 14:
            n = 92;
            break;
        case 15:
            n = version == HWP_V210 ? 18 : 16;
            lists = 1;
            listCount = 1;
            break;
        case 16:
            n = 18;
            lists = 1;
            listCount = 1;
            break;
        case 17:
            n = 22;
            lists = 1;
            listCount = 1;
            break;
        case 22:
            n = version == HWP_V210 ? 24 : 6;
            *positions = version == HWP_V210 ? 12 : 3;
            break;
        case 23:
            n = 10;
            *positions = 5;
            break;
        case 24:
        case 25:
            n = 6;
            *positions = 3;
            break;
        case 26:
            n = 246;
            *positions = 123;
            break;
        case 28:
            n = version >= HWP_V210 ? 64 : 22;
            *positions = version >= HWP_V210 ? 32 : 1;
            break;
        case 30:
        case 31:
        case 0x3C78:
        case 0x3C79:
            n = 4;
            *positions = 2;
            break;
        default:  // 9 and 18..21
            break;
    }
    if (!HwpFits(size, offset, n)) return 0;
    if (lists) {
        // The depth grows only here, which is what lets kHwpMaxListDepth bound the recursion on
        // damaged data.
        const DWORD listBytes = HwpMeasureLists(data, size, offset + DWORD(n), version, depth + 1, listCount);
        if (listBytes == 0) return 0;
        n += listBytes;
    }
    return DWORD(n);
}
