// The drawing object: the content of every drawing frame and the base of the drawing-object family
// (the seven simple shapes, connectors, shape templates and text art). It is its own graphic
// attribute set and adds the kind, the two arrow heads, the point list, the control points, the
// rectangles, rotation and shear, the drawing scale and a polygon cache.
#pragma once

#include <functional>
#include <vector>

#include "drawing/darrow.h"
#include "model/format/grap_att.h"
#include "model/records/record_tags.h"
#include "platform/win/types.h"

// Object kinds.
enum TLDrawKind {
    DRAW_LINE = 0,
    DRAW_RECTANGLE = 1,
    DRAW_ROUNDRECT = 2,
    DRAW_ARC = 3,
    DRAW_PIE = 4,
    DRAW_ELLIPSE = 5,
    DRAW_POLY = 6,
    DRAW_TEMPLATE = 7,
    DRAW_LINKER = 8,
    DRAW_TEXTART = 9,
};

class CDC;
class TLFrame;
class TLPenPainter;
class TLTalOp;
struct TLDrawScale;

// Path point types of an outline.
enum TLOutlineType : BYTE {
    OUTLINE_CLOSE = 1,
    OUTLINE_LINETO = 2,
    OUTLINE_CURVE = 4,
    OUTLINE_MOVETO = 6,
};

// An outline as typed points: move-to, line-to and curve points, the close bit on the point that
// closes a figure.
struct TLOutlinePath {
    std::vector<POINT> points;
    std::vector<BYTE> types;
    int Count() const { return int(points.size()); }
    void Add(POINT p, BYTE type) {
        points.push_back(p);
        types.push_back(type);
    }
    void Clear() {
        points.clear();
        types.clear();
    }
};

class TLDrawObj : public TLGrapAtt {
    DECLARE_SERIAL(TLDrawObj)
  public:
    TLDrawObj();
    explicit TLDrawObj(const RECT& rect);
    ~TLDrawObj() override;
    TLDrawObj(const TLDrawObj&) = delete;
    TLDrawObj& operator=(const TLDrawObj&) = delete;

    // The attribute set's records, the object's record, then the start and the end arrow's.
    void Serialize(CArchive& ar) override;
    int GetDataSize() const override;
    virtual void InitFromAttributes(const TLGrapAtt& att);
    virtual void Reset();

    virtual void SetGrapAtt(const TLGrapAtt& att);
    virtual void ApplyGrapAtt(const TLGrapAtt& att) { SetGrapAtt(att); }
    virtual void GetGrapAtt(TLGrapAtt* out) const;
    virtual void SetArrowStyles(int start, int end);
    virtual void GetArrowStyles(int* start, int* end) const;
    virtual void SetStartArrowStyle(int style) { SetArrowStyles(style, m_nEndArrow); }
    virtual void SetEndArrowStyle(int style) { SetArrowStyles(m_nStartArrow, style); }
    virtual int GetStartArrowStyle() const { return m_arrowStart.m_nStyle; }
    virtual int GetEndArrowStyle() const { return m_arrowEnd.m_nStyle; }
    virtual int SetStartArrowSize(int length, int width);
    virtual int SetEndArrowSize(int length, int width);
    virtual void SetPen(int style, int width, COLORREF line, COLORREF second, signed char paintMode, int aux);
    virtual void GetPen(int* style, short* width, COLORREF* line, COLORREF* second, signed char* paintMode,
                        int* aux) const;
    virtual void SetBrush(int kind, COLORREF pattern, COLORREF face, signed char fillPattern);
    virtual void GetBrush(int* kind, COLORREF* pattern, COLORREF* face, signed char* fillPattern) const;
    virtual void GetShade(COLORREF* color, signed char* kind, short* dx, short* dy, int* shown) const;
    virtual void SetShade(COLORREF color, signed char kind, short dx, short dy, int shown);

    virtual void GetLogicalRect(RECT* out) const { *out = m_rcLogical; }
    virtual void SetLogicalRect(const RECT& rect) { m_rcLogical = rect; }
    virtual void GetRect(RECT* out) const { *out = m_rcBounds; }
    virtual void SetRect(const RECT& rect) { m_rcBounds = rect; }
    virtual int GetCornerRadius() const { return m_nCornerRadius; }
    virtual void SetCornerRadius(int radius);
    virtual void SetClosed(int closed) { m_bClosed = closed; }
    virtual int IsClosed() const { return m_bClosed; }
    virtual void SetCurved(int curved) { m_bCurved = curved; }
    virtual int IsCurved() const { return m_bCurved; }
    virtual void SetSpecialFill(BOOL special);
    virtual BOOL IsSpecialFill() const { return m_brush.m_nFillKind == FILL_SPECIAL; }
    virtual void SetAuxFlag(WORD flag) { m_bTransformed = flag; }
    virtual WORD GetAuxFlag() const { return WORD(m_bTransformed); }
    virtual double GetRotationAngle() const { return m_dRotation; }
    virtual void SetRotationAngle(double angle) { m_dRotation = angle; }
    virtual void SetRotationCentre(int x, int y) { m_ptRotCentre = {x, y}; }
    virtual POINT GetRotationCentre() const { return m_ptRotCentre; }
    virtual int IsTextArt() const { return 0; }
    virtual void SetDrawOption(WORD option) { m_nDrawOption = option; }

    // Stores the device scale used by the next drawing through a draw scale.
    virtual void SetScale(int dpiX, int dpiY, int zoom) {
        m_nDpiX = dpiX;
        m_nDpiY = dpiY;
        m_nZoom = zoom;
    }
    // Twips to device units with the scale above and the device origin (added to points only).
    virtual void SetDeviceOrigin(int x, int y);
    virtual void DocToDevicePoint(POINT* p) const;
    virtual void DocToDevicePoints(POINT* points, int count) const;
    virtual void DocToDeviceSize(int* w, int* h) const;
    // Paints the object at a frame rectangle (twips; its right and bottom are not used) in the draw
    // mode: 0 shadow, fill and line; 1 without the shadow; 2 only the shadow. The object is in device
    // units for the paint and as it was afterwards, but for its arrows' working fields. Nothing is
    // painted while a backup of its geometry is held, nor for kinds above 6.
    virtual void DrawAt(CDC* pDC, int left, int top, int right, int bottom, TLDrawScale* scale, int mode);
    // Paints the layers of the draw mode with the object in device units (its points, rectangle,
    // pen width, corner radius and shadow offsets).
    virtual void Draw(CDC* pDC);
    // The drawing scale: dpi x, dpi y and zoom; reset puts 100 in each after a paint.
    void GetScale(int* dpiX, int* dpiY, int* zoom) const;
    void ResetScale();
    // The device width that sets the dash unit of pens and shadows: the width between 0.2 and 3 mm.
    int DeviceLineWidth(int width) const;

    // One layer each, in device units.
    virtual void DrawShade(CDC* pDC);
    virtual void DrawFill(CDC* pDC);
    virtual void DrawStroke(CDC* pDC);
    // The plain outline with the context's current pen and brush (lines and ellipses moved by the
    // offset).
    void DrawOutline(CDC* pDC);
    void DrawOutlineAt(CDC* pDC, int dx, int dy);
    // Whether the plain outline may stand in for the pen painters: a thin solid pen and a shape
    // without heads or transformation.
    bool CanDrawSimple() const;
    // The pen painters by kind and pen style, on the device polygon.
    void PaintPenOpen(CDC* pDC, POINT* points, int count);
    void PaintPenClosed(CDC* pDC, POINT* points, int count);
    void PaintPenArc(CDC* pDC, POINT* points, int count);
    void PaintPenPie(CDC* pDC, POINT* points, int count);
    void PaintPenEllipse(CDC* pDC, POINT* points, int count);
    void PaintPenPoly(CDC* pDC, POINT* points, int count);
    void PaintPenLine(CDC* pDC, POINT* points, int count);
    void PaintPenPolyline(CDC* pDC, POINT* points, int count);
    void PaintPenPolygon(CDC* pDC, POINT* points, int count);
    void PaintPenCurve(CDC* pDC, POINT* points, int count);
    void PaintPenCurveClosed(CDC* pDC, POINT* points, int count);
    // An open path painted with the pen by its style: 1 solid, 2 to 5 dashed, 6 to 9 multi-line;
    // other styles paint nothing.
    static void StrokeOpenPath(TLDPen& pen, CDC* pDC, const POINT* points, int count);
    // What the stroked points and the arrow heads cover, in twips (the heads' working fields are
    // rewritten).
    void GetStrokeBounds(RECT* out);

    // The stored parts of another object: attributes, kind, arrows, flags, logical rect, points and
    // control points. Bounds, mirroring, rotation, shear, scale and cache are not copied.
    void CopyFrom(const TLDrawObj& src);

    // Replaces the point list with a copy of count points (none when count < 1).
    void SetPoints(const POINT* points, int count);
    // A new copy of the points (count in *count); nullptr when there are none. Release with delete[].
    POINT* CopyPoints(int* count) const;
    // The two ends of the shape: the first and the last point, but for an arc the ends of its curve
    // (the first and the second-to-last point) in the order of a left-to-right, top-to-bottom drag.
    void GetStartPoint(POINT* out) const;
    void GetEndPoint(POINT* out) const;

    // Builders. Points are twips relative to the frame; each sets the kind, the point list, the
    // logical rect and the control points (its corners). The rectangle is a round rectangle of
    // radius 0 (kind 2).
    virtual void BuildLine(const POINT* from, const POINT* to);
    virtual void BuildRectangle(const POINT* from, const POINT* to);
    virtual void BuildRoundRect(const POINT* from, const POINT* to, int radius);
    // A quarter ellipse in the box of the two points, its quadrant chosen by the drag's direction;
    // the last point is the centre. Equal points give the single point (left, top).
    virtual void BuildArc(const POINT* from, const POINT* to);
    // A slice of the circle about centre through from, running counterclockwise from from to to.
    virtual void BuildPie(const POINT* from, const POINT* to, const POINT* centre);
    // Twelve control points of a closed smooth curve; a rectangle under 2 twips gives one point.
    virtual void BuildEllipse(const RECT* rect);
    virtual int BuildPoly(const POINT* points, int count);

    // The least or greatest coordinate of the points; the first point's when fewer than two.
    static int GetMinX(const POINT* points, int count);
    static int GetMinY(const POINT* points, int count);
    static int GetMaxX(const POINT* points, int count);
    static int GetMaxY(const POINT* points, int count);
    // A new array of the four control points (release with delete[]); *count is 4.
    POINT* CopyControlPoints(int* count) const;
    // Takes four control points; any other count returns 0 and changes nothing.
    int SetControlPoints(const POINT* points, int count);
    // The logical rect becomes the bounding box of the control points.
    void RecalcLogicalRect();

    // Scales the shape into the rectangle: absolute moves it there too; relative keeps the points
    // inside the new logical rect at (0, 0).
    void MoveResize(const RECT& rect) { MoveResizeEx(rect, 0); }
    virtual void MoveResizeEx(const RECT& rect, int absolute);
    // Mirror images, about the box's own width or height or about an axis value (x' = axis - x).
    void FlipHorizontal();
    void FlipVertical();
    void FlipHorizontalAt(int axis);
    void FlipVerticalAt(int axis);
    // Turns the shape counterclockwise (as seen) by degrees about centre (the box's centre when
    // null). A quarter turn of an untransformed rectangle keeps it an axis-aligned box.
    void Rotate(double degrees, const POINT* centre);
    // Slants the shape by a side handle (0 top, 1 bottom, 2 left, 3 right) by a over b.
    int Shear(int handle, int a, int b, const POINT* centre);
    static int HandleAxisDistance(int handle, const POINT* p, const POINT* q);
    // Sets the shear factor a handle's drag of delta gives and returns it (0 for other handles).
    double SetShearFactor(int handle, int delta);
    // Taking the rotation and then the shear out of the points, so that the control points form an
    // axis-aligned box, and putting them back afterwards (shear, then rotation).
    virtual void RotateStored();
    virtual void ShearPointsX();
    virtual void ShearPointsY();
    virtual void RotateStoredB();
    // Turns points about c by degrees, clockwise as seen on the page.
    static void RotatePointList(const POINT* c, POINT* points, int count, double degrees);

    // Backup of the geometry while it is tracked or painted in device units; a second save while
    // one is held does nothing.
    virtual void SaveState();
    virtual void RestoreState();
    // Moves point index to a page position (twips) and fits the frame to the points; for a pie,
    // index 0 moves the end of the slice and any other its start.
    virtual void MovePoint(TLTalOp* op, TLFrame* frame, const POINT* point, int index);

    // The outline flattened into one polygon (device units while painting).
    void RebuildPolygonCache();
    POINT* FlattenToPolygon(int* count, int cornerCounts[4]);
    // The polygon handed to the caller (release with delete[]); the object keeps none.
    virtual POINT* TakePolygon(int* count);
    // The object's polygon in device units placed at the top-left of a frame rectangle (twips); it
    // keeps the object's own size. None while a backup is held.
    virtual POINT* ScaleToRect(int* count, const TLDrawScale* scale, RECT rect);
    // The shape's outline as a path of typed points; empty (0) for a line and the base object.
    virtual int BuildOutline(TLOutlinePath* out);
    // Midpoint, control point, midpoint triples of a smooth curve through the points. An open curve
    // of fewer than four points or a closed one of fewer than two goes straight.
    static void MakeCurvePolygon(const POINT* points, int count, int closed, TLOutlinePath* out);
    // Points parallel to a path at the distance a - b (below for a path running to the right).
    static std::vector<POINT> OffsetOpenPath(const POINT* points, int count, int a, int b);
    static std::vector<POINT> OffsetClosedPath(const POINT* points, int count, int a, int b);

    int m_nObjKind;
    TLDArrow m_arrowStart;
    TLDArrow m_arrowEnd;
    POINT* m_pPoints;  // owned
    int m_nPoints;
    POINT m_ptControl[4];  // left-top, right-top, right-bottom, left-bottom
    double m_dRotation;
    POINT m_ptRotCentre;
    double m_dShearX;
    double m_dShearY;
    RECT m_rcSaved;
    POINT* m_pSavedPoints;  // owned
    int m_nSavedPoints;
    POINT* m_pSavedControl;  // owned, 4 points
    RECT m_rcLogical;
    RECT m_rcBounds;
    int m_nZoom;
    int m_nDpiX;
    int m_nDpiY;
    POINT m_ptOrigin;
    POINT* m_pPolyCache;  // owned, device units
    int m_nPolyCache;
    int m_nCornerCounts[4];
    int m_nDrawOption;
    int m_bClosed;
    int m_bCurved;
    int m_bTransformed;
    int m_bStateSaved;
    BYTE m_bMirrored;
    int m_nDrawMode;  // 0 shadow, fill and line; 1 fill and line; 2 shadow only

  protected:
    void FreeSaved();
    // The work of DrawAt for the objects that paint themselves: the geometry, pen width, corner
    // radius and shadow offsets go to device units at the frame position (twips) through the scale,
    // Draw runs, and everything comes back.
    void DrawInDeviceUnits(CDC* pDC, int left, int top, const TLDrawScale* scale);

  protected:
    // The outline of a rectangle or round rectangle: its points, or its four rounded corners.
    void BuildRectOutline(TLOutlinePath* out);

  private:
    using PenPath = void (TLPenPainter::*)(const POINT* points, int count);
    using MultiLinePath = void (*)(const TLDPen& pen, CDC* dc, const POINT* points, int count);
    // Style 1 by solid, 2 to 5 by dashed, 6 to 9 by multi; other styles paint nothing.
    void PaintPenByStyle(CDC* pDC, POINT* points, int count, PenPath solid, PenPath dashed,
                         MultiLinePath multi);
    void ReleasePolygonCache();
    void EnsurePolygonCache();
    // Moves the points and the polygon cache (device units).
    void MoveDevicePoints(int dx, int dy);
    // The indexes of the points where arrow heads sit and of their neighbours; false for a shape
    // without heads or without enough points.
    bool GetArrowEnds(int* start, int* startNext, int* end, int* endNext) const;
    POINT* FlattenLine(int* count) const;
    POINT* FlattenRect(int* count, int cornerCounts[4]);
    POINT* FlattenArc(int* count) const;
    POINT* FlattenPie(int* count) const { return FlattenArc(count); }
    POINT* FlattenEllipse(int* count) const;
    POINT* FlattenPoly(int* count) const;
    void MovePiePoint(TLFrame* frame, const POINT* point, int index);
    // The rounded corners of a normalised box (top-left, bottom-left, bottom-right, top-right), each
    // a quarter slice without its centre.
    void RoundRectCorners(std::vector<POINT> corners[4]) const;
    // Puts the shear and rotation that the normalisation took out back into points.
    void TransformBack(std::vector<POINT>& points) const;
    // Hands use the rounded corners of the box in its axis-aligned frame; the points use returns
    // made of them are turned back with the box's shear and rotation.
    void UseRoundedCorners(const std::function<std::vector<POINT>&(const std::vector<POINT>*)>& use);
};

// The straight line paints by its own path: never filled, its shadow a second line at the shadow's
// offset, its ends shortened for arrow heads while it is stroked.
class TLDrawLine : public TLDrawObj {
    DECLARE_SERIAL(TLDrawLine)
  public:
    TLDrawLine() { m_nObjKind = DRAW_LINE; }
    int IsTextArt() const override { return 0; }
    // With the line's own points (device units), pen, brush and shadow.
    void Draw(CDC* pDC) override;
    // Into the device rectangle of the document rectangle through the scale; the stored points do
    // not change and the draw mode is not used.
    void DrawAt(CDC* pDC, int left, int top, int right, int bottom, TLDrawScale* scale, int mode) override;
    // The dash units of pen and shadow from the device line width, then the shadow line and the line.
    void DrawLineWith(CDC* pDC, POINT* points, int count, TLDPen& pen, const TLDBrush& brush,
                      TLDShade& shade);
    // One line with its arrow heads; nothing while the line's own pen paints nothing.
    void DrawLineStroke(CDC* pDC, POINT* points, int count, TLDPen& pen);
    // The line again at the shadow's offset, in its colour and kind; multi-line styles as one solid
    // line of the style's width.
    void DrawLineShadow(CDC* pDC, POINT* points, int count, const TLDPen& pen, const TLDBrush& brush,
                        const TLDShade& shade);
};

class TLDrawRectangle : public TLDrawObj {
    DECLARE_SERIAL(TLDrawRectangle)
  public:
    TLDrawRectangle() { m_nObjKind = DRAW_RECTANGLE; }
    void Create(const POINT* from, const POINT* to) { BuildRectangle(from, to); }
    int BuildOutline(TLOutlinePath* out) override;
};

class TLDrawRoundRect : public TLDrawObj {
    DECLARE_SERIAL(TLDrawRoundRect)
  public:
    TLDrawRoundRect() { m_nObjKind = DRAW_ROUNDRECT; }
    int BuildOutline(TLOutlinePath* out) override;
};

class TLDrawArc : public TLDrawObj {
    DECLARE_SERIAL(TLDrawArc)
  public:
    TLDrawArc() { m_nObjKind = DRAW_ARC; }
    void Create(const POINT* from, const POINT* to) { BuildArc(from, to); }
    int BuildOutline(TLOutlinePath* out) override;
};

class TLDrawPie : public TLDrawObj {
    DECLARE_SERIAL(TLDrawPie)
  public:
    TLDrawPie() { m_nObjKind = DRAW_PIE; }
    void Create(const POINT* from, const POINT* to, const POINT* centre) { BuildPie(from, to, centre); }
    int BuildOutline(TLOutlinePath* out) override;
};

class TLDrawEllipse : public TLDrawObj {
    DECLARE_SERIAL(TLDrawEllipse)
  public:
    TLDrawEllipse() { m_nObjKind = DRAW_ELLIPSE; }
    void Create(const RECT* rect) { BuildEllipse(rect); }
    int BuildOutline(TLOutlinePath* out) override;
};

class TLDrawPoly : public TLDrawObj {
    DECLARE_SERIAL(TLDrawPoly)
  public:
    TLDrawPoly() { m_nObjKind = DRAW_POLY; }
    int Create(const POINT* points, int count) { return BuildPoly(points, count); }
    int BuildOutline(TLOutlinePath* out) override;
};
