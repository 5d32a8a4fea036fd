// The ruler bar over the view: a horizontal one along the top and a vertical one along the left.
// For now a blank bar of a fixed thickness; the view places and shows it.
#pragma once

#include "platform/afx/control_bar.h"

class CTalRuler : public CControlBar {
    DECLARE_DYNAMIC(CTalRuler)
  public:
    enum { kHorizontal = 0, kVertical = 1 };
    // The thickness of a ruler in pixels: the height of the horizontal one, the width of the vertical.
    enum { kThickness = 20 };

    CTalRuler() = default;
    // A child of pParent owned by pOwnerView; FALSE when the window cannot be made.
    BOOL Create(CWnd* pOwnerView, CWnd* pParent, DWORD dwStyle, UINT nID, int nOrientation);

    // Its fixed height (horizontal) or width (vertical); the other side as asked.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void ShowBar();
    void HideBar();
    // Moves the pointer mark to (x, y) when the ruler is shown.
    void MoveCaretMark(int x, int y);
    void HideCaretMark();
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    int GetOrientation() const { return m_nOrientation; }

  protected:
    int m_nOrientation = kHorizontal;
    POINT m_ptCaretMark = {-1, -1};
};
