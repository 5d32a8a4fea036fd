// State of the selection highlight and of the line invalidation that outlives one call.
#pragma once

#include "platform/win/types.h"

class TLLine;

// While the pointer drags a block selection: the caret line and block x of the block last drawn.
struct TLBlockDragHighlight {
    BOOL active = FALSE;
    TLLine* prevLine = nullptr;
    int prevX = 0;
};
extern TLBlockDragHighlight g_SelectionHighlightState;

// Set when an invalidation stopped after the first line because input was waiting; the next full
// one also announces the lines that moved meanwhile.
extern BOOL g_bRedrawPending;
