// Signed whole-number edit fields of a dialog. Writing raises the dialog's filling flag for the
// moment of the write, so the field's own change notification is taken for the dialog's filling
// and changes nothing.
//
// A field a user types in settles when it is left, never while it is typed in: keystrokes only
// filter (AcceptDigitsOnly), so a value can be retyped through an empty field or an out-of-range
// start; leaving the field clamps it (SettleIntField), and OK taken while the focus is still in it
// refuses a value out of range with the field's message (ConfirmIntField).
#pragma once

#include <initializer_list>

#include "platform/afx/wnd.h"

int ReadIntField(const CWnd* pDlg, int nID);
void WriteIntField(CWnd* pDlg, int nID, int nValue, BOOL& bFilling);
// The fields take digits only; other characters beep and are dropped.
void AcceptDigitsOnly(CWnd* pDlg, std::initializer_list<int> ids);
// For a field being left: its value clamped to nLow..nHigh, written back with a beep when that
// changed it.
int SettleIntField(CWnd* pDlg, int nID, int nLow, int nHigh, BOOL& bFilling);
// The message that a field takes values from low to high (the unit written after high), for a
// value refused on OK.
void ShowOutOfRangeMessage(LPCWSTR lpszLow, LPCWSTR lpszHigh, LPCWSTR lpszUnit);
// For OK: TRUE when the field holds a whole number within nLow..nHigh; otherwise the message, the
// focus on the field with its text selected, and FALSE.
BOOL ConfirmIntField(CWnd* pDlg, int nID, int nLow, int nHigh);
// Whether ConfirmIntField's message is up: the field loses the focus to it but is not being left,
// so it must not settle.
bool IntFieldMessageShown();
