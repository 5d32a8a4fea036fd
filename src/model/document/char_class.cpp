/*
 * Sorts characters into classes by code, node kind and attribute flags, for line breaking,
 * vertical text and caret moves. The tests keep no state and change nothing. Those on nodes read
 * the code through GetCode, while the others take a bare 16-bit code with the lead byte high, so a
 * single-byte character has a high byte of 0.
 */
#include "model/document/char_class.h"

#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/format/text_att_array.h"

// Narrower than TLCharNodeArray::IsPlainNode: kinds 5 and 8 give FALSE here.
BOOL IsTextCharNode(const TLCharNode* node) {
    if (!node) return FALSE;
    if (node->kind == NODE_CHAR || node->kind == NODE_CHAR7) return TRUE;
    return node->kind == NODE_FIELD && (node->flags & FIELD_TEXT) && !(node->flags & FIELD_INLINE);
}

// Unlike IsLineFeedNode, this also accepts code 10 in a node of kind 7 or in a text field.
BOOL IsTextLineFeed(const TLCharNode* node) {
    return node && IsTextCharNode(node) && node->GetCode() == CODE_LINEEND;
}

// The code is tested before the flags, so listed characters ignore the attribute. The result can
// be 0, 1 or 0x80; test it for non-zero, not for 1.
BYTE GetCharBreakClass(WORD code, BYTE flags) {
    switch (code) {
        case '"':
        case '\'':
        case '(':
        case ')':
        case '-':
        case '<':
        case '=':
        case '>':
        case '[':
        case ']':
        case '_':
        case '`':
        case '{':
        case '}':
        case '~':
            return 1;
        default:
            break;
    }
    // 、 。 · stand upright in vertical text.
    if (code >= 0xA1A2 && code <= 0xA1A4) return 0;
    // ‥ … ¨, then ∼ with the quotes and brackets, the degree and currency signs, ☜ ☞.
    if ((code >= 0xA1A5 && code <= 0xA1A7) || (code >= 0xA1AD && code <= 0xA1BD) ||
        (code >= 0xA1C6 && code <= 0xA1CD) || code == 0xA2D0 || code == 0xA2D1)
        return 1;
    return BYTE(flags & 0x80);
}

namespace {

bool IsAsciiDigit(WORD code) {
    return code >= '0' && code <= '9';
}

bool CharClassIsAsciiLetter(WORD code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

}  // namespace

BYTE GetCharLeadByte(const TLCharNode* node) {
    return node ? BYTE(node->GetCode() >> 8) : 0;
}

BOOL IsHalfWidthAlnum(WORD code, BYTE flags) {
    // Both bits are compared: flags 0x40 pass, 0xC0 fail.
    return (flags & 0xC0) == 0x40 && (IsAsciiDigit(code) || CharClassIsAsciiLetter(code));
}

WORD MapAsciiPunctuation(WORD code, WORD prevCode) {
    if (code == ',') return 0xA1A2;
    // In "3.5" prevCode is '3' and the result is 0xA1A4; after a letter, or with prevCode 0, it is
    // 0xA1A3.
    if (code == '.') return IsAsciiDigit(prevCode) ? 0xA1A4 : 0xA1A3;
    return code;
}

BOOL IsJoinedCharAt(CTalDoc* doc, const TLLine* line, int index) {
    const TLCharNode* node = line ? line->GetNodeAt(index) : nullptr;
    if (!doc || !node || !doc->m_pTextAttArray) return FALSE;
    return (doc->m_pTextAttArray->GetAtOrDefault(node->attr).m_byFlags & 0x04) != 0;
}

namespace {

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

BOOL IsKsHangulCode(WORD code) {
    // Each byte has its own range, so 0xB1A0 fails on its trail byte although it lies between
    // 0xB0A1 and 0xC8FE.
    return InRange(code >> 8, 0xB0, 0xC8) && InRange(code & 0xFF, 0xA1, 0xFE);
}

BOOL IsKsHanjaCode(WORD code) {
    return InRange(code >> 8, 0xCA, 0xFE) && InRange(code & 0xFF, 0xA1, 0xFE);
}

BOOL IsExtendedCode(WORD code) {
    return InRange(code >> 8, 0x11, 0x80) && InRange(code & 0xFF, 0x11, 0xFE);
}
