// Drawing objects as far as frames need them: the object kind, its rectangle and points, the pen
// values the frame sets, the corner radius and the auxiliary word, and one stored record 0x11010900.
// The graphic attributes, arrows, painting and editing belong to the drawing code, which replaces
// this with the full family under the same names.
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

#define TAG_DRAWOBJ 0x11010900

// Pen, fill and shadow of an object, as carried from one shape object to its replacement.
struct TLGrapAtt {
    int penStyle = 1;
    int penWidth = 0;
    COLORREF penColor = 0;
    COLORREF penColor2 = 0;
    int fillKind = 0;
    short shadeX = 0;
    short shadeY = 0;
};

class TLDrawObj : public CObject {
    DECLARE_SERIAL(TLDrawObj)
  public:
    explicit TLDrawObj(WORD objKind = 0) : m_nObjKind(objKind) {}

    // The drawing-object record: kind, rectangles, control points and the point list.
    void Serialize(CArchive& ar) override;

    void BuildLine(const POINT* from, const POINT* to);
    void BuildRectangle(const POINT* from, const POINT* to);
    void BuildRoundRect(const POINT* from, const POINT* to, int radius);
    void SetPen(int style, int width, COLORREF color, COLORREF color2, int value1, int value2);
    int GetCornerRadius() const { return m_nCornerRadius; }
    WORD GetAuxFlag() const { return m_wAuxFlag; }
    POINT GetStartPoint() const;
    POINT GetEndPoint() const;
    // A copy of the points (count in *count); nullptr when there are none. Release with delete[].
    POINT* CopyPoints(int* count) const;
    void GetGrapAtt(TLGrapAtt* out) const;
    void ApplyGrapAtt(const TLGrapAtt* att);
    // What the object paints, relative to its origin.
    RECT* DrawRoundedCaps(RECT* out) const;

    WORD m_nObjKind;
    RECT m_rcLogical = {0, 0, 0, 0};
    std::vector<POINT> m_points;
    int m_nPenStyle = 1;
    int m_nPenWidth = 0;
    COLORREF m_crPen = 0;
    COLORREF m_crPen2 = 0;
    int m_nPenValue1 = 0;
    int m_nPenValue2 = 0;
    int m_nFillKind = 0;
    int m_nCornerRadius = 0;
    WORD m_wAuxFlag = 0;
    short m_nShadeX = 0;  // shadow offsets
    short m_nShadeY = 0;
};

class TLDrawLine : public TLDrawObj {
  public:
    TLDrawLine() : TLDrawObj(1) {}
};
class TLDrawRectangle : public TLDrawObj {
  public:
    TLDrawRectangle() : TLDrawObj(2) {}
};
class TLDrawRoundRect : public TLDrawObj {
  public:
    TLDrawRoundRect() : TLDrawObj(3) {}
};
class TLDrawEllipse : public TLDrawObj {
  public:
    TLDrawEllipse() : TLDrawObj(4) {}
};
class TLDrawPoly : public TLDrawObj {
  public:
    TLDrawPoly() : TLDrawObj(5) {}
};
class TLDrawArc : public TLDrawObj {
  public:
    TLDrawArc() : TLDrawObj(6) {}
};
class TLDrawPie : public TLDrawObj {
  public:
    TLDrawPie() : TLDrawObj(7) {}
};
