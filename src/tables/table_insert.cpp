// A new table at the caret with the caret in its first cell, and the caret out of a table after
// it was filled.
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "platform/win/user.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_cells.h"
#include "tables/table_op.h"
#include "tables/table_walkers.h"

// Puts a new table into the text at the caret, and takes the caret back out of the table it stands
// in. Both directions go through the table's anchor, the line and index in the surrounding text:
// creation enters the frame from it, leaving sets the caret at it or just after it. The engine's
// current table and cell are kept in step when the caret leaves.
BYTE g_bTableCaretAtt = 1;

namespace {

// The current page array and every frame list: where a new table is looked for.
const DWORD kNewTableSearch = 0x801F0300;

// The previous cursor comes back on every return path of the scope. Copying is deleted because
// each copy's destructor would set the cursor once more.
class TLInsertWaitCursor {
  public:
    TLInsertWaitCursor() : m_hOld(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~TLInsertWaitCursor() { ::SetCursor(m_hOld); }
    TLInsertWaitCursor(const TLInsertWaitCursor&) = delete;
    TLInsertWaitCursor& operator=(const TLInsertWaitCursor&) = delete;

  private:
    HCURSOR m_hOld;
};

}  // namespace

void TLTableOP::CreateTable(CTalDoc* doc, int mode) {
    TLInsertWaitCursor wait;
    if (!doc || !m_pOwner) return;
    if (mode == 2) {
        m_pOwner->EnterTableDrawMode();
        return;
    }
    if (mode != 1) return;
    TLCaret* caret = m_pOwner->m_pCaret;
    if (!caret) return;
    TLPosition pos(caret->m_pLine, caret->m_nIndex);
    if (!pos.IsValid()) return;
    pos.SkipFieldMarks();
    // The new cells take the character attribute at the caret.
    const BOOL takeCaretAtt = g_bTableCaretAtt != 0;
    // The default attribute is copied by value before it is replaced, so that it can be put back
    // at the end whether or not the insertion succeeds.
    TLTextAtt saved = {};
    if (const TLTextAtt* att = doc->GetDefaultTextAtt()) saved = *att;
    if (takeCaretAtt) doc->SetDefaultTextAtt(&caret->m_CurrentAtt);
    caret->Hide();
    // The number is taken before the insertion, so the search and the anchor lookup below use the
    // very number InsertTable was given.
    const int number = m_nNewNumber;
    if (InsertTable(doc, m_szNewName, number, m_nNewRows, m_nNewCols, &pos)) {
        if (pos.IsValid()) g_LayoutServices.RelayoutFrame(doc, pos.m_pLine, pos.m_pLine, 1, 0, nullptr);
        TLPosition found;
        // The new table stands on the caret's page.
        TLPage* page = caret->m_pLine ? caret->GetCurrentPage() : nullptr;
        if (TLFrame* frame = FindTableFrameNear(doc, page, number, &found, kNewTableSearch)) {
            WORD index = 0;
            if (TLLine* anchor = GetTableAnchorPosition(number, frame, &index))
                m_pOwner->CaretEnterFrameForward(anchor, index);
        }
    }
    if (takeCaretAtt) doc->SetDefaultTextAtt(&saved);
}

// Returns 0 with the caret unmoved when it is in no cell or the part's frame has no anchor in the
// text, otherwise 1. Nonzero before goes out through the part with row 0, zero through the part
// with the last row.
int TLTableOP::MoveCaretOutOfTable(int before) {
    TLCaret* caret = m_pOwner ? m_pOwner->m_pCaret : nullptr;
    CTalDoc* doc = m_pOwner ? m_pOwner->m_pDoc : nullptr;
    if (!caret || !doc || !GetCaretCell()) return 0;
    const int linkId = m_nTableId;
    TLTable* part = FindPart(linkId, before ? 0 : m_nTotalRows - 1);
    TLFrame* frame = part ? part->m_pFrame : nullptr;
    if (!frame || !frame->GetAnchoringMode()) return 0;
    WORD index = 0;
    TLLine* anchor = GetTableAnchorPosition(linkId, frame, &index);
    if (!anchor) return 0;
    // With the anchor at index 5, the caret goes to 5 before the table and to 6 after it.
    if (!before) ++index;
    caret->SetPosition(anchor, index, CARET_SHOWN, TRUE, FALSE);
    caret->Show();
    TLFrame* host = anchor->GetFrame();
    // An anchor inside another table's cell means the caret is still in a table: the outer one is
    // made current first, and only then is the cell's row and column looked up.
    if (host && host->m_nKind == FRAME_CELL && host->m_pOwnerCell) {
        TLFrame* outer = GetCellTableFrame(host);
        TLTable* outerPart = outer ? static_cast<TLTable*>(outer->m_pContent) : nullptr;
        int row = 0, col = 0;
        if (outerPart && SetCurrentTable(outerPart->m_nLinkId, outer, before ? 0 : 1) &&
            FindCellPosition(host->m_pOwnerCell, &row, &col)) {
            // Cursor and anchor are set to the same cell, so no range from the inner table's
            // indexes carries over.
            m_nCurRow = m_nAnchorRow = row;
            m_nCurCol = m_nAnchorCol = col;
        }
    } else {
        LeaveTable(nullptr);
    }
    return 1;
}
