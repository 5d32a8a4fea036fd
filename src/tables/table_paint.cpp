#include "tables/table_paint.h"

#include "model/frame.h"

void DrawTableFrame(CDC* pDC, TLDrawScale* scale, TLFrame* tableFrame) {
    if (tableFrame) tableFrame->DrawTableCells(pDC, scale);
}
