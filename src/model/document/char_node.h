// The 8-byte character node: one element of a line's text. Its layout is stored byte for byte.
#pragma once

#include "platform/win/types.h"

// Node kinds.
enum TLNodeKind {
    NODE_CHAR = 0,     // character, code in the low half of the value
    NODE_MARKER = 1,   // bookmark end marker (flags not 0), bookmark id
    NODE_NOTE = 2,     // note reference, note number
    NODE_ANCHOR = 3,   // frame placed at this point of the text, frame id
    NODE_FIELD = 4,    // control or field node
    NODE_EXTCHAR = 5,  // character of an extended set, code in the high half
    NODE_CHAR7 = 7,    // character that is never a word break
    NODE_CHAR8 = 8,    // character that is always a word break
};

// Node flags, by kind.
enum TLNodeFlag {
    // Kind-0 paragraph marks (code 10).
    NODE_COLUMN_BREAK = 0x01,
    NODE_PAGE_BREAK = 0x02,
    // Flags of other kind-0 characters.
    NODE_BULLET_CHAR = 0x08,  // a character of a generated bullet or number
    NODE_FIELD_PAGE = 0x10,   // shows the page number
    NODE_FIELD_DATE = 0x20,   // shows the stored date or time
    // Flags of kind 2.
    NOTE_FOOTNOTE = 0x01,       // a footnote's reference in the text
    NOTE_FOOTNOTE_MARK = 0x02,  // its number where the footnote's own text begins
    NOTE_ENDNOTE = 0x04,
    NOTE_ENDNOTE_MARK = 0x08,
    // Flags of kind 4.
    FIELD_START = 0x01,   // opens a field
    FIELD_END = 0x02,     // closes a field
    FIELD_TEXT = 0x04,    // stands for a character of the text
    FIELD_INLINE = 0x20,  // anchors an inline frame
    FIELD_OTHER = 0x80,   // from here up: marks of other kinds, not a field's own
};

enum TLCharCode {
    CODE_TAB = 9,
    CODE_LINEEND = 10,
    CODE_SPACE = 32,
};

struct TLCharNode {
    BYTE kind;
    BYTE flags;
    WORD attr;    // index into the document's text-attribute table
    DWORD value;  // character code, frame id, note number or bookmark id

    // The character code: the high half for kind 5, else the low half.
    WORD GetCode() const { return kind == NODE_EXTCHAR ? WORD(value >> 16) : WORD(value); }
    BOOL IsFrameAnchor() const {
        return kind == NODE_ANCHOR || (kind == NODE_FIELD && (flags & FIELD_INLINE));
    }
    // A paragraph mark that also breaks the column or the page.
    BOOL IsLineEndNode() const {
        return kind == NODE_CHAR && WORD(value) == CODE_LINEEND &&
               (flags == NODE_COLUMN_BREAK || flags == NODE_PAGE_BREAK);
    }
};

static_assert(sizeof(TLCharNode) == 8);

// A kind-0 paragraph mark (code 10); false for no node.
inline bool IsLineFeedNode(const TLCharNode* node) {
    return node && node->kind == NODE_CHAR && WORD(node->value) == CODE_LINEEND;
}
