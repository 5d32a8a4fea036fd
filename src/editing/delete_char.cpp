// Delete and Backspace: the selection, or one node (a run of joined characters as one unit) at the
// caret, with undo; a line feed joins two paragraphs.
#include "editing/bullet_commands.h"
#include "editing/relayout_frame.h"
#include "layout/text_metrics.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/format/bullet.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "platform/win/msgbox.h"
#include "undo/text_range_undo.h"

namespace {

// Reformat-and-redraw flags: postponed while keys wait and painted at once, and also the lines
// that moved.
constexpr int kDeleteModeTyping = TLTalOp::RR_POSTPONE | TLTalOp::RR_PAINT_NOW;
constexpr int kDeleteModeAll = kDeleteModeTyping | TLTalOp::RR_MOVED;

// Characters whose attribute takes no advance are joined to the node after them.
bool IsJoined(const CTalDoc* doc, const TLCharNode* node) {
    if (!node || !doc->m_pTextAttArray || IsLineFeedNode(node)) return false;
    return doc->m_pTextAttArray->GetAtOrDefault(node->attr).TakesNoAdvance();
}

// The start of the paragraph's text before the line when the line continues a paragraph: words
// may come back onto the line before once text went.
TLLine* RelayoutStart(TLLine* line) {
    TLLine* prev = line->PrevInFlow();
    return prev && !line->IsParaStart() ? prev : line;
}

// The text laid out again by its frame's kind (headers and footers refitted, note areas reflowed,
// cells by their table) from the line to the one after the caret's, or on to the last paragraph
// whose number was rewritten; the changed lines are redrawn in the context's view.
void Relayout(TLCaret* caret, TLLine* from, TLLine* renumbered, int mode) {
    TLLine* next = caret->m_pLine->NextInFlow();
    TLLine* last = next ? next : caret->m_pLine;
    if (renumbered) last = LaterLine(last, renumbered);
    RelayoutFrame(caret->m_pOp->m_pDoc, from, last, 2, mode, caret->m_pOp->m_pView);
}

// Whether the selection holds characters of a generated bullet or number.
BOOL SelectionHasBulletText(TLCaret* caret) {
    TLLine* from = caret->m_pAnchorLine;
    WORD fromIndex = caret->m_nAnchorIndex;
    TLLine* to = caret->m_pLine;
    WORD toIndex = caret->m_nIndex;
    TE::OrderLinePositions(from, fromIndex, to, toIndex);
    return RangeHasBulletText(from, to, fromIndex, toIndex);
}

// The caret shown again after an edit, with the notes that went reflowed and the view following it.
void DeleteCharFinish(TLCaret* caret) {
    caret->Show();
    caret->ReflowPendingNotes();
    caret->m_pOp->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
}

}  // namespace

BOOL TLCaret::DeleteChar(BOOL forward, BOOL undo) {
    if (!m_pOp || !m_pOp->m_pDoc || !m_pLine) return FALSE;
    if (m_nState != CARET_SHOWN && m_nState != CARET_SELECTION) return FALSE;
    CTalDoc* doc = m_pOp->m_pDoc;
    if (!g_bImporting && (doc->m_dwFlags & DOC_READ_ONLY)) return FALSE;
    if (g_bNoUndo) undo = FALSE;

    if (m_nState == CARET_SELECTION) {
        if (!CanDeleteSelection()) return FALSE;
        UpdateMS();  // the marking goes before the text does
        if (m_pAnchorLine == m_pLine && m_nAnchorIndex == m_nIndex) {
            MessageBeep(0);
            SetPosition(m_pAnchorLine, m_nAnchorIndex, CARET_SHOWN, FALSE, FALSE);
            SetAnchor(nullptr, 0);
            Show();
            return TRUE;
        }
        const BOOL bullets = SelectionHasBulletText(this);
        if (!DeleteSelectedText(undo)) return FALSE;
        // The numbers after a deleted one count again.
        TLLine* renumbered = bullets ? m_pOp->RenumberFollowing(m_pLine) : nullptr;
        Relayout(this, RelayoutStart(m_pLine), renumbered, kDeleteModeAll);
        DeleteCharFinish(this);
        return TRUE;
    }

    TLLine* const startLine = m_pLine;
    const WORD startIndex = m_nIndex;
    if (forward) {
        if (m_nIndex >= m_pLine->GetCharCount()) {
            TLLine* next = m_pLine->NextInFlow();
            if (!next) return FALSE;
            SetPosition(next, 0, 255, FALSE, FALSE);
        }
        if (IsSkippableNode(FALSE)) StepRight(TRUE);
    } else {
        // Backspace at the start of a bulleted paragraph may lower its level instead.
        if (TabChangesBulletLevel(FALSE) && ChangeBulletLevelByKey(FALSE)) return TRUE;
        if (m_nIndex == 0 && !m_pLine->PrevInFlow()) return FALSE;
        // Onto the node before, and on over markers to the first node that is not one.
        StepLeft(FALSE);
        while (IsSkippableNode(FALSE) && (m_nIndex > 0 || m_pLine->PrevInFlow())) StepLeft(FALSE);
    }
    if (!CheckDeleteAtCaret()) {
        if (!forward && m_nState != CARET_SELECTION) SetPosition(startLine, startIndex, 255, FALSE, FALSE);
        return FALSE;
    }

    TLLine* line = m_pLine;
    // Bullet text is not deleted a character at a time: the paragraph's bullet goes whole.
    if (RangeHasBulletText(line, line, m_nIndex, WORD(m_nIndex + 1)))
        if (TLBullet* bullet = GetLineBullet(doc, TLLine::GetParaFirstLine(line))) {
            if (bullet->IsSimpleBullet())
                m_pOp->DeleteBullet();
            else
                m_pOp->DeleteNumbering();
            return TRUE;
        }
    if (line->m_nY >= 0) Hide();
    const bool joinsParagraphs = IsLineFeedNode(line->GetNodeAt(m_nIndex));
    WORD count = 1;
    if (!joinsParagraphs) {
        if (forward) {
            for (int i = m_nIndex; i + 1 < line->GetCharCount() && IsJoined(doc, line->GetNodeAt(i)); ++i)
                ++count;
        } else {
            while (m_nIndex > 0 && IsJoined(doc, line->GetNodeAt(m_nIndex - 1))) {
                m_nIndex = WORD(m_nIndex - 1);
                ++count;
            }
        }
    }
    const WORD index = m_nIndex;
    if (!TLTalOp::DeleteChars(doc, line, index, count, forward ? 1 : 0, undo)) return FALSE;

    if (joinsParagraphs) {
        if (TLLine* next = line->NextInFlow()) next->SetFlag(LF_DIRTY, 1);
        GiveJoinedLinesParaAtt(line, index);
    }
    SetPosition(line, index, CARET_SHOWN, FALSE, FALSE);
    // More keys waiting: the rest of the lines are laid out when they have been handled.
    const int mode = joinsParagraphs || !IsInputPending() ? kDeleteModeAll : kDeleteModeTyping;
    Relayout(this, RelayoutStart(line), nullptr, mode);
    DeleteCharFinish(this);
    return TRUE;
}
