#include "ui/dlg_int_field.h"

#include <algorithm>

#include "platform/win/dialog.h"

int ReadIntField(const CWnd* pDlg, int nID) {
    return int(pDlg->GetDlgItemInt(nID, nullptr, TRUE));
}

void WriteIntField(CWnd* pDlg, int nID, int nValue, BOOL& bFilling) {
    const BOOL filling = bFilling;
    bFilling = TRUE;
    ::SetDlgItemInt(pDlg->m_hWnd, nID, UINT(nValue), TRUE);
    bFilling = filling;
}

int ReadClampedField(CWnd* pDlg, int nID, int nLow, int nHigh, BOOL& bFilling) {
    const int typed = ReadIntField(pDlg, nID);
    const int value = std::clamp(typed, nLow, nHigh);
    if (value != typed) WriteIntField(pDlg, nID, value, bFilling);
    return value;
}
