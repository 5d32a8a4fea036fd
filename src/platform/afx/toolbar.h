// CToolBar: a control bar over the toolbar control, with buttons from a toolbar resource whose
// states follow the commands' update handlers at idle time. CToolBarCtrl: the control's messages.
#pragma once

#include "platform/afx/control_bar.h"
#include "platform/win/bars.h"

// A button's style and state in one value, as CToolBar reports them.
#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP MAKELONG(TBSTYLE_CHECKGROUP, 0)
#define TBBS_DROPDOWN MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_AUTOSIZE MAKELONG(TBSTYLE_AUTOSIZE, 0)
// The state flags sit in the high word, so they can be combined with a style from the low word in
// one value: TBSTATE_CHECKED is 1, which makes this 0x00010000.
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
// Built from the enabled bit because GetButtonStyle reports that bit inverted: set here means
// disabled. A high word of 0 is therefore a plain enabled button.
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)

// Each method sends one message to the window in m_hWnd and stores nothing. Mind the argument:
// methods taking nID address a button by command ID, those taking nIndex by position, and
// CommandToIndex turns the first into the second.
class CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
  public:
    BOOL EnableButton(int nID, BOOL bEnable = TRUE) {
        return BOOL(SendMessage(TB_ENABLEBUTTON, WPARAM(nID), MAKELPARAM(bEnable, 0)));
    }
    BOOL CheckButton(int nID, BOOL bCheck = TRUE) {
        return BOOL(SendMessage(TB_CHECKBUTTON, WPARAM(nID), MAKELPARAM(bCheck, 0)));
    }
    BOOL HideButton(int nID, BOOL bHide = TRUE) {
        return BOOL(SendMessage(TB_HIDEBUTTON, WPARAM(nID), MAKELPARAM(bHide, 0)));
    }
    BOOL IsButtonEnabled(int nID) const {
        return BOOL(::SendMessageW(m_hWnd, TB_ISBUTTONENABLED, WPARAM(nID), 0));
    }
    BOOL IsButtonChecked(int nID) const {
        return BOOL(::SendMessageW(m_hWnd, TB_ISBUTTONCHECKED, WPARAM(nID), 0));
    }
    // Replaces the whole state, so a bit left out is cleared. Passing TBSTATE_CHECKED alone also
    // disables the button; to change one bit, start from GetState.
    BOOL SetState(int nID, UINT nState) {
        return BOOL(SendMessage(TB_SETSTATE, WPARAM(nID), MAKELPARAM(nState, 0)));
    }
    int GetState(int nID) const { return int(::SendMessageW(m_hWnd, TB_GETSTATE, WPARAM(nID), 0)); }
    int GetButtonCount() const { return int(::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0)); }
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const {
        return BOOL(::SendMessageW(m_hWnd, TB_GETBUTTON, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpButton)));
    }
    BOOL AddButtons(int nNumButtons, LPCTBBUTTON lpButtons) {
        return BOOL(SendMessage(TB_ADDBUTTONSW, WPARAM(nNumButtons), reinterpret_cast<LPARAM>(lpButtons)));
    }
    BOOL DeleteButton(int nIndex) { return BOOL(SendMessage(TB_DELETEBUTTON, WPARAM(nIndex), 0)); }
    // Gives -1 when no button has the command.
    int CommandToIndex(UINT nID) const { return int(::SendMessageW(m_hWnd, TB_COMMANDTOINDEX, nID, 0)); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const {
        return BOOL(::SendMessageW(m_hWnd, TB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    // Width and height travel as the low and high words of one value, so each must fit in 16 bits.
    BOOL SetButtonSize(CSize size) {
        return BOOL(SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    }
    BOOL SetBitmapSize(CSize size) {
        return BOOL(SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    }
    int AddBitmap(int nNumButtons, HBITMAP hBitmap) {
        // With a null instance the second field is read as a bitmap handle instead of a resource
        // ID.
        TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(hBitmap)};
        return int(SendMessage(TB_ADDBITMAP, WPARAM(nNumButtons), reinterpret_cast<LPARAM>(&add)));
    }
    BOOL GetMaxSize(LPSIZE pSize) const {
        return BOOL(::SendMessageW(m_hWnd, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(pSize)));
    }
};

// Create or CreateEx must succeed before buttons can be loaded. The object keeps only the bar's
// style, borders and image size; it holds no copy of the buttons, so changes made directly through
// GetToolBarCtrl are seen by its other methods too.
class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
  public:
    CToolBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    // Differs from Create in letting the caller choose the control's styles and the borders; both
    // end in CreateControl.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // The buttons and images of a toolbar resource. FALSE when the resource or its bitmap is missing.
    BOOL LoadToolBar(UINT nIDResource);
    // Counts the images by the width last given to SetSizes, so set the sizes first when they are
    // not the default.
    BOOL LoadBitmap(UINT nIDResource);
    // Replaces the picture buttons (0 makes a separator); images are taken in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    // Gives 0 for a separator or an index out of range.
    UINT GetItemID(int nIndex) const;
    // Sets the rectangle to all zeros when the control has none to give, so it is filled either
    // way.
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    // Changes the state flags only, such as TBBS_CHECKED or TBBS_DISABLED; separators are left
    // alone.
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    CToolBarCtrl& GetToolBarCtrl() const;

    // Stretching widens a horizontal bar or lengthens a vertical one; the other dimension stays as
    // the buttons need it.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Goes over the buttons once and skips separators and items whose command is 0.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  protected:
    mutable CToolBarCtrl m_ctrl;  // the same window, seen through the control's messages
    // The image size LoadBitmap assumes until SetSizes is called; LoadToolBar sets it from the
    // resource.
    SIZE m_sizeImage{16, 15};

    BOOL CreateControl(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID);
    void PostNcDestroy() override;

    // Passes the message on to the toolbar control, which draws its own buttons.
    afx_msg void OnPaint() { Default(); }
    // Hands back the control's own answer on whether the background was erased.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return BOOL(Default()); }

    DECLARE_MESSAGE_MAP()
};
