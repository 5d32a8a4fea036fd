// Whether two points are the same point.
#pragma once

#include "platform/win/types.h"

inline bool SamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}
