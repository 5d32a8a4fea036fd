// CCmdUI: one menu item (or, in a derived class, a bar button) whose state a command's update
// handler sets.
#pragma once

#include "platform/afx/cmd_target.h"

class CMenu;
class CWnd;

class CCmdUI {
  public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 clear, 1 checked, 2 mixed (a menu item shows mixed as checked).
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
    virtual void SetText(LPCWSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's route for the state. When asked to, an item whose update handler did not enable
    // or disable it is enabled exactly when some target handles its command.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Records the state instead of showing it: how the framework asks whether a command is enabled.
class CTestCmdUI : public CCmdUI {
  public:
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bTextSet = FALSE;
    void Enable(BOOL bOn = TRUE) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    void SetText(LPCWSTR) override { m_bTextSet = TRUE; }
};
