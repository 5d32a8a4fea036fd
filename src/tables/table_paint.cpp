#include "tables/table_paint.h"

#include "model/document/frame.h"

void DrawTableFrame(CDC* pDC, TLDrawScale* scale, TLFrame* tableFrame) {
    if (tableFrame) tableFrame->DrawTableCells(pDC, scale);
}
