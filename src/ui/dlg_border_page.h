// The text-frame border page of the drawing-attribute sheet: the frame's text margin, automatic
// height and width, and the exchange of a frame's shape template for one of another type, which
// keeps the shadow the sheet shows.
#pragma once

#include "platform/afx/prop_sheet.h"
#include "platform/win/types.h"

class CTalNumEdit;
class TLFrame;
class TLGrapAtt;
class TLTalOp;
class TLTemplate;
struct TLGrapAttChange;

class TLDrBorderPage : public CPropertyPage {
    DECLARE_DYNAMIC(TLDrBorderPage)
  public:
    TLDrBorderPage();

    // Binds the page to the sheet's data and copies the sheet's shadow.
    void Init(TLGrapAttChange* change, TLGrapAtt* attributes, int* templateType);
    // The margins and the type of a frame's shape template; the type goes to the sheet too.
    void LoadFromTemplate(const TLTemplate* shape);
    // The template frame keeps: of the page's type when the type-change switch is on, with the
    // page's margins when they were changed.
    TLTemplate* ApplyToTemplate(TLTalOp* op, TLFrame* frame, TLTemplate* shape);
    // A template of newType's family with old's rectangle and shadow offsets (old freed when it is
    // not the one returned); nullptr, old kept, for a type in no family.
    TLTemplate* ChangeTemplateKind(TLTemplate* old, int oldType, int newType);
    // The margin edit shows the top margin.
    void ShowMargin();

    TLGrapAtt* m_pAttributes = nullptr;
    TLGrapAttChange* m_pChange = nullptr;
    int* m_pSheetTemplateType = nullptr;
    // The sheet's shadow.
    COLORREF m_crShade = 0;
    int m_nShadeKind = 0;
    int m_nShadeX = 0;
    int m_nShadeY = 0;
    int m_bShadeShown = 0;
    // The frame's text margin: left, top, right, bottom.
    int m_nMargins[4] = {};
    BOOL m_bAutoHeightChanged = FALSE;
    BOOL m_bAutoWidthChanged = FALSE;
    BOOL m_bMarginChanged = FALSE;
    int m_nTemplateType = -1;
    // ApplyToTemplate exchanges the template only with this set; no control sets it.
    BOOL m_bTypeChange = FALSE;
    BOOL m_bInitialised = FALSE;
    // Several frames are edited: the check boxes take a third, mixed state.
    BOOL m_bMixed = FALSE;
    int m_nAutoHeight = 0;  // 0 off, 1 on, 2 mixed
    int m_nAutoWidth = 0;
    CTalNumEdit* m_pMarginEdit = nullptr;

  protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // Called once the controls are set up; nothing to add here.
    virtual void OnControlsReady() {}
    // The check boxes into the fields (bSave) or from them.
    void Exchange(BOOL bSave);

    afx_msg void OnMargin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAutoHeight();
    afx_msg void OnAutoWidth();

    DECLARE_MESSAGE_MAP()
};

// The command that makes the border page exchange its values with its controls.
constexpr int kBorderPageExchangeCommand = 556;
