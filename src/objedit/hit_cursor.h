// The cursor that shows what lies under the pointer: the cursor table, loaded once and kept until the
// program ends, and the choice of cursor for a hit.
#pragma once

#include "platform/win/types.h"

class TLTrackState;

// Loads the program's cursors and the system cursors the hits use.
void LoadCursors();
// Sets the cursor, loading the table on the first call.
void SetCursorHandle(HCURSOR cursor);
// Sets the cursor for the hit recorded in st, given the current tool and edit mode.
void SetCursorForHitCode(const TLTrackState* st, short tool, short mode);
// Puts the pointer where it is and shows it again, so that it is drawn after a scroll or a modal loop.
void RestoreCursor();
