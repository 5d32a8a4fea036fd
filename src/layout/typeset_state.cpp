#include "layout/typeset_state.h"

void TETypesetter::Reset() {}
int TETypesetter::ScanLineContent() {
    return 0;
}
int TETypesetter::CommitLine() {
    return 0;
}
void TETypesetter::AlignLine() {}
void TETypesetter::AlignSegment(int, int, int, int) {}
void TETypesetter::PlaceAnchoredFrames() {}
void TETypesetter::ShrinkAutoWidthBox() {}
void TETypesetter::RemeasureHeights() {}
int TETypesetter::EndLine() {
    return 0;
}
int TETypesetter::DecideContinuation() {
    return 0;
}
