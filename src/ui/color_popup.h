// The colour panel: 30 palette cells, "투명", ">" for a colour of the user's own, a command cell, and a
// slider that tints the palette towards white. A button stores a cell: 0..32, or a custom colour with
// the top bit set; dialogs read colours.
#pragma once

#include "platform/afx/common_controls.h"
#include "ui/picker_popup.h"

// Cells of the colour panel and the colours they stand for.
#define TALCOLOR_CELL_TRANSPARENT 30
#define TALCOLOR_CELL_MORE 31
#define TALCOLOR_CELL_COMMAND 32
#define TALCOLOR_CUSTOM 0x80000000u
#define TALCOLOR_TRANSPARENT (-1)
#define TALCOLOR_MORE (-2)
#define TALCOLOR_COMMAND (-3)
// Bits of the disabled-cell mask.
#define TALCOLOR_DISABLE_TRANSPARENT 0x1
#define TALCOLOR_DISABLE_MORE 0x2

class CTalColorPopup : public CTalPickerPopup {
  public:
    enum { kPaletteSize = 64 };

    CTalColorPopup();
    ~CTalColorPopup() override;

    // A stored cell to the colour dialogs read, and back (a colour off the palette becomes custom).
    int CellToColor(int nCell) const;
    int ColorToCell(int nColor) const;
    // A palette entry with the current tint.
    COLORREF GetTintedColor(int nEntry) const;
    int GetTint() const { return m_nTint; }
    void SetTint(int nTint);

    void SetDisabledMask(UINT nMask) { m_nDisabledMask = nMask; }
    // A special cell ("투명" or ">") the mask turns off.
    BOOL IsCellDisabled(int nCell) const;
    UINT GetDisabledMask() const { return m_nDisabledMask; }
    // The command cell on (33 cells) or off (32).
    void EnableExtraCell(BOOL bOn);
    // The secondary face: a bitmap the dialog draws, shown while the index is non-zero.
    void EnableSecondary(BOOL bOn) { m_bSecondary = bOn; }
    BOOL IsSecondary() const { return m_bSecondary; }
    void SetSecondaryIndex(int nIndex) { m_nSecondaryIndex = nIndex; }
    int GetSecondaryIndex() const { return m_nSecondaryIndex; }
    // Made on first use, compatible with the screen, cx by cy pixels.
    HBITMAP GetSecondaryBitmap(int cx, int cy);
    // The face draws the colour as pattern nPattern over crBack; crBack -1 keeps the background.
    // FALSE when the pattern was already the face pattern (nothing changed).
    BOOL SetFacePattern(int nPattern, COLORREF crBack);
    int GetFacePattern() const { return m_nFacePattern; }
    COLORREF GetFaceBackColor() const { return m_crFaceBack; }

    BOOL Popup(CTalPickerButton* pButton, int nValue, int nMode) override;
    DWORD CalcSize() override;
    void DrawCell(CDC* pDC, const RECT& rect, int nIndex, BOOL bEnabled) override;
    void Select() override;
    void PaintCells(CDC* pDC, const RECT* pClip) override;
    int GetColumnCount() override;
    DWORD GetCellSize(int nIndex) override;
    void DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) override;
    BOOL GetCellRect(RECT* pRect, int nIndex) override;
    void SetEnabled(BOOL bEnabled) override;

  protected:
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    CSliderCtrl m_wndSlider;
    COLORREF m_aPalette[kPaletteSize] = {};
    BOOL m_bScrolling = FALSE;
    int m_nTint = 0;
    UINT m_nDisabledMask = 0;
    BOOL m_bInPanel = FALSE;
    BOOL m_bExtraCell = TRUE;
    int m_nRemembered = -1;
    BOOL m_bSecondary = FALSE;
    int m_nSecondaryIndex = 0;
    int m_nFacePattern = 2;
    HBITMAP m_hSecondaryBitmap = nullptr;
    COLORREF m_crFaceBack = 0xFFFFFF;

    DECLARE_MESSAGE_MAP()
};
