#include "model/char_class.h"

#include "model/char_node.h"

BOOL IsTextCharNode(const TLCharNode* node) {
    if (!node) return FALSE;
    if (node->kind == NODE_CHAR || node->kind == NODE_CHAR7) return TRUE;
    return node->kind == NODE_FIELD && (node->flags & FIELD_TEXT) && !(node->flags & FIELD_INLINE);
}

// Minimal: the marks listed here are the common ones; the line-breaking tables of the editing code
// will take over the full ranges.
BYTE GetCharBreakClass(WORD code, BYTE flags) {
    static const char kAscii[] = "()[]{}<>'\"`,.!?;:";
    if (code > 0 && code < 128) {
        for (const char* p = kAscii; *p; ++p)
            if (code == WORD(BYTE(*p))) return 0;
        return BYTE(flags & 0x80);
    }
    // KS X 1001 row 1: 、 。 · ‥ … ¨ 〃 ­ ― ∥ ＼ ∼ and the quotes and brackets up to 】.
    if (code >= 0xA1A2 && code <= 0xA1BD) return 0;
    // Full-width ASCII punctuation of row 3.
    if (code >= 0xA3A1 && code <= 0xA3FE) {
        BYTE ascii = BYTE(code - 0xA3A1 + 0x21);
        for (const char* p = kAscii; *p; ++p)
            if (ascii == BYTE(*p)) return 0;
    }
    return BYTE(flags & 0x80);
}

namespace {

bool IsAsciiDigit(WORD code) {
    return code >= '0' && code <= '9';
}

bool IsAsciiLetter(WORD code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

}  // namespace

BYTE GetCharLeadByte(const TLCharNode* node) {
    return node ? BYTE(node->GetCode() >> 8) : 0;
}

BOOL IsHalfWidthAlnum(WORD code, BYTE flags) {
    return (flags & 0xC0) == 0x40 && (IsAsciiDigit(code) || IsAsciiLetter(code));
}

WORD MapAsciiPunctuation(WORD code, WORD prevCode) {
    if (code == ',') return 0xA1A2;
    if (code == '.') return IsAsciiDigit(prevCode) ? 0xA1A4 : 0xA1A3;
    return code;
}
