// The strip panels: one column of items cut from a strip bitmap, a band of equal height each. The line
// style and line width panels are strips; the arrow and shadow panels build on them.
#pragma once

#include "platform/afx/gdi_object.h"
#include "ui/picker_popup.h"

class CTalStripPopup : public CTalPickerPopup {
  public:
    // Loads the strip of the kind (line style, line width, arrow heads or shadows).
    explicit CTalStripPopup(int nKind);

    int GetExtent() override;
    void DrawCell(CDC* pDC, const RECT& rect, int nIndex, BOOL bEnabled) override;
    int GetColumnCount() override;
    DWORD GetCellSize(int nIndex) override;
    void DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) override;

    BOOL HasStrip() const { return m_bmStrip.m_hObject != nullptr; }

  protected:
    // Draws the cx by cy piece of hBitmap at (xSrc, ySrc) with its top-left corner at (x, y): ANDed
    // when the bitmap has one bit a pixel, else copied; embossed when disabled.
    static void DrawPiece(CDC* pDC, HBITMAP hBitmap, int x, int y, int cx, int cy, int xSrc, int ySrc,
                          BOOL bEnabled);

    CBitmap m_bmStrip;
    BITMAP m_bm{};
    int m_nItems = 0;
    int m_nItemHeight = 0;
};
