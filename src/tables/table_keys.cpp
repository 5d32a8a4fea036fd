// Typed codes and keys as the table engine takes them before the caret: Tab and Shift+Tab between
// cells (Tab in the last cell adds a row), Backspace swallowed over a block, the arrows, Home, End,
// Page Up and Page Down at the edges of a cell's text, and the keys that end a block.
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "tables/owner_dc.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

const WORD kCodeBackspace = 8;
const WORD kCodeTab = 9;

BOOL EndsBlock(UINT vk) {
    return vk == VK_ESCAPE || (vk >= VK_PRIOR && vk <= VK_DOWN);
}

// The keys that leave the caret at the end of the cell that held the block's cursor.
BOOL LandsAtCellEnd(UINT vk) {
    return vk == VK_ESCAPE || vk == VK_NEXT || vk == VK_END || vk == VK_RIGHT || vk == VK_DOWN;
}

WORD KeyLineEnd(const TLLine* line) {
    const int n = line ? line->GetCharCount() : 0;
    return WORD(n > 0 ? n - 1 : 0);
}

// The caret cell, with the engine brought onto it when the caret reached the cell without telling
// it (a tap, a relayout).
TLCell* SyncedCaretCell(TLTableOP* tables, TLCaret* caret) {
    TLFrame* frame = caret->m_nState == CARET_SHOWN && caret->m_pLine ? caret->m_pLine->GetFrame() : nullptr;
    if (!frame || frame->m_nKind != FRAME_CELL || !frame->m_pOwnerCell) return nullptr;
    TLCell* current =
        tables->HasCurrentTable() ? tables->GetCell(tables->m_nCurRow, tables->m_nCurCol) : nullptr;
    if (current != frame->m_pOwnerCell && !tables->EnterCellFrame(frame)) return nullptr;
    return tables->GetCaretCell();
}

}  // namespace

int TLTableOP::OnChar(WORD code, TLCaret* caret) {
    if (!m_pOwner || !caret || caret->m_nState == CARET_OFF) return 0;
    TLCell* cell = SyncedCaretCell(this, caret);
    if (!cell) return 0;
    if (code == kCodeBackspace) return m_bBlock ? 1 : 0;
    if (code != kCodeTab) return 0;
    if (::GetKeyState(VK_SHIFT) < 0) {
        MoveToCellLeft(cell, TRUE);
        return 1;
    }
    caret->Hide();
    if (AppendRowOnTab(m_pOwner->m_pDoc) && m_pOwner->m_pDoc) m_pOwner->m_pDoc->SetModifiedFlag(TRUE);
    // The appended row's layout may have moved the caret cell: take it again.
    TLCell* now = GetCell(m_nCurRow, m_nCurCol);
    MoveToCellRight(now ? now : cell, TRUE);
    return 1;
}

int TLTableOP::OnKeyDown(UINT vk) {
    TLCaret* caret = m_pOwner ? m_pOwner->m_pCaret : nullptr;
    if (!caret) return 0;
    if (m_pPart && m_bBlock && EndsBlock(vk)) {
        {
            TLOwnerDC dc(m_pOwner, nullptr);
            InvertBlock(dc.Get());
        }
        m_bBlock = 0;
        if (m_pOwner->m_pSelection) m_pOwner->m_pSelection->RemoveAll();
        TLCell* cursor = GetCell(m_nAnchorRow, m_nAnchorCol);
        if (cursor) TLCell::GetOwnerPosition(cursor, m_nAnchorRow, m_nAnchorCol, &m_nCurRow, &m_nCurCol);
        TLCell* owner = cursor ? GetCell(m_nCurRow, m_nCurCol) : nullptr;
        TLFrame* frame = owner ? owner->m_pFrame : nullptr;
        TLLine* line = frame ? (LandsAtCellEnd(vk) ? frame->GetLastLine() : frame->GetFirstLine()) : nullptr;
        if (line) {
            const WORD index = LandsAtCellEnd(vk) ? KeyLineEnd(line) : 0;
            caret->SetPosition(line, index, CARET_SHOWN, TRUE, TRUE);
            caret->Show();
            m_pOwner->ScrollToCaret(line, index, 0);
            return 1;
        }
    }
    if (caret->m_nState != CARET_SHOWN) return 0;
    TLCell* cell = SyncedCaretCell(this, caret);
    if (!cell) return 0;
    // A key in a cell with a formula drops it: the text is the cell's content from now on.
    if (cell->m_bHasFormula) TLCell::FreeFormula(cell);
    if (vk < VK_BACK || vk > VK_DELETE) return 0;
    TLFrame* frame = cell->m_pFrame;
    TLLine* first = frame ? frame->GetFirstLine() : nullptr;
    TLLine* last = frame ? frame->GetLastLine() : nullptr;
    TLLine* line = caret->m_pLine;
    const WORD index = caret->m_nIndex;
    if (!first || !last || !line) return 1;
    const BOOL atLineEnd = index >= KeyLineEnd(line);
    switch (vk) {
        case VK_BACK:
            if (!m_bBlock) return 0;
            caret->Hide();
            return 1;
        case VK_PRIOR:
        case VK_NEXT: {
            const BOOL up = vk == VK_PRIOR;
            if (up ? (line != first || index != 0) : (line != last || !atLineEnd)) return 0;
            if (!(up ? MoveToColumnTop(cell) : MoveToColumnBottom(cell))) return 0;
            g_nRememberedCaretX = -1;
            return 1;
        }
        case VK_END: {
            const int count = line->GetCharCount();
            if (!((line->IsParaStart() && index == count) || (line->IsParaEnd() && index == count - 1)))
                return 0;
            MoveToRowEnd(cell);
            g_nRememberedCaretX = -1;
            return 1;
        }
        case VK_HOME:
            if (index != 0) return 0;
            MoveToRowStart(cell);
            g_nRememberedCaretX = -1;
            return 1;
        default:
            break;
    }
    if (vk < VK_LEFT || vk > VK_DOWN) return 0;
    const BOOL vertical = frame->m_bVertical != 0;
    BOOL when = FALSE;
    BOOL resetX = FALSE;
    switch (vk) {
        case VK_LEFT:
            when = vertical ? line == last : line == first && index == 0;
            resetX = !vertical;
            break;
        case VK_UP:
            when = vertical ? line == first && index == 0 : line == first;
            resetX = vertical;
            break;
        case VK_RIGHT:
            when = vertical ? line == first : line == last && atLineEnd;
            resetX = !vertical;
            break;
        default:  // VK_DOWN
            when = vertical ? line == last && atLineEnd : line == last;
            resetX = vertical;
            break;
    }
    if (!when) return 0;
    if (resetX) g_nRememberedCaretX = -1;
    if (vk == VK_LEFT) MoveToCellLeft(cell, TRUE);
    if (vk == VK_UP) MoveToCellUp(cell, TRUE);
    if (vk == VK_RIGHT) MoveToCellRight(cell, TRUE);
    if (vk == VK_DOWN) MoveToCellDown(cell, TRUE);
    return 1;
}
