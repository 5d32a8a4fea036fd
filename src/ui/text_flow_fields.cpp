/*
 * Keeps the text-flow settings of a dialog in step with its controls. LoadSetting copies a setting
 * into the members, InitControls shows them, and StoreSetting copies them out again. In between,
 * UpdateControls carries the check boxes and radio buttons across and greys the group that doesn't
 * apply, while OnMargin follows the four margins. InitControls has to run before OnMargin takes
 * effect.
 */
#include "ui/text_flow_fields.h"

#include "model/context/tal_op.h"
#include "platform/afx/wnd.h"
#include "res/dialog_draw_attr_ids.h"
#include "ui/dlg_control.h"
#include "ui/num_edit.h"

namespace {

// Pairs an edit control with the member it shows, so that one loop can serve all four margins.
struct TextFlowMargin {
    int nID;
    int TLTextFlowFields::*pField;
};

const TextFlowMargin kTextFlowMargins[] = {
    {IDC_FLOW_TOP, &TLTextFlowFields::m_nTop},
    {IDC_FLOW_BOTTOM, &TLTextFlowFields::m_nBottom},
    {IDC_FLOW_LEFT, &TLTextFlowFields::m_nLeft},
    {IDC_FLOW_RIGHT, &TLTextFlowFields::m_nRight},
};

constexpr int kTextFlowMaxMargin = 20000;

}  // namespace

void TLTextFlowFields::LoadSetting(const TLTextFlowSetting& setting) {
    m_nWrapMode = setting.flowMode;
    m_nLineSetting = setting.layout;
    m_nLeft = setting.marginLeft;
    m_nTop = setting.marginTop;
    m_nRight = setting.marginRight;
    m_nBottom = setting.marginBottom;
}

void TLTextFlowFields::StoreSetting(TLTextFlowSetting* setting) const {
    // A mode of -1 means that no radio button was checked. Cast straight to a byte it would become
    // 255, so it is stored as 0.
    setting->flowMode = BYTE(m_nWrapMode < 0 ? 0 : m_nWrapMode);
    setting->layout = BYTE(m_nLineSetting < 0 ? 0 : m_nLineSetting);
    setting->marginLeft = m_nLeft;
    setting->marginTop = m_nTop;
    setting->marginRight = m_nRight;
    setting->marginBottom = m_nBottom;
}

void TLTextFlowFields::InitControls(CWnd* pDlg) {
    for (const TextFlowMargin& margin : kTextFlowMargins) {
        if (auto* pEdit = GetDlgControl<CTalNumEdit>(pDlg, margin.nID)) {
            pEdit->SetMinimum(0);
            pEdit->SetMaximum(kTextFlowMaxMargin);
            pEdit->SetValue(this->*margin.pField);
            pEdit->SetOption(FALSE);
        }
    }
    // Worked out from the margins, whatever the member held: four times 300 ticks the box, while a
    // single 200 among them leaves it clear.
    m_bApplyAll = (m_nTop == m_nBottom && m_nTop == m_nLeft && m_nTop == m_nRight) ? 1 : 0;
    pDlg->CheckDlgButton(IDC_FLOW_APPLY_ALL, m_bApplyAll ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* pAnchor = pDlg->GetDlgItem(IDC_FLOW_ANCHORED))
        pAnchor->ShowWindow(m_bAnchorShown ? SW_SHOW : SW_HIDE);
    // Set only after the edits are filled, so that OnMargin ignores changes reported while they
    // get their first values.
    m_bInitialised = TRUE;
    // FALSE writes the members to the controls; saving here would read controls that haven't been
    // set yet.
    UpdateControls(pDlg, FALSE);
}

// The margins aren't exchanged here: OnMargin keeps their members current as they change.
void TLTextFlowFields::Exchange(CWnd* pDlg, BOOL bSave) {
    if (bSave) {
        m_bApplyAll = pDlg->IsDlgButtonChecked(IDC_FLOW_APPLY_ALL) == BST_CHECKED;
        m_bAnchored = pDlg->IsDlgButtonChecked(IDC_FLOW_ANCHORED) == BST_CHECKED;
        // GetCheckedRadioButton returns 0 when none is checked, which becomes -1; otherwise the
        // mode is the offset from the first id, so the third button gives 2. The ids of each group
        // must be consecutive.
        const int wrap = pDlg->GetCheckedRadioButton(IDC_FLOW_OVERLAP, IDC_FLOW_ABOVE_BELOW);
        m_nWrapMode = wrap ? wrap - IDC_FLOW_OVERLAP : -1;
        const int line = pDlg->GetCheckedRadioButton(IDC_FLOW_SINGLE_LINE, IDC_FLOW_MULTI_LINE);
        m_nLineSetting = line ? line - IDC_FLOW_SINGLE_LINE : -1;
        return;
    }
    pDlg->CheckDlgButton(IDC_FLOW_APPLY_ALL, m_bApplyAll ? BST_CHECKED : BST_UNCHECKED);
    pDlg->CheckDlgButton(IDC_FLOW_ANCHORED, m_bAnchored ? BST_CHECKED : BST_UNCHECKED);
    // Every button of the group is set, checked or not, so a mode of -1 clears all three.
    for (int i = 0; i < 3; ++i)
        pDlg->CheckDlgButton(IDC_FLOW_OVERLAP + i, m_nWrapMode == i ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 2; ++i)
        pDlg->CheckDlgButton(IDC_FLOW_SINGLE_LINE + i, m_nLineSetting == i ? BST_CHECKED : BST_UNCHECKED);
}

void TLTextFlowFields::UpdateControls(CWnd* pDlg, BOOL bSave) {
    Exchange(pDlg, bSave);
    // The two groups exclude each other: the wrap modes are open only when the object isn't
    // anchored, the line settings only when it is.
    for (int nID = IDC_FLOW_OVERLAP; nID <= IDC_FLOW_ABOVE_BELOW; ++nID)
        if (CWnd* pRadio = pDlg->GetDlgItem(nID)) pRadio->EnableWindow(!m_bAnchored);
    for (int nID = IDC_FLOW_SINGLE_LINE; nID <= IDC_FLOW_MULTI_LINE; ++nID)
        if (CWnd* pRadio = pDlg->GetDlgItem(nID)) pRadio->EnableWindow(m_bAnchored);
}

void TLTextFlowFields::OnMargin(CWnd* pDlg, int nID, int nValue) {
    if (!m_bInitialised) return;
    for (const TextFlowMargin& margin : kTextFlowMargins) {
        if (margin.nID == nID) {
            this->*margin.pField = nValue;
        } else if (m_bApplyAll) {
            // With the box ticked, one margin's value goes to the other three members and their
            // edits. The edit that reported the change isn't written again.
            this->*margin.pField = nValue;
            if (auto* pEdit = GetDlgControl<CTalNumEdit>(pDlg, margin.nID)) pEdit->SetValue(nValue);
        }
    }
}
