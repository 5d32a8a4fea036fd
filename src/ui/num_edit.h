// The numeric edit with units ("talnum"): a length typed in the unit the user picks and read and written
// as whole twips (or pixels), with a spin that steps it and a flat button that opens the unit menu. It
// tells its parent of a new value with WM_NOTIFY, code NM_CLICK, an NMVALUE holding the whole value.
#pragma once

#include <initializer_list>

#include "platform/afx/controls.h"

class CSpinButtonCtrl;

// Units in menu order: their captions are strings 4040 + unit, their menu texts and commands 4060 + unit.
enum {
    TALUNIT_MM = 0,
    TALUNIT_CM = 1,
    TALUNIT_INCH = 2,
    TALUNIT_POINT = 3,
    TALUNIT_PICA = 4,
    TALUNIT_PIXEL = 5,
    TALUNIT_COUNT = 6
};

// The owner-drawn unit button: the caption on the button face, a sunken edge only while pushed.
class CTalFlatButton : public CButton {
  public:
    CTalFlatButton() = default;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

class CTalNumEdit : public CEdit {
  public:
    enum { kSpinID = 1, kUnitButtonID = 2 };

    CTalNumEdit();
    ~CTalNumEdit() override;

    // Whole values (twips, pixels for the pixel unit). SetValue shows the value without clamping it.
    void SetValue(int nValue);
    int GetValue() const;
    // The bounds clamp stepped values, and typed ones when the field loses focus; setting them leaves
    // the value as it is.
    void SetMinimum(int nMin);
    void SetMaximum(int nMax);
    int GetMinimum() const;
    int GetMaximum() const;
    // Shows the value in unit nUnit (TALUNIT_*); the value is unchanged.
    void SetUnit(int nUnit);
    int GetUnit() const { return m_nUnit; }
    // Whether the unit menu offers nUnit; every unit but the pixel is offered at first.
    void SetUnitAllowed(int nUnit, BOOL bAllowed);
    BOOL IsUnitAllowed(int nUnit) const;
    // Shows (TRUE) or removes (FALSE) the unit button, or the spin, and lays the children out again.
    void SetOption(BOOL bUnitButton);
    void SetSpinOption(BOOL bSpin);

    // Adds nDelta to the shown number, clamps, stores and shows the result.
    void Step(int nDelta);
    // Writes the value in the current unit into the text, keeping the caret.
    void ShowValue();
    // n in units of 1/nScale: "-" for a negative n, the whole part, and a non-zero fraction.
    static CString FormatNumber(int n, int nScale);
    // The text read as a number in the current unit, converted to the value (1/100 twip).
    int ParseText() const;
    // The typed text taken as the field's value, for a dialog's OK: within the bounds it is stored,
    // shown and notified, and TRUE returns; outside them a message names the bounds, the field gets
    // the focus with its text selected, and FALSE returns.
    BOOL ConfirmValue();

    // The creation step of the class procedure after the window is attached: -1 on failure.
    int OnCreateControl(LPCREATESTRUCT lpCreateStruct);

  protected:
    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Creates the asked children in the client rectangle; -1 when one cannot be made.
    int CreateChildren(BOOL bSpin, BOOL bUnitButton);
    // Moves the unit button to the right edge and the spin left of it.
    void LayoutChildren();
    // The popup menu of the allowed units under the unit button.
    void ShowUnitMenu();
    // nValue (1/100 twip) within the bounds, the upper one applied first.
    int Clamp(int nValue) const;
    // Sends the NMVALUE notification with the whole value.
    void NotifyParent();

    // Reads the text the user is typing: a value within the bounds is stored and notified, one outside
    // them waits for the focus to leave, so that a value can be retyped through an out-of-range start.
    void ReadEditedText();
    // Reads the text as final: clamped (with a beep when that changed it), stored, shown, notified.
    void ReadFinishedText();

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnTextCommand(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnReflectedEditNotify();

    // Unit flags, one per unit in TALUNIT_* order.
    BOOL m_bUnitAllowed[TALUNIT_COUNT] = {TRUE, TRUE, TRUE, TRUE, TRUE, FALSE};
    // The value and bounds in 1/100 twip (whole value x 100).
    int m_nValue = 0;
    int m_nMin;
    int m_nMax;
    short m_nUnit = TALUNIT_MM;
    CTalFlatButton* m_pUnitButton = nullptr;
    CSpinButtonCtrl* m_pSpin = nullptr;
    BOOL m_bShowSpin = TRUE;
    BOOL m_bShowUnitButton = TRUE;
    // Set by an edit of the text, cleared when the value is shown: an untouched text is never read back,
    // so a value finer than the unit shows survives focus changes and OK.
    BOOL m_bTextEdited = FALSE;
    // Set while ConfirmValue's message is up: the focus it takes must not clamp the text.
    BOOL m_bConfirming = FALSE;

    DECLARE_MESSAGE_MAP()
};

// ConfirmValue on each enabled numeric edit of pDlg among the ids, in order; FALSE at the first one
// that refuses its text (it then holds the focus).
BOOL ConfirmNumEdits(CWnd* pDlg, std::initializer_list<int> ids);

// Registers the window class "talnum" as a global copy of "edit".
void RegisterNumEditClass(HINSTANCE hInstance);
