#include "ui/dlg_line_attr.h"

#include <iterator>

#include "drawing/draw_obj.h"
#include "drawing/line_width.h"
#include "platform/afx/control_maps.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_ids.h"
#include "res/dialog_line_attr_ids.h"
#include "ui/dlg_control.h"
#include "ui/picker_button.h"

namespace {

// Picker cells in order: solid, dashed, dotted, dash-dot, dash-dot-dot, double, thick-thin,
// thin-thick, triple, none.
const int kPickerStyles[] = {1, 3, 2, 4, 5, 6, 7, 8, 9, 0};

int LineAttrNotifiedValue(const NMHDR* pNMHDR) {
    return int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
}

}  // namespace

int LineStyleFromPickerIndex(int nIndex) {
    return nIndex >= 0 && nIndex < int(std::size(kPickerStyles)) ? kPickerStyles[nIndex] : 1;
}

int LineStyleToPickerIndex(int nStyle) {
    for (int i = 0; i < int(std::size(kPickerStyles)); ++i)
        if (kPickerStyles[i] == nStyle) return i;
    return 0;
}

BEGIN_MESSAGE_MAP(TLDlgLineAttr, CDialog)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_STYLE, &TLDlgLineAttr::OnStyle)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_WIDTH, &TLDlgLineAttr::OnWidth)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_COLOR, &TLDlgLineAttr::OnColor)
END_MESSAGE_MAP()

TLDlgLineAttr::TLDlgLineAttr(CWnd* pParent) : CDialog(IDD_LINE_ATTR, pParent) {}

TLDlgLineAttr::~TLDlgLineAttr() = default;

void TLDlgLineAttr::SetSource(const TLDrawLine* line) {
    m_pSource = line;
}

void TLDlgLineAttr::ApplyTo(TLDrawLine* line) const {
    if (!line) return;
    line->m_pen.m_nStyle = m_nStyle;
    line->m_pen.m_nWidth = m_nWidth;
    line->m_pen.m_crLine = m_crLine;
    line->m_pen.m_nPaintMode = static_cast<signed char>(m_nPaintMode);
    line->m_pen.UpdateWidthParts();
}

BOOL TLDlgLineAttr::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (CTalPickerButton* pColor = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_COLOR))
        pColor->EnableExtraCell(FALSE);
    m_bChanged = FALSE;
    Load();
    return TRUE;
}

// The pen's own width is kept (not the band count a multi-line style paints with), so that a pen
// whose width is not touched keeps it.
void TLDlgLineAttr::Load() {
    if (m_pSource) {
        m_nStyle = m_pSource->m_pen.m_nStyle;
        m_nWidth = m_pSource->m_pen.m_nWidth;
        m_crLine = m_pSource->m_pen.m_crLine;
        m_nPaintMode = m_pSource->m_pen.m_nPaintMode;
    }
    if (auto* pStyle = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_STYLE))
        pStyle->SetValue(LineStyleToPickerIndex(m_nStyle));
    if (auto* pWidth = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_WIDTH))
        pWidth->SetValue(LineWidthTwipsToIndex(m_nWidth));
    if (auto* pColor = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_COLOR))
        pColor->SetValue(m_nPaintMode == 0 ? -1 : int(m_crLine));
}

void TLDlgLineAttr::OnStyle(NMHDR* pNMHDR, LRESULT* pResult) {
    m_nStyle = LineStyleFromPickerIndex(LineAttrNotifiedValue(pNMHDR));
    m_bChanged = TRUE;
    *pResult = 0;
}

void TLDlgLineAttr::OnWidth(NMHDR* pNMHDR, LRESULT* pResult) {
    m_nWidth = LineWidthIndexToTwips(LineAttrNotifiedValue(pNMHDR));
    m_bChanged = TRUE;
    *pResult = 0;
}

// No colour is no line; a colour on a pen without width gives it the thinnest width.
void TLDlgLineAttr::OnColor(NMHDR* pNMHDR, LRESULT* pResult) {
    int nValue = LineAttrNotifiedValue(pNMHDR);
    if (nValue < 0) {
        m_crLine = 0;
        m_nPaintMode = 0;
    } else {
        m_crLine = COLORREF(nValue);
        m_nPaintMode = 2;
        if (m_nWidth == 0) {
            m_nWidth = LineWidthIndexToTwips(1);
            if (auto* pWidth = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_WIDTH)) pWidth->SetValue(1);
        }
    }
    m_bChanged = TRUE;
    *pResult = 0;
}
