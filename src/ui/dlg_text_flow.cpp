/*
 * Passes the events of a property page and of a modal dialog to the TLTextFlowFields object each
 * window owns, so the text-flow rules sit in that shared type. InitControls runs while the window
 * is being set up; later clicks, margin notifications and OK all go to the same object. The
 * handlers are written out twice, so a change to one window's set usually has to be made in the
 * other's too.
 */
#include "ui/dlg_text_flow.h"

#include "platform/afx/control_maps.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_draw_attr_ids.h"
#include "res/dialog_ids.h"

namespace {

// The header is taken to be the first member of an NMVALUE, so a pointer to it also addresses the
// value behind it. This holds only for controls that send that record; the value is narrowed to
// int.
int TextFlowNotifiedValue(const NMHDR* pNMHDR) {
    return int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
}

}  // namespace

IMPLEMENT_DYNAMIC(TLDlgRunAroud, CPropertyPage)

BEGIN_MESSAGE_MAP(TLDlgRunAroud, CPropertyPage)
ON_BN_CLICKED(IDC_FLOW_ANCHORED, &TLDlgRunAroud::OnAnchored)
ON_BN_CLICKED(IDC_FLOW_APPLY_ALL, &TLDlgRunAroud::OnApplyAll)
ON_NOTIFY(NM_CLICK, IDC_FLOW_TOP, &TLDlgRunAroud::OnMargin)
ON_NOTIFY(NM_CLICK, IDC_FLOW_BOTTOM, &TLDlgRunAroud::OnMargin)
ON_NOTIFY(NM_CLICK, IDC_FLOW_LEFT, &TLDlgRunAroud::OnMargin)
ON_NOTIFY(NM_CLICK, IDC_FLOW_RIGHT, &TLDlgRunAroud::OnMargin)
END_MESSAGE_MAP()

TLDlgRunAroud::TLDlgRunAroud() : CPropertyPage(IDD_RUN_AROUND_PAGE) {}

BOOL TLDlgRunAroud::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_flow.InitControls(this);
    return TRUE;
}

void TLDlgRunAroud::OnOK() {
    // Until m_flow is initialised the exchange is skipped, and the fields keep what the caller put
    // in them.
    if (m_flow.m_bInitialised) m_flow.Exchange(this, TRUE);
}

void TLDlgRunAroud::OnAnchored() {
    m_flow.UpdateControls(this, TRUE);
}

void TLDlgRunAroud::OnApplyAll() {
    m_flow.Exchange(this, TRUE);
}

void TLDlgRunAroud::OnMargin(NMHDR* pNMHDR, LRESULT* pResult) {
    m_flow.OnMargin(this, int(pNMHDR->idFrom), TextFlowNotifiedValue(pNMHDR));
    *pResult = 0;
}

BEGIN_MESSAGE_MAP(TLDlgTextFlow, CDialog)
ON_BN_CLICKED(IDC_FLOW_ANCHORED, &TLDlgTextFlow::OnAnchored)
ON_BN_CLICKED(IDC_FLOW_APPLY_ALL, &TLDlgTextFlow::OnApplyAll)
ON_NOTIFY(NM_CLICK, IDC_FLOW_TOP, &TLDlgTextFlow::OnMargin)
ON_NOTIFY(NM_CLICK, IDC_FLOW_BOTTOM, &TLDlgTextFlow::OnMargin)
ON_NOTIFY(NM_CLICK, IDC_FLOW_LEFT, &TLDlgTextFlow::OnMargin)
ON_NOTIFY(NM_CLICK, IDC_FLOW_RIGHT, &TLDlgTextFlow::OnMargin)
END_MESSAGE_MAP()

TLDlgTextFlow::TLDlgTextFlow(CWnd* pParent) : CDialog(IDD_TEXT_FLOW, pParent) {}

BOOL TLDlgTextFlow::OnInitDialog() {
    CDialog::OnInitDialog();
    m_flow.InitControls(this);
    CenterWindow();
    return TRUE;
}

void TLDlgTextFlow::OnOK() {
    // The exchange has to come before the base call, which ends the modal run after which the
    // caller reads the fields.
    m_flow.Exchange(this, TRUE);
    CDialog::OnOK();
}

void TLDlgTextFlow::OnAnchored() {
    m_flow.UpdateControls(this, TRUE);
}

void TLDlgTextFlow::OnApplyAll() {
    m_flow.Exchange(this, TRUE);
}

void TLDlgTextFlow::OnMargin(NMHDR* pNMHDR, LRESULT* pResult) {
    m_flow.OnMargin(this, int(pNMHDR->idFrom), TextFlowNotifiedValue(pNMHDR));
    *pResult = 0;
}
