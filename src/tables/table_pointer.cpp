// The pen in a table: a tap puts the caret in a cell, a drag from a cell's text turns into a cell
// block once it crosses into another cell, a press beside the table or in a cell's left strip
// selects rows, columns or the cell, and a press on a border drags it.
#include "model/base/error_reporter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/afx/dc.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "res/cursor_ids.h"
#include "tables/cell_zones.h"
#include "tables/owner_dc.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_cells.h"
#include "tables/table_op.h"

namespace {

// The click kinds of the pointer handler.
enum TLTableClick {
    TABLE_CLICK_PRESS = 1,
    TABLE_CLICK_RELEASE = 3,
    TABLE_CLICK_TAP = 4,
    TABLE_CLICK_MOVE = 5,
};

enum TLTableDrag {
    TABLE_DRAG_NONE = 0,
    TABLE_DRAG_BLOCK = 1,
    TABLE_DRAG_ROW_BORDER = 2,
    TABLE_DRAG_COLUMN_BORDER = 3,
};

const UINT kPointerShift = 0x0004;
const UINT kPointerCtrl = 0x0008;

// What one gesture keeps between its events.
struct TLTableGesture {
    BOOL bTableLocked = FALSE;
    int nLastY = 0;
    BOOL bStartedInText = FALSE;
    BOOL bCellLocked = FALSE;
    int nLastX = 0;
    int nLastRow = -1;
    int nLastCol = -1;
    BOOL bLeftStartCell = FALSE;
};

TLTableGesture g_TableGesture;

const WCHAR kFormulaQuestion[] =
    u"계산식이 있는 셀 입니다. 텔비 워드 CE는 계산식을 지원하지 않습니다.\n셀의 내용을 수정하시려면 계산식을 "
    u"지워야 합니다.\n\n계산식을 지우시겠습니까?";

void ShowTableCursor(int id) {
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(id)));
}

// The cell under a client point: the zone of HitTestCellBorder, with the page and the page point.
int HitTestClientPoint(TLTableOP* tables, int x, int y, TLCell** cell, int pos[2]) {
    TLTalOp* op = tables->m_pOwner;
    TLPage* page = op ? op->PageFromPoint(x, y, TRUE) : nullptr;
    if (!page) return -1;
    op->ScreenToDoc(page, &x, &y);
    return tables->HitTestCellBorder(page, cell, pos, x, y);
}

// The cursor cell to the cell under a client point and the caret cell to its owner; FALSE when no
// cell is there.
BOOL MoveCursorToPoint(TLTableOP* tables, int x, int y) {
    TLCell* cell = nullptr;
    int pos[2] = {0, 0};
    if (HitTestClientPoint(tables, x, y, &cell, pos) < 0 || !cell) return FALSE;
    tables->m_nAnchorRow = pos[0];
    tables->m_nAnchorCol = pos[1];
    TLCell::GetOwnerPosition(cell, pos[0], pos[1], &tables->m_nCurRow, &tables->m_nCurCol);
    return TRUE;
}

// The table frame holding a cell frame, or the frame itself when it is one.
TLFrame* TableFrameOf(TLFrame* frame) {
    if (!frame) return nullptr;
    if (frame->m_nKind == FRAME_CELL) return GetCellTableFrame(frame);
    return frame->m_nKind == FRAME_TABLE ? frame : nullptr;
}

void CaretOffForPress(TLCaret* caret) {
    if (caret->m_nState == CARET_SELECTION) caret->UpdateMS();
    if (caret->m_nState == CARET_SHOWN) caret->Hide();
}

// The cursor of a block drag: by the press's zone, or in a cell by the drag tool.
int BlockDragCursor(const TLTableOP* tables) {
    switch (tables->m_nBlockDrag) {
        case 3:
            return IDCUR_ARROW_DOWN;
        case 4:
            return IDCUR_ARROW_RIGHT;
        case 5:
            return IDCUR_ARROW_RIGHT_ONE;
        default:
            return tables->m_bMergeTool     ? IDCUR_IBEAM_SMALL_TABLE
                   : tables->m_bUnmergeTool ? IDCUR_IBEAM_TABLE
                                            : IDCUR_MOVE_LOBES;
    }
}

// How far one step of auto-scroll moves the view (pixels).
const int kBlockScrollStep = 48;

// A block drag with the pen outside the view scrolls it one step towards the pen; the view's paint
// shows the highlight in what the scroll exposes. A drag still selecting text in its start cell
// leaves the scroll to the text selection.
void AutoScrollBlockDrag(TLTableOP* tables, CDC* dc, const TLTableGesture& g, int x, int y) {
    TLTalOp* op = tables->m_pOwner;
    const POINT pt = {x, y};
    if (!op || op->IsPointInClient(&pt, 0, 0)) return;
    if (g.bStartedInText && !g.bLeftStartCell) return;
    op->ScrollToPoint(dc ? dc->m_hDC : nullptr, &pt, kBlockScrollStep, 0);
    ShowTableCursor(BlockDragCursor(tables));
}

// The drag tools on a released block. The merge tool merges the block as the merge command does,
// with its messages and its undo step; the unmerge tool takes apart every merged area in it.
void ApplyDragTool(TLTableOP* tables, CDC* dc, CTalDoc* doc) {
    const int* b = tables->m_Block;
    if (tables->m_bUnmergeTool) {
        const int area[4] = {b[0], b[1], b[2], b[3]};
        // The highlight goes first: the relayout redraws the cells under it.
        tables->InvertBlock(dc);
        tables->UnmergeCells(doc);
        tables->m_bBlock = 0;
        tables->ClearBlock(nullptr);
        // The borders inside the former areas show again.
        tables->InvalidateRange(area);
        return;
    }
    // One cell has nothing to merge.
    if (tables->m_bMergeTool && (b[0] != b[2] || b[1] != b[3])) tables->MergeCells(doc, TRUE);
}

}  // namespace

int TLTableOP::OnMouseDown(HDC hdc, CTalDoc* doc, BYTE clickKind, int x, int y, UINT keyFlags) {
    TLCaret* caret = m_pOwner ? m_pOwner->m_pCaret : nullptr;
    if (!caret || !doc) return 1;
    CDC dcObject;
    dcObject.Attach(hdc);
    CDC* dc = hdc ? &dcObject : nullptr;
    struct Detach {
        CDC& dc;
        ~Detach() { dc.Detach(); }
    } detach{dcObject};
    TLTableGesture& g = g_TableGesture;
    const POINT pt = {x, y};
    switch (clickKind) {
        case TABLE_CLICK_PRESS: {
            CaretOffForPress(caret);
            TLFrame* table = TableFrameOf(m_pOwner->HitTestAtScreenPoint(&pt));
            // Just left of or above a table no frame is under the pen; its strips are there.
            if (!table) table = FindTableBesidePoint(m_pOwner, &pt);
            if (!table || !table->m_pContent) {
                LeaveTable(dc);
                caret->m_nState = CARET_OFF;
                return 1;
            }
            TLTable* part = static_cast<TLTable*>(table->m_pContent);
            if (m_pPart && part->m_nLinkId != m_nTableId) LeaveTable(dc);
            caret->m_nState = CARET_OFF;
            // A block shown stays through SetCurrentTable: the engine keeps it over its parts.
            if (!SetCurrentTable(part->m_nLinkId, table, 1)) {
                LeaveTable(dc);
                return 1;
            }
            g = TLTableGesture();
            g.bTableLocked = part->m_bLocked;
            g.nLastX = x;
            g.nLastY = y;
            m_nDragKind = TABLE_DRAG_NONE;
            TLCell* cell = nullptr;
            int pos[2] = {0, 0};
            const int zone = HitTestClientPoint(this, x, y, &cell, pos);
            if (zone < 0 || !cell) return 1;
            m_nAnchorRow = pos[0];
            m_nAnchorCol = pos[1];
            switch (zone) {
                case 0:
                case 1:
                case 5:
                    if (m_bBlock) ClearBlock(dc);
                    m_nBlockDrag = zone == 0 ? 4 : zone == 1 ? 3 : 5;
                    ShowTableCursor(BlockDragCursor(this));
                    m_nDragKind = TABLE_DRAG_BLOCK;
                    BeginBlockDrag(dc, pos);
                    return 0;
                case 2:
                    if (g.bTableLocked) return 0;
                    g.bCellLocked = cell->m_bLocked;
                    if (g.bCellLocked) return 0;
                    ShowTableCursor(IDCUR_SPLIT_ROWS);
                    m_nDragKind = TABLE_DRAG_ROW_BORDER;
                    BeginBorderDrag(dc, table->m_pPage, cell, pos[0], pos[1]);
                    return 0;
                case 3: {
                    if (g.bTableLocked) return 0;
                    ShowTableCursor(IDCUR_SPLIT_COLUMNS);
                    m_nDragKind = TABLE_DRAG_COLUMN_BORDER;
                    const BOOL shift = (keyFlags & kPointerShift) != 0;
                    const BOOL ctrl = (keyFlags & kPointerCtrl) != 0;
                    if (shift && !ctrl) m_nColDragModifier = 1;
                    if (ctrl && !shift) m_nColDragModifier = 2;
                    if (!shift && !ctrl) m_nColDragModifier = 0;
                    for (int i = 0; i < 4; ++i) m_DragRows[i] = m_bBlock ? m_Block[i] : -1;
                    if (::GetKeyState(VK_MENU) < 0)
                        m_nColDragMode = 1;
                    else
                        m_nColDragMode = FindTitleColumnRange(pos[1]) ? 0 : 2;
                    BeginBorderDrag(dc, table->m_pPage, cell, pos[0], pos[1]);
                    return 0;
                }
                case 4: {
                    if (m_bBlock) ClearBlock(dc);
                    m_nBlockDrag = 0;
                    ShowTableCursor(BlockDragCursor(this));
                    TLCell::GetOwnerPosition(cell, pos[0], pos[1], &m_nCurRow, &m_nCurCol);
                    g.nLastRow = m_nCurRow;
                    g.nLastCol = m_nCurCol;
                    g.bLeftStartCell = FALSE;
                    g.bStartedInText = TRUE;
                    m_nDragKind = TABLE_DRAG_BLOCK;
                    m_nBlockDrag = 0;
                    const int at[2] = {m_nCurRow, m_nCurCol};
                    BeginBlockDrag(dc, at);
                    return 1;
                }
                default:
                    return 1;
            }
        }
        case TABLE_CLICK_MOVE: {
            if (m_nDragKind == TABLE_DRAG_ROW_BORDER || m_nDragKind == TABLE_DRAG_COLUMN_BORDER) {
                const BOOL rows = m_nDragKind == TABLE_DRAG_ROW_BORDER;
                if (g.bTableLocked || (rows && g.bCellLocked) || m_nBlockDrag > 1) return 0;
                if (rows ? y == g.nLastY : x == g.nLastX) return 0;
                (rows ? g.nLastY : g.nLastX) = rows ? y : x;
                TrackBorderDrag(dc, x, y);
                return 0;
            }
            if (m_nDragKind != TABLE_DRAG_BLOCK) return 1;
            AutoScrollBlockDrag(this, dc, g, x, y);
            if (!m_pPart) return 1;
            if (MoveCursorToPoint(this, x, y)) {
                if (m_nCurRow != g.nLastRow || m_nCurCol != g.nLastCol) {
                    const BOOL atAnchor = m_nCurRow == m_nBlockAnchorRow && m_nCurCol == m_nBlockAnchorCol;
                    if (g.bLeftStartCell && atAnchor) {
                        // Back in the start cell: its text selection shows again.
                        if (g.bStartedInText) {
                            caret->m_nState = CARET_SELECTION;
                            caret->UpdateMS();
                        }
                        g.bLeftStartCell = FALSE;
                    } else if (!g.bLeftStartCell && !atAnchor) {
                        // Out of the start cell: its text selection is put away to come back with
                        // the pen; a drag that had selected no text yet is a block drag from here on.
                        if (g.bStartedInText && caret->m_nState == CARET_SELECTION)
                            caret->UpdateMS();
                        else
                            g.bStartedInText = FALSE;
                        caret->m_nState = CARET_OFF;
                        g.bLeftStartCell = TRUE;
                    }
                    const int at[2] = {m_nCurRow, m_nCurCol};
                    TrackBlockDrag(dc, at);
                    g.nLastRow = m_nCurRow;
                    g.nLastCol = m_nCurCol;
                }
            }
            return g.bLeftStartCell ? 0 : g.bStartedInText ? 1 : 0;
        }
        case TABLE_CLICK_RELEASE: {
            if (m_nDragKind == TABLE_DRAG_ROW_BORDER || m_nDragKind == TABLE_DRAG_COLUMN_BORDER) {
                if (g.bTableLocked || (m_nDragKind == TABLE_DRAG_ROW_BORDER && g.bCellLocked)) return 0;
                EndBorderDrag(dc, x, y);
                m_nDragKind = TABLE_DRAG_NONE;
                return 0;
            }
            if (m_nDragKind != TABLE_DRAG_BLOCK) return 1;
            AutoScrollBlockDrag(this, dc, g, x, y);
            if (m_pPart) MoveCursorToPoint(this, x, y);
            const int at[2] = {m_nCurRow, m_nCurCol};
            EndBlockDrag(dc, at);
            m_nDragKind = TABLE_DRAG_NONE;
            if (!g.bLeftStartCell && g.bStartedInText) return 1;
            if (m_bBlock) {
                caret->m_nState = CARET_OFF;
                if (m_bMergeTool || m_bUnmergeTool) ApplyDragTool(this, dc, doc);
            }
            return 0;
        }
        case TABLE_CLICK_TAP: {
            if (!m_pPart) return 1;
            TLCell* cell = nullptr;
            int pos[2] = {0, 0};
            if (HitTestClientPoint(this, x, y, &cell, pos) < 0 || !cell) return 1;
            m_nAnchorRow = pos[0];
            m_nAnchorCol = pos[1];
            if (cell->m_bHasFormula) {
                if (TLErrorReporter().MessageBox(kFormulaQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) {
                    caret->Hide();
                    caret->m_nState = CARET_OFF;
                    return 0;
                }
                TLCell::FreeFormula(cell);
            }
            TLCell::GetOwnerPosition(cell, pos[0], pos[1], &m_nCurRow, &m_nCurCol);
            if (m_nDragKind == TABLE_DRAG_BLOCK && m_nBlockDrag >= 3 && m_nBlockDrag <= 5) {
                EndBlockDrag(dc, pos);
                m_nDragKind = TABLE_DRAG_NONE;
                caret->m_nState = CARET_OFF;
                if (m_bMergeTool || m_bUnmergeTool) ApplyDragTool(this, dc, doc);
                return 0;
            }
            if (m_nDragKind == TABLE_DRAG_ROW_BORDER || m_nDragKind == TABLE_DRAG_COLUMN_BORDER) {
                if (!g.bTableLocked && !(m_nDragKind == TABLE_DRAG_ROW_BORDER && g.bCellLocked))
                    EndBorderDrag(dc, x, y);
                m_nDragKind = TABLE_DRAG_NONE;
                return 0;
            }
            TLCell* owner = GetCell(m_nCurRow, m_nCurCol);
            if (owner && owner->m_pFrame) caret->SetFrame(owner->m_pFrame);
            return 1;
        }
        default:
            return 1;
    }
}
