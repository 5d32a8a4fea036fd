/*
 * Builds a shear or rotation for a four-point outline: each factory starts from the identity and
 * applies one step, which loads w, multiplies it into f and overwrites r.
 */
#include "geometry/xform.h"

#include <cmath>

#include "geometry/angles.h"

namespace {

void SetXformMatrix(double* m, double a, double b, double c, double d) {
    m[0] = a;
    m[1] = b;
    m[2] = c;
    m[3] = d;
}

}  // namespace

void TLXform::SetIdentity() {
    SetXformMatrix(f, 1, 0, 0, 1);
    SetXformMatrix(r, 1, 0, 0, 1);
}

void TLXform::Multiply() {
    SetXformMatrix(product, f[0] * w[0] + f[1] * w[2], f[0] * w[1] + f[1] * w[3], f[2] * w[0] + f[3] * w[2],
                   f[2] * w[1] + f[3] * w[3]);
    SetXformMatrix(f, product[0], product[1], product[2], product[3]);
}

void TLXform::ApplyShear(double kx, double ky) {
    SetXformMatrix(w, 1, ky, kx, 1);
    Multiply();
    // Undoes w exactly when kx or ky is 0, as in MakeShear.
    SetXformMatrix(r, 1, -ky, -kx, 1);
}

void TLXform::ApplyRotation(double degrees) {
    // For 90 degrees w is [[0, -1], [1, 0]] and r its transpose, so they cancel.
    const double phi = (360 - degrees) * kGeomDegree;
    SetXformMatrix(w, std::cos(phi), std::sin(phi), -std::sin(phi), std::cos(phi));
    Multiply();
    const double a = degrees * kGeomDegree;
    SetXformMatrix(r, std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
}

TLXform TLXform::MakeShear(const POINT outline[4]) {
    TLXform x{};
    x.SetIdentity();
    const double dy = double(outline[0].y) - outline[3].y;
    // Top (30, 0) and bottom (10, 40) give 20 / -40 = -0.5; a level edge divides by 1 instead of
    // 0.
    x.ApplyShear((double(outline[0].x) - outline[3].x) / (dy != 0 ? dy : 1), 0);
    return x;
}

TLXform TLXform::MakeRotation(const POINT outline[4]) {
    TLXform x{};
    x.SetIdentity();
    x.ApplyRotation(SegmentAngleDegrees(outline[3], outline[2]));
    return x;
}
