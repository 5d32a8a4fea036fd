// The line-and-fill page of the drawing-attribute sheet: line colour, style and width, arrow heads,
// fill colour, shadow colour and offset. It edits the sheet's attribute copy and marks what it
// changed in the sheet's change record; the document is never touched here.
#pragma once

#include "platform/afx/prop_sheet.h"
#include "platform/win/types.h"

class CTalPickerButton;
class TLGrapAtt;
struct TLGrapAttChange;

class TLDlgPenBrushPage : public CPropertyPage {
    DECLARE_DYNAMIC(TLDlgPenBrushPage)
  public:
    TLDlgPenBrushPage();

    // Binds the page to the sheet's data and reads the pen and fill values it shows.
    void Init(TLGrapAttChange* change, TLGrapAtt* attributes, int* objectKind, int* templateType);
    // Sets every picker from the attributes; notifications it causes are ignored.
    void UpdateControls();
    // UpdateControls, and the arrow picker from the arrow styles as well.
    void UpdateAllControls();

    TLGrapAtt* m_pAttributes = nullptr;
    int* m_pObjectKind = nullptr;
    int* m_pTemplateType = nullptr;
    TLGrapAttChange* m_pChange = nullptr;
    // The values shown.
    int m_nPenStyle = 0;
    int m_nWidth = 0;  // twips, the width the style paints with
    COLORREF m_crLine = 0;
    COLORREF m_crPattern = 0;
    int m_nFillPattern = 0;
    int m_nShadeX = 0;
    int m_nShadeY = 0;
    int m_bShadeShown = 0;
    int m_nStartArrow = 0;
    int m_nEndArrow = 0;
    // Set once the dialog is up; cleared while the pickers are set, so that their notifications
    // are not taken as choices.
    BOOL m_bInitialised = FALSE;

    CTalPickerButton* m_pLineColor = nullptr;
    CTalPickerButton* m_pLineStyle = nullptr;
    CTalPickerButton* m_pLineWidth = nullptr;
    CTalPickerButton* m_pFillColor = nullptr;
    CTalPickerButton* m_pShadowColor = nullptr;
    CTalPickerButton* m_pShadow = nullptr;

  protected:
    BOOL OnInitDialog() override;
    // Reads the pen and fill values of the attributes into the shown values.
    void ReadShownValues();
    // A choice on a pen without width gives it the thinnest width.
    void GiveDefaultWidth();
    // A hidden line becomes a line in its line colour.
    void ShowHiddenLine();

    afx_msg void OnLineColor(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLineStyle(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLineWidth(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnFillColor(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnShadowColor(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnShadow(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnArrows(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};

// The shadow offsets, in twips, of a shadow-picker cell (0 to 16): FALSE for any other cell.
BOOL ShadowOffsetsOfIndex(int nIndex, int* pX, int* pY);
// The shadow-picker cell of offsets in twips; 17 for offsets no cell has.
int ShadowIndexOfOffsets(int nX, int nY);
