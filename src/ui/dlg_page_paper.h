// The paper page of the page setup sheet: paper kind and size, orientation, sides, margins and the
// page-number button.
#pragma once

#include "platform/afx/prop_sheet.h"
#include "ui/dlg_int_field.h"
#include "ui/preview_paint.h"

struct TLPageSetupInfo;

class TLDlgPCPaper : public CPropertyPage {
  public:
    enum { IDD = 219 };

    TLDlgPCPaper();
    ~TLDlgPCPaper() override;

    BOOL OnSetActive() override;
    // A typed value the page does not take is refused with a message naming its field; the others
    // are applied as if their fields were left.
    BOOL OnKillActive() override;
    // Draws the preview into dc, the button's client rectangle being item.
    void DrawPreview(HDC dc, const RECT& item) const;

    TLPageSetupInfo* m_pInfo = nullptr;

  protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // A notification of a size or margin field: changes mark it typed or not, leaving it applies it.
    void OnFieldNotify(int nID, int nCode);
    // What a typed size or margin may be: the sizes from what the margins need (at least 100 mm) to
    // 999 mm, the margins up to half the paper across them.
    void FieldRange(int nID, int* pLow, int* pHigh) const;
    // The field's name in messages: its label, "여백" added for the margins.
    CString FieldName(int nID) const;
    // Applies the typed field when it holds a value within its range; false when it does not.
    bool TakeTypedField(int nID);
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

    TLTypedFields m_typed;   // the size and margin fields holding typed text not yet applied
    BOOL m_bFilling = TRUE;  // controls are being filled: their notifications change nothing
    TLPreviewButton m_preview;
    HBITMAP m_hPortrait = nullptr;
    HBITMAP m_hLandscape = nullptr;
};
