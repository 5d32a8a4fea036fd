// The Edit menu, the bracket pairs and the special character.
#include "editing/find_repl.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/screen_info.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "platform/afx/cmd_ui.h"
#include "platform/afx/msgbox.h"
#include "platform/afx/wait_cursor.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

BEGIN_MESSAGE_MAP_PART(CTalView, EditCommandMap, CTalView::ToolCommandMap)
ON_COMMAND(ID_EDIT_UNDO, &CTalView::OnEditUndo)
ON_COMMAND(ID_EDIT_REDO, &CTalView::OnEditRedo)
ON_COMMAND(ID_EDIT_CUT, &CTalView::OnEditCut)
ON_COMMAND(ID_EDIT_COPY, &CTalView::OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, &CTalView::OnEditPaste)
ON_COMMAND(ID_EDIT_CLEAR, &CTalView::OnEditClear)
ON_COMMAND(ID_EDIT_SELECT_ALL, &CTalView::OnEditSelectAll)
ON_COMMAND(ID_EDIT_FIND_REPLACE, &CTalView::OnFindReplace)
ON_COMMAND(ID_HANJA_CONVERT, &CTalView::OnHanjaConvert)
ON_COMMAND_RANGE(ID_BRACKET_SINGLE_QUOTES, ID_BRACKET_SQUARE, &CTalView::OnBracketPair)
ON_COMMAND(ID_SPECIAL_CHAR, &CTalView::OnSpecialChar)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CTalView::OnUpdateEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CTalView::OnUpdateEditRedo)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CTalView::OnUpdateEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CTalView::OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CTalView::OnUpdateEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CTalView::OnUpdateEditClear)
END_MESSAGE_MAP()

namespace {

// The opening and closing codes of the bracket commands, in id order (KS X 1001 for the full-width
// quotation marks).
struct BracketPair {
    WORD open;
    WORD close;
};
const BracketPair kBrackets[] = {
    {0xA1AE, 0xA1AF}, {0xA1B0, 0xA1B1}, {'(', ')'}, {'<', '>'}, {'{', '}'}, {'[', ']'},
};

}  // namespace

// A null op answers FALSE, so callers may hand over m_pTalOp.get() untested.
BOOL CTalView::HasCellBlock(TLTalOp* op) {
    TLTableOP* table = op ? op->SetActive() : nullptr;
    return table && table->HasShownBlock();
}

// Applies one record in the chosen direction, then looks at the first selected frame to decide
// whether the caret has to move. Nothing happens, not even a reset, when there is no record to
// apply.
void CTalView::UndoOrRedo(BOOL bRedo) {
    TLTalOp* op = m_pTalOp.get();
    TLUndoManager* manager = op ? op->GetUndoManager() : nullptr;
    if (!manager || !(bRedo ? manager->CanRedo() : manager->CanUndo())) return;
    CWaitCursor wait;
    // Half applied is worse than nothing: when the record could not be applied, or its applier
    // threw, the whole history goes.
    BOOL done = FALSE;
    try {
        done = bRedo ? manager->Redo(op) : manager->Undo(op);
    } catch (...) {
        // The history is dropped before the exception travels on, so whoever catches it finds no
        // half-applied record left to undo or redo.
        manager->Reset();
        throw;
    }
    if (!done) {
        manager->Reset();
        return;
    }
    // A frame anchored in text takes the caret to its anchor.
    TLFrame* frame = op->m_pSelection ? op->m_pSelection->GetFirstFrame() : nullptr;
    // Anchoring mode 0 is a frame that does not hang on text; the caret then stays where it is.
    if (!frame || frame->GetAnchoringMode() == 0 || !op->m_pCaret) return;
    TLPosition pos;
    // The caret moves only when the search succeeds and also names a line, because SetPosition is
    // given that line.
    if (TE::GetAnchorPositionInPage(GetDocument(), frame->m_nId, &pos, ANCHOR_SEARCH_ALL) && pos.m_pLine)
        op->m_pCaret->SetPosition(pos.m_pLine, pos.m_nIndex, CARET_FRAMES, FALSE, TRUE);
}

void CTalView::OnEditUndo() {
    UndoOrRedo(FALSE);
}

void CTalView::OnEditRedo() {
    UndoOrRedo(TRUE);
}

void CTalView::OnEditClear() {
    // Takes the same path as the Delete key. OnEditCut ends here too, after copying.
    if (TLTalOp* op = m_pTalOp.get()) op->OnDeleteKey(0);
}

// What "all" covers is decided in this order: the whole table when cells are blocked, the text in
// text mode, otherwise the object frames of the current page.
void CTalView::OnEditSelectAll() {
    TLTalOp* op = m_pTalOp.get();
    if (!op) return;
    // A cell block grows to the whole table.
    if (HasCellBlock(op)) {
        op->SetActive()->SelectAllCells();
        return;
    }
    if (op->m_nMode == MODE_TEXT) {
        TLCaret* caret = op->m_pCaret;
        if (!caret) return;
        // SelectAll is called with the caret in the text. A caret in another state is first put at
        // the start of the first text line; while masters are edited there is no such line to use,
        // and the command does nothing.
        if (caret->m_nState != CARET_SHOWN && caret->m_nState != CARET_SELECTION) {
            CTalDoc* doc = GetDocument();
            TLLine* first = doc && !IsEditingMasters(doc) ? doc->GetFirstTextLine() : nullptr;
            if (!first) return;
            caret->SetPosition(first, 0, CARET_SHOWN, FALSE, FALSE);
            caret->Show();
        }
        caret->SelectAll();
        return;
    }
    TLPage* page = op->GetCurPage(FALSE);
    if (!page) return;
    // The mode lock survives only when select mode is already current; in any other case it is
    // cleared before the switch.
    if (!(m_nModeLock && op->m_nMode == MODE_SELECT)) m_nModeLock = 0;
    SetFrameSelectMode();
    TLSelectionSet* sel = op->m_pSelection;
    if (!sel || !page->m_pObjectFrames) return;
    for (TLFrame* frame = page->m_pObjectFrames->GetFirst(); frame;
         frame = page->m_pObjectFrames->GetNext(frame))
        sel->Add(frame);
    // A page without object frames leaves nothing to draw.
    if (!sel->GetFirst()) return;
    if (HDC hdc = GetViewDC()) {
        op->DrawSelection(hdc);
        ReleaseViewDC(hdc);
    }
}

void CTalView::OnFindReplace() {
    if (!GetDocument()) return;
    // The engine is created at the first use and kept in g_ScreenInfo, so later calls reuse it.
    if (!g_ScreenInfo.m_pFindRepl) {
        // The engine loads its histories.
        CWaitCursor wait;
        g_ScreenInfo.m_pFindRepl = new TLFindRepl(this);
    }
    TLFindRepl* engine = g_ScreenInfo.m_pFindRepl;
    TLCaret* caret = GetCaret();
    // A selection becomes the new search text.
    if (caret && caret->m_nState == CARET_SELECTION) engine->m_nPatternLen = 0;
    // Without a caret the engine is given a null operation in place of the current one.
    engine->SetRangeFromCaret(caret ? m_pTalOp.get() : nullptr);
    engine->ToggleDialog(this);
}

void CTalView::OnHanjaConvert() {
    if (TLTalOp* op = m_pTalOp.get()) op->ConvertHanjaCmd();
}

void CTalView::OnBracketPair(UINT nID) {
    TLCaret* caret = GetCaret();
    // The id is the index into kBrackets, so the ids tested here must span exactly its six
    // entries, in the same order. The third id, for example, has offset 2 and inserts '(' and ')'.
    if (!caret || nID < ID_BRACKET_SINGLE_QUOTES || nID > ID_BRACKET_SQUARE) return;
    const BracketPair& pair = kBrackets[nID - ID_BRACKET_SINGLE_QUOTES];
    caret->InsertBracketPair(pair.open, pair.close);
}

void CTalView::OnSpecialChar() {
    AfxMessageBox(u"void CTalView::OnSpecialchar()");
}

void CTalView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // A guarded view leaves the item as it is. The lines below use m_pTalOp untested, so this
    // check has to come before them.
    if (IsUpdateGuarded(this)) return;
    TLUndoManager* manager = m_pTalOp->GetUndoManager();
    pCmdUI->Enable(manager && manager->CanUndo());
}

void CTalView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // As for undo, this must precede the first use of m_pTalOp.
    if (IsUpdateGuarded(this)) return;
    TLUndoManager* manager = m_pTalOp->GetUndoManager();
    pCmdUI->Enable(manager && manager->CanRedo());
}

void CTalView::OnUpdateEditClear(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (IsUpdateGuarded(this)) return;
    TLSelectionSet* sel = m_pTalOp->m_pSelection;
    TLCaret* caret = m_pTalOp->m_pCaret;
    // A caret that is merely shown does not enable the command; its state must lie above
    // CARET_SHOWN. This comparison depends on the numeric order of the caret states.
    pCmdUI->Enable((sel && sel->GetFirst()) || (caret && caret->m_nState > CARET_SHOWN));
}
