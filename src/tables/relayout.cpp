#include "tables/relayout.h"

void RelayoutFrame(CTalDoc*, TLLine*) {}
