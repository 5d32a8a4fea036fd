// Stand-in until the picker button is built: the members the dialogs call.
#include "platform/afx/control_maps.h"
#include "ui/picker_button.h"

// An empty map: the stand-in handles nothing.
#pragma GCC diagnostic ignored "-Wunused-local-typedefs"
BEGIN_MESSAGE_MAP(CTalPickerButton, CButton)
END_MESSAGE_MAP()

CTalPickerButton::~CTalPickerButton() = default;

void CTalPickerButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
}

BOOL CTalPickerButton::PreTranslateMessage(MSG* pMsg) {
    return CButton::PreTranslateMessage(pMsg);
}

void CTalPickerButton::SetValue(int nValue) {
    m_nValue = nValue;
}

void CTalPickerButton::EnableExtraCell(BOOL) {}
