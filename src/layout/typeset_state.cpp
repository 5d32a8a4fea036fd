/*
 * Defines driving steps of TETypesetter that neither read nor change the object: those with a
 * result return 0, and the others do nothing.
 */
#include "layout/typeset_state.h"

int TETypesetter::Setup(CTalDoc*, TLPage*, TLFrame*, TLLine*) {
    return 0;
}
int TETypesetter::IsReady() const {
    return 0;
}
int TETypesetter::PrepareLine() {
    return 0;
}
int TETypesetter::ComputeLineTop() {
    return 0;
}
int TETypesetter::ComputeBottomLimit() {
    return 0;
}
int TETypesetter::MeasureNodes(int) {
    return 0;
}
// The rectangle is left unwritten, so a caller must not read it without having set it beforehand.
int TETypesetter::FindLineSegments(RECT*, int) {
    return 0;
}
void TETypesetter::ScanRunAroundState() {}
int TETypesetter::MayForceFirstLine() {
    return 0;
}
int TETypesetter::FitLineVertically() {
    return 0;
}
int TETypesetter::GetLineRectInFrame(RECT*) {
    return 0;
}
int TETypesetter::BeginLine() {
    return 0;
}
int TETypesetter::ComposeLine(int) {
    return 0;
}
int TETypesetter::CountNodesThatFit(TLLine*, int, int, int) {
    return 0;
}
// The width is not stored through the pointer; it keeps the value the caller gave it.
int TETypesetter::MeasureTabRun(int, int, int, int*) {
    return 0;
}
int TETypesetter::MeasureField(int, WORD*) {
    return 0;
}
int TETypesetter::HandleHardBreak(int) {
    return 0;
}
int TETypesetter::CanHangPunctuation(int) {
    return 0;
}
int TETypesetter::ApplyLineBreakRules(int) {
    return 0;
}
int TETypesetter::ApplyWordProtection(int) {
    return 0;
}
void TETypesetter::GrowAutoWidthBox() {}
