// The cell attributes dialog (resource 250): the sides that get a new border line, the line's
// style, width and colour, the diagonal, the fill and the text margin of a block of cells, with a
// preview of the block. It edits the caller's cell attribute record on OK.
#pragma once

#include "model/format/dbrush.h"
#include "platform/afx/dialog.h"
#include "ui/preview_paint.h"

class CTalPickerButton;
struct TLCellAttr;

class TLDlgCellAttr : public CDialog {
  public:
    enum { IDD = 250 };
    // Entries of m_bSide.
    enum { SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM, SIDE_INNER_H, SIDE_INNER_V, SIDE_COUNT };

    explicit TLDlgCellAttr(CWnd* pParent = nullptr);

    TLCellAttr* m_pAttr = nullptr;  // the caller's; written on OK
    TLDBrush m_Fill;                // the edited fill, a copy of the record's

    int m_nSideMask = 0;
    int m_bSingleArea = 0;
    int m_nStyle = 0;
    int m_nWidth = 0;
    COLORREF m_crColor = 0;
    int m_nCap = 2;
    int m_nDiagonal = 0;
    int m_nMargin = 0;  // points, 0..12
    int m_bSide[SIDE_COUNT] = {};
    int m_bDiagonalChanged = 0;
    int m_bStyleChanged = 0;
    int m_bWidthChanged = 0;
    int m_bColorChanged = 0;
    int m_bFaceChanged = 0;
    int m_bPatternChanged = 0;
    int m_bMarginChanged = 0;
    int m_bInit = 0;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void OnSideBox(int id);
    void OnBorderType(int id);
    void OnLinePicked(int id, int value);
    void OnFillColor(int value);
    void OnPattern(int value);
    void PrepareFill();
    void ChooseAllSidesIfNone();
    void ShowSideBoxes();
    void DrawPreview(HDC dc, const RECT& item) const;

    CTalPickerButton* m_pStyle = nullptr;
    CTalPickerButton* m_pWidth = nullptr;
    CTalPickerButton* m_pColor = nullptr;
    CTalPickerButton* m_pFillColor = nullptr;
    CTalPickerButton* m_pPattern = nullptr;
    TLPreviewButton m_preview;
};

// The dialog for the table engine on the record: IDOK with the record written and whether the fill
// changed, else IDCANCEL.
int RunCellAttrDialog(TLCellAttr* record, int* fillChanged);
