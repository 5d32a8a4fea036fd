#include "model/table_cells.h"

#include "model/frame.h"

// Table parts hold no cells yet: every cell lookup finds none.

TLFrame* GetCellTextFrame(TLFrame*, int, int) {
    return nullptr;
}

TLFrame* GetNextCellTextFrame(TLFrame*) {
    return nullptr;
}

TLFrame* GetPrevCellTextFrame(TLFrame*) {
    return nullptr;
}

TLFrame* GetCellTableFrame(TLFrame*) {
    return nullptr;
}
