// A document that draws nothing while a long edit builds it (an import): the views are drawn once,
// scrolled to the caret where the edit left it, when the edit is done.
#pragma once

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"

class QuietDrawing {
  public:
    QuietDrawing(TLTalOp* op, bool quiet) : m_op(op) {
        CTalDoc* doc = op ? op->m_pDoc : nullptr;
        m_quiet = quiet && doc && !(doc->m_dwFlags & DOC_NO_DRAW);
        if (m_quiet) doc->SetDrawingEnabled(FALSE);
    }
    ~QuietDrawing() {
        if (!m_quiet) return;
        m_op->m_pDoc->SetDrawingEnabled(TRUE);
        TLCaret* caret = m_op->m_pCaret ? m_op->m_pCaret : m_op->m_pDoc->m_pCaret.get();
        if (!caret) return;
        // The view did not follow the caret while nothing was drawn.
        if (caret->m_pOp && caret->m_pLine) caret->m_pOp->ScrollToCaret(caret->m_pLine, caret->m_nIndex, 0);
        caret->Show();
    }
    QuietDrawing(const QuietDrawing&) = delete;
    QuietDrawing& operator=(const QuietDrawing&) = delete;

  private:
    TLTalOp* m_op;
    bool m_quiet = false;
};
