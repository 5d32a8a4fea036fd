/*
 * Builds, resets, copies and frees the state of a drawing object, gives access to its arrows, pen,
 * brush and shadow, and stores it to or loads it from an archive. The constructors and
 * InitFromAttributes all start from Reset. One field template serves storing and loading, so a
 * single set of offsets holds for both. Arrow styles are kept twice, in the attribute set and in
 * the two arrow heads; SetArrowStyles and Serialize bring the copies together.
 */
#include "drawing/draw_obj.h"

#include <algorithm>

#include "model/base/byte_order.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

// The registration names the root class: a kind-of test against the attribute set is false.
IMPLEMENT_SERIAL(TLDrawObj, CObject, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLDrawLine, TLDrawObj, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLDrawRectangle, TLDrawObj, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLDrawRoundRect, TLDrawObj, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLDrawArc, TLDrawObj, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLDrawPie, TLDrawObj, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLDrawEllipse, TLDrawObj, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(TLDrawPoly, TLDrawObj, VERSIONABLE_SCHEMA | 0)

namespace {

// The fields end before byte 74: kind and two flags at 0 to 3, two rectangles at 4 to 35, four
// control points at 36 to 67, the point count at 68 to 71, two more flags at 72 and 73.
const DWORD kDrawObjSize = 76;

// The fewest points a stored object of the kind can have; the later code indexes them by kind.
BOOL CountFitsKind(DWORD kind, DWORD n) {
    // Kinds without a case take any count; an ellipse of no size, for one, has a single point.
    // Serialize asks only when there are points, so 0 is not judged here.
    switch (kind) {
        case DRAW_LINE:
            return n >= 2;
        case DRAW_RECTANGLE:
        case DRAW_ROUNDRECT:
            return n == 4;
        case DRAW_ARC:
        case DRAW_PIE:
            return n >= 3;
        default:
            return TRUE;
    }
}

// The object's fields; the point count at 68 sizes the variable part and is handled by each
// direction.
template <class Io>
void DrawObjFields(Io& io, TLDrawObj& obj) {
    io.U16(0, obj.m_nObjKind);
    io.U8(2, obj.m_bClosed);
    io.U8(3, obj.m_bCurved);
    RECT* rects[2] = {&obj.m_rcLogical, &obj.m_rcBounds};
    for (DWORD r = 0; r < 2; ++r) {
        io.I32(4 + 16 * r, rects[r]->left);
        io.I32(8 + 16 * r, rects[r]->top);
        io.I32(12 + 16 * r, rects[r]->right);
        io.I32(16 + 16 * r, rects[r]->bottom);
    }
    for (DWORD i = 0; i < 4; ++i) {
        io.I32(36 + 8 * i, obj.m_ptControl[i].x);
        io.I32(40 + 8 * i, obj.m_ptControl[i].y);
    }
    io.U8(72, obj.m_bTransformed);
    io.U8(73, obj.m_bMirrored);
}

}  // namespace

TLDrawObj::TLDrawObj()
    : m_nObjKind(DRAW_LINE),
      m_pPoints(nullptr),
      m_nPoints(0),
      m_ptControl{},
      m_ptRotCentre{0, 0},
      m_rcSaved{0, 0, 0, 0},
      m_pSavedPoints(nullptr),
      m_nSavedPoints(0),
      m_pSavedControl(nullptr),
      m_pPolyCache(nullptr),
      m_nPolyCache(0),
      m_nCornerCounts{0, 0, 0, 0},
      m_nDrawOption(0) {
    // Reset runs delete[] on the owned arrays, so the initialisers above must have set them to
    // nullptr first. Members it leaves alone, such as the kind, the rotation centre and the draw
    // option, get their first value from that list.
    Reset();
}

TLDrawObj::TLDrawObj(const RECT& rect) : TLDrawObj() {
    m_rcLogical = rect;
}

TLDrawObj::~TLDrawObj() {
    delete[] m_pPoints;
    delete[] m_pPolyCache;
    FreeSaved();
}

// Leaves null pointers behind, so that Reset and later the destructor can both call it on the same
// object. It does not clear m_bStateSaved; Reset does that itself.
void TLDrawObj::FreeSaved() {
    delete[] m_pSavedPoints;
    delete[] m_pSavedControl;
    m_pSavedPoints = nullptr;
    m_pSavedControl = nullptr;
    m_nSavedPoints = 0;
}

void TLDrawObj::Reset() {
    ResetGrapAtt();
    m_nDrawMode = 0;
    delete[] m_pPoints;
    m_pPoints = nullptr;
    m_nPoints = 0;
    m_rcLogical = {0, 0, 0, 0};
    m_rcBounds = {0, 0, 0, 0};
    m_dRotation = 0;
    m_dShearX = 0;
    m_dShearY = 0;
    for (POINT& p : m_ptControl) p = {0, 0};
    FreeSaved();
    // With 100 in all three, DocToDevicePoint works with 100 * 100 / 100 = 100 units per 1440
    // twips.
    m_nZoom = 100;
    m_nDpiX = 100;
    m_nDpiY = 100;
    m_ptOrigin = {0, 0};
    delete[] m_pPolyCache;
    m_pPolyCache = nullptr;
    m_nPolyCache = 0;
    m_bClosed = 0;
    m_bCurved = 0;
    m_bTransformed = 0;
    m_bStateSaved = 0;
    m_bMirrored = 0;
}

void TLDrawObj::InitFromAttributes(const TLGrapAtt& att) {
    // Comes first, because it resets the same attribute set that is filled below. The arrow heads
    // do not get the new styles here; SetGrapAtt is the call that passes them on.
    Reset();
    TLGrapAtt::CopyFrom(att);
}

void TLDrawObj::CopyFrom(const TLDrawObj& src) {
    if (this == &src) return;
    TLGrapAtt::CopyFrom(src);
    m_nObjKind = src.m_nObjKind;
    m_arrowStart.CopyFrom(src.m_arrowStart);
    m_arrowEnd.CopyFrom(src.m_arrowEnd);
    m_bCurved = src.m_bCurved;
    m_bClosed = src.m_bClosed;
    m_rcLogical = src.m_rcLogical;
    m_bTransformed = src.m_bTransformed;
    SetPoints(src.m_pPoints, src.m_nPoints);
    std::copy(src.m_ptControl, src.m_ptControl + 4, m_ptControl);
}

void TLDrawObj::SetPoints(const POINT* points, int count) {
    // The copy is complete before the old array goes: points may be this object's own list, and a
    // failed allocation leaves the object as it was. A null pointer or a count below 1 ends with
    // no array and a count of 0, so the two members agree.
    POINT* copy = nullptr;
    if (count >= 1 && points) {
        copy = new POINT[size_t(count)];
        std::copy(points, points + count, copy);
    } else {
        count = 0;
    }
    delete[] m_pPoints;
    m_pPoints = copy;
    m_nPoints = count;
}

POINT* TLDrawObj::CopyPoints(int* count) const {
    *count = m_pPoints ? m_nPoints : 0;
    if (!*count) return nullptr;
    POINT* copy = new POINT[size_t(m_nPoints)];
    std::copy(m_pPoints, m_pPoints + m_nPoints, copy);
    return copy;
}

void TLDrawObj::SetGrapAtt(const TLGrapAtt& att) {
    TLGrapAtt::CopyFrom(att);
    SetArrowStyles(m_nStartArrow, m_nEndArrow);
}

void TLDrawObj::GetGrapAtt(TLGrapAtt* out) const {
    out->CopyFrom(*this);
}

void TLDrawObj::SetArrowStyles(int start, int end) {
    m_nStartArrow = start;
    m_nEndArrow = end;
    m_arrowStart.m_nStyle = start;
    m_arrowEnd.m_nStyle = end;
}

void TLDrawObj::GetArrowStyles(int* start, int* end) const {
    *start = m_nStartArrow;
    *end = m_nEndArrow;
}

int TLDrawObj::SetStartArrowSize(int length, int width) {
    m_arrowStart.m_nLength = length;
    m_arrowStart.m_nWidth = width;
    m_arrowStart.m_bSized = 1;
    return 1;
}

int TLDrawObj::SetEndArrowSize(int length, int width) {
    m_arrowEnd.m_nLength = length;
    m_arrowEnd.m_nWidth = width;
    m_arrowEnd.m_bSized = 1;
    return 1;
}

void TLDrawObj::SetPen(int style, int width, COLORREF line, COLORREF second, signed char paintMode, int aux) {
    // The dash unit is the painter's, not the pen's: it survives the change.
    const int dashUnit = m_pen.m_nDashUnit;
    m_pen.m_nStyle = style;
    m_pen.m_nWidth = width;
    m_pen.m_crLine = line;
    m_pen.m_crSecond = second;
    m_pen.m_nPaintMode = paintMode;
    m_pen.m_nAuxValue = aux;
    // Runs once the new style and width are in place. The dash unit is put back after it, so a
    // change made to that field here does not last.
    m_pen.UpdateWidthParts();
    m_pen.m_nDashUnit = dashUnit;
    m_shade.m_nDashUnit = dashUnit;
}

void TLDrawObj::GetPen(int* style, short* width, COLORREF* line, COLORREF* second, signed char* paintMode,
                       int* aux) const {
    *style = m_pen.m_nStyle;
    *width = short(m_pen.GetWidthForStyle());
    *line = m_pen.m_crLine;
    *second = m_pen.m_crSecond;
    *paintMode = m_pen.m_nPaintMode;
    *aux = m_pen.m_nAuxValue;
}

void TLDrawObj::SetBrush(int kind, COLORREF pattern, COLORREF face, signed char fillPattern) {
    m_brush.SetFillKind(kind);
    SetPatternColor(pattern);
    SetFillColor(face);
    m_brush.m_nPattern = fillPattern;
    // Tests the kind after SetFillKind has settled it: a plain fill with pattern 0 becomes
    // FILL_NONE, and GetBrush then reports that kind.
    if (fillPattern == 0 && m_brush.m_nFillKind == FILL_PLAIN) m_brush.m_nFillKind = FILL_NONE;
}

void TLDrawObj::GetBrush(int* kind, COLORREF* pattern, COLORREF* face, signed char* fillPattern) const {
    *kind = m_brush.m_nFillKind;
    *pattern = m_brush.m_crPattern;
    *face = m_brush.m_crFace;
    *fillPattern = m_brush.m_nPattern;
}

void TLDrawObj::GetShade(COLORREF* color, signed char* kind, short* dx, short* dy, int* shown) const {
    *color = m_shade.m_crShade;
    *kind = m_shade.m_nKind;
    *dx = m_shade.m_nOffsetX;
    *dy = m_shade.m_nOffsetY;
    *shown = m_shade.m_bShown;
}

void TLDrawObj::SetShade(COLORREF color, signed char kind, short dx, short dy, int shown) {
    m_shade.m_crShade = color;
    m_shade.m_nKind = kind;
    m_shade.m_nOffsetX = dx;
    m_shade.m_nOffsetY = dy;
    m_shade.m_bShown = shown;
}

void TLDrawObj::SetCornerRadius(int radius) {
    // The kind must be set before the radius: for the two box kinds the radius decides the curved
    // flag (0 clears it, 1 sets it), while other kinds keep their flag.
    if (m_nObjKind == DRAW_RECTANGLE || m_nObjKind == DRAW_ROUNDRECT) SetCurved(radius >= 1);
    m_nCornerRadius = radius;
}

void TLDrawObj::SetSpecialFill(BOOL special) {
    // FALSE changes nothing; a special fill is left by setting another kind through SetBrush.
    if (special) m_brush.SetFillKind(FILL_SPECIAL);
}

int TLDrawObj::GetDataSize() const {
    return TLGrapAtt::GetDataSize() + m_arrowStart.GetDataSize() + m_arrowEnd.GetDataSize() + 8 * m_nPoints +
           100;
}

void TLDrawObj::Serialize(CArchive& ar) {
    TLGrapAtt::Serialize(ar);
    {
        TLRecordBlock block(TAG_DRAWOBJ);
        if (ar.IsStoring()) {
            block.AllocBody(kDrawObjSize);
            TLFieldWriter out(block);
            DrawObjFields(out, *this);
            const int n = m_pPoints ? m_nPoints : 0;
            block.SetDword(68, DWORD(n));
            if (n > 0) {
                BYTE* extra = new BYTE[size_t(n) * 8];
                for (int i = 0; i < n; ++i) {
                    PutLong(extra + 8 * i, m_pPoints[i].x);
                    PutLong(extra + 8 * i + 4, m_pPoints[i].y);
                }
                block.SetExtra(extra, DWORD(n) * 8);
                delete[] extra;
            }
            block.Write(ar);
        } else {
            block.Read(ar, kDrawObjSize, IDS_ERR_READ_DRAWOBJ);
            const DWORD kind = block.GetWord(0);
            // The size test below multiplies in 64 bits: in 32 bits a count of 0x20000000 times 8
            // would wrap to 0 and seem to fit. It runs before a field of this record reaches the
            // object. A count of 0 is accepted for each kind up to DRAW_TEXTART.
            const DWORD n = block.GetDword(68);
            // Kind and count come from the file: the later code indexes the points by kind.
            if (kind > DRAW_TEXTART || 8ull * n > block.ExtraSize() || (n && !CountFitsKind(kind, n)))
                FailRecordRead(IDS_ERR_READ_DRAWOBJ);
            TLFieldReader in(block);
            DrawObjFields(in, *this);
            if (n) {
                POINT* points = new POINT[n];
                const BYTE* e = block.Extra();
                for (DWORD i = 0; i < n; ++i) points[i] = {LongAt(e + 8 * i), LongAt(e + 8 * i + 4)};
                delete[] m_pPoints;
                m_pPoints = points;
                m_nPoints = int(n);
            }
        }
    }
    m_arrowStart.Serialize(ar);
    m_arrowEnd.Serialize(ar);
    // The heads have the last word on the styles: after loading, their values replace those that
    // came with the attribute set. When storing, this runs after the attribute set has gone out.
    m_nStartArrow = m_arrowStart.m_nStyle;
    m_nEndArrow = m_arrowEnd.m_nStyle;
}
