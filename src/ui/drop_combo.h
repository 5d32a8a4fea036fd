// The drop-down combo boxes of the program's own control classes ("talfontcombo", "talfontsize"):
// the styles they are made and subclassed with, the creation step of their class procedure, the keys
// of a combo in a dialog and the WM_NOTIFY (code NM_CLICK, an NMVALUE) that tells the parent of a
// choice.
#pragma once

#include "platform/afx/controls.h"
#include "platform/win/types.h"

class CTalDropCombo : public CComboBox {
  public:
    // Escape closes an open list; Tab moves to the next control of the dialog; Enter takes the
    // highlighted item of an open list as the selection and goes on with OnEnter; Up and Down (without
    // Alt or Ctrl) open a closed list.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The creation step of the class procedure after the window is attached: passes WM_CREATE on,
    // gives the combo the system font and calls OnControlCreated. -1 on failure.
    int OnCreateControl(LPCREATESTRUCT lpCreateStruct);
    void SetCreatedByClass(BOOL bByClass) { m_bCreatedByClass = bByClass; }

  protected:
    // dwKindStyle: CBS_DROPDOWN or CBS_DROPDOWNLIST, added to the clip, scroll and string styles.
    explicit CTalDropCombo(DWORD dwKindStyle) : m_dwKindStyle(dwKindStyle) {}

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    virtual void OnControlCreated() {}
    // Enter, after an open list (bWasDropped) has been closed on its highlighted item.
    virtual void OnEnter(BOOL bWasDropped) = 0;
    // Tells the parent of the current choice (SendValue), or of nothing when there is none.
    virtual void NotifyParent() = 0;
    void SendValue(LONG_PTR lValue);

    afx_msg void OnSelEndOk();
    afx_msg void OnSetFocusReflect();

    BOOL m_bCreatedByClass = FALSE;

  private:
    DWORD ComboStyles() const;

    DWORD m_dwKindStyle;

    DECLARE_MESSAGE_MAP()
};
