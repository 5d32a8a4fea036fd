// The paper page of the page setup sheet: paper kind and size, orientation, sides, margins and the
// page-number button.
#pragma once

#include "platform/afx/prop_sheet.h"
#include "ui/preview_paint.h"

struct TLPageSetupInfo;

class TLDlgPCPaper : public CPropertyPage {
  public:
    enum { IDD = 219 };

    TLDlgPCPaper();
    ~TLDlgPCPaper() override;

    BOOL OnSetActive() override;
    // A field still being edited is refused when out of range, else applied as if it were left.
    BOOL OnKillActive() override;
    // Draws the preview into dc, the button's client rectangle being item.
    void DrawPreview(HDC dc, const RECT& item) const;

    TLPageSetupInfo* m_pInfo = nullptr;

  protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void OnPaperCommand(bool bStart);
    void OnOrientation();
    void OnSizeChanged(int nID, bool bSpin);
    void OnSides(bool bDouble);
    void OnSideButton(bool bLeft);
    // Settles a margin field and stores it; OnMarginDone also re-divides the columns.
    void OnMarginChange(int nID);
    void OnMarginDone(int nID);
    // The largest margin the field takes: half the paper across it.
    int MarginLimit(int nID) const;
    void OnPageNumber();
    void ShowMargins();
    void UpdateMarginLabels();
    void UpdateSideControls();
    void Redivide(int nMode);
    void RedrawPreview();

    BOOL m_bEditing = FALSE;
    int m_nEditField = 0;    // the size or margin field that has the focus
    BOOL m_bFilling = TRUE;  // controls are being filled: their notifications change nothing
    TLPreviewButton m_preview;
    HBITMAP m_hPortrait = nullptr;
    HBITMAP m_hLandscape = nullptr;
};
