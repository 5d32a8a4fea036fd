/*
 * Picks and sets the mouse cursor from a recorded hit, the current tool and the edit mode. A
 * single static table holds the cursor handles; both setters call LoadCursors when its loaded flag
 * is still off. SetCursorForHitCode decides in a fixed order: tools with their own cursor, lines
 * and connectors, the hit code, and last the edit mode if nothing was hit. Each choice ends in
 * SetCursorHandle.
 */
#include "objedit/hit_cursor.h"

#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"

namespace {

// Tools with a cursor of their own over every hit.
const short kToolNoCursor = 11;
const short kToolPencil = 12;
const short kToolEraser = 13;
// Drawing modes without a name elsewhere.
const short kModeConnector = 13;
const short kModeConnected = 35;

struct HitCursorTable {
    BOOL loaded = FALSE;
    HCURSOR program[IDCUR_LAST_CURSOR - IDCUR_FIRST_CURSOR + 1] = {};
    HCURSOR arrow = nullptr;
    HCURSOR wait = nullptr;
    HCURSOR sizeNwse = nullptr;
    HCURSOR sizeNesw = nullptr;
    HCURSOR sizeWe = nullptr;
    HCURSOR sizeNs = nullptr;
};
HitCursorTable s_HitCursors;

// The id must lie between IDCUR_FIRST_CURSOR and IDCUR_LAST_CURSOR, since the index is not
// checked; the 0 that HitCodeCursorId can return is no valid id here.
HCURSOR ProgramCursorHandle(int id) {
    return s_HitCursors.program[id - IDCUR_FIRST_CURSOR];
}

// The program cursor for a hit code of 1 to 33; 0 for one of the system cursors or none.
int HitCodeCursorId(BYTE hit) {
    switch (hit) {
        case 9:
        case 10:
            return IDCUR_CROSS_LINE;
        // Code 11 is the system arrow and, like codes 1 to 8, is taken by HitCodeCursor before it
        // asks here.
        case 11:
            return 0;
        case 12:
            return IDCUR_SIZE_LEFT_RIGHT;
        case 13:
            return IDCUR_SIZE_UP_DOWN;
        case 14:
            return IDCUR_MOVE_FOUR_WAY;
        case 15:
            return IDCUR_MOVE_ANCHORED;
        case 16:
            return IDCUR_ARROW_RIGHT_ONE;
        case 17:
            return IDCUR_ARROW_DOWN;
        case 18:
            return IDCUR_ARROW_RIGHT;
        case 19:
            return IDCUR_SPLIT_COLUMNS;
        case 20:
        case 22:
            return IDCUR_NO;
        case 21:
            return IDCUR_SPLIT_ROWS;
        case 23:
            return IDCUR_MOVE_LOBES;
        case 24:
            return IDCUR_IBEAM;
        case 25:
            return IDCUR_IBEAM_VERTICAL;
        case 26:
            return IDCUR_HAND;
        case 27:
            return IDCUR_IBEAM_SMALL_TABLE;
        case 28:
            return IDCUR_IBEAM_TABLE;
        case 29:
            return IDCUR_ARROW_MOVE;
        case 30:
            return IDCUR_ARROW_LEFT_RIGHT;
        case 31:
            return IDCUR_ARROW_UP_DOWN;
        case 33:
            return IDCUR_HAND_LARGE;
        default:
            return 0;
    }
}

// The cursor for a hit code of 1 to 33 but 32.
HCURSOR HitCodeCursor(BYTE hit) {
    const HitCursorTable& t = s_HitCursors;
    switch (hit) {
        // Codes 1 to 8 are handle indexes: corners clockwise from the top left, then the top,
        // right, bottom and left sides. Opposite handles share an arrow, so 1 (top left) and 3
        // (bottom right) both get the NW-SE one.
        case 1:
        case 3:
            return t.sizeNwse;
        case 2:
        case 4:
            return t.sizeNesw;
        case 5:
        case 7:
            return t.sizeNs;
        case 6:
        case 8:
            return t.sizeWe;
        case 11:
            return t.arrow;
        default:
            return ProgramCursorHandle(HitCodeCursorId(hit));
    }
}

// The cursor of an edit mode where nothing lies under the pointer.
int ModeCursorId(short mode) {
    switch (mode) {
        case 2:
            return IDCUR_CROSS_TEXT_FRAME;
        case 3:
            return IDCUR_CROSS_TEXT_ARROW;
        case 4:
            return IDCUR_CROSS_RECT;
        case 5:
            return IDCUR_CROSS_ROUND_RECT;
        case 6:
            return IDCUR_CROSS_ELLIPSE;
        case 7:
            return IDCUR_CROSS_POLYGON;
        case 8:
            return IDCUR_CROSS_FLAG;
        case 9:
            return IDCUR_CROSS_ARC;
        case 10:
            return IDCUR_CROSS_WAVE;
        case 11:
            return IDCUR_CROSS_PIE;
        case 12:
            return IDCUR_CROSS_FREEHAND;
        case kModeConnector:
            return IDCUR_CONNECTOR;
        case kModeConnected:
            return IDCUR_CROSS_CONNECTED;
        case MODE_TABLE:
            return IDCUR_TABLE_DRAW;
        // A mode not listed gets the same cross as mode 4.
        default:
            return IDCUR_CROSS_RECT;
    }
}

}  // namespace

void LoadCursors() {
    HitCursorTable& t = s_HitCursors;
    for (int id = IDCUR_FIRST_CURSOR; id <= IDCUR_LAST_CURSOR; ++id)
        t.program[id - IDCUR_FIRST_CURSOR] = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
    t.arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    t.wait = ::LoadCursorW(nullptr, IDC_WAIT);
    t.sizeNwse = ::LoadCursorW(nullptr, IDC_SIZENWSE);
    t.sizeNesw = ::LoadCursorW(nullptr, IDC_SIZENESW);
    t.sizeWe = ::LoadCursorW(nullptr, IDC_SIZEWE);
    t.sizeNs = ::LoadCursorW(nullptr, IDC_SIZENS);
    // The flag is set whatever handles came back, so the setters do not load the table again.
    t.loaded = TRUE;
}

// A null cursor is allowed: Windows then shows none, which kToolNoCursor relies on.
void SetCursorHandle(HCURSOR cursor) {
    if (!s_HitCursors.loaded) LoadCursors();
    ::SetCursor(cursor);
}

void SetCursorForHitCode(const TLTrackState* st, short tool, short mode) {
    if (!s_HitCursors.loaded) LoadCursors();
    const HitCursorTable& t = s_HitCursors;
    if (tool == kToolNoCursor) return SetCursorHandle(nullptr);
    if (tool == kToolPencil) return SetCursorHandle(ProgramCursorHandle(IDCUR_PENCIL));
    if (tool == kToolEraser) return SetCursorHandle(ProgramCursorHandle(IDCUR_ERASER));
    const BYTE hit = st->m_nHitKind;
    const TLFrame* frame = st->m_pHitFrame;
    // A line or connector has no size arrows: a vertex and the body have their own cursors, and
    // any other hit on it, a handle included, shows the arrow.
    if (frame && (frame->m_nKind == FRAME_LINE || frame->m_nKind == FRAME_LINKER)) {
        if (hit == HIT_VERTEX) return SetCursorHandle(ProgramCursorHandle(IDCUR_CROSS_LINE));
        if (hit == HIT_FRAME) return SetCursorHandle(ProgramCursorHandle(IDCUR_MOVE_FOUR_WAY));
        return SetCursorHandle(t.arrow);
    }
    // These codes leave the cursor as it is. They must stop here, because HitCodeCursor would look
    // them up with id 0.
    if (hit == 32 || hit >= 34) return;
    if (hit != HIT_NONE) return SetCursorHandle(HitCodeCursor(hit));
    // Only a drawing mode with no tool chosen goes on to the cursor of its mode.
    if (tool != 0 || mode == MODE_SELECT || mode == MODE_TEXT) return SetCursorHandle(t.arrow);
    SetCursorHandle(ProgramCursorHandle(ModeCursorId(mode)));
}

// ShowCursor(TRUE) raises the display count by one each time, so repeated calls add up.
void RestoreCursor() {
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    ::SetCursorPos(pt.x, pt.y);
    ::ShowCursor(TRUE);
}
