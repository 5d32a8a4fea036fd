// The fill-pattern panel: 64 pattern cells in eight columns and a command cell across the bottom. Its
// pattern swatch also draws the face of a colour button.
#pragma once

#include "ui/picker_popup.h"

// The value of the pattern panel's command cell.
#define TALPATTERN_COMMAND_CELL 64

// Fills rect with pattern nIndex: 0 bits in crFore, 1 bits in crBack (disabled: shadow on face). The
// indexes 0 and 64 draw their text over it.
void DrawPatternSwatch(CDC* pDC, const RECT& rect, int nIndex, COLORREF crFore, COLORREF crBack,
                       BOOL bEnabled);

class CTalPatternPopup : public CTalPickerPopup {
  public:
    CTalPatternPopup();

    // The colours of the cells and of the face.
    void SetColors(COLORREF crFore, COLORREF crBack);
    // The command cell on (65 cells) or off (64).
    void EnableExtraCell(BOOL bOn);
    // While set, the face shows the owner's window text instead of the pattern.
    void SetTextFace(BOOL bTextFace) { m_bTextFace = bTextFace; }
    BOOL GetTextFace() const { return m_bTextFace; }
    COLORREF GetForeColor() const { return m_crFore; }
    COLORREF GetBackColor() const { return m_crBack; }

    BOOL Popup(CTalPickerButton* pButton, int nValue, int nMode) override;
    void DrawCell(CDC* pDC, const RECT& rect, int nIndex, BOOL bEnabled) override;
    void Select() override;
    int GetColumnCount() override;
    DWORD GetCellSize(int nIndex) override;
    void DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) override;
    BOOL GetCellRect(RECT* pRect, int nIndex) override;

  protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    COLORREF m_crFore = 0x000000;
    COLORREF m_crBack = 0xFFFFFF;
    BOOL m_bExtraCell = TRUE;
    // The chosen cell before the press, put back after the command cell.
    int m_nRemembered = -1;
    BOOL m_bInPanel = FALSE;
    BOOL m_bTextFace = FALSE;

    DECLARE_MESSAGE_MAP()
};
