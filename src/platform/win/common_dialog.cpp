/*
 * Keeps one process-wide failure code that a getter reads back.
 */
#include "platform/win/common_dialog.h"

namespace {

DWORD g_dwError = 0;

}  // namespace

DWORD CommDlgExtendedError() {
    return g_dwError;
}

void CommDlgSetExtendedError(DWORD dwError) {
    g_dwError = dwError;
}
