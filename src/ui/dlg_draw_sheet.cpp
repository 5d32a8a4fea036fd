/*
 * Edits one copied set of drawing attributes on up to three tabs and carries the changes over to
 * objects. SetAttributes fills the copy and hands its address, with that of the change record, to
 * the border page and the line and fill page, so these work on the same data. After OK,
 * ApplyChangedAttributes goes through the record's flags and copies just the flagged fields, while
 * GetAttributes hands out the whole set.
 */
#include "ui/dlg_draw_sheet.h"

#include "drawing/draw_obj.h"

IMPLEMENT_DYNAMIC(TLDlgDrawSheet, CPropertySheet)

TLDlgDrawSheet::TLDlgDrawSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {
    Construct();
}

TLDlgDrawSheet::TLDlgDrawSheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {
    Construct();
}

TLDlgDrawSheet::~TLDlgDrawSheet() = default;

void TLDlgDrawSheet::Construct() {
    ClearAttrChangeMask(&m_change);
    SetSheetFlags();
}

void TLDlgDrawSheet::SetSheetFlags() {
    // The flags are read when the sheet is created, so both constructors set them through
    // Construct.
    m_psh.dwFlags &= ~PSH_HASHELP;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

void TLDlgDrawSheet::AddPages(int sheetKind, int objectFlag) {
    m_bFromObject = objectFlag;
    // The order of the calls is the order of the tabs.
    if (sheetKind == DRAWSHEET_BORDER) AddPage(&m_borderPage);
    AddPage(&m_penBrushPage);
    if (sheetKind == DRAWSHEET_BORDER || sheetKind == DRAWSHEET_LINE_FILL_FLOW) AddPage(&m_runAroundPage);
}

void TLDlgDrawSheet::SetAttributes(const TLGrapAtt& source, const int* objectKind, int templateType) {
    m_attributes.CopyFrom(source);
    // Null counts as kind 0.
    m_nObjectKind = objectKind ? *objectKind : 0;
    m_nTemplateType = templateType;
    m_penBrushPage.Init(&m_change, &m_attributes, &m_nObjectKind, &m_nTemplateType);
    m_borderPage.Init(&m_change, &m_attributes, &m_nTemplateType);
    m_change[ACW_FILL_KIND_VALUE] = m_attributes.m_brush.m_nFillKind;
    m_change[ACW_GRAD_ANGLE_VALUE] = m_attributes.m_brush.m_nAngle;
    m_change[ACW_GRAD_CENTER_X_VALUE] = m_attributes.m_brush.m_nCenterX;
    m_change[ACW_GRAD_CENTER_Y_VALUE] = m_attributes.m_brush.m_nCenterY;
}

void TLDlgDrawSheet::GetAttributes(TLGrapAtt* out) const {
    out->CopyFrom(m_attributes);
}

void TLDlgDrawSheet::ApplyChangedAttributes(TLDrawObj* obj) const {
    if (!obj) return;
    TLGrapAtt att;
    // Starting from the object's own attributes keeps what was not changed: after a change of
    // width alone, a red and a blue line stay red and blue.
    obj->GetGrapAtt(&att);
    const TLGrapAttChange& change = m_change;
    const TLDPen& pen = m_attributes.m_pen;
    const TLDBrush& brush = m_attributes.m_brush;
    if (change.IsSet(ACW_PEN_STYLE)) att.m_pen.m_nStyle = pen.m_nStyle;
    if (change.IsSet(ACW_PEN_WIDTH)) {
        att.m_pen.m_nWidth = pen.GetWidthForStyle();
        att.m_pen.UpdateWidthParts();
    }
    if (change.IsSet(ACW_LINE_COLOR)) att.m_pen.m_crLine = pen.m_crLine;
    if (change.IsSet(ACW_SECOND_COLOR)) att.m_pen.m_crSecond = pen.m_crSecond;
    if (change.IsSet(ACW_PAINT_MODE)) att.m_pen.m_nPaintMode = pen.m_nPaintMode;
    if (change.IsSet(ACW_FILL_KIND)) att.m_brush.SetFillKind(brush.m_nFillKind);
    if (change.IsSet(ACW_PATTERN_COLOR)) att.m_brush.m_crPattern = brush.m_crPattern;
    if (change.IsSet(ACW_FACE_COLOR)) att.m_brush.m_crFace = brush.m_crFace;
    if (change.IsSet(ACW_FILL_PATTERN)) {
        att.m_brush.m_nPattern = brush.m_nPattern;
        // Runs after the fill kind was copied, so it sees the new kind: pattern 0 turns kind 1
        // into 0 and leaves kind 2 as it is.
        if (brush.m_nPattern == 0 && att.m_brush.m_nFillKind == 1) att.m_brush.SetFillKind(0);
    }
    if (change.IsSet(ACW_GRAD_ANGLE)) att.m_brush.m_nAngle = brush.m_nAngle;
    if (change.IsSet(ACW_GRAD_CENTER)) {
        att.m_brush.m_nCenterX = brush.m_nCenterX;
        att.m_brush.m_nCenterY = brush.m_nCenterY;
    }
    const TLDShade& shade = m_attributes.m_shade;
    if (change.IsSet(ACW_SHADE_COLOR)) att.m_shade.m_crShade = shade.m_crShade;
    if (change.IsSet(ACW_SHADE_KIND)) att.m_shade.m_nKind = shade.m_nKind;
    if (change.IsSet(ACW_SHADE_OFFSET)) {
        att.m_shade.m_nOffsetX = shade.m_nOffsetX;
        att.m_shade.m_nOffsetY = shade.m_nOffsetY;
        // The shown state has no flag of its own; it travels with the offset.
        att.m_shade.m_bShown = shade.m_bShown;
    }
    if (change.IsSet(ACW_ARROWS)) {
        att.m_nStartArrow = m_attributes.m_nStartArrow;
        att.m_nEndArrow = m_attributes.m_nEndArrow;
    }
    obj->ApplyGrapAtt(att);
}
