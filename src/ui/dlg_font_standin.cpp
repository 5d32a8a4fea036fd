// Stand-in for the font dialog until its own implementation lands: it runs the bare template and
// gives back what it was given.
#include "ui/dlg_font.h"

BEGIN_MESSAGE_MAP(TLDlgFont, CDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

TLDlgFont::TLDlgFont(CWnd* pParent) : CDialog(IDD, pParent) {
    TLTextAtt::SetDefault(&m_att);
}

TLDlgFont::~TLDlgFont() = default;

BOOL TLDlgFont::OnInitDialog() {
    return CDialog::OnInitDialog();
}

void TLDlgFont::OnOK() {
    CDialog::OnOK();
}

void TLDlgFont::OnCancel() {
    CDialog::OnCancel();
}

BOOL TLDlgFont::OnCommand(WPARAM wParam, LPARAM lParam) {
    return CDialog::OnCommand(wParam, lParam);
}

BOOL TLDlgFont::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return CDialog::OnNotify(wParam, lParam, pResult);
}
