// The caret's look at the input queue: typing waits in it while the layout runs.
#include "model/caret.h"
#include "platform/win/user.h"

BOOL TLCaret::IsInputPending() {
    MSG msg;
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_CHAR), UINT(WM_IME_COMPOSITION)}) {
        if (PeekMessageW(&msg, nullptr, message, message, PM_NOREMOVE)) return TRUE;
    }
    return FALSE;
}
