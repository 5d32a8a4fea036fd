// CControlBar: a bar along an edge of a frame (toolbar, band container, ruler). The frame lays its
// bars out with RepositionBars: each bar takes a strip of the remaining client area in WM_SIZEPARENT
// and the view gets what is left. At idle time a bar brings its commands' states up to date.
#pragma once

#include "platform/afx/wnd.h"

class CFrameWnd;

// Bar styles, kept in the bar object (m_dwStyle), not in the window's style.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_NOALIGN 0x00000000L
#define CBRS_ALL 0x0040FFFFL

// Ids of the frame's standard bars.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF

typedef HANDLE HDWP;

// What WM_SIZEPARENT carries (lParam): the client area not yet taken; hDWP is null while the frame
// only asks (nothing may move then).
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// Moves a bar (or the left-over pane) during a layout, unless the layout is only a query.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
  public:
    CControlBar() = default;

    // Border sizes around the bar's contents (pixels); the bar's users may keep their own values.
    int m_cxLeftBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyTopBorder = 0;
    int m_cyBottomBorder = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The bar's size: bStretch asks for the whole length of the frame's side, bHorz whether the bar
    // lies along the top or bottom.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Sets the state of the bar's commands through pTarget's route (called at idle time).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    virtual void DoPaint(CDC* pDC);
    // The window that hears the bar's commands and notifications: the frame it was made in.
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwner) { m_hWndOwner = pOwner ? pOwner->m_hWnd : nullptr; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    DWORD m_dwStyle = 0;
    HWND m_hWndOwner = nullptr;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The bar's contents inside its borders.
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    void DrawBorders(CDC* pDC, CRect& rect);

    afx_msg void OnPaint();
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
