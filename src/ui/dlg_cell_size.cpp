/*
 * Edits a cell width and height within limits given by the caller. RunCellSizeDialog copies the
 * limits and sizes in, and copies the sizes and the two flags back only on IDOK, so a cancelled
 * run leaves the choice untouched. While the dialog is open, each edit change goes through
 * TakeTyped, which limits the number, stores it and ticks the matching box.
 */
#include "ui/dlg_cell_size.h"

#include <algorithm>

#include "platform/afx/dlg_data.h"
#include "res/dialog_ids.h"
#include "res/table_dialog_ids.h"
#include "tables/table_dialogs.h"

BEGIN_MESSAGE_MAP(TLDlgCellSize, CDialog)
ON_EN_CHANGE(IDC_CELLSIZE_WIDTH, &TLDlgCellSize::OnWidthChange)
ON_EN_CHANGE(IDC_CELLSIZE_HEIGHT, &TLDlgCellSize::OnHeightChange)
END_MESSAGE_MAP()

TLDlgCellSize::TLDlgCellSize(CWnd* pParent) : CDialog(IDD_CELL_SIZE, pParent) {}

void TLDlgCellSize::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CELLSIZE_WIDTH_SPIN, m_spinWidth);
    DDX_Control(pDX, IDC_CELLSIZE_HEIGHT_SPIN, m_spinHeight);
    // A DDV check applies to the control exchanged just before it, so each must directly follow
    // its DDX_Text.
    DDX_Text(pDX, IDC_CELLSIZE_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 0, 1000);
    DDX_Text(pDX, IDC_CELLSIZE_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, 0, 1000);
}

BOOL TLDlgCellSize::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    // The range goes first, since a spin control limits a new position to the range it has at that
    // moment.
    m_spinWidth.SetRange32(m_nMinWidth, m_nMaxWidth);
    m_spinWidth.SetPos32(m_nWidth);
    m_spinHeight.SetRange32(m_nMinHeight, m_nMaxHeight);
    m_spinHeight.SetPos32(m_nHeight);
    m_bInit = 1;
    return TRUE;
}

void TLDlgCellSize::TakeTyped(int editId, int checkId, int* value, int min, int max) {
    // Filling the edits during OnInitDialog also raises change notifications; without this test
    // both boxes would start ticked.
    if (!m_bInit) return;
    BOOL ok = FALSE;
    const int typed = int(GetDlgItemInt(editId, &ok, TRUE));
    // Empty or unreadable text leaves the stored value and the box as they were.
    if (!ok) return;
    // With limits 5..300, 400 becomes 300 and 0 becomes 5, but 3 stays 3, so that 30 can be typed
    // digit by digit.
    const int limited = typed >= 1 ? std::min(typed, max) : min;
    *value = limited;
    if (limited != typed) SetDlgItemInt(editId, UINT(limited), TRUE);
    CheckDlgButton(checkId, BST_CHECKED);
}

void TLDlgCellSize::OnWidthChange() {
    TakeTyped(IDC_CELLSIZE_WIDTH, IDC_CELLSIZE_SET_WIDTH, &m_nWidth, m_nMinWidth, m_nMaxWidth);
}

void TLDlgCellSize::OnHeightChange() {
    TakeTyped(IDC_CELLSIZE_HEIGHT, IDC_CELLSIZE_SET_HEIGHT, &m_nHeight, m_nMinHeight, m_nMaxHeight);
}

void TLDlgCellSize::OnOK() {
    m_bSetWidth = IsDlgButtonChecked(IDC_CELLSIZE_SET_WIDTH) == BST_CHECKED;
    m_bSetHeight = IsDlgButtonChecked(IDC_CELLSIZE_SET_HEIGHT) == BST_CHECKED;
    // std::clamp needs a lower bound no greater than the upper one, hence the inner max.
    m_nWidth = std::clamp(m_nWidth, m_nMinWidth, std::max(m_nMinWidth, m_nMaxWidth));
    m_nHeight = std::clamp(m_nHeight, m_nMinHeight, std::max(m_nMinHeight, m_nMaxHeight));
    CDialog::OnOK();
}

int RunCellSizeDialog(TLCellSizeChoice* choice) {
    TLDlgCellSize dlg;
    dlg.m_nMinWidth = choice->m_nMinWidth;
    dlg.m_nMinHeight = choice->m_nMinHeight;
    dlg.m_nMaxWidth = choice->m_nMaxWidth;
    dlg.m_nMaxHeight = choice->m_nMaxHeight;
    dlg.m_nWidth = choice->m_nWidth;
    dlg.m_nHeight = choice->m_nHeight;
    const int result = int(dlg.DoModal());
    if (result == IDOK) {
        choice->m_nWidth = dlg.m_nWidth;
        choice->m_nHeight = dlg.m_nHeight;
        choice->m_bSetWidth = dlg.m_bSetWidth;
        choice->m_bSetHeight = dlg.m_bSetHeight;
    }
    return result;
}
