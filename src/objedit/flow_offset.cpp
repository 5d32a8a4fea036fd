/*
 * Converts between a line position and its node offset by walking the flow's lines and summing
 * their character counts.
 */
#include "objedit/flow_offset.h"

#include "model/context/position.h"
#include "model/document/line.h"

DWORD TextFlowOffset(TLLine* line, WORD index) {
    DWORD offset = index;
    for (TLLine* l = line->PrevInFlow(); l; l = l->PrevInFlow()) offset += DWORD(l->GetCharCount());
    return offset;
}

bool TextFlowPosition(TLLine* first, DWORD offset, TLPosition* out) {
    for (TLLine* line = first; line; line = line->NextInFlow()) {
        const DWORD count = DWORD(line->GetCharCount());
        // An offset at a line's end stays there: with 5 characters, 5 gives index 5.
        if (offset <= count) {
            out->Set(line, WORD(offset));
            return true;
        }
        offset -= count;
    }
    return false;
}
