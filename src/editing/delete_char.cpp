// Delete and Backspace: the selection, or one node (a run of joined characters as one unit) at the
// caret, with undo; a line feed joins two paragraphs.
#include "editing/delete_text.h"
#include "model/caret.h"
#include "model/char_node_array.h"
#include "model/document.h"
#include "model/line.h"
#include "model/open_flags.h"
#include "model/tal_op.h"
#include "model/text_att.h"
#include "model/text_att_array.h"
#include "platform/win/msgbox.h"
#include "undo/text_range_undo.h"

namespace {

bool IsLineFeed(const TLCharNode* node) {
    return node && node->kind == NODE_CHAR && WORD(node->value) == CODE_LINEEND;
}

// Characters whose attribute takes no advance are joined to the node after them.
bool IsJoined(const CTalDoc* doc, const TLCharNode* node) {
    if (!node || !doc->m_pTextAttArray || IsLineFeed(node)) return false;
    return doc->m_pTextAttArray->GetAtOrDefault(node->attr).TakesNoAdvance();
}

// The start of the paragraph's text before the line when the line continues a paragraph: words
// may come back onto the line before once text went.
TLLine* RelayoutStart(TLLine* line) {
    TLLine* prev = line->PrevInFlow();
    return prev && !line->IsParaStart() ? prev : line;
}

// The text laid out again from the line to the one after the caret's, the changed lines redrawn.
void Relayout(TLCaret* caret, TLLine* from) {
    TLLine* next = caret->m_pLine->NextInFlow();
    TLTalOp::ReformatAndRedraw(caret->m_pOp->m_pDoc, from, next ? next : caret->m_pLine, 2, 0);
}

// The caret shown again after an edit, with the notes that went reflowed and the view following it.
void Finish(TLCaret* caret) {
    caret->Show();
    caret->ReflowPendingNotes();
    caret->m_pOp->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
}

}  // namespace

BOOL DeleteChar(TLCaret* caret, BOOL forward, BOOL undo) {
    if (!caret || !caret->m_pOp || !caret->m_pOp->m_pDoc || !caret->m_pLine) return FALSE;
    if (caret->m_nState != CARET_SHOWN && caret->m_nState != CARET_SELECTION) return FALSE;
    CTalDoc* doc = caret->m_pOp->m_pDoc;
    if (!g_bImporting && (doc->m_dwFlags & DOC_READ_ONLY)) return FALSE;
    if (g_bNoUndo) undo = FALSE;

    if (caret->m_nState == CARET_SELECTION) {
        if (!CanDeleteSelection(caret)) return FALSE;
        caret->UpdateMS();  // the marking goes before the text does
        if (caret->m_pAnchorLine == caret->m_pLine && caret->m_nAnchorIndex == caret->m_nIndex) {
            MessageBeep(0);
            caret->SetPosition(caret->m_pAnchorLine, caret->m_nAnchorIndex, CARET_SHOWN, FALSE, FALSE);
            caret->SetAnchor(nullptr, 0);
            caret->Show();
            return TRUE;
        }
        if (!caret->DeleteSelectedText(undo)) return FALSE;
        Relayout(caret, RelayoutStart(caret->m_pLine));
        Finish(caret);
        return TRUE;
    }

    TLLine* const startLine = caret->m_pLine;
    const WORD startIndex = caret->m_nIndex;
    if (forward) {
        if (caret->m_nIndex >= caret->m_pLine->GetCharCount()) {
            TLLine* next = caret->m_pLine->NextInFlow();
            if (!next) return FALSE;
            caret->SetPosition(next, 0, 255, FALSE, FALSE);
        }
        if (IsSkippableNode(caret, FALSE)) StepRight(caret, TRUE);
    } else {
        if (caret->m_nIndex == 0 && !caret->m_pLine->PrevInFlow()) return FALSE;
        // Onto the node before, and on over markers to the first node that is not one.
        StepLeft(caret, FALSE);
        while (IsSkippableNode(caret, FALSE) && (caret->m_nIndex > 0 || caret->m_pLine->PrevInFlow()))
            StepLeft(caret, FALSE);
    }
    if (!CheckDeleteAtCaret(caret)) {
        if (!forward && caret->m_nState != CARET_SELECTION)
            caret->SetPosition(startLine, startIndex, 255, FALSE, FALSE);
        return FALSE;
    }

    TLLine* line = caret->m_pLine;
    if (line->m_nY >= 0) caret->Hide();
    const bool joinsParagraphs = IsLineFeed(line->GetNodeAt(caret->m_nIndex));
    WORD count = 1;
    if (!joinsParagraphs) {
        if (forward) {
            for (int i = caret->m_nIndex; i + 1 < line->GetCharCount() && IsJoined(doc, line->GetNodeAt(i));
                 ++i)
                ++count;
        } else {
            while (caret->m_nIndex > 0 && IsJoined(doc, line->GetNodeAt(caret->m_nIndex - 1))) {
                caret->m_nIndex = WORD(caret->m_nIndex - 1);
                ++count;
            }
        }
    }
    const WORD index = caret->m_nIndex;
    if (!TLTalOp::DeleteChars(doc, line, index, count, forward ? 1 : 0, undo)) return FALSE;

    if (joinsParagraphs) {
        if (TLLine* next = line->NextInFlow()) next->SetFlag(LF_DIRTY, 1);
        GiveJoinedLinesParaAtt(line, index);
    }
    caret->SetPosition(line, index, CARET_SHOWN, FALSE, FALSE);
    Relayout(caret, RelayoutStart(line));
    Finish(caret);
    return TRUE;
}
