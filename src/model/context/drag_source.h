// The text position a drag started from. The layout keeps it on the same characters when it splits,
// joins or deletes lines, so that the drop still knows what to move.
#pragma once

#include "model/context/position.h"

extern TLPosition g_DragSourcePos;
