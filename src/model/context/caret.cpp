/*
 * Holds the caret as a line pointer plus an index into that line's nodes, with a second such pair
 * as the selection anchor; the state tells whether a system caret, an inverted text range or
 * selected frames are on show. SetPosition moves the caret end and SetAnchor the other end. The
 * marking is put on and taken off by the same inversion through the owner TLTalOp, so it has to be
 * erased while line, index and anchor still name the range that was drawn.
 */
#include "model/context/caret.h"

#include "model/base/error_reporter.h"
#include "model/context/drag_source.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_class.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/format/text_att_array.h"
#include "platform/win/user.h"

int g_nRememberedCaretX = -1;
BOOL g_bExtendingSelection = FALSE;
BOOL g_bOverwrite = FALSE;
BOOL g_bImeComposing = FALSE;

namespace {
// The unexpected-error code of a caret line that lies in no frame.
const int kErrLineWithoutFrame = 1001;
}  // namespace

TLCaret::TLCaret() {
    Reset();
    TLTextAtt::SetDefault(&m_CurrentAtt);
}

TLCaret::~TLCaret() {
    if (m_bCreated) DestroyCaret();
}

// The owner m_pOp and m_CurrentAtt are left alone, so a caret placed again after a reset keeps its
// view and typing attribute.
void TLCaret::Reset() {
    m_nIndex = 0;
    m_nAnchorIndex = 0;
    m_nBlockLeftX = m_nBlockRightX = 0;
    m_pFrame = nullptr;
    m_pLine = nullptr;
    m_pAnchorLine = nullptr;
    m_nState = CARET_OFF;
    m_bColumnSel = FALSE;
    m_nCaretX = m_nCaretY = 0;
    m_nCaretWidth = m_nCaretHeight = 0;
    m_bCreated = m_bShown = FALSE;
    m_nSavedFrameKind = 0;
    m_nSavedFrameId = 0;
    m_nSavedLineNumber = 0;
    m_nPendingFootnote = m_nPendingEndnote = 0;
    m_bImeHangul = GetImeMode();
}

void TLCaret::SetOwner(TLTalOp* op, BOOL bRedraw) {
    TLTalOp* old = m_pOp;
    // The old view is drawn while m_pOp still names the old owner, the new view only after m_pOp
    // has changed. Without an old owner that has a view, nothing is drawn in the new view either.
    if (bRedraw && old && old != op && old->m_pView) {
        if (HDC hdc = old->GetDC()) {
            old->DrawSelection(hdc);
            old->ReleaseDC(hdc);
        }
        m_pOp = op;
        if (op && op->m_pView) {
            if (HDC hdc = op->GetDC()) {
                op->DrawSelection(hdc);
                op->ReleaseDC(hdc);
            }
        }
    }
    m_pOp = op;
}

void TLCaret::SetCurrentAtt(const TLTextAtt* att) {
    if (att) m_CurrentAtt = *att;
}

WORD TLCaret::GetCurrentAttIndex() {
    CTalDoc* doc = m_pOp ? m_pOp->m_pDoc : nullptr;
    if (!doc || !doc->m_pTextAttArray) return 0;
    return doc->m_pTextAttArray->FindOrAdd(&m_CurrentAtt);
}

void TLCaret::SetPosition(TLLine* line, WORD index, BYTE state, BOOL loadAttribute, BOOL notify) {
    if (!line) {
        Reset();
        return;
    }
    TLFrame* frame = line->GetFrame();
    if (!frame) {
        TLErrorReporter().ShowUnexpectedError(kErrLineWithoutFrame);
        Reset();
        return;
    }
    // Kept before SetFrame overwrites m_pFrame; the comparison at the end then lets a move inside
    // one frame skip SyncTableCell.
    const TLFrame* oldFrame = m_pFrame;
    m_pLine = line;
    m_nIndex = index;
    if (state != 255) m_nState = state;
    SetFrame(frame);
    // A fixed value, not looked up in the line list; Deactivate and RestoreAfterLayout store the
    // position found there.
    m_nSavedLineNumber = 1;
    if (loadAttribute) LoadCurrentAtt();
    if (notify && frame != oldFrame) SyncTableCell();
}

void TLCaret::SetAnchor(TLLine* line, WORD index) {
    if (TLPosition(line, index).IsValid()) {
        m_pAnchorLine = line;
        m_nAnchorIndex = index;
    } else {
        m_pAnchorLine = nullptr;
        m_nAnchorIndex = 0;
    }
}

void TLCaret::SetFrame(TLFrame* frame) {
    m_pFrame = frame;
    m_nSavedFrameKind = frame ? frame->m_nKind : 0;
    m_nSavedFrameId = frame ? frame->m_nId : 0;
}

void TLCaret::UpdateMS() {
    if (m_nState != CARET_SELECTION) return;
    // Counted before the checks, so calls that draw nothing for want of an owner, a line or an
    // anchor count too.
    ++m_nMarkingInversions;
    if (!m_pOp || !m_pLine || !m_pAnchorLine) return;
    if (HDC hdc = m_pOp->GetDC()) {
        m_pOp->InvertTextRange(hdc, m_pAnchorLine, m_pLine, m_nAnchorIndex, m_nIndex);
        m_pOp->ReleaseDC(hdc);
    }
}

TLFrame* TLCaret::GetLineFrame() const {
    if (m_nState == CARET_OFF || !m_pLine) return nullptr;
    return m_pLine->GetFrame();
}

BYTE TLCaret::Deactivate() {
    const BYTE old = m_nState;
    if (old == CARET_SHOWN) {
        Hide();
    } else if (old == CARET_SELECTION) {
        // Must come before the state is turned off, because UpdateMS returns at once in any state
        // but CARET_SELECTION and the marking would stay on screen.
        UpdateMS();
    } else if (old != CARET_OFF && m_pOp && m_pOp->m_pSelection) {
        m_pOp->m_pSelection->RemoveAll();
    }
    if (TLFrame* frame = m_pLine ? m_pLine->GetFrame() : nullptr) {
        SetFrame(frame);
        int pos = 0;
        m_nSavedLineNumber = m_pLine->m_pOwner->GetIndex(m_pLine, &pos) ? DWORD(pos) : 0;
    }
    Hide();
    m_nState = CARET_OFF;
    return old;
}

TLPage* TLCaret::GetCurrentPage() const {
    TLFrame* frame = GetLineFrame();
    return frame ? frame->m_pPage : nullptr;
}

// An anchor and a caret at the same position, say both at index 5 of one line, count as no
// selection even in state CARET_SELECTION.
BOOL TLCaret::HasSelection() const {
    if (m_nState != CARET_SELECTION || !m_pLine || !m_pAnchorLine) return FALSE;
    return !TLPosition(m_pAnchorLine, m_nAnchorIndex).IsSame(TLPosition(m_pLine, m_nIndex));
}

BOOL TLCaret::IsTextCharNode(const TLCharNode* node) {
    return ::IsTextCharNode(node);
}

WORD TLCaret::GetNodeAttIndex(const TLCharNodeArray* nodes, int index) {
    if (!nodes || index < 0 || index >= int(nodes->GetSize())) return 0;
    return nodes->GetAt(index).attr;
}

// An index equal to the node count already counts as past the end. If line now holds 10 nodes, a
// caret at 10 or 12 goes to index 0 of the next line, or to index 9 when no line follows. The
// anchor and the drag source move only when there is a next line. The caret may be null; the drag
// source is still handled.
void TLCaret::WrapPastLineEnd(TLCaret* caret, TLLine* line) {
    if (!line) return;
    TLLine* next = line->NextInFlow();
    const int count = line->GetCharCount();
    if (caret && caret->m_pLine == line && caret->m_nIndex >= count) {
        if (next) {
            caret->m_pLine = next;
            caret->m_nIndex = 0;
        } else if (count > 0) {
            caret->m_nIndex = WORD(count - 1);
        }
    }
    if (!next) return;
    if (caret && caret->m_pAnchorLine == line && caret->m_nAnchorIndex >= count) {
        caret->m_pAnchorLine = next;
        caret->m_nAnchorIndex = 0;
    }
    if (g_DragSourcePos.m_pLine == line && g_DragSourcePos.m_nIndex >= count) g_DragSourcePos.Set(next, 0);
}

void TLCaret::SetDocumentModified(BOOL modified) {
    if (m_pOp && m_pOp->m_pDoc) m_pOp->m_pDoc->SetModifiedFlag(modified);
}
