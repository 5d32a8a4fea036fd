// The normalisation passes of a template: rotation and shear are taken out of and put back into
// its paths and connection points together with the drawing object's points and control points,
// about the same centre by the same amounts, so that the outline stays on its control points.
#include <cstdint>

#include "geometry/angles.h"
#include "geometry/saturate.h"
#include "shapes/template.h"

template <class F>
void TLTemplate::ForEachOutlinePoint(F f) {
    for (TLPointArray* a : {&m_strokePoints, &m_fillPoints, &m_hatchPoints})
        for (INT_PTR i = 0; i < a->GetSize(); ++i) f((*a)[i]);
    for (int i = 0; m_pConnPoints && i < m_nConnPoints; ++i) f(m_pConnPoints[i]);
}

void TLTemplate::RotateStored() {
    TLDrawObj::RotateStored();
    const POINT c = m_ptRotCentre;
    const double back = -m_dRotation;
    ForEachOutlinePoint([&](POINT& p) { p = RotatePointAboutCentre(c, p, back); });
}

void TLTemplate::RotateStoredB() {
    TLDrawObj::RotateStoredB();
    const POINT c = m_ptRotCentre;
    const double angle = m_dRotation;
    ForEachOutlinePoint([&](POINT& p) { p = RotatePointAboutCentre(c, p, angle); });
}

void TLTemplate::ShearPointsX() {
    TLDrawObj::ShearPointsX();
    const POINT c = m_ptRotCentre;
    ForEachOutlinePoint([&](POINT& p) {
        const int x = p.x;
        p.x = ClampToInt(int64_t(p.x) - TruncToInt((double(p.y) - c.y) * m_dShearX));
        p.y = ClampToInt(int64_t(p.y) + TruncToInt((double(x) - c.x) * m_dShearY));
    });
}

void TLTemplate::ShearPointsY() {
    TLDrawObj::ShearPointsY();
    const POINT c = m_ptRotCentre;
    ForEachOutlinePoint([&](POINT& p) {
        const int x = p.x;
        p.x = ClampToInt(int64_t(p.x) + TruncToInt((double(p.y) - c.y) * m_dShearX));
        p.y = ClampToInt(int64_t(p.y) + TruncToInt((double(x) - c.x) * m_dShearY));
    });
}
