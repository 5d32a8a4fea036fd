// Frames made and edited for the HWP importer through the editing engine's own builders and
// selection commands, with nothing recorded for undo.
#include "hwp/hwp_frame_ops.h"

#include <functional>

#include "drawing/draw_obj.h"
#include "drawing/grap_att_change.h"
#include "editing/relayout_frame.h"
#include "geometry/point_array.h"
#include "hwp/hwp_view_ops.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "layout/typesetter.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/context/text_walk.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/format/grap_att.h"
#include "model/settings/paper_size.h"
#include "objedit/frame_edit_steps.h"
#include "objedit/frame_unlink.h"
#include "shapes/template.h"

namespace {

// How far around a new frame the views repaint (twips).
const int kHwpFrameRedrawMargin = 100;
// Vertical alignment commands of the context: top, centre, bottom follow.
const UINT kHwpCmdAlignTop = 4324;
// Relayout code of a line that took an anchor.
const int kHwpRelayoutAttached = 1;
// Group members nest no deeper than frames do.
const int kHwpGroupDepth = kMaxFrameNesting;

// The points of the polygon being collected.
TLPointArray& HwpPolygonPoints() {
    // One list for the whole program, kept between calls: HwpBeginPolygon empties it,
    // HwpAddPolygonPoint fills it and HwpCreatePolygon uses it up.
    static TLPointArray points;
    return points;
}

}  // namespace

// The page the caret stands on comes first; without a caret, a line or a page there, the context's
// own current page is taken. The callers still test the result for null.
TLPage* HwpCurrentPage(TLTalOp* op) {
    if (op->m_pCaret && op->m_pCaret->m_pLine)
        if (TLPage* page = op->m_pCaret->GetCurrentPage()) return page;
    return op->GetCurPage(FALSE);
}

namespace {

// Makes frame the whole selection, or empties the selection when frame is null. The old selection
// is invalidated before it is emptied, since the frames to repaint are read from it.
void HwpSelectOnly(TLTalOp* op, TLFrame* frame) {
    if (!op->m_pSelection) return;
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
    op->m_pSelection->RemoveAll();
    if (!frame) return;
    op->m_pSelection->Add(frame);
    // The flag on the frame and its place in the set are kept in step; HwpSelectFrame does the
    // same when it adds or removes one.
    frame->m_dwFlags |= FF_SELECTED;
    RefreshSelectionMarks(op);
}

// A frame just built goes on the page's object list with the document's text-flow defaults, is
// shown and alone selected; its identifier, 0 when it could not be placed.
int HwpAdoptFrame(TLTalOp* op, TLPage* page, TLFrame* frame) {
    CTalDoc* doc = op->m_pDoc;
    if (!frame) return 0;
    if (!page->m_pObjectFrames) {
        // No list has taken the frame yet, so it is deleted here and not left without an owner.
        frame->Delete();
        return 0;
    }
    page->m_pObjectFrames->AddTail(frame);
    // The flow bits the builder set are replaced by the document's, and the other flags stay.
    frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FRAME_FLOW_MASK)) | (doc->m_dwFlags & DOC_FLOW_MODE);
    frame->m_rcMargin = doc->m_rcFlowMargin;
    // A flow bit means that text runs around the frame, so the page has to know of it before its
    // text is laid out again.
    if (frame->m_dwFlags & FRAME_FLOW_MASK) {
        page->AddRunAroundFrame(frame);
        TE::ReflowPage(doc, page);
    }
    TLLayout::AnnounceRect(doc, nullptr, frame, frame->m_rect, kHwpFrameRedrawMargin);
    HwpSelectOnly(op, frame);
    HwpClearUndo();
    return int(frame->m_nId);
}

// A frame from two points by the builder: a member of the context, or a function taking it first.
template <class Build>
int HwpCreateFromPoints(Build build, int x1, int y1, int x2, int y2) {
    TLTalOp* op = HwpActiveOp();
    TLPage* page = op ? HwpCurrentPage(op) : nullptr;
    if (!page) return 0;
    TLPointArray points;
    points.Add(POINT{x1, y1});
    points.Add(POINT{x2, y2});
    // std::invoke calls a member function on op and hands a plain function op as its first
    // argument, so one argument list serves both kinds of builder.
    return HwpAdoptFrame(op, page, std::invoke(build, op, page, points, op->m_pDoc->GetGrapAtt()));
}

// Fixes the last argument of CreateRectangleFrame, so that the call fits the arguments
// HwpCreateFromPoints passes.
TLFrame* HwpBuildRect(TLTalOp* op, TLPage* page, const TLPointArray& points, const TLGrapAtt* att) {
    return op->CreateRectangleFrame(page, points, att, TRUE);
}

// The rectangle mapped from one frame's rectangle to another's, proportionally.
RECT HwpMapRect(const RECT& r, const RECT& from, const RECT& to) {
    // The differences are 64-bit so that the products below cannot overflow. An x of 150 mapped
    // from 100..300 to 0..100 gives 0 + 50 * 100 / 200 = 25. A source without width or height
    // sends all its points to the target's left or top edge.
    const long long fw = from.right - from.left;
    const long long fh = from.bottom - from.top;
    const long long tw = to.right - to.left;
    const long long th = to.bottom - to.top;
    auto mx = [&](LONG x) { return LONG(to.left + (fw ? (x - from.left) * tw / fw : 0)); };
    auto my = [&](LONG y) { return LONG(to.top + (fh ? (y - from.top) * th / fh : 0)); };
    return {mx(r.left), my(r.top), mx(r.right), my(r.bottom)};
}

// Gives a frame its new rectangle and brings what it holds into line with it. A group first maps
// each member from its old rectangle to the new one, recursively; a text frame is formatted again,
// and a drawing's content is resized, lines excepted.
void HwpSetFrameRect(CTalDoc* doc, TLFrame* frame, const RECT& rect, int depth) {
    if (frame->m_nKind == FRAME_GROUP) {
        // At the depth limit the group still gets its rectangle, but its members are left as they
        // are.
        TLFrameList* children = depth < kHwpGroupDepth ? frame->GetChildList() : nullptr;
        // A copy of the old rectangle, which each member is mapped from; the group itself changes
        // only after the loop.
        const RECT old = frame->m_rect;
        for (TLFrame* c = children ? children->GetFirst() : nullptr; c; c = children->GetNext(c))
            HwpSetFrameRect(doc, c, HwpMapRect(c->m_rect, old, rect), depth + 1);
        frame->SetRect(&rect, FALSE);
        return;
    }
    frame->SetRectV(&rect);
    if (IsTextFrameKind(frame)) {
        TE::ReformatFrame(doc, frame);
    } else if (frame->m_nKind != FRAME_LINE && IsDrawingFrame(frame)) {
        // The content is sized in its own coordinates from 0,0: a frame at 100,200 to 400,300
        // gives 0,0 to 300,100. Content that is not a TLDrawObj is left alone.
        if (auto* obj = dynamic_cast<TLDrawObj*>(frame->EnsureContent()))
            obj->MoveResizeEx({0, 0, rect.right - rect.left, rect.bottom - rect.top}, 0);
    }
}

// The change applied to every selected frame; the views repaint them.
int HwpApplyToSelection(const TLGrapAtt& source, const TLGrapAttChange& change) {
    // The values travel in source, while change names the fields to take from it. Without a
    // selected frame nothing is done and 0 comes back.
    TLTalOp* op = HwpActiveOp();
    if (!op || !op->m_pSelection || !op->m_pSelection->GetFirst()) return 0;
    op->ApplyAttributesToSelection(&source, &change, FALSE);
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, op->m_pSelection);
    HwpClearUndo();
    return 1;
}

// One field of the selection's attributes, with the consistency rules of adjust (-1 none).
template <class Put>
int HwpApplyField(int word, int adjust, Put put) {
    // put writes the one value into a fresh source, and word marks that field in the change.
    TLGrapAtt source;
    put(source);
    TLGrapAttChange change;
    change.Set(word);
    if (adjust >= 0) change.Set(adjust);
    return HwpApplyToSelection(source, change);
}

}  // namespace

// The points go to the builder in the order given, neither sorted nor normalised.
int HwpCreateLine(int x1, int y1, int x2, int y2) {
    return HwpCreateFromPoints(&TLTalOp::CreateLineFrame, x1, y1, x2, y2);
}

// The two points are opposite corners. The new frame ends up as the only selected one, so the
// selection setters below can follow at once.
int HwpCreateRect(int left, int top, int right, int bottom) {
    return HwpCreateFromPoints(HwpBuildRect, left, top, right, bottom);
}

int HwpCreateEllipse(int left, int top, int right, int bottom) {
    return HwpCreateFromPoints(&TLTalOp::CreateEllipseFrame, left, top, right, bottom);
}

int HwpCreateArc(int left, int top, int right, int bottom) {
    return HwpCreateFromPoints(&TLTalOp::CreateArcFrame, left, top, right, bottom);
}

// Needed before each polygon, because a HwpCreatePolygon that finds no page or too few points
// returns with the list still filled.
void HwpBeginPolygon() {
    HwpPolygonPoints().RemoveAll();
}

void HwpAddPolygonPoint(int x, int y) {
    HwpPolygonPoints().Add(POINT{x, y});
}

int HwpCreatePolygon() {
    TLTalOp* op = HwpActiveOp();
    TLPage* page = op ? HwpCurrentPage(op) : nullptr;
    TLPointArray& points = HwpPolygonPoints();
    if (!page || points.GetSize() < 2) return 0;
    const int id =
        HwpAdoptFrame(op, page, op->CreatePolyFrame(page, points, FALSE, FALSE, op->m_pDoc->GetGrapAtt()));
    // Emptied only after the builder has read the points, and also when no frame came of it.
    points.RemoveAll();
    return id;
}

// Makes a text box either free on the page or anchored in the text at the caret. Failure is -1
// here, while the other creating functions return 0.
int HwpCreateTextBox(BOOL inlineBox, int left, int top, int right, int bottom, BOOL flagA, BOOL flagB) {
    TLTalOp* op = HwpActiveOp();
    TLPage* page = op ? HwpCurrentPage(op) : nullptr;
    if (!page) return -1;
    CTalDoc* doc = op->m_pDoc;
    const RECT rect{left, top, right, bottom};
    if (!inlineBox) {
        // This way does not pass through HwpAdoptFrame, so the document's flow defaults and the
        // selection are not set here.
        TLFrame* frame = op->CreateTextFrame(page, rect, flagA, flagB);
        if (!frame) return -1;
        HwpClearUndo();
        return int(frame->m_nId);
    }
    TLCaret* caret = op->m_pCaret;
    TLLine* line = caret->m_pLine;
    if (!line || !line->m_pNodes) return -1;
    // The caret's place is where the box is anchored; it is noted now because the caret moves into
    // the box at the end.
    const WORD index = caret->m_nIndex;
    TLFrame* frame = doc->NewFrame(FRAME_TEXTBOX);
    if (!frame) return -1;
    frame->m_rect = rect;
    // The flow bits are cleared first, then flagA adds 0x10 and flagB 0x20, so both together add
    // 0x30.
    frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FRAME_FLOW_MASK)) | (flagA ? 0x10 : 0) | (flagB ? 0x20 : 0);
    doc->CreateEmptyLineList(frame);
    frame->SetPage(page, 0);
    op->AttachFrameInline(line, index, frame, TRUE);
    // The host line now holds an anchor and is laid out first; the text inside the box follows.
    RelayoutFrame(doc, line, line, kHwpRelayoutAttached, 0, op->m_pView);
    if (TLLine* first = frame->GetFirstLine()) TE::ReformatFrom(doc, first);
    op->m_nMode = MODE_TEXT;
    // The caret leaves the host line for the start of the new box. A caller that wants to go on in
    // the host text has to place it again, for which HwpGetCaretPlace and HwpSetCaretPlace can
    // serve.
    caret->SetToFrameStart(frame, FALSE);
    caret->Show();
    HwpClearUndo();
    return int(frame->m_nId);
}

int HwpSelectFrame(int frameId, int mode) {
    TLTalOp* op = HwpActiveOp();
    if (!op || !op->m_pSelection) return 0;
    TLSelectionSet* sel = op->m_pSelection;
    // Handled before the lookup, so frameId does not matter when the selection is only to be
    // emptied.
    if (mode == HWP_SELECT_NONE) {
        HwpSelectOnly(op, nullptr);
        return 1;
    }
    TLFrame* frame = HwpFindFrameById(op, frameId);
    if (!frame) return 0;
    switch (mode) {
        case HWP_SELECT_ONLY:
            HwpSelectOnly(op, frame);
            break;
        case HWP_SELECT_ADD:
            // Only the frame's marks change: the others are not repainted.
            if (!sel->FindNode(frame)) {
                sel->Add(frame);
                frame->m_dwFlags |= FF_SELECTED;
                TLLayout::InvalidateFrame(op->m_pDoc, frame);
            }
            break;
        case HWP_SELECT_REMOVE:
            // A frame that is not selected is left alone and the call still succeeds, as does
            // adding one that is selected already.
            if (TLSelectionNode* node = sel->FindNode(frame)) {
                sel->Unlink(node);
                // Unlink only takes the node out of the set; deleting it is left to this code.
                delete node;
                frame->m_dwFlags &= ~DWORD(FF_SELECTED);
                TLLayout::InvalidateFrame(op->m_pDoc, frame);
            }
            break;
        default:
            return 0;
    }
    return 1;
}

// Gives each selected frame the same rectangle, not a share of it. The views are told before and
// after the change, so that both the old and the new places are repainted.
int HwpSetSelectedFramesRect(int left, int top, int right, int bottom) {
    TLTalOp* op = HwpActiveOp();
    if (!op || !op->m_pSelection || !op->m_pSelection->GetFirst()) return 0;
    const RECT rect{left, top, right, bottom};
    TLSelectionSet* sel = op->m_pSelection;
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, sel);
    for (TLSelectionNode* n = sel->GetFirst(); n; n = sel->GetNext(n))
        if (n->m_pFrame) HwpSetFrameRect(op->m_pDoc, n->m_pFrame, rect, 0);
    TLLayout::InvalidateSelectedFrames(op->m_pDoc, sel);
    HwpClearUndo();
    return 1;
}

int HwpSendSelectedToBack() {
    TLTalOp* op = HwpActiveOp();
    if (!op || !op->m_pSelection || !op->m_pSelection->GetFirst()) return 0;
    op->SendToBack();
    HwpClearUndo();
    return 1;
}

int HwpGroupSelected() {
    TLTalOp* op = HwpActiveOp();
    if (!op || !op->m_pSelection || op->m_pSelection->GetCount() < 2) return 0;
    op->GroupFrames();
    HwpClearUndo();
    // After grouping, the group is expected to head the selection. The test of its kind turns a
    // grouping that did not happen into 0.
    TLFrame* group = op->m_pSelection->GetFirstFrame();
    return group && group->m_nKind == FRAME_GROUP ? int(group->m_nId) : 0;
}

// Works on exactly one selected frame, and never on a table cell. With attach the frame leaves its
// page list and is anchored at the given place in the text; without it the anchor is undone, and
// the place arguments and caretBehind are not used.
int HwpAttachSelectedInline(int callerFrame, int line, int column, BOOL attach, BOOL caretBehind) {
    TLTalOp* op = HwpActiveOp();
    if (!op || !op->m_pSelection || op->m_pSelection->GetCount() != 1) return 0;
    CTalDoc* doc = op->m_pDoc;
    TLFrame* frame = op->m_pSelection->GetFirstFrame();
    if (!frame || frame->m_nKind == FRAME_CELL) return 0;
    if (!attach) {
        if (!frame->GetAnchoringMode()) return 0;
        op->ToggleInlineAnchor(false);
        HwpClearUndo();
        return 1;
    }
    // Only a frame that is still free can be anchored: one with no anchoring mode, standing on a
    // list and on a page.
    if (frame->GetAnchoringMode() || !frame->m_pOwnerList || !frame->m_pPage || !doc->m_pAnchoredFrames)
        return 0;
    // The place in the text the frame goes to.
    if (!HwpSetCaret(callerFrame, line, column)) return 0;
    TLCaret* caret = op->m_pCaret;
    TLLine* target = caret->m_pLine;
    const WORD index = caret->m_nIndex;
    // The caret has already moved by now, so a failure here leaves it at the new place.
    if (!target || !target->m_pNodes) return 0;
    // Both are read while the frame is still on its page, and used after it has been unlinked.
    const BOOL wraps = (frame->m_dwFlags & FRAME_FLOW_MASK) != 0;
    TLPage* page = frame->m_pPage;
    HwpSelectOnly(op, nullptr);
    UnlinkFrameFromList(frame);
    // Rebuilt once the frame is off the list, or text would go on flowing around the place it
    // left.
    if (wraps) page->RebuildRunAround();
    op->AttachFrameInline(target, index, frame, TRUE);
    RelayoutFrame(doc, target, target, kHwpRelayoutAttached, 0, op->m_pView);
    // The anchor takes one position in the line: anchored at index 4, the caret goes to 5.
    if (caretBehind) caret->SetPosition(target, WORD(index + 1), CARET_SHOWN, TRUE, FALSE);
    HwpClearUndo();
    return 1;
}

int HwpSetFrameGraphics(int frameId, const HwpFrameGraphics& g) {
    TLTalOp* op = HwpActiveOp();
    TLFrame* frame = HwpFindFrameById(op, frameId);
    // The frame must head the selection because the attributes are applied through it. Any other
    // selected frames get the pen, fill and shade too, while the border and margins below touch
    // this frame alone.
    if (!frame || !op->m_pSelection || op->m_pSelection->GetFirstFrame() != frame) return 0;
    // Through the selection's attribute command: a text frame without a shape gets a border to
    // carry its pen and fill.
    TLGrapAtt source;
    TLGrapAttChange change;
    // Each value given goes into the source, and its field into the change.
    const auto take = [&change](int value, int word, auto put) {
        // A negative value leaves the field as it is; 0 is a real value, such as black for a
        // colour.
        if (value < 0) return;
        put(value);
        change.Set(word);
    };
    TLDPen& pen = source.m_pen;
    TLDBrush& brush = source.m_brush;
    take(g.penStyle, ACW_PEN_STYLE, [&](int v) { pen.m_nStyle = v; });
    take(g.penColor, ACW_LINE_COLOR, [&](int v) { pen.m_crLine = COLORREF(v); });
    take(g.penPaint, ACW_PAINT_MODE, [&](int v) { pen.m_nPaintMode = static_cast<signed char>(v); });
    take(g.brushKind, ACW_FILL_KIND, [&](int v) { brush.SetFillKind(v); });
    take(g.patternColor, ACW_PATTERN_COLOR, [&](int v) { brush.m_crPattern = COLORREF(v); });
    take(g.fillColor, ACW_FACE_COLOR, [&](int v) { brush.m_crFace = COLORREF(v); });
    take(g.pattern, ACW_FILL_PATTERN, [&](int v) { brush.m_nPattern = static_cast<signed char>(v); });
    take(g.shadeKind, ACW_SHADE_KIND, [&](int v) { source.m_shade.m_nKind = static_cast<signed char>(v); });
    take(g.shadeColor, ACW_SHADE_COLOR, [&](int v) { source.m_shade.m_crShade = COLORREF(v); });
    // The width is carried by the change itself and not by the source.
    if (g.penWidth >= 0) change.SetPenWidth(g.penWidth);
    op->ApplyAttributesToSelection(&source, &change, FALSE);
    // A text frame's line shows only on the bordered type of its shape, as the border command makes
    // it; its text then stands inside the border.
    TLTemplate* shape = IsTextFrameKind(frame) ? frame->m_pShape : nullptr;
    // This reads the pen the shape has after the command above, so it must come later. Only a
    // shape of type 0 whose pen has a style and a width is turned into the bordered type.
    if (shape && shape->GetTemplateType() == 0 && shape->m_pen.m_nStyle != 0 &&
        shape->m_pen.GetWidthForStyle() != 0) {
        shape->SetTemplateType(1, 1);
        RECT insets;
        if (shape->GetInnerRect(&insets)) frame->m_rcInset = insets;
        if (frame->GetFirstLine()) TE::ReformatFrame(op->m_pDoc, frame);
    }
    if (IsTextFrameKind(frame)) {
        LONG* insets[4] = {&frame->m_rcInset.left, &frame->m_rcInset.top, &frame->m_rcInset.right,
                           &frame->m_rcInset.bottom};
        // Margins given by the caller come after the border's insets and so win over them. With
        // -1, 50, -1, -1 only the top one changes.
        for (int i = 0; i < 4; ++i)
            if (g.margins[i] >= 0) *insets[i] = g.margins[i];
    }
    TLLayout::InvalidateFrame(op->m_pDoc, frame);
    HwpClearUndo();
    return 1;
}

int HwpSetSelectedPenColor(COLORREF color) {
    return HwpApplyField(ACW_LINE_COLOR, ACW_PEN_ADJUST, [color](TLGrapAtt& a) { a.m_pen.m_crLine = color; });
}

// The source stays at its defaults, since SetPenWidth puts the width into the change.
int HwpSetSelectedPenWidth(int width) {
    TLGrapAtt source;
    TLGrapAttChange change;
    change.SetPenWidth(width);
    return HwpApplyToSelection(source, change);
}

int HwpSetSelectedFillColor(COLORREF color) {
    return HwpApplyField(ACW_FACE_COLOR, ACW_FILL_ADJUST,
                         [color](TLGrapAtt& a) { a.m_brush.m_crFace = color; });
}

int HwpSetSelectedPatternColor(COLORREF color) {
    return HwpApplyField(ACW_PATTERN_COLOR, -1, [color](TLGrapAtt& a) { a.m_brush.m_crPattern = color; });
}

int HwpSetSelectedBrushKind(int kind) {
    return HwpApplyField(ACW_FILL_KIND, -1, [kind](TLGrapAtt& a) { a.m_brush.SetFillKind(kind); });
}

int HwpSetTextFlowMode(int mode) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    op->SetTextFlowMode(BYTE(mode));
    HwpClearUndo();
    return 1;
}

int HwpSetTextFlowSetting(int left, int top, int right, int bottom) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    TLTextFlowSetting setting{};
    // The present setting is read first, so that a negative argument keeps its margin: -1, 200,
    // -1, -1 changes the top alone.
    op->GetTextFlowSetting(&setting);
    if (left >= 0) setting.marginLeft = left;
    if (top >= 0) setting.marginTop = top;
    if (right >= 0) setting.marginRight = right;
    if (bottom >= 0) setting.marginBottom = bottom;
    op->SetTextFlowSetting(&setting);
    HwpClearUndo();
    return 1;
}

int HwpSetTextFlowMargin(int which, int value) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    TLTextFlowSetting setting{};
    op->GetTextFlowSetting(&setting);
    LONG* margins[4] = {&setting.marginLeft, &setting.marginTop, &setting.marginRight, &setting.marginBottom};
    // which counts left, top, right, bottom from 0, so 2 is the right margin. Unlike in
    // HwpSetTextFlowSetting, a negative value is stored and does not mean keep.
    if (which < 0 || which > 3) return 0;
    *margins[which] = value;
    op->SetTextFlowSetting(&setting);
    HwpClearUndo();
    return 1;
}

int HwpSetVerticalAlign(int where) {
    TLTalOp* op = HwpActiveOp();
    if (!op || where < 0 || where > 2) return 0;
    // The three commands follow one another: 0 gives 4324 for top, 1 gives 4325 for centre and 2
    // gives 4326 for bottom.
    op->SetVerticalAlign(kHwpCmdAlignTop + UINT(where));
    HwpClearUndo();
    return 1;
}

// Finds the top left corner of the caret's paragraph: the frame's left edge and the top of the
// paragraph's first line. With a frame top of 1000 and a line at 300 with ascent 200 and extra 20,
// y is 1000 + 300 - 200 - 20 = 1080. A line with a negative position counts as the frame's top. On
// failure x and y are not written.
int HwpGetParagraphOrigin(int* x, int* y) {
    TLTalOp* op = HwpActiveOp();
    TLCaret* caret = op ? op->m_pCaret : nullptr;
    TLLine* line = caret ? caret->m_pLine : nullptr;
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    if (!frame) return 0;
    TLLine* first = TLLine::GetParaFirstLine(line);
    if (!first) first = line;
    *x = frame->m_rect.left;
    *y = frame->m_rect.top + (first->m_nY < 0 ? 0 : first->m_nY - first->m_nAscent - first->m_nExtra);
    return 1;
}

int HwpGetPaperSize(int* width, int* height) {
    *width = 0;
    *height = 0;
    TLTalOp* op = HwpActiveOp();
    TLPage* page = op ? HwpCurrentPage(op) : nullptr;
    // Both results were set to 0 beforehand, so a caller that ignores the return value does not
    // read old sizes.
    if (!page || !page->m_pPaper) return 0;
    *width = page->m_pPaper->m_nWidth;
    *height = page->m_pPaper->m_nHeight;
    return 1;
}

// Notes the caret's place so that HwpSetCaretPlace can find it again after the text before it has
// changed.
int HwpGetCaretPlace(HwpCaretPlace* place) {
    TLTalOp* op = HwpActiveOp();
    TLCaret* caret = op ? op->m_pCaret : nullptr;
    TLLine* line = caret && caret->m_nState != CARET_OFF ? caret->m_pLine : nullptr;
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    if (!frame) return 0;
    place->frameId = int(frame->m_nId);
    place->line = GetLineIndex(line);
    // Columns count from 1, the caret's index from 0.
    place->column = caret->m_nIndex + 1;
    long long behind = line->GetCharCount() - caret->m_nIndex;
    // Adds the lines that follow in the flow. With the caret at index 4 of a line of 10 and lines
    // of 8 and 5 behind it, the distance is 6 + 8 + 5 = 19.
    for (TLLine* l = line->NextInFlow(); l; l = l->NextInFlow()) behind += l->GetCharCount();
    place->fromEnd = behind < 0 ? 0 : behind;
    return 1;
}

// Uses only the frame and the distance from the end; line and column are not read. Text put in
// before the place therefore does not shift it, while text added behind it does.
int HwpSetCaretPlace(const HwpCaretPlace& place) {
    TLTalOp* op = HwpActiveOp();
    TLFrame* frame = HwpFindFrameById(op, place.frameId);
    TLLine* line = frame ? frame->GetLastLine() : nullptr;
    if (!line) return 0;
    while (TLLine* next = line->NextInFlow()) line = next;
    long long behind = place.fromEnd;
    // Walks back from the end of the flow: 19 passes the lines of 5 and 8, leaving 6, which in the
    // line of 10 is index 4. A distance equal to the line's length stops there, at its start, and
    // not at the end of the line before.
    while (behind > line->GetCharCount() && line->PrevInFlow()) {
        behind -= line->GetCharCount();
        line = line->PrevInFlow();
    }
    const int count = line->GetCharCount();
    // A distance longer than all the text ends at the start of the first line.
    const int index = behind > count ? 0 : int(count - behind);
    op->m_nMode = MODE_TEXT;
    HwpSelectOnly(op, nullptr);
    op->m_pCaret->SetPosition(line, WORD(index), CARET_SHOWN, TRUE, FALSE);
    return 1;
}

int HwpSetCaption() {
    return 1;
}
