// Widths and heights of characters and nodes in twips, measured through the font cache, and the
// spacing of lines.
#pragma once

#include "model/document/char_node.h"
#include "platform/win/types.h"

class CDC;
class CTalDoc;
class TLLine;
class TLPage;
struct TLTextAtt;

namespace TE {

WORD MeasureChar(CTalDoc* doc, const TLTextAtt* att, WORD code, const TLCharNode* node);

// Measures characters as MeasureChar does, keeping what the last attribute gives: the width of its
// double-byte characters and spaces and the single-byte widths of its font, so that a run of
// characters in one attribute costs a comparison and a read each, not a font lookup. Anything else
// that looks fonts up in between may drop the font's table: Forget makes the next call look again.
class CharMeasurer {
  public:
    explicit CharMeasurer(CTalDoc* doc) : m_pDoc(doc) {}
    WORD Measure(const TLTextAtt* att, WORD code, const TLCharNode* node) {
        if (att != m_pAtt) Take(att);
        if (!m_bTaken) return MeasureChar(m_pDoc, att, code, node);
        if (code >= 256 || (node && node->kind == NODE_CHAR7 && node->flags)) return m_wWide;
        if (code == CODE_LINEEND || code == CODE_TAB) return 0;
        if (code == CODE_SPACE && m_bHalfSpaces) return m_wSpace;
        if (!m_bLookedUp) LookUpWidths();
        return m_pWidths ? m_pWidths[code] : MeasureChar(m_pDoc, att, code, node);
    }
    void Forget() { m_pAtt = nullptr; }

  private:
    void Take(const TLTextAtt* att);
    void LookUpWidths();

    CTalDoc* m_pDoc;
    const TLTextAtt* m_pAtt = nullptr;
    bool m_bTaken = false;  // false: every character goes through MeasureChar
    bool m_bHalfSpaces = false;
    bool m_bLookedUp = false;
    WORD m_wWide = 0;
    WORD m_wSpace = 0;
    const WORD* m_pWidths = nullptr;  // nullptr: the single-byte letters go through MeasureChar
};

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
