#include "layout/typesetter.h"

#include "model/frame.h"
#include "model/line.h"
#include "model/line_list.h"

int g_nLayoutPageNumber = 0;
BYTE g_bTextBoxGrown = 0;
BYTE g_bBulkEdit = 0;
BYTE g_bMovingNotes = 0;

namespace TE {

int FormatLine(CTalDoc*, TLLine*, int) {
    return 0;
}
TLLine* Reformat(CTalDoc*, TLLine*, TLLine*) {
    return nullptr;
}
TLLine* ReformatFrom(CTalDoc*, TLLine*) {
    return nullptr;
}
void ReformatFrame(CTalDoc*, TLFrame*) {}
void FormatToPage(TLTalOp*, int) {}
int ReformatAfterFrameChange(TLTalOp*, TLFrame*) {
    return 0;
}

TLLine* FindFirstUnformattedLine(TLFrame* frame) {
    TLLineList* lines = frame ? frame->GetLineList() : nullptr;
    if (!lines) return nullptr;
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line))
        if (line->m_nY == -1) return line;
    return nullptr;
}

int DeleteEmptyPagesFrom(CTalDoc*, int) {
    return 0;
}

}  // namespace TE
