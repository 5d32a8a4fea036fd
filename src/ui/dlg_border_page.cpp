/*
 * Edits a text frame's margin and automatic sizing, and exchanges the frame's shape template for
 * one of another type. Init binds the sheet's data and LoadFromTemplate takes the margins and type
 * from the shape; the control handlers then store new values and raise changed flags.
 * ApplyToTemplate puts type and margins back into a shape, going through ChangeTemplateKind, which
 * may free the shape it was given.
 */
#include "ui/dlg_border_page.h"

#include "drawing/grap_att_change.h"
#include "model/format/grap_att.h"
#include "platform/afx/control_maps.h"
#include "platform/win/ctl_defs.h"
#include "res/dialog_draw_attr_ids.h"
#include "res/dialog_ids.h"
#include "shapes/template.h"
#include "ui/dlg_control.h"
#include "ui/num_edit.h"

namespace {

constexpr int kBorderMarginUnit = 3;  // the point

// The cast holds only for a notification sent as an NMVALUE, which starts with the NMHDR; the
// margin edit's NM_CLICK is read this way.
int BorderPageNotifiedValue(const NMHDR* pNMHDR) {
    return int(reinterpret_cast<const NMVALUE*>(pNMHDR)->lValue);
}

// A new, empty template of the family of type (a border without tight corners); nullptr for a type
// in no family. It has no type yet: setting it builds the outline.
TLTemplate* NewTemplateOfType(int type) {
    TLTemplate blank;
    blank.m_nType = type;
    TLTemplate* created = blank.CreateTemplate(nullptr);
    if (created) created->m_nType = -1;
    return created;
}

}  // namespace

IMPLEMENT_DYNAMIC(TLDrBorderPage, CPropertyPage)

BEGIN_MESSAGE_MAP(TLDrBorderPage, CPropertyPage)
ON_NOTIFY(NM_CLICK, IDC_BORDER_MARGIN, &TLDrBorderPage::OnMargin)
ON_BN_CLICKED(IDC_BORDER_AUTO_HEIGHT, &TLDrBorderPage::OnAutoHeight)
ON_BN_CLICKED(IDC_BORDER_AUTO_WIDTH, &TLDrBorderPage::OnAutoWidth)
END_MESSAGE_MAP()

TLDrBorderPage::TLDrBorderPage() : CPropertyPage(IDD_BORDER_PAGE) {}

// The pointers are kept, not copied, so what they point to must stay alive while the page is in
// use. attributes is read at once and must not be null; templateType may be null.
void TLDrBorderPage::Init(TLGrapAttChange* change, TLGrapAtt* attributes, int* templateType) {
    m_pChange = change;
    m_pAttributes = attributes;
    m_pSheetTemplateType = templateType;
    m_crShade = attributes->m_shade.m_crShade;
    m_nShadeKind = attributes->m_shade.m_nKind;
    m_nShadeX = attributes->m_shade.m_nOffsetX;
    m_nShadeY = attributes->m_shade.m_nOffsetY;
    m_bShadeShown = attributes->m_shade.m_bShown;
}

void TLDrBorderPage::LoadFromTemplate(const TLTemplate* shape) {
    RECT bounds;
    // The four sides of this rectangle are taken as margins, in the order in which ApplyToTemplate
    // hands them back to SetBoundsRect.
    shape->GetRect(&bounds);
    m_nMargins[0] = bounds.left;
    m_nMargins[1] = bounds.top;
    m_nMargins[2] = bounds.right;
    m_nMargins[3] = bounds.bottom;
    m_nTemplateType = shape->GetTemplateType();
    if (m_pSheetTemplateType) *m_pSheetTemplateType = m_nTemplateType;
}

TLTemplate* TLDrBorderPage::ApplyToTemplate(TLTalOp* op, TLFrame* frame, TLTemplate* shape) {
    // The connectors are released first because ChangeTemplateKind may delete shape.
    if (shape->GetTemplateType() != m_nTemplateType) shape->ReleaseConnectors(op, frame);
    TLTemplate* kept = ChangeTemplateKind(shape, shape->GetTemplateType(), m_nTemplateType);
    if (kept && m_bMarginChanged)
        kept->SetBoundsRect(m_nMargins[0], m_nMargins[1], m_nMargins[2], m_nMargins[3]);
    return kept;
}

// There are three cases. Without an old template of a known family a blank one is made; a change
// of family makes a new one and copies the old content into it; within one family the same object
// is given the new type.
TLTemplate* TLDrBorderPage::ChangeTemplateKind(TLTemplate* old, int oldType, int newType) {
    const DWORD newFamily = TemplateClassOfType(newType);
    if (!newFamily) return nullptr;
    // Read before old can be deleted; without an old template the rectangle stays all zero.
    RECT logical{0, 0, 0, 0};
    if (old) old->GetLogicalRect(&logical);
    TLTemplate* kept = old;
    if (!old || !TemplateClassOfType(oldType)) {
        kept = NewTemplateOfType(newType);
        delete old;
    } else if (TemplateClassOfType(oldType) != newFamily) {
        kept = NewTemplateOfType(newType);
        kept->CopyFrom(*old);
        delete old;
    }
    kept->SetLogicalRect(logical);
    // The offsets are put back after SetTemplateType, so the new type cannot alter the shadow's
    // distance.
    const short shadeX = kept->m_shade.m_nOffsetX, shadeY = kept->m_shade.m_nOffsetY;
    kept->SetTemplateType(newType, 1);
    kept->m_shade.m_nOffsetX = shadeX;
    kept->m_shade.m_nOffsetY = shadeY;
    // The plain frame casts no shadow.
    if (newType == 0 && oldType != 0 && (m_bShadeShown || m_nShadeX || m_nShadeY)) {
        // The shadow is cleared in the page, the sheet's attributes and the template alike, and
        // the change is marked, so that the three agree. Going from type 5 to 0 does this; a shape
        // that was already type 0 keeps its offsets.
        m_bShadeShown = m_nShadeX = m_nShadeY = 0;
        if (m_pAttributes) {
            m_pAttributes->m_shade.m_bShown = 0;
            m_pAttributes->m_shade.m_nOffsetX = m_pAttributes->m_shade.m_nOffsetY = 0;
        }
        if (m_pChange) m_pChange->Set(ACW_SHADE_OFFSET);
        kept->m_shade.m_nOffsetX = kept->m_shade.m_nOffsetY = 0;
    }
    // The sheet's shadow kind replaces the template's own only when the change record marks it as
    // set.
    if (m_pChange && m_pChange->IsSet(ACW_SHADE_KIND))
        kept->m_shade.m_nKind = static_cast<signed char>(m_nShadeKind);
    return kept;
}

BOOL TLDrBorderPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_pMarginEdit = GetDlgControl<CTalNumEdit>(this, IDC_BORDER_MARGIN);
    if (m_pMarginEdit) {
        m_pMarginEdit->SetMinimum(0);
        m_pMarginEdit->SetUnit(kBorderMarginUnit);
        m_pMarginEdit->SetValue(m_nMargins[1]);
    }
    // The style is set before Exchange fills the boxes, because a two-state box cannot show the
    // mixed value 2.
    const LONG_PTR style = m_bMixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
    for (int nID : {IDC_BORDER_AUTO_HEIGHT, IDC_BORDER_AUTO_WIDTH})
        if (CWnd* pBox = GetDlgItem(nID)) pBox->SendMessage(BM_SETSTYLE, WPARAM(style), TRUE);
    Exchange(FALSE);
    // Set only after the controls are filled, so that notifications caused by filling them are not
    // taken for the user's changes.
    m_bInitialised = TRUE;
    OnControlsReady();
    return TRUE;
}

void TLDrBorderPage::ShowMargin() {
    if (m_pMarginEdit) m_pMarginEdit->SetValue(m_nMargins[1]);
}

void TLDrBorderPage::Exchange(BOOL bSave) {
    if (bSave) {
        m_nAutoHeight = int(IsDlgButtonChecked(IDC_BORDER_AUTO_HEIGHT));
        m_nAutoWidth = int(IsDlgButtonChecked(IDC_BORDER_AUTO_WIDTH));
        return;
    }
    CheckDlgButton(IDC_BORDER_AUTO_HEIGHT, UINT(m_nAutoHeight));
    CheckDlgButton(IDC_BORDER_AUTO_WIDTH, UINT(m_nAutoWidth));
}

BOOL TLDrBorderPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A zero lParam means the command did not come from a control, so a control that happened to
    // have this id would not start the exchange.
    if (LOWORD(wParam) == kBorderPageExchangeCommand && lParam == 0) {
        Exchange(TRUE);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void TLDrBorderPage::OnOK() {
    // Until the controls are filled there is nothing to read, and the fields keep their values.
    if (m_bInitialised) Exchange(TRUE);
}

// The one value stands for all four margins.
void TLDrBorderPage::OnMargin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bInitialised) return;
    const int value = BorderPageNotifiedValue(pNMHDR);
    // Margins of 10, 20, 10, 20 are shown as 20 and stay unequal until the edit reports a value; a
    // report of 15 makes them 15, 15, 15, 15.
    for (int& margin : m_nMargins) margin = value;
    m_bMarginChanged = TRUE;
}

void TLDrBorderPage::OnAutoHeight() {
    if (!m_bInitialised) return;
    m_nAutoHeight = int(IsDlgButtonChecked(IDC_BORDER_AUTO_HEIGHT));
    m_bAutoHeightChanged = TRUE;
}

void TLDrBorderPage::OnAutoWidth() {
    if (!m_bInitialised) return;
    m_nAutoWidth = int(IsDlgButtonChecked(IDC_BORDER_AUTO_WIDTH));
    m_bAutoWidthChanged = TRUE;
}
