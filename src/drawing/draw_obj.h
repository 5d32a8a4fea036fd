// The drawing object: the content of every drawing frame and the base of the drawing-object family
// (the seven simple shapes, connectors, shape templates and text art). It is its own graphic
// attribute set and adds the kind, the two arrow heads, the point list, the control points, the
// rectangles, rotation and shear, the drawing scale and a polygon cache.
#pragma once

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
struct TLDrawScale;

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
    // The outline region of the object mapped onto a frame rectangle (twips), and drawing it there
    // (mode 0 shadow, fill and line; 1 without the shadow; 2 only the shadow). Painting comes with
    // the drawing code's painting; until then nothing is drawn and the outline is the rectangle
    // (*out = nullptr, result 0).
    virtual int ScaleToRect(HRGN* out, TLDrawScale* scale, int left, int top, int right, int bottom);
    virtual void DrawAt(CDC* pDC, int left, int top, int right, int bottom, TLDrawScale* scale, int mode);
    // Draws the object in device coordinates (its points and rectangle are device units).
    virtual void Draw(CDC* pDC);

    // The stored parts of another object: attributes, kind, arrows, flags, logical rect, points and
    // control points. Bounds, mirroring, rotation, shear, scale and cache are not copied.
    void CopyFrom(const TLDrawObj& src);

    // Replaces the point list with a copy of count points (none when count < 1).
    void SetPoints(const POINT* points, int count);
    // A new copy of the points (count in *count); nullptr when there are none. Release with delete[].
    POINT* CopyPoints(int* count) const;
    void GetStartPoint(POINT* out) const;
    void GetEndPoint(POINT* out) const;

    // Minimal builders used by frames until the geometry code supplies the full ones: the point list
    // and box of a line, a rectangle and a rounded rectangle between two points.
    void BuildLine(const POINT* from, const POINT* to);
    void BuildRectangle(const POINT* from, const POINT* to);
    void BuildRoundRect(const POINT* from, const POINT* to, int radius);
    // What the object covers, relative to its origin; here the logical rect.
    virtual RECT* DrawRoundedCaps(RECT* out) const;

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
};

class TLDrawLine : public TLDrawObj {
    DECLARE_SERIAL(TLDrawLine)
  public:
    TLDrawLine() { m_nObjKind = DRAW_LINE; }
};

class TLDrawRectangle : public TLDrawObj {
    DECLARE_SERIAL(TLDrawRectangle)
  public:
    TLDrawRectangle() { m_nObjKind = DRAW_RECTANGLE; }
};

class TLDrawRoundRect : public TLDrawObj {
    DECLARE_SERIAL(TLDrawRoundRect)
  public:
    TLDrawRoundRect() { m_nObjKind = DRAW_ROUNDRECT; }
};

class TLDrawArc : public TLDrawObj {
    DECLARE_SERIAL(TLDrawArc)
  public:
    TLDrawArc() { m_nObjKind = DRAW_ARC; }
};

class TLDrawPie : public TLDrawObj {
    DECLARE_SERIAL(TLDrawPie)
  public:
    TLDrawPie() { m_nObjKind = DRAW_PIE; }
};

class TLDrawEllipse : public TLDrawObj {
    DECLARE_SERIAL(TLDrawEllipse)
  public:
    TLDrawEllipse() { m_nObjKind = DRAW_ELLIPSE; }
};

class TLDrawPoly : public TLDrawObj {
    DECLARE_SERIAL(TLDrawPoly)
  public:
    TLDrawPoly() { m_nObjKind = DRAW_POLY; }
};
