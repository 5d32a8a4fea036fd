/*
 * Asks whether rows or columns are to be inserted or deleted and, for inserting, on which side of
 * the block. RunCellInsDelDialog sets the mode and block kind before DoModal, and OnInitDialog
 * uses them either to end at once or to prepare the controls. The click handlers write the choices
 * straight into g_nCellInsDelKind and g_nCellInsDelSide, so a clicked choice outlives Cancel and
 * is what the next run starts with.
 */
#include "ui/dlg_cell_ins_del.h"

#include "model/base/error_reporter.h"
#include "platform/win/resource.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"
#include "res/table_dialog_ids.h"
#include "tables/cell_range_ops.h"
#include "tables/table_dialogs.h"
#include "tables/table_op.h"

BEGIN_MESSAGE_MAP(TLDlgCellInsDel, CDialog)
ON_BN_CLICKED(IDC_INSDEL_ROWS, &TLDlgCellInsDel::OnRows)
ON_BN_CLICKED(IDC_INSDEL_COLUMNS, &TLDlgCellInsDel::OnColumns)
ON_BN_CLICKED(IDC_INSDEL_BEFORE, &TLDlgCellInsDel::OnBefore)
ON_BN_CLICKED(IDC_INSDEL_AFTER, &TLDlgCellInsDel::OnAfter)
END_MESSAGE_MAP()

TLDlgCellInsDel::TLDlgCellInsDel(CWnd* pParent) : CDialog(IDD_CELL_INSDEL, pParent) {}

void TLDlgCellInsDel::LabelSides(UINT beforeId, UINT afterId) {
    SetDlgItemText(IDC_INSDEL_BEFORE, FindResourceString(beforeId));
    SetDlgItemText(IDC_INSDEL_AFTER, FindResourceString(afterId));
}

BOOL TLDlgCellInsDel::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    const int kind = m_nBlockKind;
    // A whole-table block cancels a delete only; an insert goes on to ask.
    if (kind == BLOCK_NO_TABLE || kind == BLOCK_NONE || (m_nMode == CELLDLG_DELETE && kind == BLOCK_TABLE)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Whole rows or columns need no question.
    if (m_nMode == CELLDLG_DELETE && (kind == BLOCK_ROWS || kind == BLOCK_COLUMNS)) {
        // OnOK does not run on this path, so the kind has to be stored here for the caller to find
        // after IDOK.
        g_nCellInsDelKind = kind == BLOCK_ROWS ? CELLS_ROWS : CELLS_COLUMNS;
        EndDialog(IDOK);
        return TRUE;
    }
    const UINT title = m_nMode == CELLDLG_DELETE ? IDS_CELL_DELETE : IDS_CELL_INSERT;
    SetWindowText(FindResourceString(title));
    SetDlgItemText(IDC_INSDEL_KIND_GROUP, FindResourceString(title));
    if (m_nMode == CELLDLG_DELETE) {
        GetDlgItem(IDC_INSDEL_SIDE_GROUP)->EnableWindow(FALSE);
        GetDlgItem(IDC_INSDEL_BEFORE)->EnableWindow(FALSE);
        GetDlgItem(IDC_INSDEL_AFTER)->EnableWindow(FALSE);
    }
    const bool rows = g_nCellInsDelKind == CELLS_ROWS;
    CheckRadioButton(IDC_INSDEL_ROWS, IDC_INSDEL_COLUMNS, rows ? IDC_INSDEL_ROWS : IDC_INSDEL_COLUMNS);
    // CheckRadioButton sends no click, so the handler is called directly to label the sides. It
    // must follow the check, because each handler returns unless its own button is checked.
    if (rows)
        OnRows();
    else
        OnColumns();
    if (m_nMode == CELLDLG_INSERT)
        CheckRadioButton(IDC_INSDEL_BEFORE, IDC_INSDEL_AFTER,
                         g_nCellInsDelSide == INSERT_BEFORE ? IDC_INSDEL_BEFORE : IDC_INSDEL_AFTER);
    return TRUE;
}

void TLDlgCellInsDel::OnRows() {
    if (!IsDlgButtonChecked(IDC_INSDEL_ROWS)) return;
    LabelSides(IDS_SIDE_ABOVE, IDS_SIDE_BELOW);
    g_nCellInsDelKind = CELLS_ROWS;
}

void TLDlgCellInsDel::OnColumns() {
    if (!IsDlgButtonChecked(IDC_INSDEL_COLUMNS)) return;
    LabelSides(IDS_SIDE_LEFT, IDS_SIDE_RIGHT);
    g_nCellInsDelKind = CELLS_COLUMNS;
}

void TLDlgCellInsDel::OnBefore() {
    // In delete mode the side stays as the last insert left it.
    if (m_nMode != CELLDLG_INSERT) return;
    g_nCellInsDelSide = IsDlgButtonChecked(IDC_INSDEL_BEFORE) ? INSERT_BEFORE : INSERT_AFTER;
}

void TLDlgCellInsDel::OnAfter() {
    if (m_nMode != CELLDLG_INSERT) return;
    g_nCellInsDelSide = IsDlgButtonChecked(IDC_INSDEL_AFTER) ? INSERT_AFTER : INSERT_BEFORE;
}

void TLDlgCellInsDel::OnOK() {
    // The buttons have the last word here, whatever clicks came before; the side is again left
    // alone for a delete.
    g_nCellInsDelKind = IsDlgButtonChecked(IDC_INSDEL_ROWS) ? CELLS_ROWS : CELLS_COLUMNS;
    if (m_nMode == CELLDLG_INSERT)
        g_nCellInsDelSide = IsDlgButtonChecked(IDC_INSDEL_BEFORE) ? INSERT_BEFORE : INSERT_AFTER;
    CDialog::OnOK();
}

int RunCellInsDelDialog(int mode, int blockKind) {
    TLDlgCellInsDel dlg;
    dlg.m_nMode = mode;
    dlg.m_nBlockKind = blockKind;
    return int(dlg.DoModal());
}
