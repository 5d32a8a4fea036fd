/*
 * Turns clicks on seven picker buttons into edits of pen, brush, shadow and arrow attributes, and
 * marks the edits in a change record. Init binds both before the page window exists; OnInitDialog
 * then finds the pickers and shows the current values. After that a click handler takes the chosen
 * value, writes attributes and marks, and ends in UpdateControls, which rereads pen and fill and
 * resets the pickers. While m_bInitialised is clear, the handlers do nothing.
 */
#include "ui/dlg_pen_brush_page.h"

#include <iterator>

#include "drawing/grap_att_change.h"
#include "drawing/line_width.h"
#include "model/base/mem_helpers.h"
#include "model/format/grap_att.h"
#include "platform/afx/control_maps.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_draw_attr_ids.h"
#include "res/dialog_ids.h"
#include "ui/dlg_control.h"
#include "ui/dlg_line_attr.h"
#include "ui/picker_button.h"

namespace {

// Shadow offsets of the shadow-picker cells, in steps of 20 twips.
const POINT kPenBrushShadowSteps[] = {{0, 0},  {-1, -1}, {1, -1}, {-2, -2}, {2, -2}, {-1, 1},
                                      {1, 1},  {-2, 2},  {2, 2},  {-4, -4}, {4, -4}, {-6, -6},
                                      {6, -6}, {-4, 4},  {4, 4},  {-6, 6},  {6, 6}};
constexpr int kPenBrushShadowStep = 20;

int PenBrushNotifiedValue(const NMHDR* pNMHDR) {
    return int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
}

}  // namespace

// Cell 9 holds the steps (-4, -4) and gives -80, -80 twips. A cell outside the table leaves *pX
// and *pY untouched, so callers must check the result first.
BOOL ShadowOffsetsOfIndex(int nIndex, int* pX, int* pY) {
    if (nIndex < 0 || nIndex >= int(std::size(kPenBrushShadowSteps))) return FALSE;
    *pX = kPenBrushShadowSteps[nIndex].x * kPenBrushShadowStep;
    *pY = kPenBrushShadowSteps[nIndex].y * kPenBrushShadowStep;
    return TRUE;
}

int ShadowIndexOfOffsets(int nX, int nY) {
    // MulDiv rounds to the nearest step, so offsets need not be exact multiples: (45, -38) becomes
    // (2, -2) and finds cell 4, where plain integer division would give (2, -1) and find nothing.
    const int x = MulDiv(nX, 1, kPenBrushShadowStep), y = MulDiv(nY, 1, kPenBrushShadowStep);
    for (int i = 0; i < int(std::size(kPenBrushShadowSteps)); ++i)
        if (kPenBrushShadowSteps[i].x == x && kPenBrushShadowSteps[i].y == y) return i;
    return int(std::size(kPenBrushShadowSteps));
}

IMPLEMENT_DYNAMIC(TLDlgPenBrushPage, CPropertyPage)

BEGIN_MESSAGE_MAP(TLDlgPenBrushPage, CPropertyPage)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_COLOR, &TLDlgPenBrushPage::OnLineColor)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_STYLE, &TLDlgPenBrushPage::OnLineStyle)
ON_NOTIFY(NM_CLICK, IDC_LINEATTR_WIDTH, &TLDlgPenBrushPage::OnLineWidth)
ON_NOTIFY(NM_CLICK, IDC_DRAWATTR_FILL_COLOR, &TLDlgPenBrushPage::OnFillColor)
ON_NOTIFY(NM_CLICK, IDC_DRAWATTR_SHADOW_COLOR, &TLDlgPenBrushPage::OnShadowColor)
ON_NOTIFY(NM_CLICK, IDC_DRAWATTR_SHADOW, &TLDlgPenBrushPage::OnShadow)
ON_NOTIFY(NM_CLICK, IDC_DRAWATTR_ARROWS, &TLDlgPenBrushPage::OnArrows)
END_MESSAGE_MAP()

TLDlgPenBrushPage::TLDlgPenBrushPage() : CPropertyPage(IDD_PEN_BRUSH_PAGE) {}

// The pointers are kept, so the caller's records must outlive the page. Call it before the page
// window is created, since OnInitDialog stops early without attributes. The gradient angle and
// centre go into the change record as values, with no Set call for them.
void TLDlgPenBrushPage::Init(TLGrapAttChange* change, TLGrapAtt* attributes, int* objectKind,
                             int* templateType) {
    m_pChange = change;
    m_pAttributes = attributes;
    m_pObjectKind = objectKind;
    m_pTemplateType = templateType;
    ReadShownValues();
    (*m_pChange)[ACW_GRAD_ANGLE_VALUE] = attributes->m_brush.m_nAngle;
    (*m_pChange)[ACW_GRAD_CENTER_X_VALUE] = attributes->m_brush.m_nCenterX;
    (*m_pChange)[ACW_GRAD_CENTER_Y_VALUE] = attributes->m_brush.m_nCenterY;
}

// Covers pen and fill only. The shadow copies m_nShadeX, m_nShadeY and m_bShadeShown are not
// reread here, so code that changes the shadow must update them itself, as OnShadow does.
void TLDlgPenBrushPage::ReadShownValues() {
    const TLGrapAtt& att = *m_pAttributes;
    m_nPenStyle = att.m_pen.m_nStyle;
    m_nWidth = att.m_pen.GetWidthForStyle();
    m_crLine = att.m_pen.m_crLine;
    m_crPattern = att.m_brush.m_crPattern;
    m_nFillPattern = att.m_brush.m_nPattern;
}

BOOL TLDlgPenBrushPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_pLineColor = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_COLOR);
    m_pLineStyle = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_STYLE);
    m_pLineWidth = GetDlgControl<CTalPickerButton>(this, IDC_LINEATTR_WIDTH);
    m_pFillColor = GetDlgControl<CTalPickerButton>(this, IDC_DRAWATTR_FILL_COLOR);
    m_pShadowColor = GetDlgControl<CTalPickerButton>(this, IDC_DRAWATTR_SHADOW_COLOR);
    m_pShadow = GetDlgControl<CTalPickerButton>(this, IDC_DRAWATTR_SHADOW);
    // Without its data or one of these pickers the page stays uninitialised, and UpdateControls
    // and the click handlers return before they reach a null pointer.
    if (!m_pAttributes || !m_pLineColor || !m_pLineStyle || !m_pLineWidth || !m_pFillColor ||
        !m_pShadowColor || !m_pShadow)
        return TRUE;
    // Needed before UpdateAllControls below, because UpdateControls does nothing while the flag is
    // clear.
    m_bInitialised = TRUE;
    for (CTalPickerButton* pColor : {m_pFillColor, m_pLineColor, m_pShadowColor})
        pColor->EnableExtraCell(FALSE);
    TLGrapAtt& att = *m_pAttributes;
    TLGrapAttChange& change = *m_pChange;
    // A plain fill without a pattern fills nothing: it is shown, and kept, as no fill.
    if ((change[ACW_FILL_KIND_VALUE] == 0 || change[ACW_FILL_KIND_VALUE] == 1) && m_nFillPattern == 0) {
        change[ACW_FILL_KIND_VALUE] = 0;
        att.m_brush.SetFillKind(0);
        change.Set(ACW_FILL_KIND);
    }
    m_nShadeX = att.m_shade.m_nOffsetX;
    m_nShadeY = att.m_shade.m_nOffsetY;
    m_bShadeShown = att.m_shade.m_bShown;
    m_pShadowColor->SetValue(int(att.m_shade.m_crShade));
    m_pShadow->SetValue(ShadowIndexOfOffsets(m_nShadeX, m_nShadeY));
    for (CTalPickerButton* pPicker : {m_pShadow, m_pFillColor, m_pLineColor, m_pShadowColor})
        pPicker->EnableColorSecondary(TRUE);
    m_pFillColor->SetColorSecondary(att.m_brush.m_nPattern, att.m_brush.m_crFace);
    m_pLineColor->SetColorSecondary(att.m_pen.m_nPaintMode, att.m_pen.m_crSecond);
    m_pShadowColor->SetColorSecondary(att.m_shade.m_nKind, 0xFFFFFF);
    // The arrow picker shows the object's arrow heads from the start.
    UpdateAllControls();
    return TRUE;
}

void TLDlgPenBrushPage::UpdateControls() {
    if (!m_bInitialised) return;
    // Must be set again on the way out: a return added in between would leave the page ignoring
    // clicks.
    m_bInitialised = FALSE;
    ReadShownValues();
    const TLGrapAtt& att = *m_pAttributes;
    m_pLineStyle->SetValue(LineStyleToPickerIndex(m_nPenStyle));
    // Paint mode 0 is shown as -1, the no-colour value that OnLineColor turns back into paint mode
    // 0; the fill picker does the same with fill kind 0.
    m_pLineColor->SetValue(att.m_pen.m_nPaintMode == 0 ? -1 : int(m_crLine));
    m_pLineWidth->SetValue(LineWidthTwipsToIndex(m_nWidth));
    m_pFillColor->SetValue(att.m_brush.m_nFillKind == 0 ? -1 : int(m_crPattern));
    // The multi-line styles have widths of their own.
    m_pLineWidth->EnableWindow(m_nPenStyle < 6);
    m_pShadowColor->SetValue(int(att.m_shade.m_crShade));
    m_pShadowColor->SetColorSecondary(att.m_shade.m_nKind, 0xFFFFFF);
    m_pShadowColor->SetColorSecondaryIndex(1);
    m_bInitialised = TRUE;
}

void TLDlgPenBrushPage::UpdateAllControls() {
    UpdateControls();
    // Both arrow heads share one picker value, start in the high 16 bits and end in the low 16:
    // start 2 and end 3 give 0x20003. UpdateControls leaves this picker alone.
    if (auto* pArrows = GetDlgControl<CTalPickerButton>(this, IDC_DRAWATTR_ARROWS))
        pArrows->SetValue(m_pAttributes->m_nStartArrow << 16 | (m_pAttributes->m_nEndArrow & 0xFFFF));
}

// Tests m_nWidth, the width shown, so it relies on UpdateControls having run since the pen last
// changed. Width index 1 goes to the picker, the pen and the change record together.
void TLDlgPenBrushPage::GiveDefaultWidth() {
    if (m_nWidth != 0) return;
    m_pLineWidth->SetValue(1);
    m_nWidth = LineWidthIndexToTwips(1);
    m_pAttributes->m_pen.m_nWidth = m_nWidth;
    m_pAttributes->m_pen.UpdateWidthParts();
    m_pChange->SetPenWidth(m_nWidth);
}

// Style and width choices call this because they would not show on a line with paint mode 0. Other
// modes stay as they are, unlike in OnLineColor, which forces mode 2.
void TLDlgPenBrushPage::ShowHiddenLine() {
    if (m_pAttributes->m_pen.m_nPaintMode != 0) return;
    m_pAttributes->m_pen.m_nPaintMode = 2;
    m_pChange->Set(ACW_PAINT_MODE);
}

void TLDlgPenBrushPage::OnLineColor(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bInitialised) return;
    const int v = PenBrushNotifiedValue(pNMHDR);
    TLDPen& pen = m_pAttributes->m_pen;
    if (v < 0) {
        pen.m_crLine = 0;
        pen.m_nPaintMode = 0;
        m_pChange->Set(ACW_PAINT_MODE);
    } else {
        pen.m_crLine = COLORREF(v);
    }
    m_pChange->Set(ACW_LINE_COLOR);
    GiveDefaultWidth();
    // The v >= 0 test keeps a line just switched off from coming back. A chosen colour replaces
    // any other paint mode, not only the hidden 0, with mode 2.
    if (v >= 0 && pen.m_nPaintMode != 2) {
        pen.m_nPaintMode = 2;
        m_pChange->Set(ACW_PAINT_MODE);
    }
    UpdateControls();
}

void TLDlgPenBrushPage::OnLineStyle(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bInitialised) return;
    GiveDefaultWidth();
    m_pAttributes->m_pen.m_nStyle = LineStyleFromPickerIndex(PenBrushNotifiedValue(pNMHDR));
    m_pChange->Set(ACW_PEN_STYLE);
    ShowHiddenLine();
    UpdateControls();
}

void TLDlgPenBrushPage::OnLineWidth(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bInitialised) return;
    m_nWidth = LineWidthIndexToTwips(PenBrushNotifiedValue(pNMHDR));
    m_pAttributes->m_pen.m_nWidth = m_nWidth;
    m_pAttributes->m_pen.UpdateWidthParts();
    m_pChange->SetPenWidth(m_nWidth);
    ShowHiddenLine();
    UpdateControls();
}

// A fill colour gives a plain fill; no colour switches the fill off.
void TLDlgPenBrushPage::OnFillColor(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bInitialised) return;
    const int v = m_pFillColor->GetValue();
    TLDBrush& brush = m_pAttributes->m_brush;
    TLGrapAttChange& change = *m_pChange;
    if (v < 0) {
        brush.m_crPattern = 0xFFFFFF;
        change[ACW_FILL_KIND_VALUE] = 0;
        brush.SetFillKind(0);
        change.Set(ACW_FILL_KIND);
    } else {
        brush.m_crPattern = COLORREF(v);
        if (change[ACW_FILL_KIND_VALUE] != 1) {
            change.Set(ACW_FILL_KIND);
            change[ACW_FILL_KIND_VALUE] = 1;
            brush.SetFillKind(1);
        }
        // A pattern of 0 would leave the new fill empty: the colour fills with pattern 2.
        if (m_nFillPattern == 0) {
            m_nFillPattern = 2;
            change.Set(ACW_FILL_PATTERN);
        }
        // With pattern 0, m_nFillPattern has just become 2 and the brush takes it here. With both
        // at 5, the brush keeps 5 but the pattern is still marked. Pattern 2 needs no step.
        if (brush.m_nPattern != 2) {
            change.Set(ACW_FILL_PATTERN);
            brush.m_nPattern = static_cast<signed char>(m_nFillPattern);
            if (brush.m_nPattern == 0 && brush.m_nFillKind == 1) brush.SetFillKind(0);
            m_pFillColor->SetColorSecondary(m_nFillPattern, brush.m_crFace);
        }
    }
    change.Set(ACW_PATTERN_COLOR);
    // Runs for no colour too: a brush carrying a colour list loses it, and the mark is set only
    // when the flag was there.
    if (brush.m_bFlags & GRADF_COLORLIST) {
        change.Set(ACW_COLOR_LIST);
        brush.m_bFlags = BYTE(brush.m_bFlags & ~GRADF_COLORLIST);
    }
    UpdateControls();
}

// No colour takes the shadow away, offsets and kind with it.
void TLDlgPenBrushPage::OnShadowColor(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bInitialised) return;
    const int v = PenBrushNotifiedValue(pNMHDR);
    TLDShade& shade = m_pAttributes->m_shade;
    if (v == -1) {
        shade.m_nOffsetX = shade.m_nOffsetY = 0;
        m_nShadeX = m_nShadeY = 0;
        shade.m_bShown = m_bShadeShown = 0;
        shade.m_nKind = 0;
        m_pChange->Set(ACW_SHADE_KIND);
        m_pChange->Set(ACW_SHADE_OFFSET);
    } else {
        shade.m_bShown = m_bShadeShown = 1;
        shade.m_crShade = COLORREF(v);
        shade.m_nKind = 2;
        m_pChange->Set(ACW_SHADE_COLOR);
        m_pChange->Set(ACW_SHADE_KIND);
    }
    UpdateControls();
}

// A shadow needs something to cast it: an object without fill gets a plain one, white when its
// pattern colour was black.
void TLDlgPenBrushPage::OnShadow(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bInitialised) return;
    int x = 0, y = 0;
    if (!ShadowOffsetsOfIndex(PenBrushNotifiedValue(pNMHDR), &x, &y)) return;
    TLGrapAtt& att = *m_pAttributes;
    TLGrapAttChange& change = *m_pChange;
    att.m_shade.m_nOffsetX = short(x);
    att.m_shade.m_nOffsetY = short(y);
    m_nShadeX = x;
    m_nShadeY = y;
    // Cell 0 has offsets (0, 0) and so hides the shadow; cell 6 gives (20, 20) and shows it.
    m_bShadeShown = att.m_shade.m_bShown = (x != 0 || y != 0) ? 1 : 0;
    change.Set(ACW_SHADE_KIND);
    change.Set(ACW_SHADE_OFFSET);
    if (m_bShadeShown && change[ACW_FILL_KIND_VALUE] == 0) {
        change[ACW_FILL_KIND_VALUE] = 1;
        att.m_brush.SetFillKind(1);
        // The fill follows from the shadow and was not chosen, so it carries ACW_FILL_KIND_IF_NONE
        // where OnFillColor sets ACW_FILL_KIND.
        change.Set(ACW_FILL_KIND_IF_NONE);
        // A black pattern colour already marked as changed is kept; only an unmarked one turns
        // white.
        if (att.m_brush.m_crPattern == 0 && !change.IsSet(ACW_PATTERN_COLOR)) {
            att.m_brush.m_crPattern = 0xFFFFFF;
            m_pFillColor->SetValue(0xFFFFFF);
            change.Set(ACW_PATTERN_COLOR);
        }
    }
    // Tested apart from the fill kind, so a pattern of 0 is replaced both in the fill just made
    // and in one the object already had.
    if (m_bShadeShown && att.m_brush.m_nPattern == 0) {
        att.m_brush.m_nPattern = 2;
        change.Set(ACW_FILL_PATTERN);
        change.Set(ACW_FILL_KIND_IF_NONE);
    }
    UpdateControls();
}

void TLDlgPenBrushPage::OnArrows(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bInitialised) return;
    const int v = PenBrushNotifiedValue(pNMHDR);
    // Undoes the packing of UpdateAllControls: 0x20003 gives start 2 and end 3.
    m_pAttributes->m_nStartArrow = v >> 16;
    m_pAttributes->m_nEndArrow = v & 0xFFFF;
    m_pChange->Set(ACW_ARROWS);
    UpdateControls();
}
