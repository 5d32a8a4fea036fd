// Stand-in until the numeric edit is built: the members the dialogs call.
#include "platform/afx/control_maps.h"
#include "ui/num_edit.h"

// An empty map: the stand-in handles nothing.
#pragma GCC diagnostic ignored "-Wunused-local-typedefs"
BEGIN_MESSAGE_MAP(CTalNumEdit, CEdit)
END_MESSAGE_MAP()

CTalNumEdit::CTalNumEdit() : m_nMin(0), m_nMax(0) {}

CTalNumEdit::~CTalNumEdit() = default;

void CTalNumEdit::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
}

BOOL CTalNumEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CEdit::OnCommand(wParam, lParam);
}

void CTalNumEdit::SetValue(int nValue) {
    m_nValue = nValue * 100;
}

int CTalNumEdit::GetValue() const {
    return m_nValue / 100;
}

void CTalNumEdit::SetMinimum(int nMin) {
    m_nMin = nMin * 100;
}

void CTalNumEdit::SetMaximum(int nMax) {
    m_nMax = nMax * 100;
}

void CTalNumEdit::SetUnit(int nUnit) {
    m_nUnit = short(nUnit);
}
