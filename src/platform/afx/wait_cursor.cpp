/*
 * Counts nested waits in one global counter, so that only the outermost begin and end change the
 * saved cursor.
 */
#include "platform/afx/wait_cursor.h"

#include "platform/win/user.h"

namespace {

int s_nWaitCursorCount = 0;
HCURSOR s_hcurWaitCursorRestore = nullptr;

}  // namespace

void AfxDoWaitCursor(int nCode) {
    HCURSOR hcurWait = ::LoadCursorW(nullptr, IDC_WAIT);
    if (nCode > 0) {
        HCURSOR hcurPrev = ::SetCursor(hcurWait);
        // A nested begin gets the hourglass back from SetCursor; saving that would lose the real
        // cursor.
        if (s_nWaitCursorCount++ == 0) s_hcurWaitCursorRestore = hcurPrev;
    } else if (nCode < 0) {
        if (s_nWaitCursorCount == 0) return;  // an end without a begin changes nothing
        if (--s_nWaitCursorCount == 0) ::SetCursor(s_hcurWaitCursorRestore);
    } else if (s_nWaitCursorCount > 0) {
        ::SetCursor(hcurWait);
    }
}
