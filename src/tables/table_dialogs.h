// The table dialogs the engine runs: insert and delete, split, cell size and cell attributes. The
// dialogs' code provides them (ui/dlg_table_cells.h, ui/dlg_cell_attr.h).
#pragma once

#include "model/base/service.h"
#include "platform/win/types.h"

struct TLCellAttr;

// Modes of the insert and delete dialog.
enum TLCellInsDelMode {
    CELLDLG_INSERT = 109,
    CELLDLG_DELETE = 110,
};

// What the cell-size dialog shows and gives back, in millimetres.
struct TLCellSizeChoice {
    int m_nWidth;
    int m_nHeight;
    int m_nMinWidth;
    int m_nMinHeight;
    int m_nMaxWidth;
    int m_nMaxHeight;
    BOOL m_bSetWidth;
    BOOL m_bSetHeight;
};

struct TLTableDialogServices {
    // The insert (109) or delete (110) dialog for a block kind: IDOK with the choices in
    // g_nCellInsDelKind and g_nCellInsDelSide, else IDCANCEL.
    TLService<int(int, int)> RunCellInsDelDialog{"RunCellInsDelDialog"};
    // The split dialog with the most columns and rows; the counts in and out. IDOK or IDCANCEL.
    TLService<int(int, int, int*, int*)> RunSplitDialog{"RunSplitDialog"};
    // The cell-size dialog on the choice. IDOK or IDCANCEL.
    TLService<int(TLCellSizeChoice*)> RunCellSizeDialog{"RunCellSizeDialog"};
    // The cell attributes dialog on the record; the fill-changed flag out. IDOK or IDCANCEL.
    TLService<int(TLCellAttr*, int*)> RunCellAttrDialog{"RunCellAttrDialog"};
};

extern TLTableDialogServices g_TableDialogServices;
