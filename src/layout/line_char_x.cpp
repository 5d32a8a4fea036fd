/*
 * Gives a character's x position within its line, formatting the line again first when the stored
 * positions are out of date.
 */
#include <algorithm>

#include "layout/typesetter.h"
#include "model/document/line.h"

int TLLine::GetCharX(CTalDoc* doc, TLLine* line, WORD index) {
    if (!doc || !line || line->m_nY == -1) return 0;
    if (line->GetFlag(LF_DIRTY) || !line->GetFlag(LF_XPOSVALID)) {
        // Only the positions are rebuilt: the line keeps its place.
        if (TE::FormatLine(doc, line, 0) == TE_FAILED) return 0;
        if (line->m_nY == -1 || !line->GetFlag(LF_XPOSVALID)) return 0;
    }
    const int count = line->GetCharCount();
    // A line of count characters needs count + 1 positions; larger indices take the last.
    if (line->m_XPos.GetSize() <= count) return 0;
    return int(line->m_XPos[std::min<int>(index, count)]);
}
