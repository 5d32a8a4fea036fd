// Blocks of text: cutting a range into lines, deleting it with what hangs on it, inserting lines
// and strings at the caret.
#include "model/line_list.h"
#include "model/tal_op.h"

int TLTalOp::CutTextRangeToLines(TLLine*, TLLine*, WORD, WORD, TLLineList*) {
    return 0;
}

int TLTalOp::DeleteTextBlock(CTalDoc*, TLLine*, TLLine*, WORD, WORD) {
    return 0;
}

int TLTalOp::RemoveNoteLines(CTalDoc*, const TLCharNodeArray*, WORD* firstFootnote, DWORD* footnoteValue,
                             WORD* firstEndnote, TLLineList*, TLLineList*) {
    if (firstFootnote) *firstFootnote = 0;
    if (footnoteValue) *footnoteValue = 0;
    if (firstEndnote) *firstEndnote = 0;
    return 0;
}

int TLTalOp::InsertLineList(TLLineList*, BOOL, int, int) {
    return 0;
}

void TLTalOp::DoInsertString(const char*, int, BOOL) {}
