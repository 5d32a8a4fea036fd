// Mode switching, the creation tools, the command range of the tool buttons and caret keys, and saving.
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "platform/afx/cmd_ui.h"
#include "platform/win/resource.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"

namespace {

// The keys that Shift+Home ... Shift+Down extend the selection with.
const UINT kExtendKeys[] = {VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};

BOOL IsDrawingToolId(UINT id) {
    return id >= ID_TOOL_FIRST && id <= ID_TOOL_LAST;
}

// The tool ids run in step with the mode codes from 3 up: ID_TOOL_FIRST gives 3, ID_TOOL_FIRST + 2
// gives 5. A tool button therefore never yields 0, which SetDrawingMode takes as a request for the
// last tool used.
short ToolCodeOf(UINT id) {
    return short(id - (ID_TOOL_FIRST - 3));
}

}  // namespace

// One handler pair serves the whole range 5000-5499, so a new id in it needs its branch in
// OnToolCommand and, if its item shows a state, in OnUpdateToolCommand too.
BEGIN_MESSAGE_MAP_PART(CTalView, ToolCommandMap, CTalView::KeyCommandMap)
ON_COMMAND(ID_FILE_SAVE, &CTalView::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CTalView::OnFileSaveAs)
ON_COMMAND(ID_MODE_SWITCH, &CTalView::OnModeSwitch)
ON_UPDATE_COMMAND_UI(ID_MODE_SWITCH, &CTalView::OnUpdateModeSwitch)
ON_COMMAND(ID_INSERT_TEXT_FRAME, &CTalView::SetTextFrameMode)
ON_UPDATE_COMMAND_UI(ID_INSERT_TEXT_FRAME, &CTalView::OnUpdateIfWritable)
ON_COMMAND_RANGE(5000, 5499, &CTalView::OnToolCommand)
ON_UPDATE_COMMAND_UI_RANGE(5000, 5499, &CTalView::OnUpdateToolCommand)
END_MESSAGE_MAP()

BOOL CTalView::IsFrameSelectLocked() const {
    // The latch does not record which mode it holds; m_nModeLock has to be read together with the
    // current mode. Changing m_nMode under a latch therefore changes what is latched.
    return m_pTalOp && m_nModeLock == kModeLatched && m_pTalOp->m_nMode == MODE_SELECT;
}

BOOL CTalView::IsDrawingToolLocked() const {
    if (!m_pTalOp || m_nModeLock != kModeLatched) return FALSE;
    const short mode = m_pTalOp->m_nMode;
    // Negative modes count as drawing tools, and so do those above MODE_TEXTBOX except MODE_TABLE.
    // Frame selection, text editing and the text-frame tool are not meant here.
    return mode < 0 || (mode > MODE_TEXTBOX && mode != MODE_TABLE);
}

void CTalView::OnFileSave() {
    CTalDoc* doc = GetDocument();
    if (!doc || IsReadOnly(doc)) return;
    // The document stores its own context: it takes the view's zoom, pages and mode with it.
    if (m_pTalOp && doc->m_pTalOp) doc->m_pTalOp->CopyState(*m_pTalOp);
    doc->OnFileSave();
}

void CTalView::OnFileSaveAs() {
    CTalDoc* doc = GetDocument();
    if (!doc || IsReadOnly(doc)) return;
    if (m_pTalOp && doc->m_pTalOp) doc->m_pTalOp->CopyState(*m_pTalOp);
    doc->OnFileSaveAs();
}

void CTalView::OnModeSwitch() {
    if (!m_pTalOp) return;
    // From a drawing tool or the text-frame tool the switch goes to frame selection first, and
    // only the next one reaches text editing. SetTextEditMode also drops the latch, while
    // SetFrameSelectMode leaves it alone.
    if (m_pTalOp->m_nMode != MODE_SELECT)
        SetFrameSelectMode();
    else
        SetTextEditMode(TRUE);
}

void CTalView::OnUpdateModeSwitch(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    // The text names the mode the command leads to, not the current one.
    const UINT text = m_pTalOp->m_nMode == MODE_SELECT ? IDS_MENU_TO_EDIT_MODE : IDS_MENU_TO_FRAME_MODE;
    if (LPCWSTR s = FindResourceString(text)) pCmdUI->SetText(s);
    pCmdUI->Enable(!IsReadOnly(GetDocument()));
}

void CTalView::OnToolCommand(UINT nID) {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    if (!op || !doc || !op->GetUndoManager() || !op->m_pCaret) return;
    TLCaret* caret = op->m_pCaret;
    // Read-only is tested per command instead of once at the top, because caret moves, selection
    // and the switch between frame selection and text editing stay available in a read-only
    // document.
    const BOOL readOnly = IsReadOnly(doc);

    if (IsDrawingToolId(nID)) {
        if (readOnly) return;
        // A tool chosen by key or button ends a frame-selection latch and keeps a drawing latch.
        if (IsFrameSelectLocked()) m_nModeLock = 0;
        // SetDrawingMode does not touch m_nModeLock, so the latch test has to come first: after
        // this call m_nMode is the tool, and a frame-selection latch still set would count as a
        // drawing latch.
        SetDrawingMode(ToolCodeOf(nID));
        return;
    }
    if (nID >= ID_EXTEND_HOME && nID < ID_EXTEND_HOME + 8) {
        // The id's offset indexes the key table, so ids and table must keep the same order:
        // ID_EXTEND_HOME + 2 extends by VK_PRIOR.
        caret->ExtendSelection(kExtendKeys[nID - ID_EXTEND_HOME]);
        return;
    }
    if (nID >= ID_ALIGN_FIRST && nID <= ID_ALIGN_FIRST + 3) {
        // The four ids give the alignment codes 0 to 3, the same numbers OnUpdateToolCommand
        // compares with GetParaAlignState.
        if (!readOnly) op->SetParaAlign(BYTE(nID - ID_ALIGN_FIRST));
        return;
    }
    switch (nID) {
        case ID_MODE_FRAME_SELECT:
            // A second press releases the latch, but the mode is frame selection either way. The
            // new latch is worked out before SetFrameSelectMode, which sets m_nTool to 0 and would
            // hide that a tool was active.
            m_nModeLock = op->m_nTool == 0 && IsFrameSelectLocked() ? 0 : kModeLatched;
            SetFrameSelectMode();
            break;
        case ID_MODE_TEXT_EDIT:
            SetTextEditMode(TRUE);
            break;
        case ID_MODE_DRAWING_TOOL:
            if (readOnly) break;
            // Pressing the button again under a drawing latch releases it and falls back to frame
            // selection, not to the unlatched tool.
            if (op->m_nTool == 0 && IsDrawingToolLocked()) {
                m_nModeLock = 0;
                SetFrameSelectMode();
            } else {
                m_nModeLock = kModeLatched;
                // Kind 0 picks the drawing tool used last, or kind 4 when none has been used yet.
                SetDrawingMode(0);
            }
            break;
        case ID_MODE_TEXT_FRAME_TOOL:
            if (!readOnly) SetTextFrameMode();
            break;
        case ID_LAYOUT_MARK: {
            const short page = op->GetCurPageNo(TRUE);
            doc->m_nLayoutMark = WORD(page);
            // The layout is brought up to the marked page before the views are told to update.
            TE::FormatToPage(op, page);
            doc->UpdateAllViews(nullptr);
            break;
        }
        case ID_DELETE_LINE:
            if (!readOnly) caret->DeleteCurrentLine();
            break;
        case ID_DELETE_WORD_BEFORE:
            if (!readOnly) caret->DeleteWordBefore();
            break;
        case ID_DELETE_WORD_AFTER:
            if (!readOnly) caret->DeleteWordAfter();
            break;
        case ID_WORD_LEFT:
            caret->MoveWordLeft();
            break;
        case ID_WORD_RIGHT:
            caret->MoveWordRight();
            break;
        case ID_DOC_START:
            caret->MoveDocStart();
            break;
        case ID_DOC_END:
            caret->MoveDocEnd();
            break;
        case ID_PARA_START:
            caret->MoveParaStart();
            break;
        case ID_PARA_END:
            caret->MoveParaEnd();
            break;
        // As the page buttons: from the page shown.
        case ID_PAGE_PREV_KEY:
            op->GoToPage(op->GetCurPageNo(TRUE) - 1);
            break;
        case ID_PAGE_NEXT_KEY:
            op->GoToPage(op->GetCurPageNo(TRUE) + 1);
            break;
        case ID_BULLET_LEVEL_UP:
            if (!readOnly) op->IncreaseBulletLevel(FALSE);
            break;
        case ID_BULLET_LEVEL_DOWN:
            if (!readOnly) op->DecreaseBulletLevel(FALSE);
            break;
        default:
            // Ctrl+F2, Ctrl+F3, 5220, 5221 and 5493-5498 keep their keys and do nothing.
            break;
    }
}

void CTalView::OnUpdateToolCommand(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    TLTalOp* op = m_pTalOp.get();
    TLCaret* caret = op->m_pCaret;
    if (!caret) return;
    const UINT id = pCmdUI->m_nID;
    const BOOL readOnly = IsReadOnly(GetDocument());

    if (IsDrawingToolId(id)) {
        pCmdUI->Enable(!readOnly);
        // The tick follows the mode alone, so a tool shows as chosen whether or not it is latched.
        pCmdUI->SetCheck(op->m_nMode == ToolCodeOf(id) ? 1 : 0);
        return;
    }
    if (id >= ID_ALIGN_FIRST && id <= ID_ALIGN_FIRST + 3) {
        pCmdUI->Enable(!readOnly);
        const int align = op->GetParaAlignState();
        // A negative state gives the indeterminate mark 2 on all four items. Otherwise one item is
        // ticked: state 1 ticks ID_ALIGN_FIRST + 1 and clears the rest.
        pCmdUI->SetCheck(align < 0 ? 2 : align == int(id - ID_ALIGN_FIRST) ? 1 : 0);
        return;
    }
    switch (id) {
        case ID_MODE_FRAME_SELECT:
            // This shows the latch, not the mode: frame selection without a latch stays unticked,
            // unlike text editing below, which follows the mode.
            pCmdUI->SetCheck(IsFrameSelectLocked() ? 1 : 0);
            break;
        case ID_MODE_TEXT_EDIT:
            pCmdUI->SetCheck(op->m_nMode == MODE_TEXT ? 1 : 0);
            break;
        case ID_MODE_DRAWING_TOOL:
            pCmdUI->Enable(!readOnly);
            pCmdUI->SetCheck(IsDrawingToolLocked() ? 1 : 0);
            break;
        case ID_MODE_TEXT_FRAME_TOOL:
            pCmdUI->Enable(!readOnly);
            pCmdUI->SetCheck(op->m_nMode == MODE_TEXTBOX ? 1 : 0);
            break;
        case ID_DELETE_LINE:
        case ID_DELETE_WORD_BEFORE:
        case ID_DELETE_WORD_AFTER:
            pCmdUI->Enable(!readOnly);
            pCmdUI->SetCheck(0);
            break;
        case ID_BULLET_LEVEL_UP:
        case ID_BULLET_LEVEL_DOWN: {
            const BOOL onText = caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_SELECTION;
            // The bullet level needs a line to act on, so the caret must be shown or selecting and
            // have a line.
            pCmdUI->Enable(!readOnly && onText && caret->m_pLine);
            pCmdUI->SetCheck(0);
            break;
        }
        // Enable is not called for these, so a read-only document does not grey them.
        case ID_LAYOUT_MARK:
        case ID_KEY_CTRL_F2:
        case ID_KEY_CTRL_F3:
        case ID_WORD_LEFT:
        case ID_WORD_RIGHT:
        case ID_DOC_START:
        case ID_DOC_END:
        case ID_PARA_START:
        case ID_PARA_END:
        case ID_PAGE_PREV_KEY:
        case ID_PAGE_NEXT_KEY:
            pCmdUI->SetCheck(0);
            break;
        default:
            // The selection keys and the keys without an action keep the item as it is.
            break;
    }
}
