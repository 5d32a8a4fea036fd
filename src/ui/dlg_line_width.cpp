/*
 * Shows one width in a number field, copies each value the field reports into m_nWidth and lets OK
 * close the dialog only when the field passes its check.
 */
#include "ui/dlg_line_width.h"

#include "platform/afx/control_maps.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_draw_attr_ids.h"
#include "res/dialog_ids.h"
#include "ui/dlg_control.h"
#include "ui/num_edit.h"

BEGIN_MESSAGE_MAP(TLDlgLineWidth, CDialog)
ON_NOTIFY(NM_CLICK, IDC_LINEWIDTH_VALUE, &TLDlgLineWidth::OnWidth)
END_MESSAGE_MAP()

TLDlgLineWidth::TLDlgLineWidth(CWnd* pParent) : CDialog(IDD_LINE_WIDTH, pParent) {}

BOOL TLDlgLineWidth::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* pEdit = GetDlgControl<CTalNumEdit>(this, IDC_LINEWIDTH_VALUE)) {
        pEdit->SetValue(m_nWidth);
        pEdit->SetMinimum(0);
        pEdit->SetMaximum(kLineWidthMaxTwips);
    }
    CenterWindow();
    return TRUE;
}

// A width typed outside 0 to 20 mm keeps the dialog with the field's message.
void TLDlgLineWidth::OnOK() {
    // The base OnOK ends the modal run, so the check has to come first.
    if (!ConfirmNumEdits(this, {IDC_LINEWIDTH_VALUE})) return;
    CDialog::OnOK();
}

void TLDlgLineWidth::OnWidth(NMHDR* pNMHDR, LRESULT* pResult) {
    m_nWidth = int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
    *pResult = 0;
}
