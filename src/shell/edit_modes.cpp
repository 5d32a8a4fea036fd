// The view's edit modes: frame selection, text editing, the text-frame tool and the drawing tools,
// the switch after a tap, Escape and the rule that a read-only document disables commands.
#include "model/caret.h"
#include "model/document.h"
#include "model/selection_set.h"
#include "model/tal_op.h"
#include "platform/afx/cmd_ui.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"
#include "shell/tal_view.h"

namespace {

// The drawing kind of the last drawing tool; 0 before the first.
short s_nLastDrawKind = 0;
const short kDefaultDrawKind = 4;
const short kKindConnector = 13;

void SetProgramCursor(int id) {
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(id)));
}

BOOL IsReadOnly(const CTalDoc* doc) {
    return doc && (doc->m_dwFlags & DOC_READ_ONLY) != 0;
}

// Previous tool = current tool; current tool = plain.
void SwapTool(TLTalOp* op) {
    op->m_nPrevTool = op->m_nTool;
    op->m_nTool = 0;
}

}  // namespace

void CTalView::SetFrameSelectMode() {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    op->m_nMode = MODE_SELECT;
    op->DeselectAll();
    if (op->m_pCaret) op->m_pCaret->m_nState = CARET_OFF;
    SwapTool(op);
}

void CTalView::SetTextEditMode(BOOL) {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    SetProgramCursor(IDCUR_IBEAM);
    op->m_nMode = MODE_TEXT;
    op->DeselectAll();
    SwapTool(op);
}

void CTalView::SetTextFrameMode() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || IsReadOnly(GetDocument())) return;
    SetProgramCursor(IDCUR_CROSS_TEXT_FRAME);
    op->m_nMode = MODE_TEXTBOX;
    op->DeselectAll();
    SwapTool(op);
}

void CTalView::SetDrawingMode(short kind) {
    TLTalOp* op = m_pTalOp.get();
    if (!op || IsReadOnly(GetDocument())) return;
    if (kind == 0) kind = s_nLastDrawKind != 0 ? s_nLastDrawKind : kDefaultDrawKind;
    SetProgramCursor(kind == kKindConnector ? IDCUR_CONNECTOR : IDCUR_CROSS_RECT);
    op->m_nMode = kind;
    s_nLastDrawKind = kind;
    op->DeselectAll();
    SwapTool(op);
}

void CTalView::AutoSwitchMode(int hitKind) {
    TLTalOp* op = m_pTalOp.get();
    if (!op || m_nModeLock == 2) return;
    if (op->m_nMode == MODE_SELECT && hitKind >= HIT_TABLE_COLUMN && hitKind <= HIT_TEXT_VERTICAL)
        SetTextEditMode(FALSE);
    else if (op->m_nMode == MODE_TEXT &&
             (hitKind == HIT_NONE || hitKind == HIT_FRAME || hitKind == HIT_ANCHORED_FRAME))
        SetFrameSelectMode();
}

void CTalView::OnEscape() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !GetDocument()) return;
    op->m_nCellMode = 0;
    if (op->m_nMode != MODE_SELECT && op->m_nMode != MODE_TEXT) EndCurrentTool();
}

void CTalView::EndCurrentTool() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || m_bEndingTool) return;
    m_bEndingTool = TRUE;
    if (op->m_nMode >= MODE_TEXTBOX)
        SetFrameSelectMode();
    else if (op->m_nMode == MODE_SELECT)
        SetTextEditMode(TRUE);
    m_bEndingTool = FALSE;
}

void CTalView::OnDrawTool() {
    SetDrawingMode(0);
}

void CTalView::OnUpdateIfWritable(CCmdUI* pCmdUI) {
    CTalDoc* doc = GetDocument();
    if (doc) pCmdUI->Enable(!IsReadOnly(doc));
}

void CTalView::OnUpdateDisableIfReadOnly(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) pCmdUI->Enable(FALSE);
}
