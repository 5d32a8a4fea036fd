// Drawing the characters of a line: one character with its effects, runs of ASCII characters in one
// text-output call, and field texts.
#pragma once

#include "platform/afx/arrays.h"
#include "platform/win/types.h"

class CDC;
class TLCharNodeArray;
struct TLCharNode;
struct TLDrawScale;
struct TLTextAtt;

namespace TE {

void DrawChar(CDC* dc, TLDrawScale* scale, int x, int y, int lineHeight, int baseOffset, TLCharNode* node,
              const TLTextAtt* att, BYTE baseline);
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
int CountAsciiRun(TLCharNodeArray* nodes, WORD start, WORD count);
void ComputeRunAdvances(TLDrawScale* scale, WORD start, WORD n, const CDWordArray& xpos, int* out);
void ResetDrawState();
void SetShowMarks(bool show);

}  // namespace TE

BOOL IsSymbolCharNode(const TLCharNode* node);
