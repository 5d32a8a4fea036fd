// The attribute picker button ("talpattern", "tallinestyle", "tallinewidth", "talarrow", "talcolor",
// "talshadow"): its face shows the current value, a click opens the drop-down panel of its kind, and a
// choice is stored and told to the parent with WM_NOTIFY, code NM_CLICK, an NMVALUE holding the value.
#pragma once

#include "platform/afx/controls.h"
#include "ui/picker_popup.h"

class CTalColorPopup;
class CTalPatternPopup;

// Pointer state bits of CTalPickerButton::m_nState.
#define TALPICKBTN_CAPTURED 0x01
#define TALPICKBTN_INSIDE 0x02
#define TALPICKBTN_ZONE_START 0x04
#define TALPICKBTN_ZONE_DROP 0x08
#define TALPICKBTN_ZONE_FACE 0x10
#define TALPICKBTN_ZONES (TALPICKBTN_ZONE_START | TALPICKBTN_ZONE_DROP | TALPICKBTN_ZONE_FACE)

class CTalPickerButton : public CButton {
  public:
    CTalPickerButton() = default;
    ~CTalPickerButton() override;

    // Sets the kind (TALPICK_*) and makes its panel object; the state and value start at 0.
    void SetKind(int nKind);
    int GetKind() const { return m_nKind; }
    CTalPickerPopup* GetPopup() const { return m_pPopup; }

    // The value by kind: a pattern, line style or width index, start arrow x 65536 + end arrow, a
    // colour (-1 transparent, -3 the command cell) or a shadow style.
    void SetValue(int nValue);
    int GetValue() const;
    // Colour kind: the disabled-cell mask and the command cell switch.
    void SetExtraCell(UINT nMask, BOOL bOn);
    // Pattern and colour kinds: the command cell on or off.
    void EnableExtraCell(BOOL bOn);
    // Pattern kind: the cell colours, and whether the face shows the window text.
    void SetPatternColors(COLORREF crFore, COLORREF crBack);
    void SetPatternIndex(BOOL bTextFace);
    // Colour kind: the secondary face, a bitmap the caller draws into.
    void EnableColorSecondary(BOOL bOn);
    void SetColorSecondaryIndex(int nIndex);
    HBITMAP GetColorSecondaryBitmap();
    void SetColorSecondary(int nPattern, COLORREF crBack);

    // The panel's choice: stored (merged into one half on an arrow button) and notified.
    void Choose(int nValue);
    // Puts back the stored value a command cell replaced for its notification, unnotified.
    void PutBack(int nValue);
    BOOL IsPopupOpen() const;
    UINT GetPointerState() const { return m_nState; }
    // Sends the NMVALUE notification with GetValue and clears the pointer state.
    void NotifyParent();

    // The face rectangle and the value area inside it, in client coordinates. The value area of a
    // button with one drop zone stops short of the drop image, so that the value never covers it.
    void GetFaceRect(RECT* pRect) const;
    void GetValueRect(RECT* pRect) const;
    // Where the drop image of a zone stands, unpressed, in client coordinates; FALSE without the
    // image.
    BOOL GetDropImageRect(RECT* pRect, BOOL bRight) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void PreSubclassWindow() override;
    // The object is made by the class procedure and ends with its window.
    void PostNcDestroy() override;
    // Draws straight on the window after a change of the pointer state.
    void RedrawNow();
    // The parts of the face: its frame, the drop zone in one half, the value.
    void DrawFrame(CDC* pDC);
    void DrawZone(CDC* pDC, BOOL bRight);
    void DrawValue(CDC* pDC, BOOL bEnabled);
    void DeletePopup();
    CTalColorPopup* GetColorPopup() const;
    CTalPatternPopup* GetPatternPopup() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    CTalPickerPopup* m_pPopup = nullptr;
    UINT m_nState = 0;
    int m_nKind = TALPICK_NONE;
    int m_nValue = 0;

    DECLARE_MESSAGE_MAP()
};

// Registers the six picker window classes as global copies of "button".
void RegisterPickerButtonClasses(HINSTANCE hInstance);
