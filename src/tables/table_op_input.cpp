// Typed codes, keys and pen events as the table engine sees them. Cell blocks cannot be selected by
// keys or the pen yet and the caret moves between cells as in any text, so the engine takes nothing
// and the caret gets all.
#include "tables/table_op.h"

int TLTableOP::OnChar(WORD, TLCaret*) {
    return 0;
}

int TLTableOP::OnKeyDown(UINT) {
    return 0;
}

int TLTableOP::OnMouseDown(HDC, CTalDoc*, BYTE, int, int, UINT) {
    return 1;
}
