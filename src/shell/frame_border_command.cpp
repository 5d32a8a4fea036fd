// The frame-border command: the drawing-attribute sheet with its border, line-and-fill and text-flow
// pages on the selected text frames and tables, and what it gives back applied to them: the line
// and fill, the border template's type and text margins, automatic height and width, text flow and
// anchoring.
#include <memory>

#include "drawing/grap_att_change.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "objedit/frame_edit_steps.h"
#include "res/string_ids.h"
#include "shapes/template_families.h"
#include "shell/flow_anchoring.h"
#include "shell/tal_view.h"
#include "ui/dlg_draw_sheet.h"
#include "undo/undo_manager.h"

namespace {

// The update hint of a border change reaches this far around the selection.
const int kBorderHintMargin = 100;
// The drawing object kind a frame's border template shows in the sheet.
const int kBorderObjectKind = 7;

bool IsBorderTarget(const TLFrame* frame) {
    return frame && (IsTextFrameKind(frame) || frame->m_nKind == FRAME_TABLE);
}

// A check box over several frames: 0 when none has the bit, 1 when all have it, 2 when mixed.
int MixedBitState(int withBit, int count) {
    return withBit == 0 ? 0 : withBit == count ? 1 : 2;
}

// Fills the sheet from the selection: the first framed target's attributes and margins (the
// document's defaults, without line and fill, when none has a template), the check boxes' states and
// the text-flow page.
void LoadBorderSheet(TLTalOp* op, TLDlgDrawSheet* sheet) {
    TLSelectionSet* sel = op->m_pSelection;
    int count = 0, autoHeight = 0, autoWidth = 0;
    const TLTemplate* source = nullptr;
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
        const TLFrame* frame = node->m_pFrame;
        if (!IsBorderTarget(frame)) continue;
        ++count;
        if (!source && frame->m_pShape) source = frame->m_pShape;
        if (frame->m_dwFlags & FF_AUTO_HEIGHT) ++autoHeight;
        if (frame->m_dwFlags & FF_AUTO_WIDTH) ++autoWidth;
    }
    const int kind = kBorderObjectKind;
    if (source) {
        TLGrapAtt att;
        source->GetGrapAtt(&att);
        sheet->SetAttributes(att, &kind, source->GetTemplateType());
        sheet->m_borderPage.LoadFromTemplate(source);
    } else {
        TLGrapAtt att;
        if (const TLGrapAtt* defaults = op->m_pDoc->GetGrapAtt()) att.CopyFrom(*defaults);
        att.m_brush.m_nFillKind = FILL_NONE;
        att.m_pen.m_nStyle = 0;
        sheet->SetAttributes(att, &kind, 0);
        const TLBorder fresh;
        sheet->m_borderPage.LoadFromTemplate(&fresh);
    }
    TLDrBorderPage& border = sheet->m_borderPage;
    border.m_bMixed = count > 1;
    border.m_nAutoHeight = MixedBitState(autoHeight, count);
    border.m_nAutoWidth = MixedBitState(autoWidth, count);
    LoadFlowFields(op, &sheet->m_runAroundPage.m_flow);
}

void SetFrameBit(TLFrame* frame, DWORD bit, int state) {
    if (state == 1)
        frame->m_dwFlags |= bit;
    else if (state == 0)
        frame->m_dwFlags &= ~bit;
}

// The sheet's border settings into one framed target's template and the frame.
void ApplyBorderToFrame(TLTalOp* op, TLDlgDrawSheet* sheet, TLFrame* frame) {
    TLTemplate* shape = frame->m_pShape;
    TLDrBorderPage& page = sheet->m_borderPage;
    if (sheet->m_change.IsSet(ACW_PEN_STYLE) || sheet->m_change.IsSet(ACW_PEN_WIDTH)) {
        // A visible line needs the bordered type, no line the plain one.
        const bool visible = shape->m_pen.m_nStyle != 0 && shape->m_pen.GetWidthForStyle() != 0;
        if (shape->GetTemplateType() == 0 && visible)
            shape->SetTemplateType(1, 1);
        else if (shape->GetTemplateType() != 0 && !visible)
            shape->SetTemplateType(0, 1);
    }
    if (!page.m_bTypeChange) {
        shape->SetBoundsRect(page.m_nMargins[0], page.m_nMargins[1], page.m_nMargins[2], page.m_nMargins[3]);
    } else if (TLTemplate* kept = page.ApplyToTemplate(op, frame, shape)) {
        shape = kept;
    }
    RECT insets;
    if (shape->GetTemplateType() == 0)
        shape->GetRect(&insets);
    else
        shape->GetInnerRect(&insets);
    frame->m_rcInset = insets;
    frame->SetShapeObject(shape);
    if (IsTextFrameKind(frame)) {
        TE::ReformatFrame(op->m_pDoc, frame);
        if (frame->m_dwFlags & FF_ANCHORED) TE::ReflowAroundInlineFrame(op->m_pDoc, frame);
    }
    if (page.m_bAutoHeightChanged) SetFrameBit(frame, FF_AUTO_HEIGHT, page.m_nAutoHeight);
    if (page.m_bAutoWidthChanged) SetFrameBit(frame, FF_AUTO_WIDTH, page.m_nAutoWidth);
    const RECT rc = frame->m_rect;
    frame->SetRect(&rc, TRUE);
}

}  // namespace

void TLTalOp::EditFrameBorder() {
    TLSelectionSet* sel = m_pSelection;
    if (!m_pDoc || !sel || !m_pCaret || !sel->GetFirst()) return;
    auto sheet = std::make_unique<TLDlgDrawSheet>(UINT(IDS_BORDER_SHEET_CAPTION), m_pView);
    sheet->AddPages(DRAWSHEET_BORDER, 1);
    LoadBorderSheet(this, sheet.get());
    if (sheet->DoModal() != IDOK) return;
    // The record holds the frames as they were before the sheet changed anything; placing a frame
    // in the text or releasing it comes after, as an entry of its own.
    TLUndoRecord* record =
        GetRecordingUndoManager(this) ? TLUndoManager::MakeFrameBorderRecord(sel) : nullptr;
    const bool flowChanged = StoreFlowFields(this, sheet->m_runAroundPage.m_flow);
    TLGrapAtt work;
    sheet->GetAttributes(&work);
    const bool changed = ApplyAttributesToSelection(&work, &sheet->m_change, TRUE) != 0;
    if (changed) {
        for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
            TLFrame* frame = node->m_pFrame;
            if (IsBorderTarget(frame) && frame->m_pShape) ApplyBorderToFrame(this, sheet.get(), frame);
        }
    }
    if (changed || flowChanged)
        CommitFrameEditUndo(this, UNDO_FRAME_BORDER, record);
    else
        delete record;
    StoreAnchoringBox(this, sheet->m_runAroundPage.m_flow);
    if (!changed) return;
    RECT bounds;
    sel->GetBoundRect(&bounds, 1);
    TLLayout::AnnounceRect(m_pDoc, nullptr, sel->GetFirstFrame(), bounds, kBorderHintMargin);
    m_pDoc->SetModifiedFlag(TRUE);
}
