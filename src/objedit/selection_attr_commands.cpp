// The colour, line-style, line-width, arrow and fill operations of the selected frames: each builds
// a source attribute set and a change record and applies them to the selection with one undo step;
// with nothing selected it changes the document's default attributes, which new objects take, and
// with a cell block selected the table engine changes the cells' lines or fill instead.
#include "drawing/draw_obj.h"
#include "drawing/grap_att_change.h"
#include "drawing/line_width.h"
#include "layout/invalidate.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/format/grap_att.h"
#include "objedit/frame_edit_steps.h"
#include "res/command_ids.h"
#include "shapes/template.h"
#include "tables/cell_att.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

// Stands for "no colour" in the line and fill setters, so they test for it before storing a colour
// in the defaults.
const COLORREF kNoAttrColor = 0xFFFFFFFF;
// The colour bits of the colour dialog's flags.
const DWORD kColorFlagLine = 0x10;
const DWORD kColorFlagSecond = 0x20;
const DWORD kColorFlagPaintMode = 0x40;
const DWORD kColorFlagPattern = 0x100;
const DWORD kColorFlagFace = 0x200;
const DWORD kColorFlagFillPattern = 0x400;
// The union of the six bits above: 0x10 + 0x20 + 0x40 gives 0x70 and 0x100 + 0x200 + 0x400 gives
// 0x700. A new bit must be added here too, or SetSelectionColor returns early when it comes alone.
const DWORD kColorFlagsAll = 0x770;
// The pen width a line colour brings when no width was chosen.
const int kColorDefaultWidth = 6;

// The document's default attributes when nothing is selected (the change goes there), else nullptr.
TLGrapAtt* DefaultsForEmptySelection(TLTalOp* op) {
    // Both pointers are used unchecked, so HasAttrTarget must have passed first. When the document
    // has no defaults this also gives nullptr, and the caller goes on with an empty selection, to
    // which nothing is applied.
    return op->m_pSelection->GetFirst() ? nullptr : op->m_pDoc->GetGrapAtt();
}

bool HasAttrTarget(const TLTalOp* op) {
    return op->m_pDoc && op->m_pSelection;
}

// The table engine when a cell block is selected, else nullptr.
TLTableOP* SelectedCellBlock(TLTalOp* op) {
    // Callers ask for the defaults first, so with an empty selection and defaults present the
    // table engine is not consulted.
    TLTableOP* tables = op->SetActive();
    return tables && tables->HasShownBlock() ? tables : nullptr;
}

// A new cell record made one for every side of the block that changes nothing yet; its fill keeps
// the cells'.
void PrepareCellBlockRecord(TLCellAttr* attr) {
    // This overwrites the fill fields, so it has to run before a caller stores its own fill colour
    // or pattern. Parts that are not set afterwards keep the kCellFillKept marker.
    attr->m_nSideMask = CELLSIDE_ALL;
    attr->m_Fill.m_crPattern = attr->m_Fill.m_crFace = COLORREF(kCellFillKept);
    attr->m_Fill.m_nPattern = kCellFillKept;
}

// The record on the selected block through the table engine, as one undo step.
void ApplyToCellBlock(TLTalOp* op, TLTableOP* tables, const TLCellAttr& attr) {
    tables->ApplyLineToBlock(op->m_pDoc, tables->m_Block, &attr);
}

// The colour dialog's choices into a new cell record for a block: the line colour (to the diagonals
// too), the paint mode as the lines' cap (0 hides them) and the fill's flagged parts.
void SetCellBlockColors(TLCellAttr* attr, COLORREF line, COLORREF pattern, COLORREF face, int paintMode,
                        int fillPattern, DWORD flags) {
    PrepareCellBlockRecord(attr);
    // Line colour and cap are stored whether or not they were flagged; the changed marks below
    // tell which of them count. The fill works the other way, with unflagged parts left at the
    // kept marker.
    for (TLSideLine& side : attr->m_Sides) {
        side.m_crColor = line;
        side.m_nCap = paintMode;
    }
    attr->m_bColorChanged = (flags & kColorFlagLine) != 0;
    attr->m_bDiagonalColor = attr->m_bColorChanged;
    attr->m_Diagonal.m_crColor = line;
    attr->m_bCapChanged = (flags & kColorFlagPaintMode) != 0;
    if (flags & kColorFlagPattern) attr->m_Fill.m_crPattern = pattern;
    if (flags & kColorFlagFace) attr->m_Fill.m_crFace = face;
    if (flags & kColorFlagFillPattern) attr->m_Fill.m_nPattern = static_cast<signed char>(fillPattern);
    // One mark covers all three fill parts. With flags 0x210 the line colour and the fill are
    // marked changed, only the face colour is replaced, and the pattern and its colour stay at
    // kCellFillKept.
    attr->m_bFillChanged = (flags & (kColorFlagPattern | kColorFlagFace | kColorFlagFillPattern)) != 0;
}

// Applies work and change to the selection with undo 8488: 1 when something changed.
int ApplyToSelectionWithUndo(TLTalOp* op, const TLGrapAtt& work, const TLGrapAttChange& change,
                             bool invalidateBefore) {
    TLUndoManager* manager = GetRecordingUndoManager(op);
    // The record is made before the attributes are written, while the selection still has its old
    // ones. It stays null when no undo manager is recording.
    TLUndoRecord* record = manager ? TLUndoManager::MakeGrapAttRecord(op->m_pSelection) : nullptr;
    // Needed when the change can shrink the painted area: a thinner line no longer covers the
    // pixels of the old one, so the old extent is invalidated too.
    if (invalidateBefore) TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
    if (!op->ApplyAttributesToSelection(&work, &change, FALSE)) {
        // Nothing took the change, for example because no frame is selected, so the record is
        // still owned here and must be freed. On success it is handed to CommitFrameEditUndo
        // instead.
        delete record;
        return 0;
    }
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
    op->m_pDoc->SetModifiedFlag(TRUE);
    CommitFrameEditUndo(op, UNDO_GRAP_ATT, record);
    return 1;
}

// The pen and fill an object shows in the colour dialog.
struct TLShownColors {
    COLORREF line, second, pattern, face;
    int paintMode, fillPattern, width, fillKind;
};

void ReadObjectColors(const TLDrawObj* obj, TLShownColors* out) {
    out->line = obj->m_pen.m_crLine;
    out->second = obj->m_pen.m_crSecond;
    out->width = obj->m_pen.GetWidthForStyle();
    // A line of width 0 is reported as paint mode 0, whatever the pen stores. The width must
    // therefore be read first.
    out->paintMode = out->width ? obj->m_pen.m_nPaintMode : 0;
    out->pattern = obj->m_brush.m_crPattern;
    out->face = obj->m_brush.m_crFace;
    out->fillPattern = obj->m_brush.m_nPattern;
    out->fillKind = obj->m_brush.m_nFillKind;
}

// The colours of the first selected frame that has them: 1 when one did, 0 when none did, -1 for a
// table cell's text without its cell.
int ReadSelectedColors(TLSelectionSet* sel, TLShownColors* out) {
    // The first frame that yields colours decides and later ones are not looked at, so a mixed
    // selection shows the values of its first such frame. Frames without a shape or content are
    // passed over.
    for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame) continue;
        if (frame->m_nKind == FRAME_CELL) {
            const TLCell* cell = frame->m_pOwnerCell;
            // Differs from 0: the caller gives up on -1, but on 0 it goes on with the values it
            // had already filled in.
            if (!cell) return -1;
            // Border 0 stands for the whole cell. The width is not written, so the caller's
            // earlier value stays.
            const TLCellLine& border = cell->m_Border[0];
            out->line = border.m_crColor;
            out->second = 0xFFFFFF;
            // A border has no paint mode of its own: it counts as 2 when both width and cap are
            // nonzero, otherwise as 0.
            out->paintMode = border.m_nWidth && border.m_nCap ? 2 : 0;
            // Without a shape the fill members keep what the caller put there, which is the
            // document's default fill when there is one.
            if (const TLTemplate* shape = frame->m_pShape) {
                out->pattern = shape->m_brush.m_crPattern;
                out->face = shape->m_brush.m_crFace;
                out->fillKind = shape->m_brush.m_nFillKind;
                out->fillPattern = out->fillKind ? shape->m_brush.m_nPattern : 0;
            }
            return 1;
        }
        if ((frame->m_nKind == FRAME_TEXTBOX || frame->m_nKind == FRAME_TABLE) && frame->m_pShape) {
            ReadObjectColors(frame->m_pShape, out);
            return 1;
        }
        if (IsDrawingFrame(frame)) {
            if (const auto* obj = static_cast<TLDrawObj*>(frame->EnsureContent())) {
                ReadObjectColors(obj, out);
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

int TLTalOp::GetSelectionLineColor(COLORREF* line, COLORREF* second, COLORREF* pattern, COLORREF* face,
                                   int* paintMode, int* fillPattern, int* width, int* fillKind,
                                   DWORD* flags) {
    if (!HasAttrTarget(this)) return 0;
    // Cleared before anything is read, so the colour bits are gone even when the call later
    // returns 0. Other bits of the dialog's flags are left alone.
    if (flags) *flags &= ~kColorFlagsAll;
    TLShownColors shown{};
    if (const TLGrapAtt* def = m_pDoc->GetGrapAtt()) {
        // The values are matched by position to the members of TLShownColors, so the order here
        // must follow the declaration: four colours, paint mode, fill pattern, width, fill kind.
        shown = {def->m_pen.m_crLine,
                 def->m_pen.m_crSecond,
                 def->m_brush.m_crPattern,
                 def->m_brush.m_crFace,
                 def->m_pen.m_nPaintMode,
                 def->m_brush.m_nPattern,
                 def->m_pen.GetLineWidth(false),
                 def->m_brush.m_nFillKind};
        if (shown.width == 0) shown.paintMode = 0;
    }
    // The defaults are filled in first and a selected frame overwrites them, so an empty selection
    // reports the defaults. On -1 no output value is written.
    if (ReadSelectedColors(m_pSelection, &shown) < 0) return 0;
    if (line) *line = shown.line;
    if (second) *second = shown.second;
    if (pattern) *pattern = shown.pattern;
    if (face) *face = shown.face;
    if (paintMode) *paintMode = shown.paintMode;
    if (fillPattern) *fillPattern = shown.fillPattern;
    if (width) *width = shown.width;
    if (fillKind) *fillKind = shown.fillKind;
    return 1;
}

int TLTalOp::SetSelectionColor(COLORREF line, COLORREF second, COLORREF pattern, COLORREF face, int paintMode,
                               int width, int fillPattern, DWORD flags) {
    // Flags with none of the colour bits ask for nothing. The defaults and cell block branches
    // return 1 once reached, while the last branch returns 1 only if some object took the change.
    if (!HasAttrTarget(this) || !(flags & kColorFlagsAll)) return 0;
    if (TLGrapAtt* def = DefaultsForEmptySelection(this)) {
        TLDPen& p = def->m_pen;
        TLDBrush& f = def->m_brush;
        if (flags & kColorFlagLine) {
            p.m_crLine = line;
            // The width is only compared with 0 here: a nonzero value keeps the pen's present
            // width, and 0 brings kColorDefaultWidth. UpdateWidthParts must follow each write of
            // m_nWidth.
            if (width == 0) {
                p.m_nWidth = kColorDefaultWidth;
                p.UpdateWidthParts();
            }
            // A colour on a pen with paint mode 0 would not show, so the mode becomes 2. A flagged
            // paint mode is stored further down and therefore wins over this.
            if (p.m_nPaintMode == 0) p.m_nPaintMode = 2;
        }
        if (flags & kColorFlagSecond) p.m_crSecond = second;
        if (flags & kColorFlagPaintMode) p.m_nPaintMode = static_cast<signed char>(paintMode);
        if ((flags & (kColorFlagLine | kColorFlagSecond | kColorFlagPaintMode)) && p.m_nStyle == 0)
            p.m_nStyle = 1;
        if (flags & kColorFlagPattern) f.m_crPattern = pattern;
        if (flags & kColorFlagFace) f.m_crFace = face;
        if (flags & kColorFlagFillPattern) {
            f.m_nPattern = static_cast<signed char>(fillPattern);
            if (fillPattern == 0 && f.m_nFillKind == FILL_PLAIN) f.m_nFillKind = FILL_NONE;
        }
        if ((flags & (kColorFlagPattern | kColorFlagFace | kColorFlagFillPattern)) &&
            f.m_nFillKind == FILL_NONE)
            f.m_nFillKind = FILL_PLAIN;
        return 1;
    }
    if (TLTableOP* tables = SelectedCellBlock(this)) {
        TLCellAttr attr;
        SetCellBlockColors(&attr, line, pattern, face, paintMode, fillPattern, flags);
        ApplyToCellBlock(this, tables, attr);
        return 1;
    }
    // The work set holds the values and the change record says which of them are copied. A value
    // set in one without its flag in the other has no effect on the selection.
    TLGrapAtt work;
    TLGrapAttChange change;
    if (flags & kColorFlagLine) {
        change.Set(ACW_LINE_COLOR);
        change.Set(ACW_ENSURE_LINE);
        work.m_pen.m_crLine = line;
        if (width == 0) {
            work.m_pen.m_nWidth = kColorDefaultWidth;
            work.m_pen.UpdateWidthParts();
            // ApplyPenFields takes the width from the change record, not from the work pen, so
            // this call is what carries the 6 to the objects.
            change.SetPenWidth(kColorDefaultWidth);
        }
        if (work.m_pen.m_nPaintMode == 0) {
            work.m_pen.m_nPaintMode = 2;
            change.Set(ACW_PAINT_MODE);
        }
    }
    if (flags & kColorFlagSecond) {
        change.Set(ACW_SECOND_COLOR);
        change.Set(ACW_ENSURE_LINE);
        work.m_pen.m_crSecond = second;
    }
    if (flags & kColorFlagPaintMode) {
        change.Set(ACW_PEN_STYLE);
        change.Set(ACW_PAINT_MODE);
        // ApplyChangeToAtt handles ACW_ENSURE_LINE last and would turn style 0 back into 1. With
        // flags 0x50 and paint mode 0, the line colour block sets it and this clears it, so the
        // style stays 0. This block must come after the two colour blocks.
        change[ACW_ENSURE_LINE] = 0;
        work.m_pen.m_nPaintMode = static_cast<signed char>(paintMode);
        work.m_pen.m_nStyle = paintMode ? 1 : 0;
    }
    if (flags & kColorFlagPattern) {
        change.Set(ACW_PATTERN_COLOR);
        // Gives an object with no fill a plain one after the colour is stored, since the colour
        // alone leaves the fill kind at FILL_NONE.
        change.Set(ACW_ENSURE_FILL);
        work.m_brush.m_crPattern = pattern;
    }
    if (flags & kColorFlagFace) {
        change.Set(ACW_FACE_COLOR);
        change.Set(ACW_ENSURE_FILL);
        work.m_brush.m_crFace = face;
    }
    if (flags & kColorFlagFillPattern) {
        change.Set(ACW_FILL_PATTERN);
        change.Set(ACW_FILL_KIND);
        // The kind is now given outright. Were the flag left set by a colour block, a fill pattern
        // of 0 would store FILL_NONE and then be made FILL_PLAIN again, so this block has to
        // follow both colour blocks.
        change[ACW_ENSURE_FILL] = 0;
        work.m_brush.m_nPattern = static_cast<signed char>(fillPattern);
        work.m_brush.m_nFillKind = fillPattern ? FILL_PLAIN : FILL_NONE;
    }
    return ApplyToSelectionWithUndo(this, work, change, false);
}

void TLTalOp::SetSelectionLineStyle(UINT command) {
    if (!HasAttrTarget(this)) return;
    // Indexed by the command's distance from ID_LINE_STYLE_FIRST. The second and third items are
    // crossed: index 1 gives style 3 and index 2 gives style 2, while the other places give index
    // + 1.
    static const int kStyles[] = {1, 3, 2, 4, 5, 6, 7, 8, 9};
    // Signed, so that a command below the first one gives a negative index and fails the range
    // test instead of wrapping round.
    const int index = int(command) - ID_LINE_STYLE_FIRST;
    const bool listed = index >= 0 && index < int(sizeof(kStyles) / sizeof(kStyles[0]));
    const int style = listed ? kStyles[index] : 1;
    if (TLGrapAtt* def = DefaultsForEmptySelection(this)) {
        def->m_pen.m_nStyle = style;
        return;
    }
    if (TLTableOP* tables = SelectedCellBlock(this)) {
        // A cell line's kind is the item's place in the list.
        TLCellAttr attr;
        PrepareCellBlockRecord(&attr);
        // The list index is stored, not the pen style: the second item gives 1 here but style 3 on
        // a drawing object. A command outside the list gives 0.
        for (TLSideLine& side : attr.m_Sides) side.m_nStyle = listed ? index : 0;
        attr.m_bStyleChanged = 1;
        ApplyToCellBlock(this, tables, attr);
        return;
    }
    TLGrapAtt work;
    TLGrapAttChange change;
    work.m_pen.m_nStyle = style;
    change.Set(ACW_PEN_STYLE);
    // With this flag a selected object whose paint mode is 0 gets mode 2 along with the style, so
    // the chosen line shows. Members of a selected group get the style alone.
    change.Set(ACW_PEN_ADJUST);
    ApplyToSelectionWithUndo(this, work, change, false);
}

void TLTalOp::SetSelectionLineWidth(UINT command) {
    // Only the commands of the width list carry a width; any other number changes nothing.
    if (!HasAttrTarget(this) || command < ID_LINE_WIDTH_FIRST || command >= ID_LINE_WIDTH_DIALOG) return;
    // The first width command gives index 0. The pen rules are asked for, so choosing a width also
    // brings back a hidden line.
    SetSelectionPenWidth(LineWidthIndexToTwips(int(command) - ID_LINE_WIDTH_FIRST), TRUE);
}

// The pen rules matter only for selected objects; the defaults and cell block branches do not look
// at them.
void TLTalOp::SetSelectionPenWidth(int twips, BOOL bPenRules) {
    if (!HasAttrTarget(this)) return;
    if (TLGrapAtt* def = DefaultsForEmptySelection(this)) {
        def->m_pen.m_nWidth = twips;
        def->m_pen.UpdateWidthParts();
        return;
    }
    if (TLTableOP* tables = SelectedCellBlock(this)) {
        // Cell lines take the widths of the list alone: the nearest one.
        TLCellAttr attr;
        PrepareCellBlockRecord(&attr);
        // A side stores an index into the width list, not twips, so the value must be converted
        // here.
        for (TLSideLine& side : attr.m_Sides) side.m_nWidth = NearestLineWidthIndex(twips);
        attr.m_bWidthChanged = 1;
        ApplyToCellBlock(this, tables, attr);
        return;
    }
    TLGrapAtt work;
    TLGrapAttChange change;
    work.m_pen.m_nWidth = twips;
    work.m_pen.UpdateWidthParts();
    change.SetPenWidth(twips);
    // Under the pen rules a selected object with paint mode 0 gets 2, and one with style 0 gets 1.
    // Without them only the width changes, and a hidden line stays hidden.
    if (bPenRules) change.Set(ACW_PEN_ADJUST);
    ApplyToSelectionWithUndo(this, work, change, true);
}

void TLTalOp::SetSelectionArrowStyles(DWORD styles) {
    if (!HasAttrTarget(this)) return;
    // The high word is the start arrow and the low word the end arrow: 0x00030001 gives start 3
    // and end 1.
    const int start = int(styles >> 16);
    const int end = int(styles & 0xFFFF);
    if (TLGrapAtt* def = DefaultsForEmptySelection(this)) {
        def->m_nStartArrow = start;
        def->m_nEndArrow = end;
        return;
    }
    TLGrapAtt work;
    TLGrapAttChange change;
    work.m_nStartArrow = start;
    work.m_nEndArrow = end;
    // One flag copies both ends, so a caller changing one arrow must pass the present style of the
    // other as well.
    change.Set(ACW_ARROWS);
    ApplyToSelectionWithUndo(this, work, change, false);
}

void TLTalOp::SetSelectionLineColor(COLORREF color, BOOL second) {
    if (!HasAttrTarget(this)) return;
    if (TLGrapAtt* def = DefaultsForEmptySelection(this)) {
        TLDPen& p = def->m_pen;
        if (color == kNoAttrColor) {
            // The defaults lose their line through style 0 and keep both colours. A selected
            // object instead keeps its style and gets paint mode 0 in ApplyPenFields.
            p.m_nStyle = 0;
            return;
        }
        (second ? p.m_crSecond : p.m_crLine) = color;
        // Only a pen that had no line is adjusted. Mode 2 goes with the line colour and 1 with the
        // second: style 0, mode 2 and a second colour end as style 1, mode 1, while a mode above 2
        // is kept.
        if (p.m_nStyle == 0) {
            p.m_nStyle = 1;
            if (second && (p.m_nPaintMode == 0 || p.m_nPaintMode == 2)) p.m_nPaintMode = 1;
            if (!second && (p.m_nPaintMode == 0 || p.m_nPaintMode == 1)) p.m_nPaintMode = 2;
        }
        return;
    }
    if (TLTableOP* tables = SelectedCellBlock(this)) {
        // Cell lines have one colour; without a colour they are hidden.
        TLCellAttr attr;
        PrepareCellBlockRecord(&attr);
        for (TLSideLine& side : attr.m_Sides) side.m_crColor = color;
        attr.m_Diagonal.m_crColor = color;
        // Without a colour the colour marks stay unset, so the value stored in the sides and
        // diagonal above is not marked as a change; the cap is marked instead.
        if (color == kNoAttrColor)
            attr.m_bCapChanged = 1;
        else
            attr.m_bColorChanged = attr.m_bDiagonalColor = 1;
        ApplyToCellBlock(this, tables, attr);
        return;
    }
    TLGrapAtt work;
    TLGrapAttChange change;
    (second ? work.m_pen.m_crSecond : work.m_pen.m_crLine) = color;
    change.Set(second ? ACW_SECOND_COLOR : ACW_LINE_COLOR);
    // Unlike the defaults branch, this adjusts the paint mode even if the object already has a
    // line: setting the second colour turns mode 2 into 1. It acts on directly selected frames,
    // not on group members.
    change.Set(ACW_PEN_ADJUST);
    ApplyToSelectionWithUndo(this, work, change, false);
}

void TLTalOp::SetSelectionFillColor(COLORREF color, BOOL face) {
    if (!HasAttrTarget(this)) return;
    if (TLGrapAtt* def = DefaultsForEmptySelection(this)) {
        TLDBrush& f = def->m_brush;
        if (color == kNoAttrColor) {
            def->SetBrushKindPreset(0);
            return;
        }
        (face ? f.m_crFace : f.m_crPattern) = color;
        // Only an empty fill is adjusted. Pattern 1 goes with the face colour and 2 with the
        // pattern colour: no fill, pattern 2 and a face colour end as a plain fill with pattern 1,
        // while a pattern such as 5 is kept.
        if (f.m_nFillKind == FILL_NONE) {
            f.m_nFillKind = FILL_PLAIN;
            if (face && (f.m_nPattern == 0 || f.m_nPattern == 2)) f.m_nPattern = 1;
            if (!face && (f.m_nPattern == 0 || f.m_nPattern == 1)) f.m_nPattern = 2;
        }
        return;
    }
    if (TLTableOP* tables = SelectedCellBlock(this)) {
        // No colour takes the cells' fill away; a colour changes only the colour named.
        TLCellAttr attr;
        PrepareCellBlockRecord(&attr);
        // Both colours stay at the kept marker here, so only the pattern is changed to 0.
        if (color == kNoAttrColor)
            attr.m_Fill.m_nPattern = 0;
        else
            (face ? attr.m_Fill.m_crFace : attr.m_Fill.m_crPattern) = color;
        attr.m_bFillChanged = 1;
        ApplyToCellBlock(this, tables, attr);
        return;
    }
    TLGrapAtt work;
    TLGrapAttChange change;
    if (color == kNoAttrColor) {
        // No colour flag is set on this path, so the objects keep their stored colours and only
        // the fill kind changes.
        work.m_brush.m_nFillKind = FILL_NONE;
    } else {
        work.m_brush.m_nFillKind = FILL_PLAIN;
        if (face) {
            work.m_brush.m_crFace = color;
            work.m_brush.m_nPattern = 1;
            change.Set(ACW_FACE_COLOR);
        } else {
            work.m_brush.m_crPattern = color;
            work.m_brush.m_nPattern = 2;
            change.Set(ACW_PATTERN_COLOR);
        }
        // Copied after the colour rules, so it overrides the pattern they leave. An object with
        // pattern 5 given a face colour passes the rules with 5 and then gets 1, unlike the
        // defaults, where 5 can stay.
        change.Set(ACW_FILL_PATTERN);
    }
    change.Set(ACW_FILL_KIND);
    change.Set(ACW_FILL_ADJUST);
    ApplyToSelectionWithUndo(this, work, change, false);
}

void TLTalOp::SetSelectionFillPattern(int pattern) {
    if (!HasAttrTarget(this)) return;
    if (TLGrapAtt* def = DefaultsForEmptySelection(this)) {
        def->m_brush.m_nPattern = static_cast<signed char>(pattern);
        // Only 0 affects the kind: a nonzero pattern stored while the kind is FILL_NONE does not
        // switch the fill on.
        if (pattern == 0 && def->m_brush.m_nFillKind == FILL_PLAIN) def->m_brush.m_nFillKind = FILL_NONE;
        return;
    }
    TLGrapAtt work;
    TLGrapAttChange change;
    work.m_brush.m_nPattern = static_cast<signed char>(pattern);
    // The pattern flag is enough, since ApplyFillFields itself turns a plain fill into FILL_NONE
    // when the pattern is 0. The object's colours and other fill kinds are kept.
    change.Set(ACW_FILL_PATTERN);
    ApplyToSelectionWithUndo(this, work, change, false);
}
