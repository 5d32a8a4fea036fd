// Applying graphic attributes to the selected frames: the flagged fields of a source attribute set
// go into every selected drawing object, the shape of every selected text frame or table, and the
// members of selected groups, each changed set kept consistent (a visible line has a paint mode, a
// coloured fill a fill kind).
#include "drawing/draw_obj.h"
#include "drawing/grap_att_change.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/format/grap_att.h"
#include "objedit/frame_edit_steps.h"
#include "shapes/template_families.h"

namespace {

const COLORREF kNoColor = 0xFFFFFFFF;

// Where the rules apply: to a selected frame, or to a group member (no line consistency rules, the
// line colours copied as they are, the fill kind's list flag as SetFillKind leaves it, no
// gradation steps).
enum class AttrTarget { kSelected, kGroupMember };

bool IsListGradation(int kind) {
    return kind >= 17 && kind <= 20;
}

void ApplyPenFields(TLDPen& p, const TLGrapAtt& s, const TLGrapAttChange& c, AttrTarget where) {
    const bool selected = where == AttrTarget::kSelected;
    const bool adjust = selected && c.IsSet(ACW_PEN_ADJUST);
    if (c.IsSet(ACW_PEN_STYLE)) {
        p.m_nStyle = s.m_pen.m_nStyle;
        if (adjust && p.m_nStyle != 0 && p.m_nPaintMode == 0) p.m_nPaintMode = 2;
    }
    if (c.IsSet(ACW_PEN_WIDTH)) {
        p.m_nWidth = c[ACW_PEN_WIDTH_VALUE];
        p.UpdateWidthParts();
        if (adjust) {
            if (p.m_nPaintMode == 0) p.m_nPaintMode = 2;
            if (p.m_nStyle == 0) p.m_nStyle = 1;
        }
    }
    if (c.IsSet(ACW_LINE_COLOR)) {
        if (selected && s.m_pen.m_crLine == kNoColor) {
            p.m_nPaintMode = 0;
        } else {
            p.m_crLine = s.m_pen.m_crLine;
            if (adjust) {
                if (p.m_nStyle == 0) p.m_nStyle = 1;
                if (p.m_nPaintMode == 0 || p.m_nPaintMode == 1) p.m_nPaintMode = 2;
            }
        }
    }
    if (c.IsSet(ACW_SECOND_COLOR)) {
        if (selected && s.m_pen.m_crSecond == kNoColor) {
            p.m_nPaintMode = 0;
        } else {
            p.m_crSecond = s.m_pen.m_crSecond;
            if (adjust) {
                if (p.m_nStyle == 0) p.m_nStyle = 1;
                if (p.m_nPaintMode == 0 || p.m_nPaintMode == 2) p.m_nPaintMode = 1;
            }
        }
    }
    if (c.IsSet(ACW_PAINT_MODE)) p.m_nPaintMode = s.m_pen.m_nPaintMode;
}

// A fill colour: none takes the fill pattern away (and a plain fill with it); a colour, with the
// fill rules, gives the fill a kind and the pattern that shows that colour.
void ApplyFillColor(TLDBrush& f, COLORREF* field, COLORREF color, bool adjust, signed char showing,
                    signed char other) {
    if (color == kNoColor) {
        f.m_nPattern = 0;
        if (f.m_nFillKind == FILL_PLAIN) f.m_nFillKind = FILL_NONE;
        return;
    }
    *field = color;
    if (!adjust) return;
    if (f.m_nFillKind == FILL_NONE || IsListGradation(f.m_nFillKind)) f.m_nFillKind = FILL_PLAIN;
    if (f.m_nPattern == 0 || f.m_nPattern == other) f.m_nPattern = showing;
}

void ApplyFillFields(TLDBrush& f, const TLGrapAtt& s, const TLGrapAttChange& c, const TLIntBuffer& colors,
                     AttrTarget where) {
    const bool selected = where == AttrTarget::kSelected;
    const TLDBrush& sf = s.m_brush;
    if (c.IsSet(ACW_FILL_KIND)) {
        const BYTE listFlag = f.m_bFlags & GRADF_COLORLIST;
        f.SetFillKind(sf.m_nFillKind);
        if (selected) f.m_bFlags = BYTE((f.m_bFlags & ~GRADF_COLORLIST) | listFlag);
    } else if (c.IsSet(ACW_FILL_KIND_IF_NONE) && f.m_nFillKind == FILL_NONE) {
        f.SetFillKind(sf.m_nFillKind);
    }
    const bool adjust = c.IsSet(ACW_FILL_ADJUST);
    if (c.IsSet(ACW_PATTERN_COLOR)) ApplyFillColor(f, &f.m_crPattern, sf.m_crPattern, adjust, 2, 1);
    if (c.IsSet(ACW_FACE_COLOR)) ApplyFillColor(f, &f.m_crFace, sf.m_crFace, adjust, 1, 2);
    if (c.IsSet(ACW_FILL_PATTERN)) {
        f.m_nPattern = sf.m_nPattern;
        if (f.m_nPattern == 0 && f.m_nFillKind == FILL_PLAIN) f.m_nFillKind = FILL_NONE;
    }
    if (c.IsSet(ACW_GRAD_ANGLE)) f.m_nAngle = sf.m_nAngle;
    if (c.IsSet(ACW_GRAD_CENTER)) {
        f.m_nCenterX = sf.m_nCenterX;
        f.m_nCenterY = sf.m_nCenterY;
    }
    if (selected && c.IsSet(ACW_GRAD_STEPS)) {
        f.m_wSteps = sf.m_wSteps;
        f.m_bFlags = BYTE((f.m_bFlags & ~GRADF_OPTION) | (sf.m_bFlags & GRADF_OPTION));
    }
    if (c.IsSet(ACW_COLOR_LIST)) {
        f.SetFillKind(sf.m_nFillKind);
        f.SetColorList(colors);
        f.m_bFlags = BYTE((f.m_bFlags & ~GRADF_COLORLIST) | (sf.m_bFlags & GRADF_COLORLIST));
    }
}

// The flagged fields of source into target, in the order the rules depend on.
void ApplyChangeToAtt(TLGrapAtt& t, const TLGrapAtt& s, const TLGrapAttChange& c, const TLIntBuffer& colors,
                      AttrTarget where) {
    ApplyPenFields(t.m_pen, s, c, where);
    ApplyFillFields(t.m_brush, s, c, colors, where);
    if (c.IsSet(ACW_SHADE_COLOR)) t.m_shade.m_crShade = s.m_shade.m_crShade;
    if (c.IsSet(ACW_SHADE_KIND)) t.m_shade.m_nKind = s.m_shade.m_nKind;
    if (c.IsSet(ACW_SHADE_OFFSET)) {
        t.m_shade.m_nOffsetX = s.m_shade.m_nOffsetX;
        t.m_shade.m_nOffsetY = s.m_shade.m_nOffsetY;
        t.m_shade.m_bShown = s.m_shade.m_bShown;
    }
    if (c.IsSet(ACW_ARROWS)) {
        t.m_nStartArrow = s.m_nStartArrow;
        t.m_nEndArrow = s.m_nEndArrow;
    }
    if (c.IsSet(ACW_ENSURE_LINE) && t.m_pen.m_nStyle == 0) t.m_pen.m_nStyle = 1;
    if (c.IsSet(ACW_ENSURE_FILL) && t.m_brush.m_nFillKind == FILL_NONE) t.m_brush.SetFillKind(FILL_PLAIN);
}

void ApplyChangeToObject(TLDrawObj* obj, const TLGrapAtt& s, const TLGrapAttChange& c,
                         const TLIntBuffer& colors, AttrTarget where) {
    TLGrapAtt att;
    obj->GetGrapAtt(&att);
    ApplyChangeToAtt(att, s, c, colors, where);
    obj->ApplyGrapAtt(att);
}

int ApplyChangeToMembers(TLFrameList* list, const TLGrapAtt& s, const TLGrapAttChange& c,
                         const TLIntBuffer& colors, int depth) {
    if (!list || depth > kMaxFrameNesting) return 0;
    int changed = 0;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        if (f->m_nKind == FRAME_GROUP) {
            changed |= ApplyChangeToMembers(EnsureGroupChildList(f), s, c, colors, depth + 1);
        } else if (IsDrawingFrame(f)) {
            auto* obj = static_cast<TLDrawObj*>(f->EnsureContent());
            if (!obj) continue;
            ApplyChangeToObject(obj, s, c, colors, AttrTarget::kGroupMember);
            changed = 1;
        } else if ((IsTextFrameKind(f) && f->m_nKind != FRAME_CELL) || f->m_nKind == FRAME_TABLE) {
            if (!f->m_pShape) continue;
            ApplyChangeToObject(f->m_pShape, s, c, colors, AttrTarget::kGroupMember);
            changed = 1;
        }
    }
    return changed;
}

// A text frame or table without a shape gets a border at its own size, at (0, 0).
TLTemplate* EnsureFrameShape(TLFrame* frame) {
    if (frame->m_pShape) return frame->m_pShape;
    auto* border = new TLBorder;
    const RECT rc = {0, 0, frame->m_rect.right - frame->m_rect.left,
                     frame->m_rect.bottom - frame->m_rect.top};
    // Through another type, so that the outline is built now: a new border is already of type 0,
    // and the outline would otherwise wait for the frame's first move or paint.
    border->SetFrameRect(&rc, -1);
    border->SetFrameRect(&rc, 0);
    frame->SetShapeObject(border);
    return border;
}

}  // namespace

int TLTalOp::ApplyAttributesToSelection(const TLGrapAtt* source, const TLGrapAttChange* change,
                                        BOOL textFramesOnly) {
    if (!m_pDoc || !m_pSelection || !source || !change) return 0;
    TLIntBuffer colors;
    source->m_brush.GetColorList(colors);
    int changed = 0;
    for (TLSelectionNode* node = m_pSelection->GetFirst(); node; node = m_pSelection->GetNext(node)) {
        TLFrame* frame = node->m_pFrame;
        if (!frame) continue;
        const bool textOrTable = IsTextFrameKind(frame) || frame->m_nKind == FRAME_TABLE;
        if (textFramesOnly && !textOrTable) continue;
        if (frame->m_nKind == FRAME_GROUP) {
            changed |= ApplyChangeToMembers(EnsureGroupChildList(frame), *source, *change, colors, 1);
        } else if (IsDrawingFrame(frame)) {
            auto* obj = static_cast<TLDrawObj*>(frame->EnsureContent());
            if (!obj) continue;
            ApplyChangeToObject(obj, *source, *change, colors, AttrTarget::kSelected);
            changed = 1;
        } else if (textOrTable) {
            ApplyChangeToObject(EnsureFrameShape(frame), *source, *change, colors, AttrTarget::kSelected);
            changed = 1;
        }
    }
    if (changed) m_pDoc->SetModifiedFlag(TRUE);
    return changed;
}

int TLTalOp::ApplyAttributesToList(TLFrameList* list, const TLGrapAtt* source,
                                   const TLGrapAttChange* change) {
    if (!list || !source || !change) return 0;
    TLIntBuffer colors;
    source->m_brush.GetColorList(colors);
    return ApplyChangeToMembers(list, *source, *change, colors, 1);
}
