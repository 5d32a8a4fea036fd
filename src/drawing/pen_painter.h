// Stroking outlines with a pen of style 1 to 5 in device units: thin pens as device lines, every
// other pen as filled polygons (a band per segment, a join at every bend, dashes cut out of the
// bands, a chain of discs along curves) in the pen's paint mode: solid or an 8 x 8 pattern.
#pragma once

#include "platform/win/types.h"

class CDC;
class TLDPen;
struct TLDashWalk;

class TLPenPainter {
  public:
    // The pen's width, half width, odd part and dash unit are device units: the drawing object puts
    // them there for the paint.
    TLPenPainter(TLDPen* pen, CDC* dc);
    ~TLPenPainter();
    TLPenPainter(const TLPenPainter&) = delete;
    TLPenPainter& operator=(const TLPenPainter&) = delete;

    // Select the pen's painting objects and put the context back. A pen whose paint mode has no
    // pattern to paint with selects nothing, and the drawing calls then paint nothing.
    void BeginPaint();
    void EndPaint();

    // The path operations select and restore for themselves; count is at least 2.
    void DrawSolidPath(const POINT* points, int count);
    void DrawDashedPath(const POINT* points, int count);
    void DrawSolidClosedPath(const POINT* points, int count);
    void DrawDashedClosedPath(const POINT* points, int count);
    // Curves: the points in order, no closing segment.
    void DrawRoundPath(const POINT* points, int count);
    void DrawRoundDashedPath(const POINT* points, int count);

    // Between BeginPaint and EndPaint.
    void DrawRoundPolyline(const POINT* points, int count);
    void DrawSegment(POINT p, POINT q);
    void DrawSegmentAtAngle(POINT p, POINT q, double degrees);
    void DrawJoin(POINT p1, POINT p2, POINT p3);

    bool IsThin() const;
    bool DrawsJoins() const;

  private:
    int DashUnit();
    void DrawDisc(POINT p);
    void DrawDiscRun(POINT p, POINT q);
    void DrawRoundDashRun(POINT p, POINT q, int* counter);
    // One step of a dashed walk from prev to cur, with the join at cur towards next when a dash
    // runs across it.
    void DrawDashedStep(POINT prev, POINT cur, const POINT* next, TLDashWalk* walk);
    bool Drawing() const { return m_bSelected && !m_bNothing; }

    TLDPen* m_pen;
    CDC* m_dc;
    double m_dSegmentAngle = 0;
    bool m_bSelected = false;
    bool m_bNothing = false;
    HGDIOBJ m_hOldPen = nullptr;
    HGDIOBJ m_hOldBrush = nullptr;
    COLORREF m_crOldText = 0;
    COLORREF m_crOldBk = 0;
    int m_nOldBkMode = 0;
    HPEN m_hPen = nullptr;
    HBRUSH m_hBrush = nullptr;
};
