// The union of the rectangles of a list's frames.
#pragma once

#include "platform/win/types.h"

class TLFrameList;

// {0, 0, 0, 0} for an empty or missing list.
void GetFrameListBounds(TLFrameList* list, RECT* out);
