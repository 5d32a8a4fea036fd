// Finding a paragraph of a test's text by its number.
#pragma once

#include "model/document/line.h"

// The first line of paragraph n (counted from 0) of the flow that starts with line.
inline TLLine* ParagraphLine(TLLine* line, int n) {
    for (int p = 0; p < n; line = line->NextInFlow())
        if (line->IsParaEnd()) ++p;
    return line;
}
