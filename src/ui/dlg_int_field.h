// Signed whole-number edit fields of a dialog. Writing raises the dialog's filling flag for the
// moment of the write, so the field's own change notification is taken for the dialog's filling
// and changes nothing.
#pragma once

#include "platform/afx/wnd.h"

int ReadIntField(const CWnd* pDlg, int nID);
void WriteIntField(CWnd* pDlg, int nID, int nValue, BOOL& bFilling);
// Clamps the field's value to nLow..nHigh, writing the clamped value back when it differs.
int ReadClampedField(CWnd* pDlg, int nID, int nLow, int nHigh, BOOL& bFilling);
// The message that a field takes values from low to high (the unit written after high), for a
// value refused on OK.
void ShowOutOfRangeMessage(LPCWSTR lpszLow, LPCWSTR lpszHigh, LPCWSTR lpszUnit);
// For OK: TRUE when the field holds a whole number within nLow..nHigh; otherwise the message, the
// focus on the field with its text selected, and FALSE.
BOOL ConfirmIntField(CWnd* pDlg, int nID, int nLow, int nHigh);
