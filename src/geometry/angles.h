// Directions of segments, rotation of points about a centre and the crossing point of two lines.
// Angles are degrees, counterclockwise as seen on the page (y grows downward); they are turned into
// radians with the geometry's own value of pi.
#pragma once

#include "platform/win/types.h"

// The value of pi and of a full turn that all drawing geometry uses, and one degree in radians.
inline constexpr double kGeomPi = 3.1415926535;
inline constexpr double kGeomTwoPi = 6.283185307;
inline constexpr double kGeomHalfPi = 1.57079632675;
inline constexpr double kGeomThreeHalfPi = 4.71238898025;
inline constexpr double kGeomDegree = 0.017453292519444445;

// Direction of the segment from (x1, y1) to (x2, y2) in [0, 360); 0 for a zero-length segment.
double SegmentAngleDegrees(int x1, int y1, int x2, int y2);
inline double SegmentAngleDegrees(POINT from, POINT to) {
    return SegmentAngleDegrees(from.x, from.y, to.x, to.y);
}

// The point turned counterclockwise (as seen) by the angle about the centre, rounded half away from
// zero. An angle whose 360 - angle truncates to a multiple of 360 leaves the point as it is.
POINT RotatePointAboutCentre(POINT centre, POINT p, double degrees);

// One angle's rotation with its cosine and sine worked out once, for turning several points by it:
// each gives what RotatePointAboutCentre gives for that angle.
class TLRotation {
  public:
    explicit TLRotation(double degrees);
    POINT Apply(POINT centre, POINT p) const;

  private:
    bool m_bNone;  // leaves points as they are
    double m_cos = 1;
    double m_sin = 0;
};

// Crossing point of the line through p1, p2 with the line through p3, p4. Coincident points of
// either line or parallel lines give the average of the four points.
POINT IntersectLines(POINT p1, POINT p2, POINT p3, POINT p4);
