// Overwrite mode, and the IME's syllable in composition taking a new code in place.
#include "editing/relayout_frame.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "tables/relayout.h"

namespace {

bool IsSingleByteText(const TLCharNode* node) {
    return node && TLCaret::IsTextCharNode(node) && !IsLineFeedNode(node) && GetCharLeadByte(node) == 0;
}

}  // namespace

int TLCaret::OverwriteChar(WORD code, BOOL bReplaceAtCaret, BOOL bUndo) {
    CTalDoc* doc = m_pOp ? m_pOp->m_pDoc : nullptr;
    if (!doc || !m_pLine) return 0;
    if (bReplaceAtCaret) {
        if (m_nState != CARET_SHOWN && m_nState != CARET_SELECTION) return 0;
        if (!g_bImporting && (doc->m_dwFlags & DOC_READ_ONLY)) return 0;
        if (m_pLine->GetCharCount() == 0) return 0;
        if (m_nState == CARET_SELECTION || code == CODE_TAB || code == CODE_LINEEND) return 1;
        if (m_nIndex >= m_pLine->GetCharCount()) {
            TLLine* next = m_pLine->NextInFlow();
            if (!next) return 1;
            SetPosition(next, 0, 255, FALSE, FALSE);
        }
        const TLCharNode* node = m_pLine->GetNodeAt(m_nIndex);
        if (!IsTextCharNode(node) || IsLineFeedNode(node)) return 1;
        // A double-byte character takes the room of two single-byte ones.
        WORD count = 1;
        if (code > 255 && GetCharLeadByte(node) == 0 && IsSingleByteText(m_pLine->GetNodeAt(m_nIndex + 1)))
            count = 2;
        return TLTalOp::DeleteChars(doc, m_pLine, m_nIndex, count, 1, bUndo) ? 1 : 0;
    }

    if (m_nState != CARET_SHOWN || !CanInputHere(FALSE)) return 0;
    if (m_nIndex == 0) {
        TLLine* prev = m_pLine->PrevInFlow();
        if (!prev || prev->GetCharCount() == 0) return 0;
        SetPosition(prev, WORD(prev->GetCharCount()), 255, FALSE, FALSE);
        if (m_nIndex == 0) return 0;
    }
    Hide();
    TLCharNode* before = m_pLine->GetNodeAt(m_nIndex - 1);
    if (IsTextCharNode(before) && GetCharLeadByte(before) != 0) {
        if (before->kind == NODE_EXTCHAR)
            before->value = (before->value & 0xFFFFu) | (DWORD(code) << 16);
        else
            before->value = (before->value & 0xFFFF0000u) | code;
        // The caret line is laid out again and redrawn; the lines after it stay laid out, so that
        // the next syllable is typed into laid-out text.
        m_pLine->SetFlag(LF_DIRTY, 1);
        if (m_pLine->m_nY >= 0) RelayoutFrame(doc, m_pLine, m_pLine, CELL_FIT_BOTH, 5, m_pOp->m_pView);
    }
    Show();
    SetDocumentModified(TRUE);
    return 1;
}
