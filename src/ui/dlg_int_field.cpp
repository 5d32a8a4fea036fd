#include "ui/dlg_int_field.h"

#include <algorithm>

#include "platform/afx/msgbox.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/user.h"
#include "res/string_ids.h"

namespace {

// Messages of ConfirmIntField that are up.
int s_nIntFieldMessages = 0;

}  // namespace

bool IntFieldMessageShown() {
    return s_nIntFieldMessages > 0;
}

int ReadIntField(const CWnd* pDlg, int nID) {
    return int(pDlg->GetDlgItemInt(nID, nullptr, TRUE));
}

void WriteIntField(CWnd* pDlg, int nID, int nValue, BOOL& bFilling) {
    const BOOL filling = bFilling;
    bFilling = TRUE;
    ::SetDlgItemInt(pDlg->m_hWnd, nID, UINT(nValue), TRUE);
    bFilling = filling;
}

void AcceptDigitsOnly(CWnd* pDlg, std::initializer_list<int> ids) {
    for (int nID : ids)
        if (HWND hField = ::GetDlgItem(pDlg->m_hWnd, nID))
            ::SetWindowLongW(hField, GWL_STYLE, ::GetWindowLongW(hField, GWL_STYLE) | ES_NUMBER);
}

int SettleIntField(CWnd* pDlg, int nID, int nLow, int nHigh, BOOL& bFilling) {
    BOOL bRead = FALSE;
    const int typed = int(pDlg->GetDlgItemInt(nID, &bRead, TRUE));
    const int value = std::clamp(typed, nLow, nHigh);
    if (value != typed || !bRead) {
        WriteIntField(pDlg, nID, value, bFilling);
        ::MessageBeep(0xFFFFFFFF);
    }
    return value;
}

void ShowOutOfRangeMessage(LPCWSTR lpszLow, LPCWSTR lpszHigh, LPCWSTR lpszUnit) {
    CString message;
    message.Format(IDS_NUMBER_OUT_OF_RANGE, lpszLow, lpszHigh, lpszUnit);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

BOOL ConfirmIntField(CWnd* pDlg, int nID, int nLow, int nHigh) {
    BOOL bRead = FALSE;
    const int value = int(pDlg->GetDlgItemInt(nID, &bRead, TRUE));
    if (bRead && value >= nLow && value <= nHigh) return TRUE;
    CString low, high;
    low.Format(u"%d", nLow);
    high.Format(u"%d", nHigh);
    ++s_nIntFieldMessages;
    ShowOutOfRangeMessage(low, high, u"");
    --s_nIntFieldMessages;
    HWND hField = ::GetDlgItem(pDlg->m_hWnd, nID);
    ::SetFocus(hField);
    ::SendMessageW(hField, EM_SETSEL, 0, -1);
    return FALSE;
}
