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
#include <span>

#include "platform/afx/cstring.h"
#include "platform/afx/wnd.h"

int ReadIntField(const CWnd* pDlg, int nID);
void WriteIntField(CWnd* pDlg, int nID, int nValue, BOOL& bFilling);
// The fields take digits only; other characters beep and are dropped.
void AcceptDigitsOnly(CWnd* pDlg, std::initializer_list<int> ids);
// For a field being left: its value clamped to nLow..nHigh, written back with a beep when that
// changed it.
int SettleIntField(CWnd* pDlg, int nID, int nLow, int nHigh, BOOL& bFilling);
// The message that a field takes values from low to high (the unit written after high), for a
// value refused on OK; a field with a name is named in it.
void ShowOutOfRangeMessage(LPCWSTR lpszLow, LPCWSTR lpszHigh, LPCWSTR lpszUnit, LPCWSTR lpszName = nullptr);
// The name the dialog's label gives the field: the text of the static control just before it (spin
// buttons between them passed over), without its mnemonic, colon or question mark; a label that asks
// ("줄 간격은 ?") loses its topic particle too. Empty when no label stands before the field.
CString FieldLabelName(HWND hField);
// Whether the field holds a whole number within nLow..nHigh.
bool IntFieldHolds(const CWnd* pDlg, int nID, int nLow, int nHigh);
// For OK: TRUE when the field holds a whole number within nLow..nHigh; otherwise the message (naming
// the field when a name is given, with the unit after the upper bound), the focus on the field with
// its text selected, and FALSE.
BOOL ConfirmIntField(CWnd* pDlg, int nID, int nLow, int nHigh, LPCWSTR lpszName = nullptr,
                     LPCWSTR lpszUnit = nullptr);
// Whether ConfirmIntField's message is up: the field loses the focus to it but is not being left,
// so it must not settle.
bool IntFieldMessageShown();

// Which of a page's fields hold text the user typed that the page has not applied: a change the
// user makes marks its field, a change the page writes (while it fills its controls) clears it.
class TLTypedFields {
  public:
    // The fields, in the order a check on OK goes through them.
    explicit TLTypedFields(std::span<const int> ids) : m_ids(ids) {}

    // An edit notification of one of the fields.
    void Note(int nID, int nCode, BOOL bFilling);
    bool Has(int nID) const { return (m_nMask & Bit(nID)) != 0; }
    void Clear(int nID) { m_nMask &= ~Bit(nID); }
    std::span<const int> Ids() const { return m_ids; }

  private:
    unsigned Bit(int nID) const;

    std::span<const int> m_ids;
    unsigned m_nMask = 0;
};
