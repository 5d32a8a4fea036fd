// The 8-byte character node: one element of a line's text. Its layout is stored byte for byte.
#pragma once

#include "platform/win/types.h"

// Node kinds.
#define NODE_CHAR 0     // character, code in the low half of the value
#define NODE_MARKER 1   // bookmark end marker (flags not 0), bookmark id
#define NODE_NOTE 2     // note reference, note number
#define NODE_ANCHOR 3   // frame placed at this point of the text, frame id
#define NODE_FIELD 4    // control or field node
#define NODE_EXTCHAR 5  // character of an extended set, code in the high half
#define NODE_CHAR7 7    // character that is never a word break
#define NODE_CHAR8 8    // character that is always a word break

// Flags of kind-0 paragraph marks (code 10).
#define NODE_COLUMN_BREAK 0x01
#define NODE_PAGE_BREAK 0x02
// Flags of other kind-0 characters.
#define NODE_BULLET_CHAR 0x08  // a character of a generated bullet or number
#define NODE_FIELD_PAGE 0x10   // shows the page number
#define NODE_FIELD_DATE 0x20   // shows the stored date or time
// Flags of kind 2.
#define NOTE_FOOTNOTE 0x01
#define NOTE_ENDNOTE 0x04
// Flags of kind 4.
#define FIELD_TEXT 0x04    // stands for a character of the text
#define FIELD_INLINE 0x20  // anchors an inline frame

#define CODE_TAB 9
#define CODE_LINEEND 10
#define CODE_SPACE 32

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
