// The state of one press of the pen in text: what it hit, what it is doing and the selection end
// last highlighted.
#pragma once

#include "platform/win/types.h"

class TLFrame;
class TLLine;

// TLTextPointer::mode
enum TLTextPointerMode {
    TEXT_POINTER_IDLE = 0,
    TEXT_POINTER_PRESSED = 2,  // tap or drag not yet known
    TEXT_POINTER_SELECTING = 4,
    TEXT_POINTER_DRAGGING = 5,  // the selection is dragged to be dropped elsewhere
};

struct TLTextPointer {
    BYTE mode = TEXT_POINTER_IDLE;
    // The drag in TEXT_POINTER_DRAGGING moves the selected rows or columns of a table, not text.
    BOOL blockDrag = FALSE;
    TLFrame* hitFrame = nullptr;
    BOOL hitCell = FALSE;  // the hit frame is a table cell's text
    // The hit frame is placed in text (or is a table cell's text) and hostFrame holds its anchor.
    BOOL anchoredHit = FALSE;
    TLFrame* hostFrame = nullptr;
    // While a drag that began in an anchored frame selects: in that frame, not in its host's text.
    BOOL inHitFrame = FALSE;
    // The table engine's last answer: 0 when it took the event.
    int tableResult = 1;
    BOOL altHeld = FALSE;  // the drag selects a column block
    // The selection end as last highlighted: a move inverts from here to the new end.
    TLLine* lastLine = nullptr;
    WORD lastIndex = 0;
};
extern TLTextPointer g_TextPointer;

// The pointer position (client pixels) of the last drawn drag feedback.
extern POINT g_ptAutoScroll;
