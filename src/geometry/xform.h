// 2 x 2 transform matrices for slanting and turning four-point outlines: the forward matrix F, the
// reverse matrix R, a work matrix W and the product of the last multiplication, row by row.
#pragma once

#include "platform/win/types.h"

struct TLXform {
    double f[4];
    double r[4];
    double w[4];
    double product[4];

    // F and R become the identity.
    void SetIdentity();
    // F becomes F W.
    void Multiply();
    // Slants by kx along x and ky along y: W = [[1, ky], [kx, 1]], F = F W, R the reverse slant.
    void ApplyShear(double kx, double ky);
    // Turns by degrees counterclockwise (as seen): W from 360 - degrees, F = F W; R from degrees.
    void ApplyRotation(double degrees);
    // For an outline top left, top right, bottom right, bottom left: the slant of its left edge, or
    // the direction of its bottom edge.
    static TLXform MakeShear(const POINT outline[4]);
    static TLXform MakeRotation(const POINT outline[4]);
};
