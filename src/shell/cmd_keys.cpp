// The keyboard-only commands: cell moves or scrolling by an inch, the special spaces, Ctrl+Shift with
// the caret keys, and the end of a tool.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "platform/afx/cmd_ui.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"

namespace {

// Issued by nothing but its own binding: the end of the text-frame or drawing tool.
const UINT kCmdEndTool = 7004;

// What Ctrl+Shift with Left, Right, Up, Down, Home, End, PgUp, PgDn moves the selection's end by:
// Left, Right, Home and End keep the Ctrl flag (bit 15: a word, the start or end of the flow).
const UINT kCtrlFlag = 0x8000;
const UINT kBlockExtendKeys[] = {kCtrlFlag | VK_LEFT, kCtrlFlag | VK_RIGHT, VK_UP,    VK_DOWN,
                                 kCtrlFlag | VK_HOME, kCtrlFlag | VK_END,   VK_PRIOR, VK_NEXT};

// The scroll bar's position and the last position it can take.
void ScrollBarPlace(CTalView* view, int bar, int* pos, int* limit) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (!view->GetScrollInfo(bar, &si)) {
        *pos = *limit = 0;
        return;
    }
    *pos = si.nPos;
    *limit = si.nMax - (int(si.nPage) > 1 ? int(si.nPage) - 1 : 0);
}

}  // namespace

BEGIN_MESSAGE_MAP_PART(CTalView, KeyCommandMap, CTalView::FormatCommandMap)
ON_COMMAND(kCmdEndTool, &CTalView::EndCurrentTool)
ON_COMMAND_RANGE(ID_CELL_OR_SCROLL_UP, ID_CELL_OR_SCROLL_RIGHT, &CTalView::OnCellOrScrollKey)
ON_COMMAND(ID_SPECIAL_SPACE_A, &CTalView::OnSpecialSpaceA)
ON_COMMAND(ID_SPECIAL_SPACE_B, &CTalView::OnSpecialSpaceB)
ON_UPDATE_COMMAND_UI_RANGE(7000, 7999, &CTalView::OnUpdateKeyCommand)
ON_COMMAND(ID_CELL_SELECT_CURRENT, &CTalView::OnSelectCurrentCell)
ON_COMMAND_RANGE(ID_BLOCK_EXTEND_FIRST, ID_BLOCK_EXTEND_FIRST + 7, &CTalView::OnBlockExtendKey)
END_MESSAGE_MAP()

void CTalView::OnCellOrScrollKey(UINT nID) {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    const int step = int(nID) - ID_CELL_OR_SCROLL_UP;  // up, down, left, right
    TLCaret* caret = op->m_pCaret;
    TLFrame* frame = caret ? caret->m_pFrame : nullptr;
    if (frame && frame->m_nKind == FRAME_CELL) {
        if (TLTableOP* tables = op->SetActive()) {
            TLCell* cell = frame->m_pOwnerCell;
            if (step == 0) tables->MoveToCellUp(cell, FALSE);
            if (step == 1) tables->MoveToCellDown(cell, FALSE);
            if (step == 2) tables->MoveToCellLeft(cell, FALSE);
            if (step == 3) tables->MoveToCellRight(cell, FALSE);
            return;
        }
    }
    const BOOL horz = step >= 2;
    const BOOL back = step == 0 || step == 2;
    int pos = 0;
    int limit = 0;
    ScrollBarPlace(this, horz ? SB_HORZ : SB_VERT, &pos, &limit);
    if (back ? pos == 0 : pos >= limit) return;
    // One inch of the view's resolution.
    const int inch = int(horz ? op->m_nDpiX : op->m_nDpiY);
    const int by = back ? -inch : inch;
    OnScrollBy(horz ? CSize(by, 0) : CSize(0, by));
}

void CTalView::OnSpecialSpaceA() {
    if (m_pTalOp) m_pTalOp->InsertSpecialSpaceA();
}

void CTalView::OnSpecialSpaceB() {
    if (m_pTalOp) m_pTalOp->InsertSpecialSpaceB();
}

void CTalView::OnUpdateKeyCommand(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const UINT id = pCmdUI->m_nID;
    if (id == ID_SPECIAL_SPACE_A || id == ID_SPECIAL_SPACE_B) {
        TLCaret* caret = m_pTalOp->m_pCaret;
        pCmdUI->Enable(caret && caret->m_nState == CARET_SHOWN);
        return;
    }
    pCmdUI->Enable(TRUE);
}

void CTalView::OnSelectCurrentCell() {
    TLTalOp* op = m_pTalOp.get();
    TLTableOP* tables = op ? op->SetActive() : nullptr;
    if (tables && tables->HasCurrentTable()) tables->SelectCurrentCell();
}

void CTalView::OnBlockExtendKey(UINT nID) {
    TLTalOp* op = m_pTalOp.get();
    TLCaret* caret = op ? op->m_pCaret : nullptr;
    if (!caret) return;
    // In a table the keys grow a cell block; elsewhere the text selection grows as with Shift and
    // the key.
    TLTableOP* tables = op->SetActive();
    if (tables && tables->HasCurrentTable()) {
        switch (nID - ID_BLOCK_EXTEND_FIRST) {
            case 0:
                tables->ExtendBlockLeft();
                break;
            case 1:
                tables->ExtendBlockRight();
                break;
            case 2:
                tables->ExtendBlockUp();
                break;
            case 3:
                tables->ExtendBlockDown();
                break;
            case 4:
                tables->ExtendBlockToRowStart();
                break;
            case 5:
                tables->ExtendBlockToRowEnd();
                break;
            case 6:
                tables->ExtendBlockToTop();
                break;
            default:
                tables->ExtendBlockToBottom();
                break;
        }
        return;
    }
    caret->ExtendSelection(kBlockExtendKeys[nID - ID_BLOCK_EXTEND_FIRST]);
}
