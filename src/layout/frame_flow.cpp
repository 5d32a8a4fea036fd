#include "layout/frame_flow.h"

namespace TE {

int MoveLinesToFrame(TLLine*, TLFrame*) {
    return 0;
}
int MergeFrameLines(TLFrame*, TLFrame*) {
    return 0;
}
int MoveOverflowToNextFrame(CTalDoc*, TLPage*, TLFrame*, TLLine*) {
    return 0;
}
int MoveOverflowToNextPage(CTalDoc*, TLPage*, TLFrame*, TLLine*) {
    return 0;
}
TLLine* SplitLine(TLLine*, int, TLLine*, TLCaret*) {
    return nullptr;
}
TLLine* MoveHeadToPreviousLine(TLLine*, int, TLLine*, TLCaret*) {
    return nullptr;
}
void InvalidateLinesFrom(CTalDoc*, TLFrame*, TLLine*) {}
int DeleteEmptyLines(TLLine*, TLCaret*, int) {
    return 0;
}
int DeleteEmptyLine(TLLine*, TLCaret*, int) {
    return 0;
}
WORD FindFirstFootnoteFrom(CTalDoc*, TLFrame*, TLLine*) {
    return 0;
}
WORD FindFirstFootnoteOnPage(CTalDoc*, TLPage*, TLFrame*, TLLine*) {
    return 0;
}
int MoveFootnotesWithOverflow(CTalDoc*, TLPage*, TLFrame*, WORD) {
    return 0;
}
int CarryFootnotesToNextPage(CTalDoc*, TLPage*, WORD) {
    return 0;
}
int MoveToPrevWordStart(TLPosition&) {
    return 0;
}
int MoveToNextWordEnd(TLPosition&) {
    return 0;
}

}  // namespace TE
