/*
 * Reads, writes and checks whole numbers in edit fields, each found by its dialog and control id.
 * An invalid value meets one of two ends: SettleIntField replaces it, while ConfirmIntField keeps
 * the text and sends the user back to it. Writes go through WriteIntField, whose flag
 * TLTypedFields::Note can use to tell them from typing. A counter shared across the file marks the
 * time a refusal message is up.
 */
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

// An empty or unreadable field gives 0, the same as a typed 0; IntFieldHolds can tell them apart.
int ReadIntField(const CWnd* pDlg, int nID) {
    return int(pDlg->GetDlgItemInt(nID, nullptr, TRUE));
}

void WriteIntField(CWnd* pDlg, int nID, int nValue, BOOL& bFilling) {
    // The earlier flag is restored rather than cleared, so a write inside a larger fill does not
    // end that fill early.
    const BOOL filling = bFilling;
    bFilling = TRUE;
    ::SetDlgItemInt(pDlg->m_hWnd, nID, UINT(nValue), TRUE);
    bFilling = filling;
}

void AcceptDigitsOnly(CWnd* pDlg, std::initializer_list<int> ids) {
    // The style also blocks a minus sign, so it suits only fields without negative values. Ids
    // with no control are skipped.
    for (int nID : ids)
        if (HWND hField = ::GetDlgItem(pDlg->m_hWnd, nID))
            ::SetWindowLongW(hField, GWL_STYLE, ::GetWindowLongW(hField, GWL_STYLE) | ES_NUMBER);
}

int SettleIntField(CWnd* pDlg, int nID, int nLow, int nHigh, BOOL& bFilling) {
    BOOL bRead = FALSE;
    const int typed = int(pDlg->GetDlgItemInt(nID, &bRead, TRUE));
    // An unreadable field counts as 0: limits 5 to 20 give 5, limits -10 to 10 give 0. It is
    // written back either way, so the field never stays empty. nLow must not exceed nHigh.
    const int value = std::clamp(typed, nLow, nHigh);
    if (value != typed || !bRead) {
        WriteIntField(pDlg, nID, value, bFilling);
        ::MessageBeep(0xFFFFFFFF);
    }
    return value;
}

void ShowOutOfRangeMessage(LPCWSTR lpszLow, LPCWSTR lpszHigh, LPCWSTR lpszUnit, LPCWSTR lpszName) {
    CString message;
    if (lpszName && *lpszName)
        message.Format(IDS_FIELD_OUT_OF_RANGE, lpszName, lpszLow, lpszHigh, lpszUnit);
    else
        message.Format(IDS_NUMBER_OUT_OF_RANGE, lpszLow, lpszHigh, lpszUnit);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

CString FieldLabelName(HWND hField) {
    // The previous window in z-order is the one before the field in the dialog's control order, so
    // the label must come directly before its field.
    HWND hLabel = hField ? ::GetWindow(hField, GW_HWNDPREV) : nullptr;
    WCHAR cls[32] = {};
    while (hLabel && ::GetClassNameW(hLabel, cls, 32) && CString(cls).CompareNoCase(UPDOWN_CLASSW) == 0)
        hLabel = ::GetWindow(hLabel, GW_HWNDPREV);
    if (!hLabel || !::GetClassNameW(hLabel, cls, 32) || CString(cls).CompareNoCase(u"static") != 0)
        return CString();
    WCHAR text[128] = {};
    ::GetWindowTextW(hLabel, text, 128);
    CString name = text;
    // "폭(&W) :" names the field 폭.
    const int open = name.Find(u"(&");
    const int close = open >= 0 ? name.Find(u')', open) : -1;
    if (close > open) name.Delete(open, close - open + 1);
    name.Remove(u'&');
    name.TrimRight();
    // Noted before the trim removes the question mark. "줄 간격은 ?" becomes "줄 간격은" and then "줄 간격";
    // without the mark a final 은 or 는 stays, as it may belong to the word.
    const bool asks = !name.IsEmpty() && name[name.GetLength() - 1] == u'?';
    name.TrimRight(u" :?");
    if (asks && !name.IsEmpty() &&
        (name[name.GetLength() - 1] == u'은' || name[name.GetLength() - 1] == u'는'))
        name.Delete(name.GetLength() - 1);
    name.TrimRight();
    return name;
}

bool IntFieldHolds(const CWnd* pDlg, int nID, int nLow, int nHigh) {
    BOOL bRead = FALSE;
    const int value = int(pDlg->GetDlgItemInt(nID, &bRead, TRUE));
    // Without bRead an empty field would pass as 0 whenever the range includes 0.
    return bRead && value >= nLow && value <= nHigh;
}

BOOL ConfirmIntField(CWnd* pDlg, int nID, int nLow, int nHigh, LPCWSTR lpszName, LPCWSTR lpszUnit) {
    if (IntFieldHolds(pDlg, nID, nLow, nHigh)) return TRUE;
    CString low, high;
    low.Format(u"%d", nLow);
    high.Format(u"%d", nHigh);
    // Raised only around the message, so it is down again when the focus returns to the field.
    ++s_nIntFieldMessages;
    ShowOutOfRangeMessage(low, high, lpszUnit ? lpszUnit : u"", lpszName);
    --s_nIntFieldMessages;
    HWND hField = ::GetDlgItem(pDlg->m_hWnd, nID);
    ::SetFocus(hField);
    ::SendMessageW(hField, EM_SETSEL, 0, -1);
    return FALSE;
}

void TLTypedFields::Note(int nID, int nCode, BOOL bFilling) {
    if (nCode != EN_CHANGE) return;
    if (bFilling)
        Clear(nID);
    else
        m_nMask |= Bit(nID);
}

// The bit follows the position in m_ids, not the id: the third field gives 4. An unknown id gives
// 0, so marking or clearing it changes nothing. The mask has room for as many fields as an
// unsigned has bits.
unsigned TLTypedFields::Bit(int nID) const {
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == nID) return 1u << i;
    return 0;
}
