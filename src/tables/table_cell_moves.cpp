// The caret's moves between neighbouring cells. No table holds a caret cell yet (the document's
// table engine is not active), so no move is made.
#include "tables/table_op.h"

int TLTableOP::MoveToCellLeft(TLCell*, BOOL) {
    return 0;
}

int TLTableOP::MoveToCellRight(TLCell*, BOOL) {
    return 0;
}

int TLTableOP::MoveToCellUp(TLCell*, BOOL) {
    return 0;
}

int TLTableOP::MoveToCellDown(TLCell*, BOOL) {
    return 0;
}
