// Resizing the selected frames by a handle: the drag with its XOR outline and the commit that
// scales every selected frame about the fixed corner or side (twice, mirrored, in centre mode).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "drawing/draw_obj.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "layout/table_split.h"
#include "layout/typesetter.h"
#include "model/base/rect_union.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "model/settings/paper_size.h"
#include "objedit/frame_edit_steps.h"
#include "objedit/frame_list_bounds.h"
#include "objedit/frame_traits.h"
#include "objedit/hit_cursor.h"
#include "objedit/track_state.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "shapes/template.h"
#include "tables/linked_part_selection.h"
#include "tables/table.h"
#include "undo/undo_manager.h"

namespace {

// Smallest width and height EnsureMinimumSize leaves, in the document units of m_rect.
const int kMinFrameSide = 10;
// Pixels the view scrolls by while the held handle is outside it.
const int kResizeScrollStep = 48;

// The two flags pick the corner of the held frame that stays, in agreement with ResizeAnchorOf.
// Hit index 1 gives code 3 with right and bottom fixed, so the left-top corner moves. Entry 0 is a
// filler, as TrackResizeHandle accepts 1 to 8.
struct HandleSetup {
    int code;
    bool anchorRight;
    bool anchorBottom;
};

// By hit index 1-8: the resize code and which corner stays.
const HandleSetup kHandleSetups[9] = {{0, false, false}, {3, true, true},   {4, false, true},
                                      {1, false, false}, {2, true, false},  {5, true, true},
                                      {6, false, true},  {7, false, false}, {8, true, false}};

// Codes 1-4 scale both axes; 5 and 7 change the height alone, 6 and 8 the width alone (see
// ComputeFactors).
bool IsCornerCode(int code) {
    return code >= 1 && code <= 4;
}

// Corner of r: right or left, bottom or top.
POINT CornerOf(const RECT& r, bool right, bool bottom) {
    return {right ? r.right : r.left, bottom ? r.bottom : r.top};
}

// The anchor corner of a code: codes 1, 7 left-top; 2, 8 right-top; 3, 5 right-bottom; 4, 6
// left-bottom. The moving corner is the opposite one.
POINT ResizeAnchorOf(int code, const RECT& r) {
    switch (code) {
        case 1:
        case 7:
            return CornerOf(r, false, false);
        case 2:
        case 8:
            return CornerOf(r, true, false);
        case 3:
        case 5:
            return CornerOf(r, true, true);
        // Besides 4 and 6, a code outside 1-8 also lands here.
        default:
            return CornerOf(r, false, true);
    }
}

POINT ResizeMovingOf(int code, const RECT& r) {
    // The opposite corner is found by comparing with the anchor. In a rectangle without width left
    // equals right, so both corners share one x and the base distance becomes 0, the case
    // ResizeFactor treats apart.
    const POINT a = ResizeAnchorOf(code, r);
    return {a.x == r.left ? r.right : r.left, a.y == r.top ? r.bottom : r.top};
}

int MirrorCode(int code) {
    // Pairs the codes with opposite anchors: 1 with 3, 2 with 4, 5 with 7, 6 with 8. Code 1 holds
    // left-top, its mirror 3 holds right-bottom.
    static const int kMirror[9] = {0, 3, 4, 1, 2, 7, 8, 5, 6};
    return code >= 1 && code <= 8 ? kMirror[code] : code;
}

// One factor: the ratio of the pointer's distance to the base distance, or the raw distance when the
// base is 0.
float ResizeFactor(int moved, int base) {
    // The result is negative when the pointer has crossed the anchor: moved -50 on base 100 gives
    // -0.5, which later turns into a flip. With base 0 the value is a distance in pixels, so it
    // must be read together with its base.
    return base ? float(moved) / float(base) : float(moved);
}

// The base distances travel with the factors because ScaleCoordinate needs them to tell a ratio
// from a raw distance.
struct ResizeFactors {
    float sx;
    float sy;
    int dx0;
    int dy0;
};

ResizeFactors ComputeFactors(int code, POINT a, POINT r, POINT p) {
    ResizeFactors f = {0.0f, 0.0f, r.x - a.x, r.y - a.y};
    if (code == 5 || code == 7) {
        // The axis a side handle leaves alone needs the value that changes nothing: ratio 1 with a
        // base, distance 0 without one.
        f.sx = f.dx0 ? 1.0f : 0.0f;
        f.sy = ResizeFactor(p.y - a.y, f.dy0);
    } else if (code == 6 || code == 8) {
        f.sx = ResizeFactor(p.x - a.x, f.dx0);
        f.sy = f.dy0 ? 1.0f : 0.0f;
    } else {
        f.sx = ResizeFactor(p.x - a.x, f.dx0);
        f.sy = ResizeFactor(p.y - a.y, f.dy0);
    }
    return f;
}

// Needed after scaling past the anchor, where the moved side ends up left of or above the fixed
// one.
void NormaliseRect(RECT* r) {
    if (r->left > r->right) std::swap(r->left, r->right);
    if (r->top > r->bottom) std::swap(r->top, r->bottom);
}

// Keeps the sides one unit inside the paper. Sides are limited one by one, so a frame reaching
// over an edge is cut there and not shifted. Without a page or paper the rectangle stays as it is.
void ClampToPaper(const TLPage* page, RECT* r) {
    if (!page || !page->m_pPaper) return;
    r->left = std::max(r->left, LONG(1));
    r->top = std::max(r->top, LONG(1));
    r->right = std::min(r->right, LONG(page->m_pPaper->m_nWidth - 1));
    r->bottom = std::min(r->bottom, LONG(page->m_pPaper->m_nHeight - 1));
}

// Expects a normalised rectangle, since a reversed one has a negative width and would count as too
// small. Growth goes right and down: left 100 and right 104 become 100 and 110.
void EnsureMinimumSize(RECT* r) {
    if (r->right - r->left < kMinFrameSide) r->right = r->left + kMinFrameSide;
    if (r->bottom - r->top < kMinFrameSide) r->bottom = r->top + kMinFrameSide;
}

// NormaliseRect hides that the drag crossed the anchor; the sign of the factor still tells it, and
// the content is mirrored from that.
void FlipBySigns(TLDrawObj* obj, float sx, float sy) {
    if (sx < 0) obj->FlipHorizontal();
    if (sy < 0) obj->FlipVertical();
}

// The same size with its origin at 0,0, as MoveResizeEx is given it here.
RECT RelativeRect(const RECT& r) {
    return {0, 0, r.right - r.left, r.bottom - r.top};
}

// The range test depends on the order of the FRAME_ constants. ScaleSelectedFrames checks
// FRAME_LINE before calling this, so lines take their own branch there.
bool IsDrawingObjectKind(BYTE kind) {
    return (kind >= FRAME_RECTANGLE && kind <= FRAME_PIE) || kind == FRAME_TEXTART;
}

// One linked part among the selected frames is enough; a null selection gives false.
bool SelectionHoldsLinkedTablePart(TLTalOp* op, TLSelectionSet* selection) {
    for (TLSelectionNode* n = selection ? selection->GetFirst() : nullptr; n; n = selection->GetNext(n))
        if (IsLinkedTablePart(op, n->m_pFrame)) return true;
    return false;
}

// A table's rows and columns take the frame's new rectangle.
void ScaleTableToFrame(CTalDoc* doc, TLPage* page, TLFrame* frame) {
    if (frame->m_nKind != FRAME_TABLE) return;
    auto* table = static_cast<TLTable*>(frame->EnsureContent());
    // The target size is read from the frame, so SetRectV must have run before the call.
    const RECT r = frame->m_rect;
    if (table) table->ScaleToFrame(doc, page, frame, r.left, r.top, r.right, r.bottom);
}

}  // namespace

// With a null or empty list nothing is added and out receives the rectangle TLRectUnion starts
// with.
void GetFrameListBounds(TLFrameList* list, RECT* out) {
    TLRectUnion bounds;
    if (list)
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) bounds.Add(f->m_rect);
    *out = bounds.rect;
}

// The point is in document units; CommitResize turns it into screen units before it computes
// factors.
void TLTalOp::GetResizeAnchor(int code, const TLFrame* frame, int* x, int* y) {
    const POINT a = ResizeAnchorOf(code, frame->m_rect);
    *x = a.x;
    *y = a.y;
}

void TLTalOp::GetResizeHandlePoint(int code, const TLFrame* frame, int* x, int* y) {
    const POINT r = ResizeMovingOf(code, frame->m_rect);
    *x = r.x;
    *y = r.y;
}

namespace {

// A coordinate r of the frame scaled about the anchor coordinate a: by the factor f, or moved by the
// raw distance f (pixels, turned into twips) when the base distance d is 0.
int ScaleCoordinate(const TLTalOp* op, int a, int r, float f, int d, bool vertical) {
    // Scales the distance from the anchor: a 1000, r 3000, f 1.5 gives 2000 * 1.5 + 1000 = 4000. A
    // coordinate equal to a stays put. Of d just zero or not matters, so it may be in pixels while
    // a and r are in document units.
    if (d) return int((float(r - a) * f) + float(a));
    const int px = int(f);
    return r + (vertical ? op->ScreenToDocY(px) : op->ScreenToDocX(px));
}

}  // namespace

// Applies one pair of factors to the selected frames, each single frame or group about its own
// anchor corner. The factors come from the held frame, so the others grow in the same ratio. flat
// matters for single lines alone: 1 adds a horizontal flip, 2 a vertical one.
void TLTalOp::ScaleSelectedFrames(TLPage* page, TLSelectionSet* selection, float sx, float sy, int dx0,
                                  int dy0, int flat) {
    if (!selection) return;
    // The anchor side comes from the global and not from a parameter, so the caller must set
    // g_nTrackHandle before each pass.
    const int code = g_nTrackHandle;
    for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n)) {
        TLFrame* frame = n->m_pFrame;
        if (!frame || IsFrameLocked(frame)) continue;
        TLPage* on = frame->m_pPage ? frame->m_pPage : page;
        const BYTE kind = frame->m_nKind;
        if (kind == 0 || kind > FRAME_TEXTART) continue;
        // The width now comes from the drag, so the automatic width ends before the frame is
        // reformatted.
        if (IsTextFrameKind(frame)) frame->m_dwFlags &= ~DWORD(FF_AUTO_WIDTH);
        const POINT a = ResizeAnchorOf(code, frame->m_rect);
        if (kind == FRAME_GROUP) {
            // The group's anchor goes down to its children, which keeps their places relative to
            // each other.
            ScaleGroupChildren(on, frame, flat, a.x, a.y, dx0, dy0, sx, sy);
            continue;
        }
        const POINT r = ResizeMovingOf(code, frame->m_rect);
        const POINT scaled = {ScaleCoordinate(this, a.x, r.x, sx, dx0, false),
                              ScaleCoordinate(this, a.y, r.y, sy, dy0, true)};
        // Spanned by the fixed corner and the scaled one, so it may be reversed. It has to be
        // normalised before the clamp, which treats left and top as the smaller sides.
        RECT rc = {a.x, a.y, scaled.x, scaled.y};
        NormaliseRect(&rc);
        ClampToPaper(on, &rc);
        if (kind == FRAME_TEXTBOX) {
            EnsureMinimumSize(&rc);
            // The new rectangle is set first, because the reformat lays the text out in it.
            frame->SetRectV(&rc);
            if (m_pDoc) TE::ReformatFrame(m_pDoc, frame);
        } else if (kind == FRAME_LINE) {
            TLDrawObj* line = dynamic_cast<TLDrawObj*>(frame->EnsureContent());
            POINT s = {0, 0};
            POINT e = {0, 0};
            if (line) {
                // The end points are read before the rectangle changes, as they give the line's
                // direction. No minimum size is applied to a line, so a level or upright one may
                // stay flat.
                line->GetStartPoint(&s);
                line->GetEndPoint(&e);
            }
            frame->SetRectV(&rc);
            if (!line) continue;
            // The line keeps its direction inside its new rectangle.
            const int w = rc.right - rc.left;
            const int h = rc.bottom - rc.top;
            // Start (0,100) and end (200,0) rise to the right, so the new start is (0,h) and the
            // new end (w,0). Equal coordinates count as running right or down.
            const POINT ns = {s.x <= e.x ? 0 : w, e.y < s.y ? h : 0};
            const POINT ne = {s.x <= e.x ? w : 0, e.y < s.y ? 0 : h};
            line->BuildLine(&ns, &ne);
            // BuildLine has restored the old direction, so crossing the anchor still has to be
            // applied as a flip.
            FlipBySigns(line, sx, sy);
            if (flat == 1) line->FlipHorizontal();
            if (flat == 2) line->FlipVertical();
        } else if (IsDrawingObjectKind(kind)) {
            // A reference to the live rectangle: the comparisons below must stay ahead of
            // SetRectV, which would change it.
            const RECT& old = frame->m_rect;
            bool collapsed = false;
            // An object without width (or height) keeps none: it is not stretched from nothing.
            if (old.right - old.left < 1 && rc.right - rc.left != old.right - old.left) {
                // The side that moved is put back on the one that did not. Old 500..500 with rc
                // 500..620, or with 400..500, becomes 500..500 before the minimum size is applied.
                if (rc.right != old.right) rc.right = rc.left;
                if (rc.left != old.left) rc.left = rc.right;
                collapsed = true;
            }
            if (old.bottom - old.top < 1 && rc.bottom - rc.top != old.bottom - old.top) {
                if (rc.bottom != old.bottom) rc.bottom = rc.top;
                if (rc.top != old.top) rc.top = rc.bottom;
                collapsed = true;
            }
            EnsureMinimumSize(&rc);
            frame->SetRectV(&rc);
            // A collapsed object gets its frame rectangle, but its content is neither resized nor
            // flipped.
            if (collapsed) continue;
            if (TLDrawObj* obj = dynamic_cast<TLDrawObj*>(frame->EnsureContent())) {
                obj->MoveResizeEx(RelativeRect(rc), 0);
                FlipBySigns(obj, sx, sy);
            }
        } else if (kind == 11 || kind == 13 || kind == FRAME_OLEOBJECT || kind == FRAME_TABLE || kind == 17) {
            // These kinds just take the rectangle; the next call acts on tables alone and returns
            // at once for the rest.
            frame->SetRectV(&rc);
            ScaleTableToFrame(m_pDoc, on, frame);
        }
    }
}

// Scales a group's children about one shared point, nested groups included, and then derives the
// group's rectangle from them. Returns FALSE when the frame is no group or has no child list.
BOOL TLTalOp::ScaleGroupChildren(TLPage* page, TLFrame* group, int flat, int ax, int ay, int dx0, int dy0,
                                 float sx, float sy) {
    TLFrameList* children = group ? group->GetChildList() : nullptr;
    if (!children || group->m_nKind != FRAME_GROUP) return FALSE;
    for (TLFrame* child = children->GetFirst(); child; child = children->GetNext(child)) {
        if (child->m_nKind == FRAME_GROUP) {
            // The outer anchor and factors are passed on unchanged. The inner group's rectangle is
            // therefore up to date before the outer bounds are taken.
            ScaleGroupChildren(page, child, flat, ax, ay, dx0, dy0, sx, sy);
            continue;
        }
        const RECT& old = child->m_rect;
        // A child need not touch the anchor, so both of its sides are scaled: with ax 0 and factor
        // 2, 100..150 becomes 200..300.
        RECT rc = {ScaleCoordinate(this, ax, old.left, sx, dx0, false),
                   ScaleCoordinate(this, ay, old.top, sy, dy0, true),
                   ScaleCoordinate(this, ax, old.right, sx, dx0, false),
                   ScaleCoordinate(this, ay, old.bottom, sy, dy0, true)};
        NormaliseRect(&rc);
        if (page) {
            // The way to screen units and back rounds the sides to whole pixels.
            DocRectToScreen(page, &rc);
            ScreenRectToDoc(page, &rc);
        }
        // Lines are left out because the minimum would give a level or upright line a slant.
        if (IsTextFrameKind(child) || (IsDrawingFrame(child) && child->m_nKind != FRAME_LINE))
            EnsureMinimumSize(&rc);
        child->SetRectV(&rc);
        if (child->m_nKind == FRAME_TEXTBOX) {
            if (m_pDoc) TE::ReformatFrame(m_pDoc, child);
            continue;
        }
        if (child->m_nKind == FRAME_TABLE) {
            ScaleTableToFrame(m_pDoc, page, child);
            continue;
        }
        TLDrawObj* obj = IsDrawingFrame(child) ? dynamic_cast<TLDrawObj*>(child->EnsureContent()) : nullptr;
        if (!obj) continue;
        obj->MoveResizeEx(RelativeRect(rc), 0);
        if (child->m_nKind == FRAME_LINE) {
            POINT s;
            POINT e;
            // Unlike in ScaleSelectedFrames, the ends are read after the resize. They already fit
            // the new size, and a crossed anchor needs just a swap: (0,0)-(200,100) with negative
            // sx becomes (200,0)-(0,100).
            obj->GetStartPoint(&s);
            obj->GetEndPoint(&e);
            if (sx < 0) std::swap(s.x, e.x);
            if (sy < 0) std::swap(s.y, e.y);
            obj->BuildLine(&s, &e);
        } else {
            FlipBySigns(obj, sx, sy);
        }
    }
    // Taken from the children after they were scaled, since rounding and minimum sizes can make
    // them differ from a scaled group rectangle.
    RECT bounds;
    GetFrameListBounds(children, &bounds);
    if (page) {
        DocRectToScreen(page, &bounds);
        ScreenRectToDoc(page, &bounds);
    }
    group->SetRectV(&bounds);
    return TRUE;
}

// Runs the whole drag in its own message loop and hands the drop point to CommitResize. FALSE
// means the press was no resize gesture; a cancelled or unmoved drag still returns TRUE. The
// handle code, the fixed corner and the reference point are left in globals, which CommitResize
// reads.
BOOL TLTalOp::TrackResizeHandle(HDC hdc, TLTrackState* st) {
    if (!st || m_nMode != MODE_SELECT || m_nTool != 0 || st->m_nHitIndex < 1 || st->m_nHitIndex > 8 ||
        !st->m_pPage || !st->m_pHitFrame || !hdc)
        return FALSE;
    TLFrame* frame = st->m_pHitFrame;
    TLPage* page = st->m_pPage;
    // The parts of a table split over pages share their columns: one part resized alone would leave
    // them unlike, so the handles hold still and the gesture ends with the release.
    if (SelectionHoldsLinkedTablePart(this, m_pSelection)) {
        st->m_nKeyEnd = 0;
        while (TrackMouseModal(st) && !st->m_nKeyEnd && st->m_nMsg != WM_LBUTTONUP) {
        }
        return TRUE;
    }
    const HandleSetup& setup = kHandleSetups[st->m_nHitIndex];
    RECT client = frame->m_rect;
    DocRectToScreen(page, &client);
    g_nTrackHandle = setup.code;
    g_ptTrack = CornerOf(client, setup.anchorRight, setup.anchorBottom);
    // A corner handle starts from the press; a side handle from the far corner of its side.
    g_ptTrackStart = IsCornerCode(setup.code) ? st->m_ptClient : ResizeMovingOf(setup.code, client);
    const POINT press = st->m_ptClient;
    // The hit test put m_ptClient on the handle; a tap is judged against where the pen really went down.
    const POINT penDown = st->m_ptMsg;
    // In XOR mode drawing the same outline twice restores the screen, so each outline must be
    // erased with the pen and geometry it was drawn with. The null brush keeps the inside
    // untouched.
    const int oldRop = SetROP2(hdc, R2_XORPEN);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HPEN solid = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, dotted);
    // Shift works the other way round for these frames: they are constrained without it and free
    // with it, while others are constrained with it.
    const bool flipShift = KeepsProportions(frame) || frame->m_nKind == FRAME_OLEOBJECT;
    bool drawnCentre = false;
    HPEN drawnPen = dotted;
    POINT last = press;
    POINT lastMirror = press;
    POINT drop = press;
    bool cancelled = false;
    bool leftPress = false;
    st->m_bDrawn = 0;
    st->m_nKeyEnd = 0;
    auto erase = [&]() {
        SelectObject(hdc, drawnPen);
        // The centre mode may have changed since the outline was drawn. The last argument reports
        // that, so the outline that is on the screen gets erased.
        EraseResizeOutline(hdc, frame, (IsResizeFromCentre() != 0) != drawnCentre);
    };
    for (;;) {
        if (!TrackMouseModal(st) || st->m_nKeyEnd == TRACK_KEY_ESCAPE) {
            cancelled = true;
            break;
        }
        // Enter ends the drag like a release, with the last drawn point as the drop.
        if (st->m_nKeyEnd == TRACK_KEY_ENTER) break;
        const bool release = st->m_nMsg == WM_LBUTTONUP;
        if (st->m_nMsg != WM_MOUSEMOVE && !release) continue;
        // A release on the handle where it was pressed changes nothing.
        if (PenStillAtPress(st, penDown, &leftPress)) {
            // If nothing was drawn before, m_bDrawn is still 0 and the function ends without a
            // commit.
            if (release) break;
            continue;
        }
        POINT p = st->m_ptMsg;
        ClampScreenPointToPage(page, &p.x, &p.y);
        POINT doc = p;
        ScreenPointToDoc(page, &doc);
        // Guides are tested in document units. The pointer is replaced just when a guide took it,
        // which spares an unsnapped point the rounding of the round trip.
        if (SnapToGuides(page, &doc, FALSE)) {
            DocPointToScreen(page, &doc);
            p = doc;
        }
        const bool shift = (st->m_nMsgFlags & MK_SHIFT) != 0;
        if (shift != flipShift)
            ConstrainDragPoint(g_nTrackHandle, g_ptTrackStart.x, g_ptTrackStart.y, &p.x, &p.y);
        const bool centre = IsResizeFromCentre() != 0;
        // The pointer reflected about the press: press 200 and pointer 230 give 170. Outside
        // centre mode it equals p, so a change of mode is noticed and redrawn even when the
        // pointer rests.
        const POINT mirror = centre ? POINT{2 * press.x - p.x, 2 * press.y - p.y} : p;
        if (p.x != last.x || p.y != last.y || mirror.x != lastMirror.x || mirror.y != lastMirror.y) {
            // The old outline has to go before a scroll moves the picture and the tracking points
            // under it.
            if (st->m_bDrawn) erase();
            st->m_bDrawn = 1;
            if (!IsPointInClient(&p, 0, 0)) {
                // The document origin is converted before and after the scroll to measure how far
                // the view moved. If it goes from 100 to 52, bx is -48 and the tracking points
                // shift by -48, staying on the same document places.
                const POINT before = {0, 0};
                POINT corner = before;
                DocPointToScreen(page, &corner);
                ScrollToPoint(hdc, &p, kResizeScrollStep, -1);
                POINT after = before;
                DocPointToScreen(page, &after);
                const int bx = after.x - corner.x;
                const int by = after.y - corner.y;
                g_ptTrack.x += bx;
                g_ptTrack.y += by;
                g_ptTrackStart.x += bx;
                g_ptTrackStart.y += by;
                RestoreCursor();
            }
            drawnPen = IsTrackShapeRegular(p.x, p.y, frame) ? solid : dotted;
            SelectObject(hdc, drawnPen);
            drawnCentre = centre;
            DrawResizeOutline(hdc, p.x, p.y, frame);
            FollowRulers(this, page, p);
            last = p;
            lastMirror = mirror;
            drop = p;
        }
        // Tested after the drawing step, so that the position of the release itself becomes the
        // drop point.
        if (release) break;
    }
    if (st->m_bDrawn) erase();
    // The old pen goes back into the device context before the two pens are deleted, as a selected
    // pen must not be deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    SetROP2(hdc, oldRop);
    DeleteObject(solid);
    DeleteObject(dotted);
    if (cancelled || !st->m_bDrawn) return TRUE;
    CommitResize(frame, drop.x, drop.y);
    if (frame->m_nKind == FRAME_TABLE && IsFrameInline(frame) && m_pCaret && m_pCaret->m_pLine &&
        TE::IsBetweenLinkedTables(m_pDoc, m_pCaret->m_pLine, m_pCaret->m_nIndex + 1)) {
        // Comes after CommitResize, which still needs the selection that is dropped here.
        DeselectAll();
        if (TLUndoManager* undo = GetUndoManager()) undo->Reset();
    }
    return TRUE;
}

// Takes the drop point in screen units and expects the three tracking globals to be set. The first
// pass scales about the fixed side; in centre mode a second one scales the other way. Both are
// covered by one undo step, and the globals are changed on return.
void TLTalOp::CommitResize(TLFrame* frame, int x, int y) {
    TLPage* page = frame ? frame->m_pPage : nullptr;
    if (!page || !m_pSelection) return;
    ClampScreenPointToPage(page, &x, &y);
    // Marks the places the frames occupy now, before scaling moves them; the new places are marked
    // near the end.
    TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
    InvalidateSelectionConnectors(m_pDoc, m_pSelection);
    const POINT p = {x, y};
    const POINT oldReference = g_ptTrackStart;
    const int code = g_nTrackHandle;
    ResizeFactors f = ComputeFactors(code, g_ptTrack, g_ptTrackStart, p);
    int flat = 0;
    if (IsCornerCode(code) && frame->m_nKind == FRAME_LINE) {
        // Catches a line without width whose height is within the hit tolerance, and the reverse
        // below. When both distances are 0 the second test wins and flat is 2.
        if (f.dx0 == 0 && std::abs(f.dy0) <= g_nHitTolerancePx) flat = 1;
        if (f.dy0 == 0 && std::abs(f.dx0) <= g_nHitTolerancePx) flat = 2;
    }
    // Made before the first pass so that it can hold the old shapes; null when undo is not
    // recording. The mirrored pass takes no record of its own.
    TLUndoRecord* record =
        GetRecordingUndoManager(this) ? TLUndoManager::MakeSelectionShapeRecord(m_pSelection) : nullptr;
    ScaleSelectedFrames(page, m_pSelection, f.sx, f.sy, f.dx0, f.dy0, flat);
    CommitFrameEditUndo(this, UNDO_FRAME_SHAPE, record);
    // The dragged side becomes the anchor of the mirrored pass.
    RECT moved = frame->m_rect;
    DocRectToScreen(page, &moved);
    g_ptTrack = ResizeMovingOf(code, moved);
    g_nTrackHandle = MirrorCode(code);
    if (IsResizeFromCentre()) {
        POINT a;
        POINT r;
        GetResizeAnchor(g_nTrackHandle, frame, &a.x, &a.y);
        GetResizeHandlePoint(g_nTrackHandle, frame, &r.x, &r.y);
        DocPointToScreen(page, &a);
        DocPointToScreen(page, &r);
        // Moves the far side by as much as the dragged one. A frame 100..300 dragged from 300 to
        // 340 is now 100..340; r is 100, so the target is 300 + (100 - 340) = 60. The factor (60 -
        // 340) / (100 - 340) is about 1.17 and gives 60..340, with the centre still at 200.
        const POINT target = {oldReference.x + (r.x - p.x), oldReference.y + (r.y - p.y)};
        f = ComputeFactors(g_nTrackHandle, a, r, target);
        flat = 0;
        if (IsCornerCode(g_nTrackHandle) && frame->m_nKind == FRAME_LINE) {
            POINT start = {0, 0};
            if (const TLDrawObj* line = dynamic_cast<const TLDrawObj*>(frame->m_pContent))
                line->GetStartPoint(&start);
            // The line's start is relative to its frame, so it is brought to screen units before
            // it is compared with r.
            FrameToScreen(frame, &start.x, &start.y);
            if (f.dx0 == 0 && std::abs(r.y - start.y) <= g_nHitTolerancePx) flat = 1;
            if (f.dy0 == 0 && std::abs(r.x - start.x) <= g_nHitTolerancePx) flat = 2;
        }
        g_ptTrack = a;
        // The second pass gets the scale as arguments; the globals are brought in line with its
        // anchor and reference point.
        g_ptTrackStart = r;
        ScaleSelectedFrames(page, m_pSelection, f.sx, f.sy, f.dx0, f.dy0, flat);
    }
    TLFrame* first = m_pSelection->GetFirstFrame();
    if (first && IsFrameInline(first)) {
        // An inline frame sits in the text, so the text around it is reflowed instead of the
        // page's wrapping being rebuilt.
        if (m_pDoc) TE::ReflowAroundInlineFrame(m_pDoc, first);
    } else {
        TLLayout::InvalidateSelectedFrames(m_pDoc, m_pSelection);
        InvalidateSelectionConnectors(m_pDoc, m_pSelection);
        if (SelectionWrapsText() && m_pDoc) {
            // The wrap areas are rebuilt first, so that the reflow sets the text around the new
            // rectangles.
            page->RebuildRunAround();
            TE::ReflowPage(m_pDoc, page);
        }
    }
    if (m_pDoc) m_pDoc->SetModifiedFlag(TRUE);
}
