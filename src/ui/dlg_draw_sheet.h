// The drawing-attribute sheet: line and fill, text-frame border and text flow of the selected
// drawing objects or frames. It edits a copy of an attribute set and a change record saying which
// fields the pages changed; the caller applies both to the selection after OK.
#pragma once

#include "drawing/grap_att_change.h"
#include "model/format/grap_att.h"
#include "ui/dlg_border_page.h"
#include "ui/dlg_pen_brush_page.h"
#include "ui/dlg_text_flow.h"

class TLDrawObj;

// Which pages AddPages adds.
enum TLDrawSheetKind {
    DRAWSHEET_LINE_FILL = 1,       // line and fill alone
    DRAWSHEET_BORDER = 2,          // border, line and fill, text flow
    DRAWSHEET_LINE_FILL_FLOW = 3,  // line and fill, text flow
};

class TLDlgDrawSheet : public CPropertySheet {
    DECLARE_DYNAMIC(TLDlgDrawSheet)
  public:
    explicit TLDlgDrawSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit TLDlgDrawSheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~TLDlgDrawSheet() override;

    // A hook for sheets built on this one; nothing here.
    virtual void OnSheetHook() {}
    // The pages of the sheet kind (TLDrawSheetKind); objectFlag says the attributes come from an
    // object rather than the document's defaults.
    virtual void AddPages(int sheetKind, int objectFlag);
    // The attributes to edit (copied), the edited object's kind and its template's type.
    virtual void SetAttributes(const TLGrapAtt& source, const int* objectKind, int templateType);
    virtual void GetAttributes(TLGrapAtt* out) const;
    // Copies the fields the pages changed into obj's attributes.
    void ApplyChangedAttributes(TLDrawObj* obj) const;
    // OK and Cancel only: no Help, no Apply.
    void SetSheetFlags();

    TLGrapAtt m_attributes;
    int m_nObjectKind = 0;
    int m_nTemplateType = 0;
    TLGrapAttChange m_change;
    int m_bFromObject = 0;
    TLDlgPenBrushPage m_penBrushPage;
    TLDrBorderPage m_borderPage;
    TLDlgRunAroud m_runAroundPage;

  private:
    void Construct();
};
