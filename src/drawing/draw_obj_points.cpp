// Dragging the points of a drawing object and the backup of its geometry while it is tracked or
// painted; the two ends of a shape.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "drawing/draw_obj.h"
#include "geometry/angles.h"
#include "geometry/curve_flatten.h"
#include "geometry/saturate.h"
#include "model/document/frame.h"

void TLDrawObj::SaveState() {
    if (m_bStateSaved) return;
    m_bStateSaved = 1;
    m_rcSaved = m_rcLogical;
    m_pSavedControl = new POINT[4];
    std::copy(m_ptControl, m_ptControl + 4, m_pSavedControl);
    m_nSavedPoints = m_pPoints ? m_nPoints : 0;
    m_pSavedPoints = m_nSavedPoints ? new POINT[size_t(m_nSavedPoints)] : nullptr;
    if (m_nSavedPoints) std::copy(m_pPoints, m_pPoints + m_nSavedPoints, m_pSavedPoints);
}

void TLDrawObj::RestoreState() {
    if (!m_bStateSaved) return;
    m_rcLogical = m_rcSaved;
    if (m_pSavedControl) std::copy(m_pSavedControl, m_pSavedControl + 4, m_ptControl);
    SetPoints(m_pSavedPoints, m_nSavedPoints);
    FreeSaved();
    m_bStateSaved = 0;
}

void TLDrawObj::MovePoint(TLTalOp*, TLFrame* frame, const POINT* point, int index) {
    if (m_nObjKind == DRAW_PIE) {
        MovePiePoint(frame, point, index);
        return;
    }
    if (!m_pPoints || index < 0 || index >= m_nPoints) return;
    const RECT old = frame->m_rect;
    for (int i = 0; i < m_nPoints; ++i)
        m_pPoints[i] = {ClampToInt(int64_t(m_pPoints[i].x) + old.left),
                        ClampToInt(int64_t(m_pPoints[i].y) + old.top)};
    m_pPoints[index] = *point;
    const RECT r{GetMinX(m_pPoints, m_nPoints), GetMinY(m_pPoints, m_nPoints), GetMaxX(m_pPoints, m_nPoints),
                 GetMaxY(m_pPoints, m_nPoints)};
    frame->SetRect(&r, TRUE);
    frame->ResetCorners();
    const RECT now = frame->m_rect;
    for (int i = 0; i < m_nPoints; ++i)
        m_pPoints[i] = {ClampToInt(int64_t(m_pPoints[i].x) - now.left),
                        ClampToInt(int64_t(m_pPoints[i].y) - now.top)};
    m_rcLogical = {0, 0, ClampToInt(int64_t(r.right) - r.left), ClampToInt(int64_t(r.bottom) - r.top)};
    m_ptControl[0] = {0, 0};
    m_ptControl[1] = {m_rcLogical.right, 0};
    m_ptControl[2] = {m_rcLogical.right, m_rcLogical.bottom};
    m_ptControl[3] = {0, m_rcLogical.bottom};
    m_bTransformed = 1;
}

// The dragged handle of a pie sets one of its two angles: the slice is rebuilt on the circle that
// the shape's ellipse maps to.
void TLDrawObj::MovePiePoint(TLFrame* frame, const POINT* point, int index) {
    // The ends of the slice are the first and the second-to-last point.
    if (!m_pPoints || m_nPoints < 2) return;
    POINT q{ClampToInt(int64_t(point->x) - frame->m_rect.left),
            ClampToInt(int64_t(point->y) - frame->m_rect.top)};
    RotateStored();
    ShearPointsX();
    const POINT c = m_ptRotCentre;
    q = RotatePointAboutCentre(c, q, -m_dRotation);
    const int qx = q.x;
    q.x = ClampToInt(int64_t(q.x) - TruncToInt((double(q.y) - c.y) * m_dShearX));
    q.y = ClampToInt(int64_t(q.y) + TruncToInt((double(qx) - c.x) * m_dShearY));
    const POINT s = m_pPoints[0];
    const POINT e = m_pPoints[m_nPoints - 2];
    RecalcLogicalRect();
    const int hw = int((int64_t(m_rcLogical.right) - m_rcLogical.left) >> 1);
    const int hh = int((int64_t(m_rcLogical.bottom) - m_rcLogical.top) >> 1);
    int64_t rx = (int64_t(m_ptControl[1].x) - m_ptControl[0].x) >> 1;
    int64_t ry = (int64_t(m_ptControl[3].y) - m_ptControl[0].y) >> 1;
    if (rx == 0) rx = 1;
    if (ry == 0) ry = 1;
    const int64_t r = std::max(rx, ry);
    const POINT centre{hw, hh};
    // Integer division truncating toward zero; the product is taken in double so that damaged
    // coordinates cannot overflow it.
    auto toCircle = [&](POINT p) {
        return POINT{ClampToInt(int64_t(TruncToInt(double(r) * (int64_t(p.x) - hw) / double(rx))) + hw),
                     ClampToInt(int64_t(TruncToInt(double(r) * (int64_t(p.y) - hh) / double(ry))) + hh)};
    };
    const double a0 = SegmentAngleDegrees(centre, toCircle(index == 0 ? s : q)) * kGeomDegree;
    double a1 = SegmentAngleDegrees(centre, toCircle(index == 0 ? q : e)) * kGeomDegree;
    if (a0 > a1) a1 += kGeomTwoPi;
    std::vector<POINT> pts = ArcToPolygonPoints(ClampToInt(r), a0, a1);
    for (POINT& p : pts) p = {ClampToInt(rx * p.x / r + hw), ClampToInt(ry * p.y / r + hh)};
    SetPoints(pts.data(), int(pts.size()));
    ShearPointsY();
    RotateStoredB();
    m_bTransformed = 1;
}

namespace {

// Whether the arc's curve ends a (its first point) and b (its second-to-last) swap roles, b being
// the start: when a lies strictly left of and above b, or strictly right of and below it.
bool PointsArcEndsSwapped(POINT a, POINT b) {
    return (a.x < b.x && a.y < b.y) || (a.x > b.x && a.y > b.y);
}

}  // namespace

void TLDrawObj::GetStartPoint(POINT* out) const {
    if (!m_pPoints || m_nPoints < 1) {
        *out = {m_rcLogical.left, m_rcLogical.top};
        return;
    }
    *out = m_pPoints[0];
    if (m_nObjKind == DRAW_ARC && m_nPoints >= 2 &&
        PointsArcEndsSwapped(m_pPoints[0], m_pPoints[m_nPoints - 2]))
        *out = m_pPoints[m_nPoints - 2];
}

void TLDrawObj::GetEndPoint(POINT* out) const {
    if (!m_pPoints || m_nPoints < 1) {
        *out = {m_rcLogical.right, m_rcLogical.bottom};
        return;
    }
    *out = m_pPoints[m_nPoints - 1];
    if (m_nObjKind == DRAW_ARC && m_nPoints >= 2)
        *out = PointsArcEndsSwapped(m_pPoints[0], m_pPoints[m_nPoints - 2]) ? m_pPoints[0]
                                                                            : m_pPoints[m_nPoints - 2];
}
