// A pen drag through the host's input, as a person makes it: press, half way, there, release
// (screen pixels).
#pragma once

#include "platform/win/input.h"
#include "platform/win/types.h"

inline void HostDrag(POINT from, POINT to) {
    InputMouseMove(from.x, from.y);
    InputMouseButton(VK_LBUTTON, TRUE, from.x, from.y);
    InputMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    InputMouseMove(to.x, to.y);
    InputMouseButton(VK_LBUTTON, FALSE, to.x, to.y);
}
