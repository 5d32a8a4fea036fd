// An arrow head at one end of a line: its style, the sized flag and the working geometry the last
// paint left, with its record; sizing the head from the pen, pulling the line back to its base and
// painting it. Styles: 1-4 triangles and notched triangles, 5-8 circles and squares (solid, hollow
// in turn), 9 a bar alone, 10-17 the heads of 1-8 with a bar across the tip.
#pragma once

#include <vector>

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CDC;
class TLDPen;

// The highest arrow style; a stored style above it paints and shortens nothing.
constexpr int kLastArrowStyle = 17;

class TLDArrow : public CObject {
    DECLARE_SERIAL(TLDArrow)
  public:
    TLDArrow();

    void Serialize(CArchive& ar) override;
    virtual int GetDataSize() const { return 52; }

    // The stored values: tip, previous point, length, width, style and the sized flag.
    void CopyFrom(const TLDArrow& src);

    // Length and width from the width the pen paints with (device units) and the effective
    // resolution (dpi x zoom / 100, read on a printing context); returns the length.
    int SizeFromPen(CDC* dc, int penWidth, int resolution);
    // Moves the line's end point back to where the head begins.
    void ShortenLine(POINT* end, POINT prev) const;
    // Paints the head at the tip pointing away from prev; the tip then holds the line's end. An
    // outline weight of 600 or more draws outlines 2 units wide.
    void Draw(CDC* dc, POINT tip, POINT prev, const TLDPen& pen, int weight);
    // The head's points (circles: the two corners of the box) followed by the bar's two points,
    // from the tip and prev fields; *headCount says how many are the head's. Empty for no style.
    std::vector<POINT> BuildHead(int* headCount, POINT* lineEnd) const;
    void PaintHead(CDC* dc, const std::vector<POINT>& points, int headCount, COLORREF line, COLORREF second,
                   int paintMode, int weight) const;
    // What the head covers, in twips, for a pen width in twips.
    void GetBounds(RECT* out, POINT tip, POINT prev, int penWidth);

    POINT m_ptTip;
    POINT m_ptPrev;
    int m_nLength;
    int m_nWidth;
    float m_fLengthFactor;  // thousandths of the base size; never stored
    float m_fWidthFactor;
    int m_nStyle;  // 0 none .. 17
    int m_bSized;
};
