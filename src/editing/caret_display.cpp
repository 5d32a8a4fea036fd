// The system caret: where the caret line puts it in the view, and showing and hiding it.
#include <algorithm>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/shell_services.h"
#include "model/format/para_att_array.h"
#include "platform/win/user.h"

namespace {

// Width of the caret across the line, pixels.
const int kCaretThickness = 2;

HWND ViewWindowOf(const TLTalOp* op) {
    return op ? g_ShellServices.GetViewWindow(op) : nullptr;
}

// Distance from the line's bottom edge to the caret's far edge, twips: the paragraph's vertical
// placement of characters decides where a caret shorter than the line stands.
int CaretOffsetFromBottom(BYTE placement, int lineHeight, int height) {
    if (placement == 2) return (lineHeight + height) / 2;
    if (placement == 3) return lineHeight;
    return height;
}

}  // namespace

void TLCaret::ComputeRect() {
    m_nCaretX = m_nCaretY = 0;
    m_nCaretWidth = m_nCaretHeight = 0;
    if (!m_pOp || !m_pLine || m_pLine->m_nY == -1) return;
    CTalDoc* doc = m_pOp->m_pDoc;
    TLFrame* frame = m_pLine->GetFrame();
    if (!doc || !frame || !frame->m_pPage || !doc->m_pParaAttArray) return;
    if (m_pLine->m_nParaAtt >= doc->m_pParaAttArray->GetSize()) return;
    const BYTE placement = doc->m_pParaAttArray->GetAt(m_pLine->m_nParaAtt).m_byBaseline;

    const int lineHeight = m_pLine->m_nAscent;
    const int height =
        std::min<int>(m_bImeHangul ? m_CurrentAtt.m_wHanSize : m_CurrentAtt.m_wLatSize, lineHeight);
    const int along = TLLine::GetCharX(doc, m_pLine, m_nIndex);
    const int farEdge = CaretOffsetFromBottom(placement, lineHeight, height);
    if (!frame->m_bVertical) {
        // Frame twips: x along the line, y down from the frame's top; the line's bottom is its y.
        int x = along, y = m_pLine->m_nY - farEdge;
        m_pOp->FrameToScreen(frame, &x, &y);
        m_nCaretX = x;
        m_nCaretY = y;
        m_nCaretWidth = kCaretThickness;
        m_nCaretHeight = WORD(std::max(0, m_pOp->DocToScreenY(height) + 1));
    } else {
        // The line runs down; its left edge lies its y left of the frame's right edge.
        const int width = frame->m_rect.right - frame->m_rect.left;
        int x = width - m_pLine->m_nY + (lineHeight - farEdge), y = along;
        m_pOp->FrameToScreen(frame, &x, &y);
        m_nCaretX = x;
        m_nCaretY = y;
        m_nCaretWidth = WORD(std::max(0, m_pOp->DocToScreenX(height) + 1));
        m_nCaretHeight = kCaretThickness;
    }
    if (height <= 0) m_nCaretWidth = m_nCaretHeight = 0;
}

void TLCaret::Show() {
    if (g_bPrinting) return;
    if (m_bShown) Hide();
    if (m_nState != CARET_SHOWN || !m_pLine || m_pLine->m_nY == -1 || !m_pOp) return;
    CTalDoc* doc = m_pOp->m_pDoc;
    HWND hwnd = ViewWindowOf(m_pOp);
    if (!hwnd || !doc || (doc->m_dwFlags & DOC_NO_DRAW)) return;
    ComputeRect();
    if (!m_nCaretWidth || !m_nCaretHeight) return;
    CreateSystemCaret(hwnd);
    SetCaretPos(m_nCaretX, m_nCaretY);
    ShowCaret(hwnd);
    m_bShown = TRUE;
}

void TLCaret::Hide() {
    if (m_bShown && !g_bPrinting) HideCaret(ViewWindowOf(m_pOp));
    m_bShown = FALSE;
}

void TLCaret::CreateSystemCaret(HWND hwnd) {
    if (m_bCreated) DestroyCaret();
    CreateCaret(hwnd, nullptr, m_nCaretWidth, m_nCaretHeight);
    m_bCreated = TRUE;
}
