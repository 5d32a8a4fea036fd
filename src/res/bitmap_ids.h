// Identifiers of the bitmaps.
#pragma once

// The 12 x 12 mark drawn where a frame's text does not fit.
#define IDB_OVERFLOW_MARK 139
#define OVERFLOW_MARK_SIZE 12
