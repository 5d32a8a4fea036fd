// Whether input may go at the caret: a read-only document, a block selection that cuts a field in
// two, the place between two parts of a split table and the inside of a restricted field refuse.
#include "layout/table_split.h"
#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"

namespace {

BOOL InputChecksRefuse(BOOL bMessages, LPCWSTR text) {
    if (bMessages) g_ErrorReporter.MessageBox(text, MB_OK);
    return FALSE;
}

}  // namespace

BOOL TLCaret::CanInputHere(BOOL bMessages) {
    if (m_nState != CARET_SHOWN && m_nState != CARET_SELECTION) return FALSE;
    if (!m_pLine || !m_pOp || !m_pOp->m_pDoc) return FALSE;
    CTalDoc* doc = m_pOp->m_pDoc;
    if (!g_bImporting && (doc->m_dwFlags & DOC_READ_ONLY)) return FALSE;
    if (!AreFieldMarksBalanced()) return InputChecksRefuse(bMessages, u"현재 위치에는 입력할 수 없습니다.");
    if (TE::IsBetweenLinkedTables(doc, m_pLine, m_nIndex))
        return InputChecksRefuse(bMessages, u"연결된 도표 사이에는 입력할 수 없습니다.");
    if (m_pLine->GetFlag(LF_FIELD)) {
        // Inside a field that takes no typing: after its start or one of its own marks.
        const TLCharNode* node = GetNodeBeforeInFlow(m_pLine, m_nIndex);
        if (node && node->kind == NODE_FIELD && node->flags != 0 && !(node->flags & FIELD_END) &&
            node->flags < FIELD_OTHER)
            return InputChecksRefuse(bMessages, u"입력이 제한된 필드입니다.");
    }
    return TRUE;
}

BOOL TLCaret::AreFieldMarksBalanced() {
    if (m_nState != CARET_SELECTION || !m_bColumnSel || !m_pAnchorLine || !m_pLine) return TRUE;
    TLLine* from = m_pAnchorLine;
    TLLine* to = m_pLine;
    for (TLLine* line = from; line; line = line->NextInFlow()) {
        if (line->GetFlag(LF_FIELD)) {
            WORD spanFrom = 0, spanTo = 0;
            GetLineSelSpan(line, &spanFrom, &spanTo);
            int starts = 0, ends = 0;
            for (int i = spanFrom; i < spanTo && i < line->GetCharCount(); ++i) {
                const TLCharNode* node = line->GetNodeAt(i);
                if (node->kind != NODE_FIELD) continue;
                if (node->flags & FIELD_START) ++starts;
                if (node->flags & FIELD_END) ++ends;
            }
            if (starts != ends) return FALSE;
        }
        if (line == to) break;
    }
    return TRUE;
}
