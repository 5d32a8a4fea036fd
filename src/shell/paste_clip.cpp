// Pasting the internal clip into the view: one frame anchored at the caret, frames dropped onto the
// page, a cell block into a selected block, or text spliced in as a stream or a column.
#include "shell/tal_view.h"

void CTalView::PasteClipData() {}

BOOL CTalView::CreatePasteTextFrame() {
    return FALSE;
}

BOOL CTalView::ScrollRectIntoView(const RECT&) {
    return FALSE;
}
