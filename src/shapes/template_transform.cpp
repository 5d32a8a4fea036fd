// The normalisation passes of a template: rotation and shear are taken out of and put back into
// its paths, connection points and control points by one transformation each, so that the
// outline stays on its control points.
#include <cmath>
#include <cstdint>

#include "geometry/angles.h"
#include "geometry/saturate.h"
#include "shapes/template.h"

namespace {

// p turned by degrees about c, each coordinate truncated before the centre is added.
POINT TurnAbout(POINT c, POINT p, double degrees) {
    const double a = degrees * (1.0 / 180.0) * kGeomPi;
    const double dx = double(p.x) - c.x, dy = double(p.y) - c.y;
    return {ClampToInt(int64_t(TruncToInt(dx * std::cos(a) - dy * std::sin(a))) + c.x),
            ClampToInt(int64_t(TruncToInt(dx * std::sin(a) + dy * std::cos(a))) + c.y)};
}

}  // namespace

// The rotation comes out about the middle of the logical rect, by the angle of the top edge.
void TLTemplate::RotateStored() {
    m_ptRotCentre = {int((int64_t(m_rcLogical.left) + m_rcLogical.right) >> 1),
                     int((int64_t(m_rcLogical.top) + m_rcLogical.bottom) >> 1)};
    m_dRotation = SegmentAngleDegrees(m_ptControl[0], m_ptControl[1]);
    const POINT c = m_ptRotCentre;
    const double angle = m_dRotation;
    ForEachStoredPoint([&](POINT& p) { p = TurnAbout(c, p, angle); });
}

void TLTemplate::RotateStoredB() {
    const POINT c = m_ptRotCentre;
    const double angle = 360.0 - m_dRotation;
    ForEachStoredPoint([&](POINT& p) { p = TurnAbout(c, p, angle); });
}

// The shear comes out by the factors of the left edge's lean; the x factor changes sign, so that
// ShearPointsY puts back what was taken out.
void TLTemplate::ShearPointsX() {
    SetShearFactor(2, ClampToInt(int64_t(m_ptControl[0].x) - m_ptControl[3].x));
    ShearStoredPoints();
    m_dShearX = -m_dShearX;
}

void TLTemplate::ShearPointsY() {
    ShearStoredPoints();
}

void TLTemplate::ShearStoredPoints() {
    const POINT c = m_ptRotCentre;
    ForEachStoredPoint([&](POINT& p) {
        const double dx = double(p.x) - c.x, dy = double(p.y) - c.y;
        p = {ClampToInt(int64_t(p.x) - TruncToInt(dy * m_dShearX)),
             ClampToInt(int64_t(p.y) + TruncToInt(dx * m_dShearY))};
    });
}
