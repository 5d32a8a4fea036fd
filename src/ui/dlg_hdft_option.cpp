/*
 * Edits the distances and separator lines of a header and a footer through a single set of fields.
 * m_nTarget says whose values are on screen: LoadShown and ShowValues bring settings to the
 * controls, ReadFields and StoreShownForTarget take them back. Values must be stored under the old
 * target before another is loaded, or edits would land in the wrong settings. The caller fills
 * m_header and m_footer before the page opens. Line attributes skip this path and change the
 * separator objects directly.
 */
#include "ui/dlg_hdft_option.h"

#include "drawing/draw_obj.h"
#include "model/base/mem_helpers.h"
#include "platform/afx/control_maps.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_hdft_ids.h"
#include "res/dialog_ids.h"
#include "ui/dlg_control.h"
#include "ui/dlg_line_attr.h"
#include "ui/num_edit.h"

namespace {

// The edge labels by target.
const LPCWSTR kEdgeLabels[3] = {u"쪽 위 가장 자리부터(&T):", u"쪽 아래 가장 자리부터(&T):",
                                u"쪽 가장 자리부터(&T):"};

// The cast holds only for a sender that passes an NMVALUE, so this belongs in the handlers of the
// numeric fields alone.
int HdftOptionNotifiedValue(const NMHDR* pNMHDR) {
    return int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
}

}  // namespace

BEGIN_MESSAGE_MAP(TLDlgHDFTOptionPage, CPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_HDFT_HEADER, IDC_HDFT_BOTH, &TLDlgHDFTOptionPage::OnTarget)
ON_NOTIFY(NM_CLICK, IDC_HDFT_EDGE, &TLDlgHDFTOptionPage::OnEdgeChanged)
ON_NOTIFY(NM_CLICK, IDC_HDFT_BODY, &TLDlgHDFTOptionPage::OnBodyChanged)
ON_NOTIFY(NM_CLICK, IDC_HDFT_LENGTH, &TLDlgHDFTOptionPage::OnLengthChanged)
ON_BN_CLICKED(IDC_HDFT_SEPARATOR, &TLDlgHDFTOptionPage::OnSeparatorBoxes)
ON_BN_CLICKED(IDC_HDFT_COLUMN_WIDTH, &TLDlgHDFTOptionPage::OnSeparatorBoxes)
ON_BN_CLICKED(IDC_HDFT_LINE, &TLDlgHDFTOptionPage::OnLineAttributes)
END_MESSAGE_MAP()

TLDlgHDFTOptionPage::TLDlgHDFTOptionPage() : CPropertyPage(IDD_HDFT_OPTION) {}

BOOL TLDlgHDFTOptionPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // The page opens on the header, whatever target was set before.
    m_nTarget = 0;
    CheckRadioButton(IDC_HDFT_HEADER, IDC_HDFT_BOTH, IDC_HDFT_HEADER);
    SetDlgItemText(IDC_HDFT_EDGE_LABEL, kEdgeLabels[0]);
    LoadShown(m_header);
    // Must precede ShowValues, which uses it as the upper limit of the edge field.
    m_nEdgeMax = m_nHeaderEdgeMax;
    ShowValues();
    return TRUE;
}

// Fills only the members; the controls change when ShowValues runs.
void TLDlgHDFTOptionPage::LoadShown(const TLHeaderFooter& settings) {
    m_nEdge = int(settings.m_nDistance);
    m_nBody = int(settings.m_nSeparatorGap);
    m_nLength = int(settings.m_nSeparatorLength);
    m_bSeparator = settings.m_bSeparatorShown ? 1 : 0;
    m_bColumnWidth = settings.m_bFullWidth ? 1 : 0;
}

// Leaves m_pSeparator alone: the line's attributes are handled by OnLineAttributes.
void TLDlgHDFTOptionPage::StoreShown(TLHeaderFooter* settings) const {
    settings->m_nDistance = DWORD(m_nEdge);
    settings->m_nSeparatorGap = DWORD(m_nBody);
    settings->m_nSeparatorLength = DWORD(m_nLength);
    settings->m_bSeparatorShown = DWORD(m_bSeparator);
    settings->m_bFullWidth = DWORD(m_bColumnWidth);
}

void TLDlgHDFTOptionPage::StoreShownForTarget(int nTarget) {
    // Target 0 passes only the first test, 1 only the second, and 2 passes both, so "모두" writes
    // the same values twice.
    if (nTarget != 1) StoreShown(&m_header);
    if (nTarget != 0) StoreShown(&m_footer);
}

void TLDlgHDFTOptionPage::ShowValues() {
    struct Field {
        int nID;
        int nValue;
        int nMin;
        int nMax;
    };
    // Values and limits are in twips, while the fields display millimetres. The separator length
    // starts at 1, so a line of no length cannot be entered; the two distances may be 0.
    const Field fields[] = {
        {IDC_HDFT_EDGE, m_nEdge, 0, m_nEdgeMax},
        {IDC_HDFT_BODY, m_nBody, 0, MmToTwip(10)},
        {IDC_HDFT_LENGTH, m_nLength, 1, MmToTwip(500)},
    };
    for (const Field& field : fields) {
        CTalNumEdit* pEdit = GetDlgControl<CTalNumEdit>(this, field.nID);
        if (!pEdit) continue;
        pEdit->SetMinimum(field.nMin);
        pEdit->SetMaximum(field.nMax);
        pEdit->SetUnit(TALUNIT_MM);
        pEdit->SetValue(field.nValue);
    }
    CheckDlgButton(IDC_HDFT_SEPARATOR, m_bSeparator ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HDFT_COLUMN_WIDTH, m_bColumnWidth ? BST_CHECKED : BST_UNCHECKED);
    // Comes after the boxes are set, because the enabling is worked out from their checks.
    UpdateEnabling();
}

void TLDlgHDFTOptionPage::ReadFields() {
    // A control that is not found leaves its member as it was.
    if (CTalNumEdit* pEdit = GetDlgControl<CTalNumEdit>(this, IDC_HDFT_EDGE)) m_nEdge = pEdit->GetValue();
    if (CTalNumEdit* pEdit = GetDlgControl<CTalNumEdit>(this, IDC_HDFT_BODY)) m_nBody = pEdit->GetValue();
    if (CTalNumEdit* pEdit = GetDlgControl<CTalNumEdit>(this, IDC_HDFT_LENGTH)) m_nLength = pEdit->GetValue();
    m_bSeparator = IsDlgButtonChecked(IDC_HDFT_SEPARATOR) == BST_CHECKED;
    m_bColumnWidth = IsDlgButtonChecked(IDC_HDFT_COLUMN_WIDTH) == BST_CHECKED;
}

// Reads the boxes rather than m_bSeparator and m_bColumnWidth, which a click does not update; they
// catch up in ReadFields.
void TLDlgHDFTOptionPage::UpdateEnabling() {
    BOOL bSeparator = IsDlgButtonChecked(IDC_HDFT_SEPARATOR) == BST_CHECKED;
    BOOL bColumnWidth = IsDlgButtonChecked(IDC_HDFT_COLUMN_WIDTH) == BST_CHECKED;
    GetDlgItem(IDC_HDFT_LENGTH)->EnableWindow(!bColumnWidth);
    for (int nID : {IDC_HDFT_COLUMN_WIDTH, IDC_HDFT_LINE, IDC_HDFT_LENGTH_LABEL})
        GetDlgItem(nID)->EnableWindow(bSeparator);
}

// The values shown so far belong to the target that was shown; the new target's are shown after.
// "모두" keeps the values on screen and takes them for both.
void TLDlgHDFTOptionPage::OnTarget(UINT nID) {
    // Relies on the three radio ids being consecutive in the order header, footer, both; the
    // result also indexes kEdgeLabels.
    int nTarget = int(nID) - IDC_HDFT_HEADER;
    ReadFields();
    if (nTarget == m_nTarget) return;
    // Runs while m_nTarget is still the old target. If an edge of 500 was shown under "모두", both
    // settings receive 500 here, so the footer selected next shows 500 too.
    StoreShownForTarget(m_nTarget);
    m_nTarget = nTarget;
    SetDlgItemText(IDC_HDFT_EDGE_LABEL, kEdgeLabels[nTarget]);
    if (nTarget == 2) return;
    LoadShown(nTarget == 0 ? m_header : m_footer);
    m_nEdgeMax = nTarget == 0 ? m_nHeaderEdgeMax : m_nFooterEdgeMax;
    ShowValues();
}

void TLDlgHDFTOptionPage::OnEdgeChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    // Keeps the member in step as the field reports a value; ReadFields takes it from the control
    // again before anything is stored.
    m_nEdge = HdftOptionNotifiedValue(pNMHDR);
    *pResult = 0;
}

void TLDlgHDFTOptionPage::OnBodyChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    m_nBody = HdftOptionNotifiedValue(pNMHDR);
    *pResult = 0;
}

void TLDlgHDFTOptionPage::OnLengthChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    m_nLength = HdftOptionNotifiedValue(pNMHDR);
    *pResult = 0;
}

void TLDlgHDFTOptionPage::OnSeparatorBoxes() {
    UpdateEnabling();
}

// The footer's line stands for "모두"; on OK the header's line takes the same attributes.
void TLDlgHDFTOptionPage::OnLineAttributes() {
    if (IsDlgButtonChecked(IDC_HDFT_SEPARATOR) != BST_CHECKED) return;
    // The line stays owned by the settings and is edited in place, so once the line dialog is
    // accepted the change is there without waiting for OnOK here. Cancelling returns before
    // anything is applied.
    TLDrawLine* pLine = (m_nTarget == 0 ? m_header : m_footer).m_pSeparator.get();
    TLDlgLineAttr dlg(this);
    dlg.SetSource(pLine);
    if (dlg.DoModal() != IDOK) return;
    dlg.ApplyTo(pLine);
    if (m_nTarget == 2) dlg.ApplyTo(m_header.m_pSeparator.get());
}

BOOL TLDlgHDFTOptionPage::OnKillActive() {
    if (!ConfirmNumEdits(this, {IDC_HDFT_EDGE, IDC_HDFT_BODY, IDC_HDFT_LENGTH})) return FALSE;
    return CPropertyPage::OnKillActive();
}

// The sheet's OK runs OnKillActive on the active page first, so typed lengths have been through
// its check before they are stored.
void TLDlgHDFTOptionPage::OnOK() {
    ReadFields();
    StoreShownForTarget(m_nTarget);
}
