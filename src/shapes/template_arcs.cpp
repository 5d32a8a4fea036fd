// Arc samples that the family builders append to their paths.
#include <cmath>
#include <cstdint>

#include "geometry/saturate.h"
#include "shapes/template.h"

namespace {

const double kTemplateTurn = 6.283185307;
// No arc takes more samples than this, whatever its angles and step.
const int kMaxArcSamples = 65536;

// The sine term is subtracted because y grows downward, so angles run counter-clockwise on screen:
// 90 degrees lands above the centre. The sum is formed in 64 bits and then clamped, so extreme
// centres do not wrap.
void AppendArcSample(TLPointArray& points, TLFlagList& flags, int cx, int cy, double r, double sx, double sy,
                     double a) {
    points.Add(POINT{ClampToInt(int64_t(TruncToInt(std::cos(a) * r * sx)) + cx),
                     ClampToInt(int64_t(cy) - TruncToInt(std::sin(a) * r * sy))});
    flags.Add(BYTE(PF_CURVE));
}

}  // namespace

void TLTemplate::AppendArcPoints(TLPointArray& points, TLFlagList& flags, int cx, int cy, double r, double sx,
                                 double sy, double a0, double a1, double step) {
    if (!(step > 0)) return;
    // One turn makes the arc pass through zero: from 5.0 to 1.0 the end becomes about 7.28.
    if (a0 >= a1) a1 += kTemplateTurn;
    int n = 0;
    // Starting half a step in leaves both ends out: 0 to 1 by 0.5 samples 0.25 and 0.75.
    for (double a = a0 + step * 0.5; a < a1 && n < kMaxArcSamples; a += step, ++n)
        AppendArcSample(points, flags, cx, cy, r, sx, sy, a);
}

void TLTemplate::AppendEllipticArcPoints(TLPointArray& points, TLFlagList& flags, int cx, int cy, double r,
                                         double sx, double sy, double a0, double a1, double step) {
    if (!(step > 0)) return;
    if (a0 <= a1) a0 += kTemplateTurn;
    int n = 0;
    for (double a = a0 - step * 0.5; a > a1 && n < kMaxArcSamples; a -= step, ++n)
        AppendArcSample(points, flags, cx, cy, r, sx, sy, a);
}
