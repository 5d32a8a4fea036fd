/*
 * Forwards the longer form to the two-argument one, which does nothing.
 */
#include "tables/relayout.h"

void RelayoutFrame(CTalDoc*, TLLine*) {}

void RelayoutFrame(CTalDoc* doc, TLLine* first, TLLine*, int, int, CTalView*) { RelayoutFrame(doc, first); }
