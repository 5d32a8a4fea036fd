// The border lines of a table part in device units. Lines are gathered first and painted together:
// a double or triple line is a band with gaps, and every gap is cut out of every band it crosses,
// so that where such lines meet their strands join (outer with outer, inner with inner) and the
// lines they cross stop at their strands. Invisible lines leave grey guides, painted first.
#pragma once

#include <utility>
#include <vector>

#include "platform/win/types.h"

class CDC;
struct TLCellLine;
struct TLDrawScale;

// The line that ends another one: the crossing line at a run's end, and whether that end is the
// table's edge (where the crossing line closes the gaps of a double line).
struct TLLineEnd {
    const TLCellLine* line;  // nullptr: nothing meets this end
    bool edge;
};

class TLLinePainter {
  public:
    TLLinePainter(CDC* dc, const TLDrawScale* ctx);
    TLLinePainter(const TLLinePainter&) = delete;
    TLLinePainter& operator=(const TLLinePainter&) = delete;
    ~TLLinePainter();

    // A vertical line at x from top to bottom (twips); top and bottom are the horizontal lines
    // meeting its ends.
    void Vertical(int x, int top, int bottom, const TLCellLine& line, TLLineEnd atTop, TLLineEnd atBottom);
    // A horizontal line at y from left to right (twips) between the vertical lines at its ends, with
    // the join mode of GetLineExtent.
    void Horizontal(int left, int right, int y, const TLCellLine& line, TLLineEnd atLeft, TLLineEnd atRight,
                    int mode);
    // Paints what was gathered.
    void Flush();

  private:
    struct TLInk {
        RECT r;
        COLORREF colour;
        int style;
        bool horizontal;
        int thickness;
    };
    // The band's device thickness, or 0 when the line draws nothing (a guide instead).
    int Thickness(const TLCellLine& line);
    bool Guide(const TLCellLine& line, int x1, int y1, int x2, int y2);
    void AddGaps(const RECT& band, int style, int w, bool horizontal, int from, int to);
    void Paint(const TLInk& ink, const RECT& piece);
    void PaintGuides();
    void JoinInks();
    HBRUSH BrushOf(COLORREF colour);

    CDC* m_pDC;
    const TLDrawScale* m_pScale;
    std::vector<TLInk> m_inks;
    std::vector<RECT> m_gaps;
    std::vector<RECT> m_guides;
    std::vector<std::pair<COLORREF, HBRUSH>> m_brushes;
    // Device thickness by width index, -1 until asked.
    static constexpr int kWidthCache = 16;
    int m_widths[kWidthCache];
};
