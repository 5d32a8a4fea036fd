// Frame geometry: the rectangle and the corner points that follow it, derived rectangles, hit tests
// of points, handles and vertices, rotation and slant, and keeping a frame on its paper. TLFrame is
// the model's; these members are defined here because the outline follows the shape object and the
// connectors.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "drawing/draw_obj.h"
#include "drawing/line_width.h"
#include "model/base/object_services.h"
#include "model/base/rect_union.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/settings/paper_size.h"
#include "platform/win/rect.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "shapes/template_families.h"

// 68 twips of screen at 96 dpi and 100 percent; the view sets it for its zoom.
int g_nHitTolerance = 75;

namespace {

void Normalize(RECT* r) {
    if (r->left > r->right) std::swap(r->left, r->right);
    if (r->top > r->bottom) std::swap(r->top, r->bottom);
}

// What a drawing object covers: the stroked points with their arrow heads for the simple shapes,
// the logical rect for the others.
RECT ContentExtent(TLDrawObj* obj) {
    RECT e;
    // The comparison relies on the order of the kinds: a kind numbered up to DRAW_POLY is measured
    // by its stroke, any later one by its logical rectangle.
    if (obj->m_nObjKind <= DRAW_POLY)
        obj->GetStrokeBounds(&e);
    else
        obj->GetLogicalRect(&e);
    return e;
}

// The result is relative to the frame's top left corner, because SetShape gives the shape a
// rectangle that starts at 0, 0. Callers add the frame's position themselves.
RECT ShapeExtent(const TLTemplate* shape) {
    RECT e;
    shape->GetOuterRect(&e);
    return e;
}

// An object's extent moved to the frame's corner and widened by its shadow.
RECT ObjectExtent(RECT e, const TLDrawObj* obj, int x, int y) {
    e.left += x;
    e.right += x;
    e.top += y;
    e.bottom += y;
    const short dx = obj->m_shade.m_nOffsetX;
    const short dy = obj->m_shade.m_nOffsetY;
    // The shadow widens just the side it falls on. With an offset of -40 the left edge moves out
    // by 40 and the right edge stays; with 40 it is the other way round.
    if (dx < 0)
        e.left += dx;
    else
        e.right += dx;
    if (dy < 0)
        e.top += dy;
    else
        e.bottom += dy;
    return e;
}

// The hit area is a square around the point, edges included, so with a tolerance of 60 a point 60
// off in both directions still hits.
BOOL Hits(const POINT* pt, int x, int y, int tolerance) {
    return std::abs(pt->x - x) <= tolerance && std::abs(pt->y - y) <= tolerance;
}

}  // namespace

// Gives the frame the shape for a type code. A code without a family leaves the frame as it was.
// Within one family the present object is kept and refitted; a change of family makes a new
// object, which takes over the old one's graphic attributes before the old one is deleted. The
// frame owns the object.
void TLFrame::SetShape(int code) {
    const DWORD family = TemplateClassOfType(code);
    if (!family) return;
    TLTemplate* shape = m_pShape;
    TLTemplate* old = nullptr;
    if (!shape || TemplateClassOfType(shape->GetTemplateType()) != family) {
        old = shape;
        shape = CreateShapeObject(family);
    }
    // The shape works in coordinates relative to the frame, so it gets the frame's size at 0, 0
    // and not its place on the page.
    const RECT origin = {0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    shape->SetFrameRect(&origin, code);
    if (old) {
        TLGrapAtt att;
        old->GetGrapAtt(&att);
        shape->ApplyGrapAtt(att);
        delete old;
    }
    m_pShape = shape;
    RECT box;
    shape->GetFrameRect(&box);
    // The inset holds four distances, not a rectangle on the page. For a frame of 1000 x 500 and a
    // box of 50, 40, 950, 460 it becomes 50, 40, 50, 40.
    m_rcInset = {std::abs(box.left - origin.left), std::abs(box.top - origin.top),
                 std::abs(box.right - origin.right), std::abs(box.bottom - origin.bottom)};
}

// Stores the rectangle, then brings along what depends on it, by kind. Text boxes reroute their
// connectors, refresh the inset and go on to the corners; tables and cells return with their
// corners untouched; footnotes reset them; the rest map them if asked. With mapCorners FALSE the
// corners and the pivot stay behind, and the caller has to place them.
void TLFrame::SetRect(const RECT* rect, BOOL mapCorners) {
    // The new rectangle must be in place first, since ResetCorners below reads it from the member.
    m_rect = *rect;
    if (m_nKind == FRAME_TEXTBOX && m_pShape) {
        m_pShape->RerouteLinkers(nullptr, this, rect->left, rect->top, rect->right, rect->bottom, 0);
        RECT inner;
        if (m_pShape->GetInnerRect(&inner) &&
            (inner.left != m_rcInset.left || inner.top != m_rcInset.top || inner.right != m_rcInset.right ||
             inner.bottom != m_rcInset.bottom))
            m_rcInset = inner;
    }
    if (m_nKind == FRAME_TABLE || m_nKind == FRAME_CELL) {
        // A move keeps a plain border's outline, and a resize refits a plain invisible border in
        // place; any other is built again where the size changed.
        // Only a border of that very class is refitted (none derive from it): its type is compared,
        // not searched for.
        auto* border =
            m_pShape && typeid(*m_pShape) == typeid(TLBorder) ? static_cast<TLBorder*>(m_pShape) : nullptr;
        const LONG w = rect->right - rect->left, h = rect->bottom - rect->top;
        if (m_pShape && !(border && border->ResizeIfPlain(w, h)))
            m_pShape->UpdateLinkers(rect->left, rect->top, rect->right, rect->bottom, 1);
        return;
    }
    if (m_nKind == FRAME_FOOTNOTE) {
        // A note area is never turned: its corners are its rectangle's, also after the layout
        // collapsed it to a line for a moment (mapping from a line would leave them on one).
        ResetCorners();
        return;
    }
    if (mapCorners) {
        // The mapping starts from the box around the corners, not from the former rectangle,
        // because the corners of a turned or slanted frame need not lie on that rectangle.
        RECT old;
        GetCornersBoundRect(&old);
        MapCorners(old.left, old.top, old.right, old.bottom, rect->left, rect->top, rect->right,
                   rect->bottom);
    }
}

void TLFrame::GetOuterRect(RECT* out) const {
    *out = {m_rect.left - m_rcMargin.left, m_rect.top - m_rcMargin.top, m_rect.right + m_rcMargin.right,
            m_rect.bottom + m_rcMargin.bottom};
}

int TLFrame::GetWidth(BOOL withMargins) const {
    return m_rect.right - m_rect.left + (withMargins ? m_rcMargin.left + m_rcMargin.right : 0);
}

int TLFrame::GetHeight(BOOL withMargins) const {
    return m_rect.bottom - m_rect.top + (withMargins ? m_rcMargin.top + m_rcMargin.bottom : 0);
}

// Cells, headers and footers are never reported as inside, whatever the area. For other kinds an
// edge that touches the area's edge still counts.
BOOL TLFrame::IsInsideRect(const RECT* area) const {
    if (m_nKind == FRAME_CELL || m_nKind == FRAME_HEADER || m_nKind == FRAME_FOOTER) return FALSE;
    return m_rect.left >= area->left && m_rect.top >= area->top && m_rect.right <= area->right &&
           m_rect.bottom <= area->bottom;
}

// The test uses the upright rectangle widened by the tolerance; the corners of a turned frame are
// not looked at.
BOOL TLFrame::PtInFrame(const POINT* pt, int tolerance) const {
    return pt->x >= m_rect.left - tolerance && pt->x <= m_rect.right + tolerance &&
           pt->y >= m_rect.top - tolerance && pt->y <= m_rect.bottom + tolerance;
}

// Gives the area a frame covers on the page. Mode 0 is the bare rectangle. The other modes add the
// shape or drawing with its shadow, and mode 2 stops there, while the rest also add the margins
// and room around them in proportion to the hit tolerance.
void TLFrame::GetBoundRect(RECT* out, int mode) {
    *out = m_rect;
    if (mode == 0) return;
    switch (m_nKind) {
        case FRAME_GROUP:
            // Without content a group keeps just its own rectangle.
            if (EnsureContent()) {
                RECT children = *out;
                GetChildList()->GetBoundRect(&children, 2);
                UniteRect(out, children);
            }
            break;
        case FRAME_BODY:
        case FRAME_TEXTBOX:
        case FRAME_PLAINTEXT:
        case FRAME_FOOTNOTE:
        case FRAME_HEADER:
        case FRAME_FOOTER:
            if (m_pShape) *out = ObjectExtent(ShapeExtent(m_pShape), m_pShape, m_rect.left, m_rect.top);
            break;
        case FRAME_TABLE:
            // In mode 2 the cells of a table with rows and their border widths belong to the table
            // code. Otherwise a table without an outline shape may paint half a border line beyond
            // its rectangle.
            EnsureContent();
            if (!m_pShape && (mode != 2 || g_ObjectServices.GetTableRowCount(this) == 0)) {
                const int half = LineWidthIndexToTwips(5) >> 1;
                InflateRect(out, half, half);
            }
            if (m_pShape) {
                RECT e = ObjectExtent(ShapeExtent(m_pShape), m_pShape, out->left, out->top);
                Normalize(&e);
                UniteRect(out, e);
            }
            break;
        case FRAME_CELL:
            // A cell's shape is only moved to the cell's corner; unlike the other kinds, no shadow
            // is added.
            if (m_pShape) {
                const RECT e = ShapeExtent(m_pShape);
                *out = {e.left + m_rect.left, e.top + m_rect.top, e.right + m_rect.left,
                        e.bottom + m_rect.top};
            }
            break;
        default:
            // Content is not loaded here, as it is for groups and tables: a drawing without
            // content is measured by its rectangle alone.
            if (IsDrawingFrame(this) && m_pContent) {
                auto* obj = static_cast<TLDrawObj*>(m_pContent);
                const RECT e = ObjectExtent(ContentExtent(obj), obj, m_rect.left, m_rect.top);
                if (mode == 1)
                    UniteRect(out, e);
                else
                    *out = e;
            }
            break;
    }
    // Some cases above replaced the result with the shape's extent, which may be smaller than the
    // frame, so the frame's rectangle is added again.
    UniteRect(out, m_rect);
    // Windows treats the right and bottom edges of a rectangle as outside it, so one more unit
    // keeps the last row and column covered.
    out->right += 1;
    out->bottom += 1;
    if (mode == 2) return;
    // With the initial tolerance of 75 this adds 300 to each margin: a left margin of 100 moves
    // the left edge out by 400.
    out->left -= m_rcMargin.left + 4 * g_nHitTolerance;
    out->top -= m_rcMargin.top + 4 * g_nHitTolerance;
    out->right += m_rcMargin.right + 4 * g_nHitTolerance;
    out->bottom += m_rcMargin.bottom + 4 * g_nHitTolerance;
}

void TLFrame::GetCorners(POINT* p0, POINT* p1, POINT* p2, POINT* p3) const {
    *p0 = m_ptCorner[0];
    *p1 = m_ptCorner[1];
    *p2 = m_ptCorner[2];
    *p3 = m_ptCorner[3];
}

// The points are expected in the order ResetCorners uses. Neither the rectangle nor the pivot is
// adjusted to them.
void TLFrame::SetCorners(const POINT* p0, const POINT* p1, const POINT* p2, const POINT* p3) {
    m_ptCorner[0] = *p0;
    m_ptCorner[1] = *p1;
    m_ptCorner[2] = *p2;
    m_ptCorner[3] = *p3;
}

// The order is top left, top right, bottom right, bottom left. The pivot is left alone.
void TLFrame::ResetCorners() {
    m_ptCorner[0] = {m_rect.left, m_rect.top};
    m_ptCorner[1] = {m_rect.right, m_rect.top};
    m_ptCorner[2] = {m_rect.right, m_rect.bottom};
    m_ptCorner[3] = {m_rect.left, m_rect.bottom};
}

void TLFrame::GetCornersBoundRect(RECT* out) const {
    *out = {m_ptCorner[0].x, m_ptCorner[0].y, m_ptCorner[0].x, m_ptCorner[0].y};
    for (int i = 1; i < 4; ++i) {
        out->left = std::min(out->left, m_ptCorner[i].x);
        out->top = std::min(out->top, m_ptCorner[i].y);
        out->right = std::max(out->right, m_ptCorner[i].x);
        out->bottom = std::max(out->bottom, m_ptCorner[i].y);
    }
}

// Scales the corners and the pivot about the centre of the old box and places them about the
// centre of the new one. From 0..100 to 200..400 the factor is 2 and the centres are 50 and 300,
// so x = 25 becomes (25 - 50) * 2 + 300 = 250.
void TLFrame::MapCorners(int oldLeft, int oldTop, int oldRight, int oldBottom, int newLeft, int newTop,
                         int newRight, int newBottom) {
    const int oldWidth = oldRight - oldLeft;
    const int oldHeight = oldBottom - oldTop;
    // A box without width cannot give a ratio, so the new width itself serves as the factor and no
    // division by zero occurs. Corners on the old centre line have offset 0 and land on the new
    // centre line.
    const float sx = oldWidth != 0 ? float(newRight - newLeft) / float(oldWidth) : float(newRight - newLeft);
    const float sy =
        oldHeight != 0 ? float(newBottom - newTop) / float(oldHeight) : float(newBottom - newTop);
    const int ocx = (oldLeft + oldRight) >> 1;
    const int ocy = (oldTop + oldBottom) >> 1;
    const int ncx = (newLeft + newRight) >> 1;
    const int ncy = (newTop + newBottom) >> 1;
    auto map = [&](POINT& p) {
        p.x = LONG(float(p.x - ocx) * sx) + ncx;
        p.y = LONG(float(p.y - ocy) * sy) + ncy;
    };
    for (POINT& p : m_ptCorner) map(p);
    // The pivot is mapped too, so that it keeps its place relative to the corners.
    map(m_ptPivot);
}

// Turns the corners and stores the pivot; the rectangle stays upright and unchanged. The turn
// starts from the corners as they stand, so it adds to earlier ones.
void TLFrame::Rotate(double degrees, const POINT* pivot) {
    // Taking the angle from 360 makes positive degrees turn counterclockwise on a page whose y
    // grows downwards: at 90, a corner 100 to the right of the pivot ends 100 above it.
    const double theta = (360.0 - degrees) * 0.017453292519444445;
    const POINT c =
        pivot ? *pivot : POINT{(m_rect.left + m_rect.right) >> 1, (m_rect.top + m_rect.bottom) >> 1};
    m_ptPivot = c;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    for (POINT& p : m_ptCorner) {
        const double dx = p.x - c.x;
        const double dy = p.y - c.y;
        p.x = LONG(std::trunc(dx * cs - dy * sn)) + c.x;
        p.y = LONG(std::trunc(dy * cs + dx * sn)) + c.y;
    }
}

// Slants the corners and stores the pivot, leaving the rectangle as it is. Modes 0 and 1 shift x
// by a / b for each unit of height from the pivot, the others shift y by b / a for each unit of
// width. In mode 0 with a = 50, b = 100 and a frame of 200 x 100, the top corners move 50 to the
// left and the bottom ones stay.
void TLFrame::ShearCorners(int mode, int a, int b, const POINT* pivot) {
    // The slant is a ratio of the two values: a zero divisor slants nothing.
    const BOOL alongX = mode == 0 || mode == 1;
    if ((alongX && b == 0) || (!alongX && a == 0)) return;
    const double fx = alongX ? double(a) / double(b) : 0.0;
    const double fy = alongX ? 0.0 : double(b) / double(a);
    POINT c;
    // The default pivot decides which edge of an upright frame stays still: the bottom in mode 0,
    // the top in mode 1, the right in mode 2, otherwise the left.
    if (pivot)
        c = *pivot;
    else if (mode == 0)
        c = {m_rect.left, m_rect.bottom};
    else if (mode == 2)
        c = {m_rect.right, m_rect.top};
    else
        c = {m_rect.left, m_rect.top};
    m_ptPivot = c;
    for (POINT& p : m_ptCorner) {
        // One of the two factors is always 0, so a call changes either x or y of the corners, not
        // both.
        const POINT old = p;
        p.x = old.x + LONG(std::trunc((old.y - c.y) * fx));
        p.y = old.y + LONG(std::trunc((old.x - c.x) * fy));
    }
}

// Returns 1 to 4 for the corners, clockwise from the top left, 5 to 8 for the edge middles,
// clockwise from the top, and -1 for no hit. Cells have no handles.
int TLFrame::HitTestHandle(const POINT* pt, int tolerance) {
    if (tolerance < 1) tolerance = 60;
    if (!PtInFrame(pt, tolerance) || m_nKind == FRAME_CELL) return -1;
    RECT box = m_rect;
    if (m_nKind == FRAME_LINE && m_pContent) {
        const TLDrawObj* obj = static_cast<TLDrawObj*>(m_pContent);
        POINT a, b;
        obj->GetStartPoint(&a);
        obj->GetEndPoint(&b);
        // A line's ends are stored relative to the frame and may run in either direction, so the
        // box is moved to the page and its edges put in order before the handles are placed.
        box = {a.x + m_rect.left, a.y + m_rect.top, b.x + m_rect.left, b.y + m_rect.top};
        Normalize(&box);
    }
    const int mx = (box.left + box.right) / 2;
    const int my = (box.top + box.bottom) / 2;
    const POINT handles[8] = {{box.left, box.top},    {box.right, box.top}, {box.right, box.bottom},
                              {box.left, box.bottom}, {mx, box.top},        {box.right, my},
                              {mx, box.bottom},       {box.left, my}};
    // The first match wins, so corners go before edge middles on small frames: on a box 100 wide
    // with tolerance 60, a click on the top middle at 50 gives handle 1, not 5.
    for (int i = 0; i < 8; ++i) {
        if (Hits(pt, handles[i].x, handles[i].y, tolerance)) return i + 1;
    }
    return -1;
}

// Returns the index of the point hit, counted from 0 unlike the handles, or -1. Text frames offer
// the extra points of their shape, drawings their own points.
int TLFrame::HitTestVertex(const POINT* pt, int tolerance) {
    const BOOL text = IsTextFrameKind(this);
    if (!text && !IsDrawingFrame(this)) return -1;
    if (tolerance < 1) tolerance = 60;
    if (!PtInFrame(pt, tolerance)) return -1;
    int count = 0;
    POINT* points = nullptr;
    BOOL pieEnds = FALSE;
    if (text) {
        if (!m_pShape) return -1;
        // Each source of points returns an array that this method owns, so every path after this
        // has to reach the delete[] at the end.
        points = m_pShape->CopyExtraPoints(&count);
    } else {
        const TLDrawObj* obj = static_cast<TLDrawObj*>(m_pContent);
        switch (m_nKind) {
            case FRAME_LINE:
            case FRAME_RECTANGLE:
            case FRAME_ELLIPSE:
            case FRAME_POLY:
            case FRAME_ARC:
            case FRAME_TEXTART:
                if (obj) points = obj->CopyPoints(&count);
                break;
            case FRAME_LINKER:
                // A connector is taken by its handles, where its marks stand: its ends and the
                // middles of its inner segments.
                if (obj) points = static_cast<const TLLinker*>(obj)->CopyHandlePoints(&count);
                break;
            case FRAME_PIE:
                if (obj) points = obj->CopyPoints(&count);
                pieEnds = TRUE;
                break;
            default:
                return -1;
        }
    }
    int hit = -1;
    for (int i = 0; points && i < count && hit < 0; ++i) {
        // On a pie just the first point and the last but one can be taken: with 10 points, indices
        // 0 and 8.
        if (pieEnds && i != 0 && i != count - 2) continue;
        if (Hits(pt, points[i].x + m_rect.left, points[i].y + m_rect.top, tolerance)) hit = i;
    }
    delete[] points;
    return hit;
}

// Takes an index as returned by HitTestVertex. Only a text frame with a shape has an answer that
// depends on the index.
int TLFrame::GetVertexHitKind(int vertex) const {
    if (IsTextFrameKind(this) && m_pShape) return m_pShape->GetHandleLimit(vertex);
    return 10;
}

// Tests the upright rectangle without margins or turned corners. Edges exactly on the paper's edge
// are inside; a frame without a page is not.
BOOL TLFrame::IsInsidePaper() const {
    if (!m_pPage) return FALSE;
    const int w = m_pPage->m_pPaper->m_nWidth;
    const int h = m_pPage->m_pPaper->m_nHeight;
    auto within = [](int v, int limit) { return v >= 0 && v <= limit; };
    return within(m_rect.left, w) && within(m_rect.right, w) && within(m_rect.top, h) &&
           within(m_rect.bottom, h);
}

// Moves the frame without resizing it, and returns whether it then fits.
BOOL TLFrame::MoveInsidePaper() {
    if (IsInsidePaper()) return TRUE;
    if (!m_pPage) return FALSE;
    const int w = m_pPage->m_pPaper->m_nWidth;
    const int h = m_pPage->m_pPaper->m_nHeight;
    RECT r = m_rect;
    // The right edge is handled before the left so that a frame too wide ends flush left. On paper
    // 1000 wide, 200..1400 first becomes -200..1000, then 0..1200, and the result is FALSE. The
    // vertical steps follow the same order.
    if (r.right > w) OffsetRect(&r, w - r.right, 0);
    if (r.left < 0) OffsetRect(&r, -r.left, 0);
    if (r.bottom > h) OffsetRect(&r, 0, h - r.bottom);
    if (r.top < 0) OffsetRect(&r, 0, -r.top);
    SetRect(&r, TRUE);
    return IsInsidePaper();
}

// Moving is tried first, and the frame shrinks only if that was not enough. Both steps below keep
// the proportions and the top left corner.
void TLFrame::FitToPaper() {
    if (MoveInsidePaper() || !m_pPage) return;
    const int w = m_pPage->m_pPaper->m_nWidth;
    const int h = m_pPage->m_pPaper->m_nHeight;
    RECT r = m_rect;
    if (r.right > w) {
        r.bottom = LONG(float(w - r.left) / float(r.right - r.left) * float(r.bottom - r.top)) + r.top;
        r.right = w;
    }
    // This step works on the size left by the width step and can only narrow the frame further, so
    // the width still fits. On paper of 1000 x 500, a frame of 2000 x 2000 becomes 1000 x 1000,
    // then 500 x 500.
    if (r.bottom > h) {
        r.right = LONG(float(h - r.top) / float(r.bottom - r.top) * float(r.right - r.left)) + r.left;
        r.bottom = h;
    }
    SetRect(&r, TRUE);
}
