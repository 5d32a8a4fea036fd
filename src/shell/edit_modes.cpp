// The view's edit modes: frame selection, text editing, the text-frame tool and the drawing tools,
// the switch after a tap, Escape and the rule that a read-only document disables commands.
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "platform/afx/cmd_ui.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"

namespace {

const short kDefaultDrawKind = 4;
const short kKindConnector = 13;
// Tools during which taps never switch the mode, and which Escape ends.
const short kToolGuideA = 12;
const short kToolGuideB = 13;

BOOL IsGuideTool(short tool) {
    return tool == kToolGuideA || tool == kToolGuideB;
}

// Every kind of selection goes: the selected frames, the cell mode and the text selection; the
// caret is turned off but keeps its position for a later restore.
void DeselectEverything(CTalView* view, TLTalOp* op) {
    TLSelectionSet* sel = op->m_pSelection;
    const BOOL hadFrames = sel && sel->GetFirst();
    op->DeselectAll();
    op->m_nCellMode = 0;
    if (op->m_pCaret && op->m_pCaret->m_nState != CARET_OFF) op->m_pCaret->Deactivate();
    // The selection marks are part of the picture.
    if (hadFrames && view->GetSafeHwnd()) view->InvalidateDocRect(nullptr, FALSE);
}

// Previous tool = current tool; current tool = plain.
void SwapTool(TLTalOp* op) {
    op->m_nPrevTool = op->m_nTool;
    op->m_nTool = 0;
}

// Shows the caret again at its kept position, or at the start of the document when that position
// is gone.
void RestoreCaret(TLCaret* caret, CTalDoc* doc) {
    TLPosition pos(caret->m_pLine, caret->m_nIndex);
    if (pos.IsValid()) {
        caret->RestoreAfterLayout();
        return;
    }
    pos.SetPositionToStartOfDoc(doc);
    if (!pos.IsValid()) return;
    caret->SetPosition(pos.m_pLine, pos.m_nIndex, CARET_SHOWN, FALSE, FALSE);
    caret->Show();
}

}  // namespace

short g_nLastDrawTool = 0;

void CTalView::SetModeCursor(int mode) {
    LPCWSTR id = IDC_ARROW;
    if (mode == MODE_TEXT)
        id = MAKEINTRESOURCEW(IDCUR_IBEAM);
    else if (mode == MODE_TEXTBOX)
        id = MAKEINTRESOURCEW(IDCUR_CROSS_TEXT_FRAME);
    else if (mode > MODE_TEXTBOX)
        id = MAKEINTRESOURCEW(mode == kKindConnector ? IDCUR_CONNECTOR : IDCUR_CROSS_RECT);
    ::SetCursor(::LoadCursorW(nullptr, id));
}

void CTalView::SetFrameSelectMode() {
    CancelComposition();
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    if (op->m_nMode == MODE_TEXT) op->ClearAllStatus();
    SetModeCursor(MODE_SELECT);
    op->m_nMode = MODE_SELECT;
    DeselectEverything(this, op);
    SwapTool(op);
}

void CTalView::SetTextEditMode(BOOL bKeepCaret) {
    CancelComposition();
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    SetModeCursor(MODE_TEXT);
    op->m_nMode = MODE_TEXT;
    // A latch holds the mode it latched: left in text editing it would keep every frame from the
    // pen (the hit test passes them by) and the taps from switching back, as after an undo or the
    // mode switch in latched frame selection.
    m_nModeLock = 0;
    DeselectEverything(this, op);
    SwapTool(op);
    CTalDoc* doc = GetDocument();
    if (op->m_pCaret && bKeepCaret && doc && !IsReadOnly(doc)) RestoreCaret(op->m_pCaret, doc);
}

void CTalView::SetTextFrameMode() {
    CancelComposition();
    TLTalOp* op = m_pTalOp.get();
    if (!op || IsReadOnly(GetDocument())) return;
    if (op->m_nMode == MODE_TEXT) op->ClearAllStatus();
    SetModeCursor(MODE_TEXTBOX);
    op->m_nMode = MODE_TEXTBOX;
    DeselectEverything(this, op);
    SwapTool(op);
}

void CTalView::SetDrawingMode(short kind) {
    CancelComposition();
    TLTalOp* op = m_pTalOp.get();
    if (!op || IsReadOnly(GetDocument())) return;
    if (op->m_nMode == MODE_TEXT) op->ClearAllStatus();
    if (kind == 0) kind = g_nLastDrawTool != 0 ? g_nLastDrawTool : kDefaultDrawKind;
    SetModeCursor(kind);
    op->m_nMode = kind;
    g_nLastDrawTool = kind;
    DeselectEverything(this, op);
    SwapTool(op);
}

void CTalView::AutoSwitchMode(int hitKind) {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    if (m_nModeLock == kModeLatched || IsGuideTool(op->m_nTool)) return;
    const short tool = op->m_nTool;
    const BOOL plainTool = tool == 0 || tool == 3 || tool == TOOL_POINTS || tool == 9;
    const BOOL intoText = hitKind == HIT_TEXT || hitKind == HIT_TEXT_VERTICAL;
    if (!plainTool && !(op->m_nMode == MODE_SELECT && intoText)) return;
    if (op->m_nMode != MODE_SELECT && op->m_nMode != MODE_TEXT) return;
    if (hitKind >= HIT_TABLE_COLUMN && hitKind <= HIT_TEXT_VERTICAL) {
        // The text pointer handler that follows places the caret.
        if (op->m_nMode != MODE_TEXT) SetTextEditMode(FALSE);
    } else if (hitKind == HIT_NONE || hitKind == HIT_FRAME || hitKind == HIT_ANCHORED_FRAME) {
        if (op->m_nMode != MODE_SELECT) SetFrameSelectMode();
    }
}

void CTalView::OnEscape() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !GetDocument() || !op->m_pCaret || !op->m_pSelection) return;
    op->m_nCellMode = 0;
    TLCaret* caret = op->m_pCaret;
    TLSelectionSet* sel = op->m_pSelection;
    if (TLFrame* first = sel->GetFirstFrame()) {
        // A cell block ends at the cell that held its cursor.
        if (first->m_nKind != FRAME_CELL) {
            sel->RemoveAll();
            if (GetSafeHwnd()) InvalidateDocRect(nullptr, FALSE);
        } else if (TLTableOP* tables = op->SetActive()) {
            tables->OnKeyDown(VK_ESCAPE);
        }
    } else if (caret->m_nState == CARET_SELECTION) {
        caret->UpdateMS();
        caret->m_nState = CARET_SHOWN;
        caret->Show();
    } else if (caret->m_nState == CARET_SHOWN) {
        // At a note's reference the caret goes into the note; in a note, back to its reference.
        op->GoToNoteAtCaret();
    }
    const BOOL toolActive = op->m_nMode != MODE_SELECT && op->m_nMode != MODE_TEXT;
    if ((toolActive || IsGuideTool(op->m_nTool)) && !m_bEndingTool) {
        m_bEndingTool = TRUE;
        EndCurrentTool();
        m_bEndingTool = FALSE;
    }
}

void CTalView::EndCurrentTool() {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    if (op->m_nMode >= MODE_TEXTBOX) {
        SetFrameSelectMode();
    } else if (op->m_nMode == MODE_SELECT) {
        SetTextEditMode(TRUE);
    } else if (!m_bEndingTool) {
        // Text editing: Escape's own work; it does not come back here.
        m_bEndingTool = TRUE;
        OnEscape();
        m_bEndingTool = FALSE;
    }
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
