/*
 * Sorts characters by node kind, code value and attribute flags for the line breaking and text
 * code. The functions keep no state and depend only on their arguments.
 */
#include "editing/char_class.h"

#include "model/char_node.h"

BOOL IsTextCharNode(const TLCharNode* node) {
    if (!node) return FALSE;
    if (node->kind == NODE_CHAR || node->kind == NODE_CHAR7) return TRUE;
    // A field counts only with FIELD_TEXT set and FIELD_INLINE clear.
    return node->kind == NODE_FIELD && (node->flags & FIELD_TEXT) && !(node->flags & FIELD_INLINE);
}

namespace {

bool IsAsciiDigit(WORD code) {
    return code >= '0' && code <= '9';
}

bool IsAsciiLetter(WORD code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

}  // namespace

BYTE GetCharBreakClass(WORD code, BYTE flags) {
    switch (code) {
        case '(':
        case ')':
        case '[':
        case ']':
        case '{':
        case '}':
        case '<':
        case '>':
        case '\'':
        case '"':
        case '`':
            return 0;
        default:
            break;
    }
    // KS X 1001 row 1: the marks from the ideographic comma to the lenticular brackets; row 3: the
    // full-width quotes and brackets.
    if (code >= 0xA1A2 && code <= 0xA1BD) return 0;
    switch (code) {
        case 0xA3A2:
        case 0xA3A7:
        case 0xA3A8:
        case 0xA3A9:
        case 0xA3BC:
        case 0xA3BE:
        case 0xA3DB:
        case 0xA3DD:
        case 0xA3FB:
        case 0xA3FD:
            return 0;
        default:
            // Codes not listed above give 0 or 0x80, so a 0 alone does not tell a bracket from an
            // ordinary character with the flag clear.
            return BYTE(flags & 0x80);
    }
}

BYTE GetCharLeadByte(const TLCharNode* node) {
    return node ? BYTE(node->GetCode() >> 8) : 0;
}

BOOL IsHalfWidthAlnum(WORD code, BYTE flags) {
    // Of the two top flag bits, exactly 0x40 must be set; 0xC0 fails.
    return (flags & 0xC0) == 0x40 && (IsAsciiDigit(code) || IsAsciiLetter(code));
}

WORD MapAsciiPunctuation(WORD code, WORD prevCode) {
    if (code == ',') return 0xA1A2;
    // The preceding character decides: a full stop after '3' gives 0xA1A4, after 'a' 0xA1A3.
    if (code == '.') return IsAsciiDigit(prevCode) ? 0xA1A4 : 0xA1A3;
    return code;
}
