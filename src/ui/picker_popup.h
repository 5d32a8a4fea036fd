// The drop-down panels of the attribute picker buttons: a pop-up grid of cells that opens under (or
// above) its button, follows the pointer and hands the released cell to the button. The same object
// draws the button's face through the routine that draws a cell's content.
#pragma once

#include "platform/afx/wnd.h"
#include "platform/win/ctl_defs.h"

class CDC;
class CTalPickerButton;

// Picker kinds, as the button's window class selects them.
enum {
    TALPICK_NONE = -1,
    TALPICK_PATTERN = 0,
    TALPICK_LINESTYLE = 1,
    TALPICK_LINEWIDTH = 2,
    TALPICK_ARROW = 3,
    TALPICK_COLOR = 4,
    TALPICK_SHADOW = 18
};

// The flags of DrawCellContent that ask for the button's face rather than a cell of the panel.
#define TALPICK_DRAW_FACE 32

// Draws pszText in hFont (nullptr: the stock system font) and crText with a transparent background.
void DrawPickerText(CDC* pDC, const RECT& rect, LPCWSTR pszText, HFONT hFont, COLORREF crText, UINT nFormat);

class CTalPickerPopup : public CWnd {
  public:
    CTalPickerPopup() = default;
    ~CTalPickerPopup() override = default;

    // A preferred width; the button never asks for it.
    virtual int GetExtent();
    // Opens the panel for pButton with the cell nValue chosen; nMode is the zone bit of the press
    // (0x04, 0x08 or 0x10). FALSE when the window cannot be made.
    virtual BOOL Popup(CTalPickerButton* pButton, int nValue, int nMode);
    // The window size packed as MAKELONG(width, height).
    virtual DWORD CalcSize();
    virtual void Close();
    // The cell's frame (pushed for the current cell, raised for the chosen one); kinds add the content.
    virtual void DrawCell(CDC* pDC, const RECT& rect, int nIndex, BOOL bEnabled);
    // Closes the panel and hands the chosen cell to the owner button.
    virtual void Select();
    // Draws every cell that meets pClip (nullptr: the client rectangle).
    virtual void PaintCells(CDC* pDC, const RECT* pClip);
    virtual int GetColumnCount() = 0;
    // The cell size packed as MAKELONG(width, height).
    virtual DWORD GetCellSize(int nIndex) = 0;
    // The content of cell nIndex, or of the button's face when nFlags is TALPICK_DRAW_FACE.
    virtual void DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) = 0;
    // The cell's rectangle in client coordinates; FALSE when the cell has none.
    virtual BOOL GetCellRect(RECT* pRect, int nIndex);
    virtual void SetEnabled(BOOL bEnabled);

    CTalPickerButton* GetOwner() const { return m_pOwner; }
    int GetKind() const { return m_nKind; }
    int GetCount() const { return m_nCount; }
    int GetCurrent() const { return m_nCurrent; }
    int GetChosen() const { return m_nChosen; }
    BOOL IsEnabled() const { return m_bEnabled; }

  protected:
    friend CTalPickerPopup* CreatePickerPopup(CTalPickerButton* pButton, int nKind);

    // Makes cell nIndex current and redraws the old and the new current cell at once.
    void SetCurrent(int nIndex);
    // The first cell whose rectangle holds the client point; -1 for none.
    int HitTest(CPoint point);
    // The owner button's window text (at most nMax - 1 characters) and font.
    int GetOwnerText(LPWSTR pszText, int nMax) const;
    HFONT GetOwnerFont() const;

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    CTalPickerButton* m_pOwner = nullptr;
    int m_nCurrent = -1;
    int m_nChosen = -1;
    int m_nKind = TALPICK_NONE;
    int m_nCount = 0;
    BOOL m_bEnabled = TRUE;

    DECLARE_MESSAGE_MAP()
};

// The panel object for nKind with pButton as its owner; nullptr for a kind without a panel.
CTalPickerPopup* CreatePickerPopup(CTalPickerButton* pButton, int nKind);
