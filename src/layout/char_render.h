// Drawing the characters of a line: one character with its effects, runs of ASCII characters in one
// text-output call, and field texts. The font and colours last put into the device context are
// remembered, so that a line in one font selects it once.
#pragma once

#include "platform/afx/arrays.h"
#include "platform/win/types.h"

class CDC;
class CFont;
class TLCharNodeArray;
struct TLCharNode;
struct TLDrawScale;
struct TLTextAtt;

// The longest text a request holds: an ASCII run of 254 characters and its terminator.
#define GLYPH_TEXT_MAX 255

// One character's drawing request; the same record holds the state last applied to the device
// context, where -1 (colours CLR_INVALID) means unknown.
struct TEGlyphRequest {
    int m_nFontId;      // font-table index, or a face code when m_bSpecial is set
    int m_nSize;        // twips while building, then device pixels
    int m_nStyle;       // text style bits without underline and strike-out
    int m_nEscapement;  // tenths of a degree: 0, or 2700 for turned characters
    int m_nWidth;       // width percent
    int m_bSpecial;
    char m_szText[GLYPH_TEXT_MAX + 1];  // CP949
    int m_nTextLen;
    int m_nBkMode;
    COLORREF m_crText;  // 24 bits in a request
    COLORREF m_crBack;
    CFont* m_pFont;  // the font last selected (remembered state only)

    // Everything unknown, so that the next character sets every field.
    void Clear();
};

// Draw marks for spaces, tabs and paragraph ends.
extern bool g_bShowMarks;

namespace TE {

// Fills out for the node; 0 when the node draws nothing.
int BuildGlyphRequest(TLDrawScale* scale, TLCharNode* node, const TLTextAtt* att, TEGlyphRequest* out,
                      bool vertical);

// y is the bottom of the line box, lineHeight its device height; baseline the paragraph's mode (0
// bottom, 1 Latin baseline, 2 middle, 3 top). baseOffset is not used across.
void DrawChar(CDC* dc, TLDrawScale* scale, int x, int y, int lineHeight, int baseOffset, TLCharNode* node,
              const TLTextAtt* att, BYTE baseline);
// x is the left edge of the line box, y the character's place down the column; the low byte of
// modeAndPair is the baseline mode, 0x100 and 0x200 the first and second of an upright pair.
void DrawCharVertical(CDC* dc, TLDrawScale* scale, int x, int y, int lineWidth, int baseOffset,
                      TLCharNode* node, const TLTextAtt* att, WORD modeAndPair);
// Return the width of the drawn field text.
int DrawFieldChar(CDC* dc, TLDrawScale* scale, int x, int y, int lineHeight, int baseOffset, TLCharNode* node,
                  const TLTextAtt* att, BYTE baseline);
int DrawFieldCharVertical(CDC* dc, TLDrawScale* scale, int x, int y, int lineWidth, int baseOffset,
                          TLCharNode* node, const TLTextAtt* att, WORD modeAndPair);
// count ASCII characters from start with one text-output call; xpos are the line's x positions.
void DrawCharRun(CDC* dc, TLDrawScale* scale, int x, int y, int lineHeight, int baseOffset,
                 const TLTextAtt* att, BYTE baseline, TLCharNodeArray* nodes, WORD start, WORD count,
                 const CDWordArray& xpos);
// Consecutive text characters from start with the first one's attribute and codes 33 to 127, at most
// 254 and not beyond start + count; 0 when start is outside the nodes.
int CountAsciiRun(TLCharNodeArray* nodes, WORD start, WORD count);
// The device advances of n characters from start, whose sum never drifts a whole pixel from the
// laid-out positions.
void ComputeRunAdvances(TLDrawScale* scale, WORD start, WORD n, const CDWordArray& xpos, int* out);
void ResetDrawState();
void SetShowMarks(bool show);

}  // namespace TE

// The symbol rows of KS X 1001.
BOOL IsSymbolCharNode(const TLCharNode* node);
