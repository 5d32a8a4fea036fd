// What a picker or numeric edit tells its dialog when the user chooses a value: WM_NOTIFY, code
// NM_CLICK (-2), with the value in an NMVALUE.
#pragma once

#include "platform/win/ctl_defs.h"
#include "platform/win/user.h"

inline void SendValueNotice(HWND hDlg, int nID, LONG_PTR value) {
    NMVALUE record{};
    record.hdr.hwndFrom = GetDlgItem(hDlg, nID);
    record.hdr.idFrom = UINT_PTR(nID);
    record.hdr.code = UINT(NM_CLICK);
    record.lValue = value;
    SendMessageW(hDlg, WM_NOTIFY, WPARAM(nID), LPARAM(&record));
}
