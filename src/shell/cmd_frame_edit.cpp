// Commands that edit the selected frames: the vertical flip, the frame border, grouping, point
// editing, the stacking order and the line width and style lists, with the rules that offer them.
// Every change they make is recorded for undo by the operations they run.
#include <algorithm>
#include <iterator>

#include "drawing/draw_obj.h"
#include "drawing/line_width.h"
#include "layout/gdi_helpers.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "objedit/frame_edit_steps.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

// The last id of the line-width list: 4564 "-투명-", then 0.1 mm to 5.0 mm.
const UINT kLineWidthLast = ID_LINE_WIDTH_FIRST + 10;

bool HasSelectedFrames(const TLTalOp* op) {
    return op && op->m_pSelection && op->m_pSelection->GetFirst();
}

// Whether any selected frame passes the test.
template <class Test>
bool AnySelected(const TLTalOp* op, Test test) {
    if (!HasSelectedFrames(op)) return false;
    for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n; n = op->m_pSelection->GetNext(n))
        if (n->m_pFrame && test(n->m_pFrame)) return true;
    return false;
}

// The check mark of a line list: every selected drawing frame's pen has the item's value, and there
// is one at least.
template <class Value>
bool EverySelectedPenHas(TLTalOp* op, Value value, int wanted) {
    if (!HasSelectedFrames(op)) return false;
    bool any = false;
    for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n; n = op->m_pSelection->GetNext(n)) {
        TLFrame* frame = n->m_pFrame;
        if (!frame || !IsDrawingFrame(frame)) continue;
        const auto* obj = dynamic_cast<TLDrawObj*>(frame->EnsureContent());
        if (!obj || value(*obj) != wanted) return false;
        any = true;
    }
    return any;
}

// Kinds whose points the shape-change command edits: lines, ellipses, polygons, arcs, pies,
// connectors and text art, unless locked.
bool IsPointEditable(const TLFrame* frame) {
    static const BYTE kKinds[] = {FRAME_LINE, FRAME_ELLIPSE, FRAME_POLY,   FRAME_ARC,
                                  FRAME_PIE,  FRAME_LINKER,  FRAME_TEXTART};
    return !(frame->m_dwFlags & FF_LOCKED) &&
           std::find(std::begin(kKinds), std::end(kKinds), frame->m_nKind) != std::end(kKinds);
}

}  // namespace

BEGIN_MESSAGE_MAP_PART(CTalView, FrameEditCommandMap, CTalView::EditCommandMap)
ON_COMMAND(ID_FLIP_VERTICAL, &CTalView::OnFlipVertical)
ON_UPDATE_COMMAND_UI(ID_FLIP_VERTICAL, &CTalView::OnUpdateFlipVertical)
ON_COMMAND(ID_FRAME_BORDER, &CTalView::OnFrameBorder)
ON_UPDATE_COMMAND_UI(ID_FRAME_BORDER, &CTalView::OnUpdateFrameBorder)
ON_COMMAND(ID_FRAME_GROUP, &CTalView::OnFrameGroup)
ON_UPDATE_COMMAND_UI(ID_FRAME_GROUP, &CTalView::OnUpdateFrameGroup)
ON_COMMAND(ID_FRAME_UNGROUP, &CTalView::OnFrameUngroup)
ON_UPDATE_COMMAND_UI(ID_FRAME_UNGROUP, &CTalView::OnUpdateFrameUngroup)
ON_COMMAND(ID_SHAPE_EDIT, &CTalView::OnShapeEdit)
ON_UPDATE_COMMAND_UI(ID_SHAPE_EDIT, &CTalView::OnUpdateShapeEdit)
ON_COMMAND_RANGE(ID_ORDER_TO_FRONT, ID_ORDER_TO_BACK, &CTalView::OnFrameOrder)
ON_UPDATE_COMMAND_UI_RANGE(ID_ORDER_TO_FRONT, ID_ORDER_TO_BACK, &CTalView::OnUpdateFrameOrder)
ON_COMMAND_RANGE(ID_LINE_WIDTH_FIRST, kLineWidthLast, &CTalView::OnLineWidth)
ON_UPDATE_COMMAND_UI_RANGE(ID_LINE_WIDTH_FIRST, kLineWidthLast, &CTalView::OnUpdateLineWidth)
ON_COMMAND_RANGE(ID_LINE_STYLE_FIRST, ID_LINE_STYLE_LAST, &CTalView::OnLineStyle)
ON_UPDATE_COMMAND_UI_RANGE(ID_LINE_STYLE_FIRST, ID_LINE_STYLE_LAST, &CTalView::OnUpdateLineStyle)
END_MESSAGE_MAP()

void CTalView::OnFlipVertical() {
    TLTalOp* op = GetTalOp();
    if (!op || IsReadOnly(GetDocument())) return;
    TLUndoRecord* record =
        GetRecordingUndoManager(op) ? TLUndoManager::MakeFlipRecord(op->m_pSelection, 1, 0) : nullptr;
    op->FlipSelectionVertical();
    CommitFrameEditUndo(op, UNDO_FLIP, record);
}

void CTalView::OnUpdateFlipVertical(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(HasSelectedFrames(GetTalOp()) && !IsReadOnly(GetDocument()));
}

// With a cell block the table's border dialog edits the cells' lines; else the frame border sheet
// edits the selected frames.
void CTalView::OnFrameBorder() {
    TLTalOp* op = GetTalOp();
    if (HasCellBlock(op))
        op->SetActive()->OnTableBorder();
    else if (HasSelectedFrames(op))
        op->EditFrameBorder();
}

void CTalView::OnFrameGroup() {
    if (TLTalOp* op = GetTalOp()) op->GroupFrames();
}

void CTalView::OnFrameUngroup() {
    if (TLTalOp* op = GetTalOp()) op->UngroupFrames();
}

void CTalView::OnFrameOrder(UINT nID) {
    TLTalOp* op = GetTalOp();
    if (!op) return;
    switch (nID) {
        case ID_ORDER_TO_FRONT:
            op->BringToFront();
            break;
        case ID_ORDER_FORWARD:
            op->BringForward();
            break;
        case ID_ORDER_BACKWARD:
            op->SendBackward();
            break;
        case ID_ORDER_TO_BACK:
            op->SendToBack();
            break;
        default:
            break;
    }
}

void CTalView::OnLineWidth(UINT nID) {
    if (TLTalOp* op = GetTalOp()) op->SetSelectionLineWidth(nID);
}

void CTalView::OnLineStyle(UINT nID) {
    if (TLTalOp* op = GetTalOp()) op->SetSelectionLineStyle(nID);
}

// A selected cell block, text frame or table.
void CTalView::OnUpdateFrameBorder(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    TLTalOp* op = GetTalOp();
    pCmdUI->Enable(!IsReadOnly(GetDocument()) && (HasCellBlock(op) || AnySelected(op, [](const TLFrame* f) {
                                                      return IsTextFrameKind(f) || f->m_nKind == FRAME_TABLE;
                                                  })));
}

void CTalView::OnUpdateFrameGroup(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const TLTalOp* op = GetTalOp();
    pCmdUI->Enable(!IsReadOnly(GetDocument()) && HasSelectedFrames(op) && op->m_pSelection->GetCount() > 1);
}

// The first selected frame that is anchored in text (off) or a group or text art (on) decides.
void CTalView::OnUpdateFrameUngroup(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    bool enable = false;
    const TLTalOp* op = GetTalOp();
    if (!IsReadOnly(GetDocument()) && HasSelectedFrames(op)) {
        for (TLSelectionNode* n = op->m_pSelection->GetFirst(); n; n = op->m_pSelection->GetNext(n)) {
            const TLFrame* frame = n->m_pFrame;
            if (!frame) continue;
            if (frame->GetAnchoringMode()) break;
            if (frame->m_nKind == FRAME_GROUP || frame->m_nKind == FRAME_TEXTART) {
                enable = true;
                break;
            }
        }
    }
    pCmdUI->Enable(enable);
}

void CTalView::OnShapeEdit() {
    TLTalOp* op = GetTalOp();
    if (!HasSelectedFrames(op) || IsReadOnly(GetDocument())) return;
    op->m_nMode = MODE_SELECT;
    HDC hdc = op->GetDC();
    op->ChangeShapeMode(hdc);
    if (hdc) op->ReleaseDC(hdc);
}

void CTalView::OnUpdateShapeEdit(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(!IsReadOnly(GetDocument()) && AnySelected(GetTalOp(), IsPointEditable));
}

void CTalView::OnUpdateFrameOrder(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    const TLTalOp* op = GetTalOp();
    const TLFrame* first = HasSelectedFrames(op) ? op->m_pSelection->GetFirstFrame() : nullptr;
    pCmdUI->Enable(!IsReadOnly(GetDocument()) && first && !first->GetAnchoringMode());
}

// The items stay enabled; a read-only document shows no check mark.
void CTalView::OnUpdateLineWidth(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(TRUE);
    const int width = LineWidthIndexToTwips(int(pCmdUI->m_nID) - ID_LINE_WIDTH_FIRST);
    pCmdUI->SetCheck(
        !IsReadOnly(GetDocument()) &&
        EverySelectedPenHas(
            GetTalOp(), [](const TLDrawObj& obj) { return obj.m_pen.GetWidthForStyle(); }, width));
}

void CTalView::OnUpdateLineStyle(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(TRUE);
    const int style = LineStyleToListIndex(int(pCmdUI->m_nID) - ID_LINE_STYLE_FIRST);
    pCmdUI->SetCheck(!IsReadOnly(GetDocument()) &&
                     EverySelectedPenHas(
                         GetTalOp(), [](const TLDrawObj& obj) { return int(obj.m_pen.m_nStyle); }, style));
}
