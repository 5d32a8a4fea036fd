// The manuscript, letter and grid form dialog: the form's kind, paper, margins, grid size, line
// attributes, page numbering, row gap, note area and where the grid shows, with a live preview. It
// edits copies of the document's form and pagination; the caller reads them back after IDOK.
#pragma once

#include "model/settings/page_form.h"
#include "model/settings/pagination.h"
#include "platform/afx/dialog.h"
#include "ui/preview_paint.h"

class TLDlgFormInfo : public CDialog {
  public:
    enum { IDD = 429 };

    explicit TLDlgFormInfo(CWnd* pParent = nullptr);
    ~TLDlgFormInfo() override;

    // Draws the preview into dc, the button's client rectangle being item.
    void DrawPreview(HDC dc, const RECT& item);

    TLFormInfo m_form;
    TLPagination m_pagination;
    BOOL m_bPortrait = FALSE;
    int m_nCurrentPage = 1;
    int m_nPageCount = 1;

  protected:
    BOOL OnInitDialog() override;
    // A field still being edited is refused when out of range, else applied as if it were left.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void ShowValues();
    void OnKind(int nKind);
    void OnPaper();
    void OnOrientation(bool bLandscape);
    // A field being left: its value clamped to what it takes, written back with a beep when changed.
    int SettleField(int nID);
    void OnSizeDone(int nID);
    void OnMarginDone(int nID);
    void OnCountDone(int nID);
    void OnGapDone();
    void OnNoteDone();
    void OnFlag(int nID, WORD wFlag);
    void OnLineAttr(bool bOutline);
    void OnPageNumber();
    // The kind's style, margins fitted round the grid, then laid out and shown again.
    void RestyleAndFit();
    void Relayout();
    void RedrawPreview();

    TLPreviewButton m_preview;
    BOOL m_bInitialising = TRUE;
    BOOL m_bEditing = FALSE;
    BOOL m_bFilling = TRUE;  // controls are being filled: their notifications change nothing
};
