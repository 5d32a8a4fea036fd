// The change record of a graphic attribute edit: which fields of a source attribute set apply to
// the objects it is given to, and the few values that travel with them. Words 0 to 24 are flags
// (non-zero applies), words 25 to 29 values.
#pragma once

enum TLAttrChangeWord {
    ACW_PEN_STYLE = 0,
    ACW_PEN_WIDTH = 1,  // the width in ACW_PEN_WIDTH_VALUE, not the source's
    ACW_LINE_COLOR = 2,
    ACW_SECOND_COLOR = 3,
    ACW_PAINT_MODE = 4,
    ACW_PEN_ADJUST = 5,  // the line consistency rules
    ACW_FILL_KIND_IF_NONE = 6,
    ACW_FILL_KIND = 7,
    ACW_PATTERN_COLOR = 8,
    ACW_FACE_COLOR = 9,
    ACW_FILL_PATTERN = 10,
    ACW_GRAD_ANGLE = 11,
    ACW_GRAD_CENTER = 12,
    ACW_FILL_ADJUST = 13,  // the fill consistency rules
    ACW_GRAD_STEPS = 14,
    ACW_COLOR_LIST = 15,
    ACW_SHADE_COLOR = 16,
    ACW_SHADE_KIND = 17,
    ACW_SHADE_OFFSET = 18,
    ACW_ARROWS = 19,
    ACW_ENSURE_FILL = 23,
    ACW_ENSURE_LINE = 24,
    ACW_FLAG_COUNT = 25,
    // Values.
    ACW_FILL_KIND_VALUE = 25,  // the fill kind being edited
    ACW_GRAD_ANGLE_VALUE = 26,
    ACW_GRAD_CENTER_X_VALUE = 27,
    ACW_GRAD_CENTER_Y_VALUE = 28,
    ACW_PEN_WIDTH_VALUE = 29,  // twips; written with every ACW_PEN_WIDTH
    ACW_WORD_COUNT = 30,
};

struct TLGrapAttChange {
    int m_nWords[ACW_WORD_COUNT] = {};

    int& operator[](int word) { return m_nWords[word]; }
    int operator[](int word) const { return m_nWords[word]; }
    bool IsSet(int word) const { return m_nWords[word] != 0; }
    void Set(int word) { m_nWords[word] = 1; }
    // A new pen width: the flag and its value.
    void SetPenWidth(int twips) {
        m_nWords[ACW_PEN_WIDTH] = 1;
        m_nWords[ACW_PEN_WIDTH_VALUE] = twips;
    }
};

static_assert(sizeof(TLGrapAttChange) == 120, "the change record is thirty 32-bit words");

// Clears the flags; the value words keep what they hold.
void ClearAttrChangeMask(TLGrapAttChange* change);
