/*
 * Edits a pen's style, width, colour and paint mode through three picker buttons and shows the
 * result on a sample line. Load copies an attribute set into the members and, once the window
 * exists, into the pickers. A picker's click notification goes the other way: it updates the
 * members, marks the dialog changed and invalidates the preview, whose next paint draws from the
 * members. The source is only read; an attribute set receives the choice when ApplyTo is called.
 */
#include "ui/dlg_line_attr.h"

#include <iterator>

#include "drawing/draw_obj.h"
#include "drawing/line_width.h"
#include "model/base/mem_helpers.h"
#include "platform/afx/control_maps.h"
#include "platform/afx/dc.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_ids.h"
#include "res/dialog_line_attr_ids.h"
#include "ui/dlg_control.h"
#include "ui/picker_button.h"

namespace {

// The position is the picker cell and the entry is the pen style: cell 1 gives style 3, and style
// 2 sits in cell 2. Both conversions below read this table, so a reordering changes them together.
const int kPickerStyles[] = {1, 3, 2, 4, 5, 6, 7, 8, 9, 0};

int LineAttrNotifiedValue(const NMHDR* pNMHDR) {
    return int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
}

}  // namespace

int LineStyleFromPickerIndex(int nIndex) {
    // An index outside the table, negative ones included, becomes style 1, the style of cell 0.
    return nIndex >= 0 && nIndex < int(std::size(kPickerStyles)) ? kPickerStyles[nIndex] : 1;
}

int LineStyleToPickerIndex(int nStyle) {
    for (int i = 0; i < int(std::size(kPickerStyles)); ++i)
        if (kPickerStyles[i] == nStyle) return i;
    // A style missing from the table shows as cell 0, so converting it back yields style 1 and not
    // the original.
    return 0;
}

BEGIN_MESSAGE_MAP(TLDlgLineAttr, CDialog)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_STYLE, &TLDlgLineAttr::OnStyle)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_WIDTH, &TLDlgLineAttr::OnWidth)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_COLOR, &TLDlgLineAttr::OnColor)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TLDlgLineAttr::TLDlgLineAttr(CWnd* pParent) : CDialog(IDD_LINE_ATTR, pParent) {}

TLDlgLineAttr::~TLDlgLineAttr() = default;

void TLDlgLineAttr::ApplyTo(TLGrapAtt* target) const {
    if (!target) return;
    target->m_pen.m_nStyle = m_nStyle;
    target->m_pen.m_nWidth = m_nWidth;
    // Has to follow the new width, from which the parts are worked out.
    target->m_pen.UpdateWidthParts();
    target->m_pen.m_crLine = m_crLine;
    target->m_pen.m_nPaintMode = static_cast<signed char>(m_nPaintMode);
}

BOOL TLDlgLineAttr::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* pColor = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_COLOR)) {
        pColor->EnableColorSecondary(TRUE);
        pColor->EnableExtraCell(FALSE);
    }
    m_bChanged = FALSE;
    // The pickers exist only from here on. Without a source the members keep their values and the
    // pickers show those.
    Load(m_pSource);
    return TRUE;
}

// The width shown is the one the style paints with: the multi-line styles have their own.
void TLDlgLineAttr::Load(const TLGrapAtt* source) {
    COLORREF crSecond = 0xFFFFFF;
    if (source) {
        m_nStyle = source->m_pen.m_nStyle;
        m_nWidth = source->m_pen.GetWidthForStyle();
        m_crLine = source->m_pen.m_crLine;
        m_nPaintMode = source->m_pen.m_nPaintMode;
        crSecond = source->m_pen.m_crSecond;
    }
    // Before the window exists only the members are filled; OnInitDialog loads again from
    // m_pSource.
    if (!m_hWnd) return;
    if (auto* pStyle = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_STYLE))
        pStyle->SetValue(LineStyleToPickerIndex(m_nStyle));
    if (auto* pColor = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_COLOR)) {
        pColor->SetValue(int(m_crLine));
        pColor->SetColorSecondary(m_nPaintMode, crSecond);
    }
    if (auto* pWidth = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_WIDTH))
        pWidth->SetValue(LineWidthTwipsToIndex(m_nWidth));
}

void TLDlgLineAttr::OnStyle(NMHDR* pNMHDR, LRESULT* pResult) {
    m_nStyle = LineStyleFromPickerIndex(LineAttrNotifiedValue(pNMHDR));
    m_bChanged = TRUE;
    RefreshPreview();
    *pResult = 0;
}

void TLDlgLineAttr::OnWidth(NMHDR* pNMHDR, LRESULT* pResult) {
    m_nWidth = LineWidthIndexToTwips(LineAttrNotifiedValue(pNMHDR));
    m_bChanged = TRUE;
    RefreshPreview();
    *pResult = 0;
}

// No colour is no line; any colour on a pen without width gives it the thinnest width.
void TLDlgLineAttr::OnColor(NMHDR* pNMHDR, LRESULT* pResult) {
    int nValue = LineAttrNotifiedValue(pNMHDR);
    auto* pColor = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_COLOR);
    // A negative value means no colour. nValue becomes 0 as well, so the shared assignment further
    // down stores the same 0.
    if (nValue < 0) {
        m_crLine = 0;
        nValue = 0;
        if (pColor) pColor->SetValue(0);
        m_nPaintMode = 0;
    }
    // This also runs for the no-colour choice, so a zero width is replaced in either case.
    if (m_nWidth == 0) {
        m_nWidth = LineWidthIndexToTwips(1);
        if (auto* pWidth = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_WIDTH)) pWidth->SetValue(1);
    }
    m_crLine = COLORREF(nValue);
    // The notification is read again because nValue may have been reset to 0; its original sign
    // tells a chosen colour from none. A colour picked after "no line" thus moves the paint mode
    // from 0 back to 2.
    if (LineAttrNotifiedValue(pNMHDR) >= 0 && m_nPaintMode != 2) {
        m_nPaintMode = 2;
        if (pColor) pColor->SetColorSecondary(2, m_crLine);
    }
    m_bChanged = TRUE;
    RefreshPreview();
    *pResult = 0;
}

void TLDlgLineAttr::RefreshPreview() {
    CWnd* pPreview = GetDlgItem(IDC_LINEATTR_PREVIEW);
    if (!pPreview) return;
    RECT r;
    pPreview->GetClientRect(&r);
    // Leaves the one-pixel frame out of the repaint.
    InflateRect(&r, -1, -1);
    pPreview->InvalidateRect(&r, FALSE);
}

void TLDlgLineAttr::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (nIDCtl != IDC_LINEATTR_PREVIEW || !lpDrawItemStruct) return;
    PaintPreview(CDC::FromHandle(lpDrawItemStruct->hDC), lpDrawItemStruct->rcItem);
}

// The width is drawn in device pixels: a width above 0 is at least one pixel wide.
void TLDlgLineAttr::PaintPreview(CDC* pDC, const RECT& rect) {
    HDC dc = pDC->m_hDC;
    FillRect(dc, &rect, HBRUSH(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &rect, HBRUSH(GetStockObject(BLACK_BRUSH)));
    TLDrawLine line;
    // Carries over what the dialog does not edit; the chosen values are then laid over the copy.
    if (m_pSource) line.CopyFrom(*m_pSource);
    const int middle = (rect.top + rect.bottom) / 2;
    const POINT from{rect.left + 25, middle}, to{rect.right - 25, middle};
    line.BuildLine(&from, &to);
    line.m_pen.m_nStyle = m_nStyle;
    // There are 1440 twips to an inch: at 96 dpi, 45 twips give 3 pixels, while 5 twips round to 0
    // and are raised to 1 below.
    int pixels = MulDiv(m_nWidth, pDC->GetDeviceCaps(LOGPIXELSY), 1440);
    if (m_nWidth != 0 && pixels < 1) pixels = 1;
    line.m_pen.m_nWidth = pixels;
    // The copied parts belong to the source's width in twips, so they are redone for the pixel
    // width.
    line.m_pen.UpdateWidthParts();
    line.m_pen.m_nPaintMode = static_cast<signed char>(m_nPaintMode);
    line.m_pen.m_crLine = m_crLine;
    line.Draw(pDC);
}
