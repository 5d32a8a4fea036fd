/*
 * Edits a single spacing value for the dialogs derived from it. OnInitDialog gives the numeric
 * edit its bounds, unit and starting value, a notification from the edit updates m_nValue, and
 * OnOK closes only once the edit is confirmed.
 */
#include "ui/dlg_spacing_value.h"

#include "platform/afx/control_maps.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_spacing_ids.h"
#include "ui/dlg_control.h"
#include "ui/num_edit.h"

BEGIN_MESSAGE_MAP(TLDlgSpacingValue, CDialog)
ON_NOTIFY(NM_CLICK, IDC_SPACING_VALUE, &TLDlgSpacingValue::OnValueChanged)
END_MESSAGE_MAP()

TLDlgSpacingValue::TLDlgSpacingValue(UINT nIDTemplate, int nMin, int nMax, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nMin(nMin), m_nMax(nMax) {}

BOOL TLDlgSpacingValue::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (CTalNumEdit* pEdit = GetDlgControl<CTalNumEdit>(this, IDC_SPACING_VALUE)) {
        pEdit->SetMinimum(m_nMin);
        pEdit->SetMaximum(m_nMax);
        pEdit->SetUnit(TALUNIT_POINT);
        // The edit shows the spacing in force; only a notification (a typed value) changes it.
        pEdit->SetValue(m_nValue);
    }
    return TRUE;
}

void TLDlgSpacingValue::OnOK() {
    if (ConfirmNumEdits(this, {IDC_SPACING_VALUE})) CDialog::OnOK();
}

void TLDlgSpacingValue::OnValueChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    // Stored at once, before OnOK confirms anything, so after Cancel m_nValue may hold a typed
    // number and callers should not use it.
    m_nValue = int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
    *pResult = 0;
}
