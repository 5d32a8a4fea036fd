// The frame dialogs of the Frame menu and the drawing context menus: the drawing-attribute sheet,
// the colour dialog, the text-flow dialog and the line-width dialog, with the rules that offer them.
#include "drawing/draw_obj.h"
#include "drawing/grap_att_change.h"
#include "layout/invalidate.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/format/text_att.h"
#include "objedit/frame_edit_steps.h"
#include "platform/afx/cmd_ui.h"
#include "res/command_ids.h"
#include "shapes/template.h"
#include "shell/cmd_rules.h"
#include "shell/flow_anchoring.h"
#include "shell/tal_view.h"
#include "ui/dlg_color.h"
#include "ui/dlg_draw_sheet.h"
#include "ui/dlg_line_width.h"
#include "ui/dlg_text_flow.h"
#include "undo/undo_manager.h"

namespace {

const WCHAR kDrawSheetCaption[] = u"도형 속성 지정";
// The object kind the sheet shows for the document's defaults: a rectangle.
const int kDefaultsObjectKind = 1;
// The update hint of an attribute change reaches this far around the selection.
const int kAttrHintMargin = 100;
// The colour dialog's change bits for characters.
const int kColorTextBit = 0x1;
const int kColorBackBit = 0x2;
const COLORREF kNoCharColor = 0xFFFFFFFF;
const COLORREF kBackWhenOff = 0xFFFFFF;

// The first selected frame whose attributes the sheet edits: a drawing object, or a text frame
// (not a cell's) or table with a shape object.
TLFrame* FindSheetSource(TLSelectionSet* sel) {
    for (TLSelectionNode* n = sel->GetFirst(); n; n = sel->GetNext(n)) {
        TLFrame* f = n->m_pFrame;
        if (!f) continue;
        if (IsDrawingFrame(f) && f->EnsureContent()) return f;
        if (f->m_pShape && f->m_nKind != FRAME_CELL && (IsTextFrameKind(f) || f->m_nKind == FRAME_TABLE))
            return f;
    }
    return nullptr;
}

// The flow settings from a dialog into the selected frames as one undo step (the attribute record
// keeps each frame's own fields, its flow among them); the history stays as it was when the
// settings did not change.
void StoreFlowWithUndo(TLTalOp* op, const TLTextFlowFields& flow) {
    TLSelectionSet* sel = op->m_pSelection;
    TLUndoRecord* record = sel && sel->GetFirst() && GetRecordingUndoManager(op)
                               ? TLUndoManager::MakeGrapAttRecord(sel)
                               : nullptr;
    if (StoreFlowFields(op, flow) && sel && sel->GetFirst())
        CommitFrameEditUndo(op, UNDO_GRAP_ATT, record);
    else
        delete record;
}

}  // namespace

BEGIN_MESSAGE_MAP_PART(CTalView, FrameDialogCommandMap, CTalView::TableCommandMap)
ON_COMMAND(ID_DRAW_ATTRIBUTES, &CTalView::OnDrawAttributes)
ON_UPDATE_COMMAND_UI(ID_DRAW_ATTRIBUTES, &CTalView::OnUpdateDrawAttributes)
ON_COMMAND(ID_FRAME_COLOR, &CTalView::OnFrameColor)
ON_UPDATE_COMMAND_UI(ID_FRAME_COLOR, &CTalView::OnUpdateIfWritable)
ON_COMMAND(ID_FRAME_TEXT_FLOW, &CTalView::OnFrameTextFlow)
ON_UPDATE_COMMAND_UI(ID_FRAME_TEXT_FLOW, &CTalView::OnUpdateIfWritable)
ON_COMMAND(ID_LINE_WIDTH_DIALOG, &CTalView::OnLineWidthDialog)
ON_UPDATE_COMMAND_UI(ID_LINE_WIDTH_DIALOG, &CTalView::OnUpdateIfWritable)
END_MESSAGE_MAP()

void CTalView::OnDrawAttributes() {
    TLTalOp* op = GetTalOp();
    CTalDoc* doc = GetDocument();
    TLSelectionSet* sel = op ? op->m_pSelection : nullptr;
    if (!sel || !doc || IsReadOnly(doc)) return;
    TLFrame* first = sel->GetFirstFrame();
    if (first && first->m_nKind == FRAME_CELL) return;
    TLDlgDrawSheet sheet(kDrawSheetCaption, this);
    TLFrame* source = FindSheetSource(sel);
    TLGrapAtt work;
    int kind = kDefaultsObjectKind;
    int templateType = 0;
    if (source && source->m_pShape && !IsDrawingFrame(source)) {
        source->m_pShape->GetGrapAtt(&work);
        kind = source->m_pShape->m_nObjKind;
        templateType = source->m_pShape->GetTemplateType();
    } else if (source) {
        const auto* obj = static_cast<const TLDrawObj*>(source->m_pContent);
        obj->GetGrapAtt(&work);
        kind = obj->m_nObjKind;
    } else if (const TLGrapAtt* defaults = doc->GetGrapAtt()) {
        work.CopyFrom(*defaults);
    }
    sheet.AddPages(DRAWSHEET_LINE_FILL_FLOW, source ? 1 : 0);
    sheet.SetAttributes(work, &kind, templateType);
    TLTextFlowFields& flow = sheet.m_runAroundPage.m_flow;
    LoadFlowFields(op, &flow);
    if (sheet.DoModal() != IDOK) return;
    sheet.GetAttributes(&work);
    // The flow, the attributes and a frame placed in the text or released each make an undo step.
    StoreFlowWithUndo(op, flow);
    if (!source) {
        // Nothing to change: the attributes become those new objects take.
        if (TLGrapAtt* defaults = doc->GetGrapAtt()) defaults->CopyFrom(work);
    } else {
        TLUndoRecord* record = GetRecordingUndoManager(op) ? TLUndoManager::MakeGrapAttRecord(sel) : nullptr;
        if (op->ApplyAttributesToSelection(&work, &sheet.m_change, FALSE)) {
            RECT bounds;
            sel->GetBoundRect(&bounds, 1);
            TLLayout::AnnounceRect(doc, nullptr, sel->GetFirstFrame(), bounds, kAttrHintMargin);
            doc->SetModifiedFlag(TRUE);
            CommitFrameEditUndo(op, UNDO_GRAP_ATT, record);
        } else {
            delete record;
        }
    }
    StoreAnchoringBox(op, flow);
}

void CTalView::OnUpdateDrawAttributes(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    TLTalOp* op = GetTalOp();
    const TLCaret* caret = op ? op->m_pCaret : nullptr;
    TLSelectionSet* sel = op ? op->m_pSelection : nullptr;
    bool enable = caret && sel && !IsReadOnly(GetDocument()) && caret->m_nState != CARET_SHOWN &&
                  caret->m_nState != CARET_SELECTION;
    if (enable) {
        const TLFrame* first = sel->GetFirstFrame();
        enable = !first || first->m_nKind == FRAME_TEXTBOX || first->m_nKind == FRAME_TABLE ||
                 IsDrawingFrame(first);
    }
    pCmdUI->Enable(enable);
}

void CTalView::OnFrameColor() {
    TLTalOp* op = GetTalOp();
    if (!op || !op->m_pDoc || IsReadOnly(GetDocument())) return;
    TLDlgColor dlg(this);
    DWORD text = 0, back = kNoCharColor, charFlags = 0;
    op->GetCharColorState(&text, &back, &charFlags);
    dlg.m_crText = (charFlags & kColorTextBit) ? int(text) : -1;
    dlg.m_crBack = int(back);
    COLORREF line = 0, second = 0, pattern = 0, face = 0;
    int paintMode = 0, fillPattern = 0, width = 0, fillKind = 0;
    DWORD frameFlags = 0;
    if (op->GetSelectionLineColor(&line, &second, &pattern, &face, &paintMode, &fillPattern, &width,
                                  &fillKind, &frameFlags)) {
        dlg.m_crLine = int(line);
        dlg.m_crSecond = int(second);
        dlg.m_crPattern = int(pattern);
        dlg.m_crFace = int(face);
        dlg.m_nPaintMode = paintMode;
        dlg.m_nFillPattern = fillPattern;
        dlg.m_nFillKind = fillKind;
    }
    if (dlg.DoModal() != IDOK) return;
    const DWORD changed = DWORD(dlg.m_nChanged);
    op->SetSelectionColor(COLORREF(dlg.m_crLine), COLORREF(dlg.m_crSecond), COLORREF(dlg.m_crPattern),
                          COLORREF(dlg.m_crFace), dlg.m_nPaintMode, width, dlg.m_nFillPattern, changed);
    if (!(changed & (kColorTextBit | kColorBackBit))) return;
    TLTextAttChange change{};
    change.m_dwMask = 0;
    op->GetCurCharAtt(&change, FALSE);
    change.m_dwMask = 0;
    if ((changed & kColorTextBit) && COLORREF(dlg.m_crText) != kNoCharColor) {
        change.m_att.m_crText = COLORREF(dlg.m_crText);
        change.m_dwMask |= TAM_TEXTCOLOR;
    }
    if (changed & kColorBackBit) {
        const bool none = COLORREF(dlg.m_crBack) == kNoCharColor;
        change.m_att.m_crBack = none ? kBackWhenOff : COLORREF(dlg.m_crBack);
        change.m_att.m_byBackOn = none ? 0 : 1;
        change.m_dwMask |= TAM_BACKCOLOR | TAM_BACKON;
    }
    if (change.m_dwMask) op->ApplyCharAtt(&change, FALSE, 0);
}

void CTalView::OnFrameTextFlow() {
    TLTalOp* op = GetTalOp();
    if (!op || !op->m_pDoc || IsReadOnly(GetDocument()) || IsEditingMasters(op->m_pDoc)) return;
    TLDlgTextFlow dlg(this);
    LoadFlowFields(op, &dlg.m_flow);
    if (dlg.DoModal() != IDOK) return;
    StoreFlowWithUndo(op, dlg.m_flow);
    StoreAnchoringBox(op, dlg.m_flow);
}

void CTalView::OnLineWidthDialog() {
    TLTalOp* op = GetTalOp();
    if (!op || !op->m_pDoc || IsReadOnly(GetDocument())) return;
    TLDlgLineWidth dlg(this);
    // The dialog opens on the width of the first selected frame that has a pen, or the default's.
    COLORREF color = 0;
    int paintMode = 0, fillPattern = 0, fillKind = 0;
    DWORD flags = 0;
    op->GetSelectionLineColor(&color, &color, &color, &color, &paintMode, &fillPattern, &dlg.m_nWidth,
                              &fillKind, &flags);
    if (dlg.DoModal() != IDOK) return;
    op->SetSelectionPenWidth(dlg.m_nWidth, FALSE);
}
