// Saving and restoring the attribute indices of a range, for the attribute undo records.
#include "model/position.h"
#include "model/text_primitives.h"
#include "platform/afx/arrays.h"

int SaveCharAttIndices(const TLPosition&, const TLPosition&, CWordArray*, int) {
    return 0;
}

int SaveParaAttIndices(const TLPosition&, const TLPosition&, CWordArray*, BOOL) {
    return 0;
}
