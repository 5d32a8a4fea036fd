// The table commands of the view: the Table menu, the table toolbar, the cell context menus and
// their keys. Each makes the view's context the owner of the document's table engine and runs the
// engine's command on its current table, which records the change for undo. The update rules decide
// by where the caret is: in a cell, over a selected cell block, or neither. New Table asks for the
// size of the table and puts it at the caret, or lets the user draw it.
#include <algorithm>
#include <iterator>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/format/text_att.h"
#include "model/settings/app_env.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "ui/dlg_table_grid.h"

BEGIN_MESSAGE_MAP_PART(CTalView, TableCommandMap, CTalView::FrameCommandMap)
ON_COMMAND_RANGE(ID_CELL_INSERT, ID_TABLE_LAST, &CTalView::OnTableCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_CELL_INSERT, ID_TABLE_LAST, &CTalView::OnUpdateTableCommand)
ON_COMMAND_RANGE(ID_CELL_SAME_SIZE, ID_CELL_SAME_SIZE, &CTalView::OnTableCommand)
ON_UPDATE_COMMAND_UI(ID_CELL_SAME_SIZE, &CTalView::OnUpdateTableCommand)
ON_COMMAND(ID_TABLE_NEW, &CTalView::OnTableNew)
ON_UPDATE_COMMAND_UI(ID_TABLE_NEW, &CTalView::OnUpdateTableCommand)
END_MESSAGE_MAP()

namespace {

// Where the caret stands for the table rules.
struct TLTableState {
    bool table = false;  // the engine has a current table
    bool cell = false;   // the caret is in a cell's text
    bool block = false;  // a cell block is selected (caret off, block on)
    bool none = false;   // neither a caret nor a block
    BYTE caret = CARET_OFF;
    int blockKind = 0;
};

TLTableState ReadTableState(TLTableOP* engine, const TLCaret* caret) {
    TLTableState s;
    s.table = engine->HasCurrentTable();
    s.cell = s.table && engine->GetCaretCell() != nullptr;
    s.block = caret->m_nState == CARET_OFF && engine->m_bBlock == 1;
    s.none = caret->m_nState == CARET_OFF && engine->m_bBlock == 0;
    s.caret = caret->m_nState;
    s.blockKind = s.table ? engine->GetBlockKind() : BLOCK_NO_TABLE;
    return s;
}

// Whether the command may run now; -1 for an id without a rule here.
int IsTableCommandEnabled(UINT id, TLTableOP* engine, const TLTableState& s) {
    const bool cellOrBlock = s.cell || s.block;
    switch (id) {
        case ID_TABLE_NEW:
            // In a table from a cell or with nothing chosen; elsewhere not over selected text.
            if (s.table) return s.cell || s.none;
            return s.caret == CARET_OFF || s.caret == CARET_SHOWN;
        case ID_CELL_INSERT:
            return cellOrBlock;
        case ID_CELL_DELETE:
        case ID_CELL_ENLARGE:
        case ID_CELL_SHRINK:
        case ID_CELL_MERGE:
            return s.table && !s.cell && s.block;
        case ID_CELL_SPLIT: {
            const int* b = engine->m_Block;
            const bool oneRow = s.blockKind == BLOCK_ROWS && b[0] == b[2];
            const bool oneColumn = s.blockKind == BLOCK_COLUMNS && b[1] == b[3];
            return s.table && (s.cell || (s.block && (oneRow || oneColumn)));
        }
        case ID_CELL_SAME_HEIGHT:
        case ID_CELL_SAME_SIZE:
            return s.table && s.block;
        case ID_TABLE_BORDER:
            return s.table && engine->m_bBlock == 1;
        case ID_CELL_MERGE_TOOL:
        case ID_CELL_UNMERGE_TOOL:
            return s.table;
        case ID_TABLE_LOCK_ROWS:
            return s.table &&
                   (s.cell || (s.block && (s.blockKind == BLOCK_ROWS || s.blockKind == BLOCK_TABLE)));
        case ID_CELL_SAME_WIDTH:
        case ID_CELL_SIZE:
        case ID_CELL_UNMERGE:
        case ID_DIAGONAL_NONE:
        case ID_DIAGONAL_REVERSE:
        case ID_DIAGONAL_FORWARD:
        case ID_DIAGONAL_BOTH:
        case ID_TABLE_LOCK:
        case ID_TABLE_TITLE_ROW:
            return s.table && cellOrBlock;
        default:
            return -1;
    }
}

// The check mark of the lock, title-row and drag-tool items; -1 for the others.
int TableCommandCheck(UINT id, TLTableOP* engine, const TLTableState& s) {
    TLTable* part = s.table ? engine->m_pPart : nullptr;
    switch (id) {
        case ID_TABLE_LOCK:
            return part && part->m_bLocked;
        case ID_TABLE_LOCK_ROWS:
            if (TLCell* cell = s.cell ? engine->GetCaretCell() : nullptr) return cell->m_bLocked != 0;
            return s.block && engine->IsCellLocked(engine->m_Block[0], engine->m_Block[1]);
        case ID_TABLE_TITLE_ROW:
            return part && part->m_nTitleRows > 0;
        case ID_CELL_MERGE_TOOL:
            return s.table && engine->m_bMergeTool;
        case ID_CELL_UNMERGE_TOOL:
            return s.table && engine->m_bUnmergeTool;
        default:
            return -1;
    }
}

// Where a new table goes: 1 at the caret, 2 drawn by the pen; 0 when none can be made now (text
// selected, another caret state, or a text caret while the master pages are edited).
int NewTablePlacement(const TLCaret* caret, const CTalDoc* doc) {
    if (caret->m_nState == CARET_OFF) return 2;
    if (caret->m_nState != CARET_SHOWN || (doc->m_dwFlags & DOC_EDIT_MASTER)) return 0;
    return g_AppEnv.GetTableDword(ENV_TABLE_COMMAND_OPTION) ? 2 : 1;
}

}  // namespace

void CTalView::OnTableNew() {
    TLTalOp* op = GetTalOp();
    CTalDoc* doc = GetDocument();
    if (!op || !op->m_pCaret || !doc || IsReadOnly(doc)) return;
    const int placement = NewTablePlacement(op->m_pCaret, doc);
    TLTableOP* engine = placement ? op->SetActive() : nullptr;
    if (!engine) return;
    engine->LeaveTable(nullptr);
    WCHAR name[32] = {};
    int number = 0;
    engine->MakeTableName(name, &number);
    // Rows and columns are limited by the height of a line of the text they start with.
    const TLTextAtt* att =
        op->m_pCaret->m_nState == CARET_SHOWN ? &op->m_pCaret->m_CurrentAtt : doc->GetDefaultTextAtt();
    const int line = (att ? std::max<int>(att->m_wHanSize, att->m_wLatSize) : 0) + 240;
    TLDlgTableNew dialog(FALSE, this);
    dialog.m_strName = name;
    dialog.m_nPlacement = placement;
    dialog.m_nMaxCols = 32527 / line;
    dialog.m_nMaxRows = 2147483407 / line;
    if (dialog.DoModal() != IDOK) {
        // The name is not used up.
        --engine->m_nNameCounter;
        return;
    }
    engine->m_nNewRows = g_nNewTableRows;
    engine->m_nNewCols = g_nNewTableCols;
    engine->m_nNewKind = dialog.m_nPlacement;
    const int length = std::min(dialog.m_strName.GetLength(), int(std::size(engine->m_szNewName)) - 1);
    std::copy_n(static_cast<LPCWSTR>(dialog.m_strName), length, engine->m_szNewName);
    engine->m_szNewName[length] = 0;
    engine->CreateTable(doc, engine->m_nNewKind);
}

void CTalView::OnTableCommand(UINT nID) {
    TLTalOp* op = GetTalOp();
    CTalDoc* doc = GetDocument();
    TLTableOP* engine = op ? op->SetActive() : nullptr;
    if (!engine || !doc || !engine->HasCurrentTable()) return;
    switch (nID) {
        case ID_CELL_INSERT:
            engine->InsertCell(doc, -1, -1);
            break;
        case ID_CELL_DELETE:
            engine->DeleteCells(doc, -1);
            break;
        case ID_CELL_SPLIT:
            engine->SplitCell(doc);
            break;
        case ID_CELL_ENLARGE:
            engine->EnlargeCell(doc);
            break;
        case ID_CELL_SHRINK:
            engine->ShrinkCell(doc);
            break;
        case ID_CELL_SAME_HEIGHT:
            engine->EqualizeCells(doc, 1);
            break;
        case ID_CELL_SAME_WIDTH:
            engine->EqualizeCells(doc, 2);
            break;
        case ID_CELL_SAME_SIZE:
            engine->EqualizeCells(doc, 4);
            break;
        case ID_CELL_SIZE:
            engine->OnCellSize(doc);
            break;
        case ID_CELL_MERGE:
            engine->MergeCells(doc, TRUE);
            break;
        case ID_CELL_UNMERGE:
            engine->UnmergeCells(doc);
            break;
        case ID_DIAGONAL_NONE:
            engine->SetDiagonal(0);
            break;
        case ID_DIAGONAL_REVERSE:
            engine->SetDiagonal(1);
            break;
        case ID_DIAGONAL_FORWARD:
            engine->SetDiagonal(2);
            break;
        case ID_DIAGONAL_BOTH:
            engine->SetDiagonal(3);
            break;
        case ID_TABLE_LOCK:
            engine->LockTable();
            break;
        case ID_TABLE_LOCK_ROWS:
            engine->LockRows();
            break;
        case ID_TABLE_TITLE_ROW:
            engine->SetTitleRow(doc);
            break;
        case ID_TABLE_BORDER:
            if (engine->m_bBlock == 1) engine->OnTableBorder();
            break;
        case ID_CELL_MERGE_TOOL:
            engine->ToggleMergeTool();
            break;
        case ID_CELL_UNMERGE_TOOL:
            engine->ToggleUnmergeTool();
            break;
        default:
            break;
    }
}

void CTalView::OnUpdateTableCommand(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    TLTalOp* op = GetTalOp();
    CTalDoc* doc = GetDocument();
    TLTableOP* engine = doc ? doc->m_pTableOP.get() : nullptr;
    if (!op || !op->m_pCaret || !engine) return;
    const TLTableState state = ReadTableState(engine, op->m_pCaret);
    const int enabled = IsTableCommandEnabled(pCmdUI->m_nID, engine, state);
    if (enabled < 0) return;
    pCmdUI->Enable(enabled && !IsReadOnly(doc));
    const int check = TableCommandCheck(pCmdUI->m_nID, engine, state);
    if (check >= 0) pCmdUI->SetCheck(check);
}
