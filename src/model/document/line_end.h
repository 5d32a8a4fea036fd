// The last place a caret can stand in a line: before its paragraph mark, or after its last character
// where the paragraph goes on.
#pragma once

#include "model/document/line.h"

inline WORD LastCaretIndex(const TLLine* line) {
    const int count = line->GetCharCount();
    return WORD(line->IsParaEnd() && count > 0 ? count - 1 : count);
}
