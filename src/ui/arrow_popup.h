// The arrow-head panel: 18 heads in three columns, pointing left when the start of a line is picked
// and right for its end. The face shows both heads of the value side by side.
#pragma once

#include "ui/strip_popup.h"

class CTalArrowPopup : public CTalStripPopup {
  public:
    CTalArrowPopup();

    BOOL Popup(CTalPickerButton* pButton, int nValue, int nMode) override;
    int GetExtent() override;
    int GetColumnCount() override;
    DWORD GetCellSize(int nIndex) override;
    void DrawCellContent(CDC* pDC, const RECT& rect, int nIndex, UINT nFlags, BOOL bEnabled) override;

    // The zone the panel was opened for: TALPICKBTN_ZONE_START or TALPICKBTN_ZONE_DROP.
    int GetMode() const { return m_nMode; }

  protected:
    // The strip flipped left to right, made on first use.
    HBITMAP GetMirrored();

    CBitmap m_bmMirrored;
    int m_nMode = 0;
};
