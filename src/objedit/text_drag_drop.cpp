// Dragging the selected text with the pen: a press on the selection takes hold of it, each move
// shows where it would land (the drop caret) and whether it moves or copies (the cursor), and
// scrolls the view near its border; the release drops it, a tap lets go of it.
#include "model/context/caret.h"
#include "model/context/drag_source.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/shell_services.h"
#include "objedit/hit_cursor.h"
#include "objedit/text_pointer.h"
#include "platform/afx/wnd.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"
#include "tables/table_op.h"

namespace {

const UINT kDragKeyCtrl = 0x0008;
// Messages between two views when a drag ends over another one: the source learns whether the
// text was copied or moved, the target receives the point.
const UINT kMsgDragCopied = WM_USER + 11;
const UINT kMsgDragMoved = WM_USER + 12;
const UINT kMsgDragDropAt = WM_USER + 13;

void ShowDragCursor(int id) {
    SetCursorHandle(::LoadCursorW(nullptr, MAKEINTRESOURCEW(id)));
}

// The context of the program's view under a client point of the window from, the point turned into
// that view's client pixels; null over any other window.
TLTalOp* ViewContextUnder(HWND from, POINT* pt) {
    if (!from) return nullptr;
    POINT screen = *pt;
    ::ClientToScreen(from, &screen);
    HWND under = ::WindowFromPoint(screen);
    TLTalOp* op = under ? g_ShellServices.GetViewTalOp(CWnd::FromHandlePermanent(under)) : nullptr;
    HWND to = op ? g_ShellServices.GetViewWindow(op) : nullptr;
    if (!to) return nullptr;
    ::ScreenToClient(to, &screen);
    *pt = screen;
    return op;
}

// The drag is over: the text it started from is no longer followed.
void EndDragState() {
    g_TextPointer.mode = TEXT_POINTER_IDLE;
    g_TextPointer.blockDrag = FALSE;
    g_DragSourcePos.Clear();
}

TLTableOP* TablesOf(CTalDoc* doc) {
    return doc ? doc->m_pTableOP.get() : nullptr;
}

// The selected rows or columns dropped on the cell frame: they move before or after its row or
// column, as one table undo step.
void DropCellBlock(CTalDoc* doc, TLFrame* frame) {
    TLTableOP* tables = TablesOf(doc);
    if (!tables || !frame || frame->m_nKind != FRAME_CELL) return;
    const int kind = tables->GetBlockKind();
    int row = 0;
    int col = 0;
    if ((kind == BLOCK_ROWS || kind == BLOCK_COLUMNS) && tables->FindCellByFrame(frame, kind, &row, &col))
        tables->MoveBlock(doc, kind, row, col);
}

}  // namespace

BOOL TLTalOp::IsPointInSelection(TLFrame* frame, POINT ptClient) {
    TLCaret* caret = m_pCaret;
    if (!frame || !caret || !m_pDoc || (m_pDoc->m_dwFlags & DOC_READ_ONLY)) return FALSE;
    if (m_nTool != 0 || m_nMode != MODE_TEXT || caret->m_nState != CARET_SELECTION) return FALSE;
    return FindSelectedLineAtPoint(&ptClient, caret->m_pAnchorLine, caret->m_nAnchorIndex, caret->m_pLine,
                                   caret->m_nIndex) != nullptr;
}

CTalView* TLTalOp::GetDropTargetView(CTalView* view, POINT ptClient) {
    if (!view || view != m_pView) return nullptr;
    TLTalOp* op = ViewContextUnder(g_ShellServices.GetViewWindow(this), &ptClient);
    return op ? op->m_pView : nullptr;
}

BOOL TLTalOp::IsDragCopy(UINT keyFlags) const {
    const TLCaret* caret = m_pCaret;
    if (keyFlags & kDragKeyCtrl) return TRUE;
    if (!caret) return FALSE;
    if (caret->m_bColumnSel) return TRUE;
    return caret->m_pAnchorLine && caret->m_pLine &&
           caret->m_pAnchorLine->m_nNoteNumber != caret->m_pLine->m_nNoteNumber;
}

void TLTalOp::ShowSelectionDragCursor(UINT keyFlags) const {
    // Rows and columns are always moved.
    const BOOL copy = !g_TextPointer.blockDrag && IsDragCopy(keyFlags);
    ShowDragCursor(copy ? IDCUR_DRAG_COPY : IDCUR_DRAG_MOVE);
}

BOOL TLTalOp::BeginSelectionDrag(POINT pt, UINT keyFlags) {
    TLCaret* caret = m_pCaret;
    if (!caret->AreFieldMarksBalanced()) return FALSE;
    ShowSelectionDragCursor(keyFlags);
    g_DragSourcePos.Set(caret->m_pLine, caret->m_nIndex);
    ShowDropCaret(m_pView, pt);
    g_TextPointer.mode = TEXT_POINTER_DRAGGING;
    return TRUE;
}

BOOL TLTalOp::BeginCellBlockDrag(TLFrame* frame, POINT pt, UINT keyFlags) {
    TLTableOP* tables = TablesOf(m_pDoc);
    if (!frame || frame->m_nKind != FRAME_CELL || !(keyFlags & kDragKeyCtrl) || !tables) return FALSE;
    const int kind = tables->GetBlockKind();
    if ((kind != BLOCK_ROWS && kind != BLOCK_COLUMNS) || !tables->IsPointInBlock(pt.x, pt.y)) return FALSE;
    g_TextPointer.blockDrag = TRUE;
    ShowDragCursor(IDCUR_DRAG_MOVE);
    // The drop caret follows the pen through the cells' text.
    if (TLLine* line = frame->GetFirstLine()) g_DragSourcePos.Set(line, 0);
    ShowDropCaret(m_pView, pt);
    g_TextPointer.mode = TEXT_POINTER_DRAGGING;
    return TRUE;
}

void TLTalOp::MoveSelectionDrag(HDC hdc, POINT pt, UINT keyFlags) {
    CTalView* target = GetDropTargetView(m_pView, pt);
    // The border band that scrolls: an eighth of an inch, none across in a view fitted to its width.
    const int marginX = m_ViewOption.Get(VO_FIT_MODE) ? 0 : int(m_nDpiX) / 8;
    const int marginY = int(m_nDpiY) / 8;
    if (target && target == m_pView && IsPointInClient(&pt, 0, 0) &&
        !IsPointInClient(&pt, marginX, marginY)) {
        HideDropCaret();
        POINT out = pt;
        out.x = pt.x <= marginX ? pt.x - marginX : pt.x + marginX;
        out.y = pt.y <= marginY ? pt.y - marginY : pt.y + marginY;
        const POINT before = m_ptScroll;
        ScrollToPoint(hdc, &out, marginY, 0);
        // Putting the pointer where it is moves it again, and the view goes on scrolling while the
        // pointer stays in the band, until it can scroll no further.
        if (m_ptScroll.x != before.x || m_ptScroll.y != before.y) RestoreCursor();
    }
    TLFrame* under = HitTestAtScreenPoint(&pt);
    if (!under) {
        ShowDragCursor(IDCUR_IBEAM);
        ForgetDropPosition();
        return;
    }
    if (g_TextPointer.blockDrag) {
        // Rows and columns land only on a cell.
        if (target && under->m_nKind == FRAME_CELL) {
            ShowDragCursor(IDCUR_DRAG_MOVE);
            ShowDropCaret(target, pt);
        } else {
            ShowDragCursor(IDCUR_IBEAM);
            HideDropCaret();
        }
        return;
    }
    if (!m_pCaret->AreFieldMarksBalanced()) return;
    if (!target) {
        HideDropCaret();
        ShowDragCursor(IDCUR_NO);
        return;
    }
    ShowSelectionDragCursor(keyFlags);
    POINT at = pt;
    if (TLTalOp* op = ViewContextUnder(g_ShellServices.GetViewWindow(this), &at))
        op->ShowDropCaret(target, at);
}

void TLTalOp::EndSelectionDrag(HDC hdc, POINT pt, UINT keyFlags) {
    CTalView* target = GetDropTargetView(m_pView, pt);
    if (!target) {
        // Released over a window that is none of the program's views: nothing is dropped.
        ForgetDropPosition();
        EndDragState();
        return;
    }
    if (target != m_pView) {
        BOOL shown = FALSE;
        GetDropPosition(nullptr, &shown);
        HWND from = g_ShellServices.GetViewWindow(this);
        POINT at = pt;
        TLTalOp* other = ViewContextUnder(from, &at);
        HWND to = other ? g_ShellServices.GetViewWindow(other) : nullptr;
        if (shown && to) {
            HideDropCaret();
            // Rows and columns stay in their table.
            if (!g_TextPointer.blockDrag) {
                ::PostMessageW(from, IsDragCopy(keyFlags) ? kMsgDragCopied : kMsgDragMoved, 0, 0);
                ::PostMessageW(to, kMsgDragDropAt, 0, MAKELPARAM(WORD(at.x), WORD(at.y)));
            }
        }
        EndDragState();
        return;
    }
    ShowDragCursor(IDCUR_IBEAM);
    if (g_TextPointer.blockDrag) {
        ForgetDropPosition();
        DropCellBlock(m_pDoc, HitTestAtScreenPoint(&pt));
        EndDragState();
        return;
    }
    if (m_pCaret->AreFieldMarksBalanced()) {
        UINT flags = keyFlags & ~kDragKeyCtrl;
        if (IsDragCopy(keyFlags)) flags |= kDragKeyCtrl;
        DropText(hdc, &flags, TRUE, nullptr);
        ForgetDropPosition();
    }
    EndDragState();
}

void TLTalOp::TapInSelection(POINT pt) {
    TLCaret* caret = m_pCaret;
    const BOOL block = g_TextPointer.blockDrag;
    ForgetDropPosition();
    EndDragState();
    TLFrame* frame = HitTestAtScreenPoint(&pt);
    TLTableOP* tables = TablesOf(m_pDoc);
    if (block && tables) {
        // A tap in the rows or columns ends the block, as any tap in a table does, and puts the
        // caret into the cell.
        tables->ClearBlock(nullptr);
        int row = 0;
        int col = 0;
        if (frame && frame->m_nKind == FRAME_CELL &&
            tables->FindCellPosition(frame->m_pOwnerCell, &row, &col)) {
            tables->m_nCurRow = tables->m_nAnchorRow = row;
            tables->m_nCurCol = tables->m_nAnchorCol = col;
        }
    }
    if (caret->m_nState == CARET_SELECTION) caret->UpdateMS();
    caret->m_nState = CARET_OFF;
    if (frame) {
        caret->SetFrame(frame);
        PlaceCaretAtClient(frame, pt, TRUE);
    }
}
