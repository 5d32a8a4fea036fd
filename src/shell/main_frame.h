// The program's only top-level window. It has no caption and covers the screen; one band container
// along its top carries the menu bar and the four toolbars, fitted to the screen's width.
#pragma once

#include "platform/afx/command_bar.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/rebar.h"

class CTalDoc;
class CTalView;

// The bars of the main window: they live for the whole process; their windows come and go with the
// frame. Band 0 of the container holds the menu bar, bands 1 to 4 the toolbars.
extern CCommandBar g_MenuBar;
extern CReBar g_CommandBand;
extern CCommandBar g_ToolBars[4];

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
  public:
    CMainFrame() = default;

    // One window frame: the main frame is its own active frame.
    CMainFrame* GetActiveFrame() { return this; }
    CTalView* GetActiveTalView() const;
    CTalDoc* GetActiveTalDoc() const;

    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Bands, then rulers, then the view in what they leave.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;

    // The menu bar, the band container and the toolbars; 0, or -1 at the first failure.
    int CreateBars();
    // Menu band width from the screen; the other toolbar bands wrap to new rows whole.
    void FitBands();
    // Posts the small icon of that id (-1 stands for 1) to the frame.
    void SetFrameIcon(int nIconId);

    afx_msg void OnHelp();

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnFontChange();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();

    DECLARE_MESSAGE_MAP()
};

// The application's main window: the current thread's main window, null without a thread object.
CWnd* GetAppMainWnd();
