// Typing at the caret: the codes of WM_CHAR sorted into keys and characters, and one node inserted
// after the input checks, overwrite mode, the selection's deletion and the rules for Enter and for
// words that wrap back onto the line before.
#include "editing/bullet_commands.h"
#include "editing/caret_steps.h"
#include "editing/relayout_frame.h"
#include "layout/frame_flow.h"
#include "layout/invalidate.h"
#include "layout/text_metrics.h"
#include "layout/view_flags.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/format/bullet.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att.h"
#include "model/format/style_att_array.h"
#include "model/settings/app_env.h"
#include "model/settings/page_form.h"
#include "model/settings/text_convert.h"
#include "tables/relayout.h"

namespace {

// The lines of the selection about to be deleted, on screen.
void InvalidateSelectionLines(TLCaret* caret) {
    TLLine* from = caret->m_pAnchorLine;
    WORD fromIndex = caret->m_nAnchorIndex;
    TLLine* to = caret->m_pLine;
    WORD toIndex = caret->m_nIndex;
    TE::OrderLinePositions(from, fromIndex, to, toIndex);
    TLLayout::InvalidateLineSpan(caret->m_pOp->m_pDoc, from, to, 0, nullptr);
}

constexpr WORD kCaretTypingBackspace = 8;
constexpr WORD kCarriageReturn = 13;
// Relayout modes: the lines themselves, and the lines with the ones after them moved.
constexpr int kRelayoutLines = 5;
constexpr int kRelayoutMoved = 7;
// The tool of frame selection that typing turns into text editing.
constexpr short kToolTypeIntoFrame = 12;
// The text tool remembered when typing leaves frame selection.
constexpr short kToolText = 1;

// A line that continues its paragraph: the line before it does not end one.
TLLine* ContinuedLine(TLLine* line) {
    TLLine* prev = line->PrevInFlow();
    return prev && !prev->IsParaEnd() ? prev : nullptr;
}

// The paragraph asks words at a line start to go back onto the line before.
bool PullsWordsBack(const CTalDoc* doc, const TLLine* line) {
    if (doc->m_dwFlags & DOC_HANGING_PUNCT) return true;
    if (!doc->m_pParaAttArray) return false;
    const BYTE first = doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt).m_byParaFlags;
    return (first & 0x40) || first >= 0x80;
}

bool NeedsNextLineLaidOut(const CTalDoc* doc, const TLLine* line) {
    if (doc->m_dwFlags & DOC_PAGE_FORM) return true;
    // A first-line indent: the new paragraph's first line moves.
    return doc->m_pParaAttArray && doc->m_pParaAttArray->GetAtOrDefault(line->m_nParaAtt).m_nIndent != 0;
}

bool AllBeforeAreNonBreaks(const TLLine* line, int index) {
    for (int i = 0; i < index; ++i) {
        const TLCharNode* node = line->GetNodeAt(i);
        if (node->kind == NODE_CHAR && IsWordBreakChar(node->GetCode(), FALSE)) return false;
    }
    return true;
}

// A page form that sets more than one character per line keeps a typed space on its own line.
bool PageFormKeepsSpace(const CTalDoc* doc) {
    return (doc->m_dwFlags & DOC_PAGE_FORM) && doc->m_pFormInfo && doc->m_pFormInfo->m_wColumns > 1;
}

}  // namespace

void TLCaret::OnChar(WORD code, WORD repeat, BOOL bUndo) {
    if (m_nState == CARET_OFF || m_nState == CARET_FRAMES) {
        if (code == kCaretTypingBackspace && m_pOp) m_pOp->OnDeleteKey(repeat);
        return;
    }
    if (g_bNoUndo) bUndo = FALSE;
    if (code == kCaretTypingBackspace) {
        // Backspace is recorded whatever typing does.
        if (repeat <= 1) {
            DeleteChar(FALSE, TRUE);
        } else {
            for (int i = 0; i < repeat && DeleteChar(FALSE, TRUE); ++i) {
            }
        }
    } else if (code == CODE_TAB) {
        InsertChar(CODE_TAB, NODE_CHAR, 0, bUndo);
    } else if (code == CODE_LINEEND || code == kCarriageReturn) {
        InsertChar(CODE_LINEEND, NODE_CHAR, 0, bUndo);
    } else if (code >= 32) {
        InsertChar(code, NODE_CHAR, 0, bUndo);
        g_bImeComposing = FALSE;
    }
    g_nRememberedCaretX = -1;
}

int TLCaret::InsertChar(WORD code, BYTE kind, BYTE flags, BOOL bUndo) {
    if (m_pOp && m_pOp->m_nMode == MODE_SELECT && m_pOp->m_nTool == kToolTypeIntoFrame) {
        m_pOp->m_nMode = MODE_TEXT;
        m_pOp->m_nPrevTool = kToolText;
        m_pOp->m_nTool = 0;
    }
    if (!CanInputHere(TRUE)) return 0;
    CTalDoc* doc = m_pOp->m_pDoc;
    if (g_bNoUndo) bUndo = FALSE;
    int mode = kRelayoutLines;
    SetFrame(m_pLine->GetFrame());

    if (code == CODE_TAB && g_bKeyInput && TabChangesBulletLevel(TRUE) && ChangeBulletLevelByKey(TRUE))
        return 1;
    if (g_bOverwrite && !OverwriteChar(code, TRUE, bUndo)) return 0;

    BOOL selDeleted = FALSE;
    if (m_nState == CARET_SELECTION) {
        if (!CanDeleteSelection()) return 0;
        UpdateMS();
        if (HasSelection()) {
            InvalidateSelectionLines(this);
            if (!DeleteSelectedText(bUndo)) return 0;
            mode = kRelayoutMoved;
            selDeleted = TRUE;
        } else {
            SetPosition(m_pAnchorLine, m_nAnchorIndex, CARET_SHOWN, FALSE, FALSE);
            SetAnchor(nullptr, 0);
        }
        m_bColumnSel = FALSE;
    }
    if (m_pLine->m_nY >= 0) Hide();

    WORD rememberedStyle = 0;
    TLBullet* carriedBullet = nullptr;
    if (code == CODE_LINEEND) {
        mode = kRelayoutMoved;
        TLLine* prev = ContinuedLine(m_pLine);
        if (m_nIndex == 0 && prev) {
            SetPosition(prev, WORD(prev->GetCharCount()), 255, FALSE, FALSE);
        } else if (g_bKeyInput && m_nState == CARET_SHOWN && m_nIndex + 1 == m_pLine->GetCharCount() &&
                   IsLineFeedNode(m_pLine->GetLastNode())) {
            rememberedStyle = m_pLine->m_nStyleId;
        }
        TLLine* first = TLLine::GetParaFirstLine(m_pLine);
        const TLCharNode* here = m_pLine->GetNodeAt(m_nIndex);
        if (g_bKeyInput && g_AppEnv.GetByte(ENV_BULLET_OPTION) && m_nIndex >= 2 &&
            !CaretSteps::IsBulletText(here)) {
            if (TLBullet* bullet = GetLineBullet(doc, first)) {
                bool onlyBullet = IsLineFeedNode(here);
                for (int i = CaretSteps::BulletEnd(first); onlyBullet && i < m_nIndex; ++i)
                    onlyBullet = m_pLine == first && CaretSteps::IsBulletText(first->GetNodeAt(i));
                if (onlyBullet)
                    DeleteChar(FALSE, TRUE);
                else
                    carriedBullet = bullet;
            }
        }
        // The next line is laid out again where it moves, and where the paragraph end goes at the end
        // of this line: the wrapped line after it starts a paragraph now.
        if (TLLine* next = m_pLine->NextInFlow())
            if (NeedsNextLineLaidOut(doc, m_pLine) ||
                (m_nIndex >= m_pLine->GetCharCount() && !next->IsParaStart()))
                next->SetFlag(LF_DIRTY, 1);
    } else if (code != CODE_TAB) {
        TLLine* prev = ContinuedLine(m_pLine);
        if (!IsWordBreakChar(code, FALSE)) {
            if (m_nIndex == 0 && prev) SetPosition(prev, WORD(prev->GetCharCount()), 255, FALSE, FALSE);
        } else if (prev) {
            if (m_nIndex == 0) {
                if (!(code == CODE_SPACE && PageFormKeepsSpace(doc)))
                    SetPosition(prev, WORD(prev->GetCharCount()), 255, FALSE, FALSE);
            } else if (PullsWordsBack(doc, m_pLine) && AllBeforeAreNonBreaks(m_pLine, m_nIndex)) {
                // The word goes back to the line before, and the caret with it.
                TE::MoveHeadToPreviousLine(m_pLine, m_nIndex, prev, this);
            }
        }
    }

    TLLine* line = m_pLine;
    const WORD index = m_nIndex;
    const TLCharNode* node = TLCharNodeArray::MakeTempNode(code, GetCurrentAttIndex(), kind, flags);
    if (!TLTalOp::InsertChars(doc, line, index, node, bUndo)) return 0;
    StepRight(FALSE);
    g_nRememberedCaretX = -1;

    if (line->m_nY < 0) {
        TE::InvalidateLinesFrom(doc, line->GetFrame(), line);
        return 1;
    }
    RelayoutFrame(doc, line, line, selDeleted ? 0 : 1, mode, m_pOp->m_pView);
    Show();
    if (rememberedStyle && doc->m_pStyleAttArray) {
        const TLStyleAtt* style = doc->m_pStyleAttArray->FindById(rememberedStyle);
        if (style && style->m_wNextStyle && m_pLine) m_pLine->m_nStyleId = style->m_wNextStyle;
    }
    if (carriedBullet) {
        if (carriedBullet->IsSimpleBullet())
            m_pOp->ApplySymbolBullet(carriedBullet, FALSE, TRUE);
        else
            m_pOp->SetParagraphBullet(carriedBullet, 0, TRUE);
    }
    m_pOp->ScrollToCaret(m_pLine, m_nIndex, 0);
    SetDocumentModified(TRUE);
    return 1;
}

int TLCaret::InsertNodeValue(DWORD value, BYTE kind, BYTE flags, BOOL bUndo) {
    if (!CanInputHere(TRUE)) return 0;
    CTalDoc* doc = m_pOp->m_pDoc;
    BOOL replaced = FALSE;
    if (m_nState == CARET_SHOWN) {
        Hide();
    } else if (m_nState == CARET_SELECTION) {
        UpdateMS();
        if (!HasSelection()) {
            SetPosition(m_pAnchorLine, m_nAnchorIndex, CARET_SHOWN, FALSE, FALSE);
            SetAnchor(nullptr, 0);
        } else {
            if (!CanDeleteSelection()) return 0;
            InvalidateSelectionLines(this);
            if (!DeleteSelectedText(bUndo && !g_bNoUndo)) return 0;
            replaced = TRUE;
        }
        m_bColumnSel = FALSE;
    } else {
        return 0;
    }
    TLLine* line = m_pLine;
    const TLCharNode* node = TLCharNodeArray::MakeTempNode(value, GetCurrentAttIndex(), kind, flags);
    if (!TLTalOp::InsertChars(doc, line, m_nIndex, node, bUndo && !g_bNoUndo)) return 0;
    StepRight(FALSE);
    RelayoutFrame(doc, line, line, replaced ? CELL_FIT_BOTH : CELL_FIT_INSERTED, 4, m_pOp->m_pView);
    Show();
    m_pOp->ScrollToCaret(m_pLine, m_nIndex, 0);
    SetDocumentModified(TRUE);
    return 1;
}
