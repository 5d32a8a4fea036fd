/*
 * Shows a modeless progress window whose lifetime is that of its C++ object. TLConvertProgress
 * creates it only in verbose mode with a living parent, and otherwise its calls do nothing.
 */
#include "files/dlg_convert_progress.h"

#include "files/tal_version.h"
#include "platform/afx/dlg_data.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"

TLDlgConvertProgress::TLDlgConvertProgress(CWnd* pParent) {
    // Must come first: creating the dialog runs the data exchange that attaches m_progress to its
    // control.
    Create(IDD_CONVERT_PROGRESS, pParent);
    CenterWindow(pParent);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
}

TLDlgConvertProgress::~TLDlgConvertProgress() {
    DestroyWindow();
}

void TLDlgConvertProgress::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONVERT_PROGRESS_BAR, m_progress);
}

void TLDlgConvertProgress::SetPos(int pos) {
    m_progress.SetPos(pos);
}

void TLDlgConvertProgress::SetText(LPCWSTR text) {
    SetDlgItemText(IDC_CONVERT_PROGRESS_TEXT, text);
    // RDW_UPDATENOW paints within this call, so the text appears even if no message loop runs
    // during the conversion.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
}

TLConvertProgress::TLConvertProgress() {
    // The parent may have gone since it was given.
    if (!g_VerboseMode || !g_hVerboseParent || !IsWindow(g_hVerboseParent)) return;
    m_pDialog = std::make_unique<TLDlgConvertProgress>(CWnd::FromHandle(g_hVerboseParent));
    m_pDialog->SetText(u"텔비나루95 문서를 텔비나루7.0 문서로 변환하고 있습니다.");
}

TLConvertProgress::~TLConvertProgress() = default;

void TLConvertProgress::SetPos(int pos) {
    if (m_pDialog) m_pDialog->SetPos(pos);
}
