// Widths and heights of characters and nodes in twips, measured through the font cache, and the
// spacing of lines.
#pragma once

#include "platform/win/types.h"

class CDC;
class CTalDoc;
class TLLine;
class TLPage;
struct TLCharNode;
struct TLTextAtt;

namespace TE {

WORD MeasureChar(CTalDoc* doc, const TLTextAtt* att, WORD code, const TLCharNode* node);
// Width of the one-byte character on the context (the screen when null).
int MeasureCharExtent(CDC* dc, WORD code);
// Width of a CP949 text in the face, size, style and width percent.
int MeasureText(CTalDoc* doc, const char* text, WORD fontIndex, WORD size, WORD style, WORD widthPercent);
int MeasureNode(CTalDoc* doc, TLPage* page, const TLCharNode* node, bool vertical);
int GetNodeWidth(CTalDoc* doc, TLLine* line, WORD index);
int GetNodeHeight(CTalDoc* doc, TLLine* line, WORD index);
int GetLineSpacing(CTalDoc* doc, TLLine* line, bool withoutParagraphSpace);

// Puts two text positions in document order; 1 when it exchanged them, 0 when they were in order or
// the order cannot be told.
int OrderLinePositions(TLLine*& lineA, WORD& indexA, TLLine*& lineB, WORD& indexB);
// The same for the starts of two lines.
int OrderLines(TLLine*& lineA, TLLine*& lineB);

}  // namespace TE
