// Where keys, typed characters and character codes from outside reach the editor: the table engine
// is asked first, then the caret; in the other edit modes keys go to the selected frames.
#include "editing/cell_block_clear.h"
#include "editing/relayout_frame.h"
#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/codepage.h"
#include "platform/win/user_defs.h"
#include "res/string_ids.h"
#include "tables/table_op.h"

namespace {

// The KS X 1001 code of one UTF-16 unit: lead byte x 256 + trail byte, or the single byte.
WORD ToKsCode(WORD ch) {
    const WCHAR wide[1] = {WCHAR(ch)};
    char bytes[4] = {};
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, 1, bytes, int(sizeof bytes), nullptr, nullptr);
    if (n >= 2) return WORD(BYTE(bytes[0]) * 256 + BYTE(bytes[1]));
    return n == 1 ? WORD(BYTE(bytes[0])) : 0;
}

// The document's table engine, with this context as its owner.
TLTableOP* TableEngine(TLTalOp* op) {
    TLTableOP* tables = op->m_pDoc ? op->m_pDoc->m_pTableOP.get() : nullptr;
    if (tables) tables->m_pOwner = op;
    return tables;
}

// Delete over a cell block: the block's cells are emptied, one undoable change, and the table laid
// out again.
void ClearCellBlock(TLTableOP* tables) {
    ClearCellBlockRecorded(tables);
    TLTalOp* op = tables->m_pOwner;
    op->m_pCaret->m_nState = CARET_OFF;
    if (op->m_pDoc) op->m_pDoc->SetModifiedFlag(TRUE);
    if (op->m_pView && op->m_pDoc) op->m_pDoc->UpdateAllViews(nullptr);
}

}  // namespace

void TLTalOp::OnChar(WORD ch, DWORD lParam) {
    TLTableOP* tables = TableEngine(this);
    if (!m_pCaret || !tables) return;
    const WORD code = ToKsCode(ch);
    if (tables->OnChar(code, m_pCaret)) return;
    // The keyboard sends letters, digits, the space and Enter as characters, not through the input
    // method: they are recorded as composed syllables are, one entry while typing goes on.
    m_pCaret->OnChar(code, WORD(lParam & 0xFFFF), TRUE);
}

void TLTalOp::OnKeyDown(int vk, DWORD lParam) {
    if (m_pCaret && m_pCaret->m_nState == CARET_OFF && (vk == VK_PRIOR || vk == VK_NEXT)) {
        ScrollHalfPage(vk == VK_NEXT);
        return;
    }
    if (m_nMode == MODE_TEXT) {
        TLTableOP* tables = TableEngine(this);
        if (tables && tables->OnKeyDown(UINT(vk))) return;
        if (m_pCaret) m_pCaret->OnKeyDown(UINT(vk), LPARAM(lParam));
        return;
    }
    MoveSelectionByKey(UINT(vk), UINT(lParam & 0xFFFF));
}

int TLTalOp::OnDeleteKey(int repeat) {
    if (!m_pCaret) return 0;
    TLCaret* caret = m_pCaret;
    switch (caret->m_nState) {
        case CARET_OFF:
        case CARET_FRAMES:
            if (caret->m_nState == CARET_OFF) {
                TLTableOP* tables = TableEngine(this);
                if (tables && tables->HasCurrentTable() && tables->m_bBlock) {
                    ClearCellBlock(tables);
                    return CARET_OFF;
                }
            }
            if (m_pSelection && m_pSelection->GetFirst()) DeleteSelectedFrames(true);
            return caret->m_nState;
        case CARET_SELECTION: {
            caret->DeleteChar(FALSE, TRUE);
            if (caret->m_pLine) RelayoutFrame(m_pDoc, caret->m_pLine, caret->m_pLine, 2, 5, m_pView);
            return CARET_SELECTION;
        }
        case CARET_SHOWN: {
            const int count = repeat > 1 ? repeat : 1;
            int done = 0;
            while (done < count && caret->m_pLine) {
                if (!caret->DeleteChar(TRUE, TRUE)) {
                    if (done + 1 < count) caret->Show();
                    break;
                }
                ++done;
            }
            return done;
        }
        default:
            return 0;
    }
}

int TLTalOp::InsertCharCode(DWORD code, BYTE kind, BYTE flags) {
    if (!code || !m_pCaret) return 0;
    TLCaret* caret = m_pCaret;
    // An import is refused without a word.
    if (!caret->CanInputHere(!g_bImporting)) {
        if (g_bImporting) return 0;
        TalMessageBoxId(IDS_ERR_NO_INPUT_POSITION, IDS_APP_NAME, MB_OK);
        if (!caret->CanInputHere(TRUE)) return 0;
    }
    const BOOL undo = !g_bImporting;
    if (code < 0x10000) {
        TLTableOP* tables = TableEngine(this);
        if (!tables || !tables->OnChar(WORD(code), caret)) caret->InsertChar(WORD(code), kind, flags, undo);
        return 1;
    }
    return caret->InsertNodeValue(code, kind, flags, undo);
}
