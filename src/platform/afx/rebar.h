// CReBar: the band container as a control bar; each band holds a bar (a toolbar, a command bar).
// When the bands' height changes (a band shown or hidden, rows wrapping, a gripper dragged) the
// frame lays itself out again. CReBarCtrl: the control's messages.
#pragma once

#include "platform/afx/control_bar.h"
#include "platform/win/bars.h"

class CReBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CReBarCtrl)
  public:
    UINT GetBandCount() const { return UINT(::SendMessageW(m_hWnd, RB_GETBANDCOUNT, 0, 0)); }
    BOOL GetBandInfo(UINT uBand, REBARBANDINFOW* prbbi) const {
        return BOOL(::SendMessageW(m_hWnd, RB_GETBANDINFOW, uBand, reinterpret_cast<LPARAM>(prbbi)));
    }
    BOOL SetBandInfo(UINT uBand, REBARBANDINFOW* prbbi) {
        return BOOL(SendMessage(RB_SETBANDINFOW, uBand, reinterpret_cast<LPARAM>(prbbi)));
    }
    BOOL InsertBand(UINT uIndex, REBARBANDINFOW* prbbi) {
        return BOOL(SendMessage(RB_INSERTBANDW, uIndex, reinterpret_cast<LPARAM>(prbbi)));
    }
    BOOL DeleteBand(UINT uBand) { return BOOL(SendMessage(RB_DELETEBAND, uBand, 0)); }
    BOOL ShowBand(UINT uBand, BOOL fShow = TRUE) { return BOOL(SendMessage(RB_SHOWBAND, uBand, fShow)); }
    UINT GetRowCount() const { return UINT(::SendMessageW(m_hWnd, RB_GETROWCOUNT, 0, 0)); }
    UINT GetRowHeight(UINT uRow) const { return UINT(::SendMessageW(m_hWnd, RB_GETROWHEIGHT, uRow, 0)); }
    UINT GetBarHeight() const { return UINT(::SendMessageW(m_hWnd, RB_GETBARHEIGHT, 0, 0)); }
    BOOL GetRect(UINT uBand, LPRECT prc) const {
        return BOOL(::SendMessageW(m_hWnd, RB_GETRECT, uBand, reinterpret_cast<LPARAM>(prc)));
    }
    int IDToIndex(UINT uBandID) const { return int(::SendMessageW(m_hWnd, RB_IDTOINDEX, uBandID, 0)); }
};

class CReBar : public CControlBar {
    DECLARE_DYNAMIC(CReBar)
  public:
    CReBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // Adds a band holding pBar at its own size (minimum and ideal width, height), with an optional
    // text; the bitmap is not shown (flat look). FALSE when the band cannot be added.
    BOOL AddBar(CWnd* pBar, LPCWSTR pszText = nullptr, CBitmap* pbmp = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    BOOL AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCWSTR pszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS);
    CReBarCtrl& GetReBarCtrl() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The bars in the bands bring themselves up to date.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    mutable CReBarCtrl m_ctrl;
    int m_cyLast = -1;  // the bands' height when the frame last heard of it

    BOOL AddBar(CWnd* pBar, REBARBANDINFOW& rbBand);
    void PostNcDestroy() override;

    afx_msg void OnPaint() { Default(); }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return BOOL(Default()); }

    DECLARE_MESSAGE_MAP()
};
