/*
 * Asks for a row and a column count, for a new table or for splitting cells, and draws a live grid
 * of the answer. The numbers live in globals that the dialogs edit directly: OnInitDialog clamps
 * them and fills the controls, an edit change goes through TakeTypedNumber and then redraws the
 * preview, and OnOK reads the edits a last time. The preview's draw message arrives through
 * WindowProc and ends in DrawTableGridPreview. m_bInit keeps change messages out until the
 * controls are filled.
 */
#include "ui/dlg_table_grid.h"

#include <algorithm>

#include "platform/afx/dc.h"
#include "platform/afx/dlg_data.h"
#include "platform/win/gdi.h"
#include "res/dialog_ids.h"
#include "res/table_dialog_ids.h"

// Written while the user types, so a number typed before Cancel is still offered the next time.
int g_nNewTableCols = 5;
int g_nNewTableRows = 4;
int g_nSplitCols = 1;
int g_nSplitRows = 1;

// For a 200 by 100 item the sheet spans 10 to 190 by 5 to 95 and the grid 20 to 180 by 10 to 90,
// so at most 80 columns and 40 rows are drawn. Counts below 1 leave the bare sheet.
void DrawTableGridPreview(HDC dc, const RECT& item, int rows, int cols) {
    FillPreviewBackground(dc, item);
    const int w = item.right - item.left, h = item.bottom - item.top;
    const RECT sheet = {item.left + w * 5 / 100, item.top + h * 5 / 100, item.left + w * 95 / 100,
                        item.top + h * 95 / 100};
    DrawPreviewPaper(dc, sheet);
    if (rows < 1 || cols < 1) return;
    const RECT grid = {item.left + w / 10, item.top + h / 10, item.left + w * 9 / 10, item.top + h * 9 / 10};
    const int gw = grid.right - grid.left, gh = grid.bottom - grid.top;
    // More lines than pixels would only blacken the grid.
    const int drawnRows = std::min(rows, std::max(1, gh / 2)),
              drawnCols = std::min(cols, std::max(1, gw / 2));
    DrawGridPreview(CDC::FromHandle(dc), drawnRows, drawnCols, grid.left, grid.top, grid.right, grid.bottom);
}

namespace {

// The number in an edit, or nothing when it holds none.
bool ReadGridNumber(CWnd* dlg, int id, int* value) {
    BOOL ok = FALSE;
    // Read as signed, so a typed -3 arrives as -3 and a later clamp can raise it to 1. On an empty
    // edit ok is FALSE and *value keeps its old number.
    const int n = int(dlg->GetDlgItemInt(id, &ok, TRUE));
    if (ok) *value = n;
    return ok != FALSE;
}

// A typed number kept within 1..max: the variable takes it, and a corrected one goes back into the
// edit.
void TakeTypedNumber(CWnd* dlg, int id, int* variable, int max) {
    int n = 0;
    // An empty edit leaves the variable at its last number. The equality test also ends the echo
    // of the correction below: with a max of 255, a typed 300 stores 255 and rewrites the edit,
    // whose change message comes back here with 255 and stops.
    if (!ReadGridNumber(dlg, id, &n) || n == *variable) return;
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs its bounds in order.
    const int limited = std::clamp(n, 1, std::max(1, max));
    *variable = limited;
    if (limited != n) dlg->SetDlgItemInt(id, UINT(limited), TRUE);
}

}  // namespace

BEGIN_MESSAGE_MAP(TLDlgTableNew, CDialog)
ON_BN_CLICKED(IDC_TBL_INLINE, &TLDlgTableNew::OnInline)
ON_BN_CLICKED(IDC_TBL_ON_PAGE, &TLDlgTableNew::OnOnPage)
ON_EN_CHANGE(IDC_TBL_COLS, &TLDlgTableNew::OnColsChange)
ON_EN_CHANGE(IDC_TBL_ROWS, &TLDlgTableNew::OnRowsChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

TLDlgTableNew::TLDlgTableNew(BOOL bFixedPlacement, CWnd* pParent)
    : CDialog(IDD_TABLE_NEW, pParent), m_bFixedPlacement(bFixedPlacement), m_preview(this, IDC_TBL_PREVIEW) {}

void TLDlgTableNew::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TBL_COLS_SPIN, m_spinCols);
    DDX_Control(pDX, IDC_TBL_ROWS_SPIN, m_spinRows);
    DDX_Text(pDX, IDC_TBL_COLS, g_nNewTableCols);
    // CDialog::OnOK runs this exchange again, so a count outside these fixed limits keeps the
    // dialog open.
    DDV_MinMaxInt(pDX, g_nNewTableCols, 1, 255);
    DDX_Text(pDX, IDC_TBL_ROWS, g_nNewTableRows);
    DDV_MinMaxInt(pDX, g_nNewTableRows, 1, 9999);
}

BOOL TLDlgTableNew::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_preview.Create();
    GetDlgItem(IDC_TBL_INLINE)->EnableWindow(!m_bFixedPlacement);
    GetDlgItem(IDC_TBL_ON_PAGE)->EnableWindow(!m_bFixedPlacement);
    m_spinCols.SetRange32(1, 255);
    m_spinRows.SetRange32(1, 9999);
    g_nNewTableRows = std::clamp(g_nNewTableRows, 1, std::max(1, m_nMaxRows));
    g_nNewTableCols = std::clamp(g_nNewTableCols, 1, std::max(1, m_nMaxCols));
    m_spinCols.SetPos32(g_nNewTableCols);
    m_spinRows.SetPos32(g_nNewTableRows);
    // A starting placement other than 1 rules inline out: the on-page radio is checked and the
    // inline one disabled, even when m_bFixedPlacement is FALSE.
    if (m_nPlacement != 1) {
        CheckRadioButton(IDC_TBL_INLINE, IDC_TBL_ON_PAGE, IDC_TBL_ON_PAGE);
        GetDlgItem(IDC_TBL_INLINE)->EnableWindow(FALSE);
    } else {
        CheckRadioButton(IDC_TBL_INLINE, IDC_TBL_ON_PAGE, IDC_TBL_INLINE);
    }
    m_bInit = 1;
    m_preview.Redraw();
    return TRUE;
}

void TLDlgTableNew::OnInline() {
    m_nPlacement = 1;
}

void TLDlgTableNew::OnOnPage() {
    m_nPlacement = 2;
}

void TLDlgTableNew::OnColsChange() {
    if (!m_bInit) return;
    TakeTypedNumber(this, IDC_TBL_COLS, &g_nNewTableCols, m_nMaxCols);
    m_preview.Redraw();
}

void TLDlgTableNew::OnRowsChange() {
    if (!m_bInit) return;
    TakeTypedNumber(this, IDC_TBL_ROWS, &g_nNewTableRows, m_nMaxRows);
    m_preview.Redraw();
}

void TLDlgTableNew::OnDestroy() {
    m_bInit = 0;
    CDialog::OnDestroy();
}

void TLDlgTableNew::OnOK() {
    ReadGridNumber(this, IDC_TBL_COLS, &g_nNewTableCols);
    ReadGridNumber(this, IDC_TBL_ROWS, &g_nNewTableRows);
    g_nNewTableRows = std::clamp(g_nNewTableRows, 1, std::max(1, m_nMaxRows));
    g_nNewTableCols = std::clamp(g_nNewTableCols, 1, std::max(1, m_nMaxCols));
    CDialog::OnOK();
}

LRESULT TLDlgTableNew::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_preview.OnDrawItem(message, wParam, lParam, [this](HDC dc, const RECT& item) {
            // The preview shows what the edits hold.
            int rows = g_nNewTableRows, cols = g_nNewTableCols;
            // An edit without a number falls back to the last count stored.
            ReadGridNumber(this, IDC_TBL_ROWS, &rows);
            ReadGridNumber(this, IDC_TBL_COLS, &cols);
            DrawTableGridPreview(dc, item, std::clamp(rows, 1, 9999), std::clamp(cols, 1, 255));
        }))
        return TRUE;
    return CDialog::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(TLDlgCellSplit, CDialog)
ON_EN_CHANGE(IDC_TBL_COLS, &TLDlgCellSplit::OnColsChange)
ON_EN_CHANGE(IDC_TBL_ROWS, &TLDlgCellSplit::OnRowsChange)
END_MESSAGE_MAP()

TLDlgCellSplit::TLDlgCellSplit(CWnd* pParent)
    : CDialog(IDD_CELL_SPLIT, pParent), m_preview(this, IDC_TBL_PREVIEW) {}

BOOL TLDlgCellSplit::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_preview.Create();
    // The spins are attached by hand here, where TLDlgTableNew uses DDX_Control, and this has to
    // come before the range calls below.
    m_spinCols.SubclassDlgItem(IDC_SPLIT_COLS_SPIN, this);
    m_spinRows.SubclassDlgItem(IDC_SPLIT_ROWS_SPIN, this);
    m_spinCols.SetRange32(1, std::max(1, m_nMaxCols));
    m_spinRows.SetRange32(1, std::max(1, m_nMaxRows));
    g_nSplitCols = std::clamp(g_nSplitCols, 1, std::max(1, m_nMaxCols));
    g_nSplitRows = std::clamp(g_nSplitRows, 1, std::max(1, m_nMaxRows));
    m_spinCols.SetPos32(g_nSplitCols);
    m_spinRows.SetPos32(g_nSplitRows);
    SetDlgItemInt(IDC_TBL_COLS, UINT(g_nSplitCols), TRUE);
    SetDlgItemInt(IDC_TBL_ROWS, UINT(g_nSplitRows), TRUE);
    m_bInit = 1;
    m_preview.Redraw();
    return TRUE;
}

void TLDlgCellSplit::OnColsChange() {
    if (!m_bInit) return;
    TakeTypedNumber(this, IDC_TBL_COLS, &g_nSplitCols, m_nMaxCols);
    m_preview.Redraw();
}

void TLDlgCellSplit::OnRowsChange() {
    if (!m_bInit) return;
    TakeTypedNumber(this, IDC_TBL_ROWS, &g_nSplitRows, m_nMaxRows);
    m_preview.Redraw();
}

void TLDlgCellSplit::OnOK() {
    ReadGridNumber(this, IDC_TBL_COLS, &g_nSplitCols);
    ReadGridNumber(this, IDC_TBL_ROWS, &g_nSplitRows);
    g_nSplitCols = std::clamp(g_nSplitCols, 1, std::max(1, m_nMaxCols));
    g_nSplitRows = std::clamp(g_nSplitRows, 1, std::max(1, m_nMaxRows));
    CDialog::OnOK();
}

LRESULT TLDlgCellSplit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_preview.OnDrawItem(message, wParam, lParam, [](HDC dc, const RECT& item) {
            // Draws from the globals and not from the edits, so the change handlers must store the
            // number before they call Redraw. An emptied edit keeps the last grid.
            DrawTableGridPreview(dc, item, g_nSplitRows, g_nSplitCols);
        }))
        return TRUE;
    return CDialog::WindowProc(message, wParam, lParam);
}

// The globals carry the numbers in and out. The caller's values change on IDOK only; a number
// typed before Cancel stays in the globals until the next call overwrites it.
int RunSplitDialog(int maxCols, int maxRows, int* cols, int* rows) {
    TLDlgCellSplit dlg;
    dlg.m_nMaxCols = maxCols;
    dlg.m_nMaxRows = maxRows;
    g_nSplitCols = *cols;
    g_nSplitRows = *rows;
    const int result = int(dlg.DoModal());
    if (result == IDOK) {
        *cols = g_nSplitCols;
        *rows = g_nSplitRows;
    }
    return result;
}
