// Putting the caret at the start of a frame's text.
#include "model/caret.h"
#include "model/error_reporter.h"
#include "model/frame.h"

namespace {
// The unexpected-error code of a text frame that has no line.
const int kErrFrameWithoutLine = 1000;
}  // namespace

void TLCaret::SetToFrameStart(TLFrame* frame, BOOL notify) {
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    if (!first) {
        if (frame) TLErrorReporter().ShowUnexpectedError(kErrFrameWithoutLine);
        SetPosition(nullptr, 0, CARET_OFF, FALSE, FALSE);
        SetAnchor(nullptr, 0);
        return;
    }
    SetAnchor(nullptr, 0);
    SetPosition(first, 0, CARET_SHOWN, TRUE, notify);
}
