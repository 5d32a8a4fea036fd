// The shadow panel: "그림자 없음" across the top, 16 shadow styles in four rows of four, and a command
// cell across the bottom showing the button's text.
#pragma once

#include "ui/strip_popup.h"

// The value of the shadow panel's command cell.
#define TALSHADOW_COMMAND_CELL 17

class CTalShadowPopup : public CTalStripPopup {
  public:
    CTalShadowPopup();

    BOOL Popup(CTalPickerButton* pButton, int nValue, int nMode) override;
    DWORD CalcSize() override;
    void Select() override;
    int GetColumnCount() override;
    DWORD GetCellSize(int nIndex) override;
    void DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) override;
    BOOL GetCellRect(RECT* pRect, int nIndex) override;

  protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    // The chosen cell before the press, put back after the command cell.
    int m_nRemembered = -1;

    DECLARE_MESSAGE_MAP()
};
