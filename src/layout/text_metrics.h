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

// Measures characters as MeasureChar does, keeping the single-byte widths of the last attribute's
// font: a run of characters in one attribute costs a table read each, not a font lookup. Anything
// else that looks fonts up in between may drop the table: Forget makes the next call look again.
class CharMeasurer {
  public:
    explicit CharMeasurer(CTalDoc* doc) : m_pDoc(doc) {}
    WORD Measure(const TLTextAtt* att, WORD code, const TLCharNode* node);
    void Forget() { m_pAtt = nullptr; }

  private:
    CTalDoc* m_pDoc;
    const TLTextAtt* m_pAtt = nullptr;
    const WORD* m_pWidths = nullptr;  // nullptr: the attribute's characters go through MeasureChar
};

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
