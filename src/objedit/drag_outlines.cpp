// The XOR outlines of a frame drag: the resize outline of a held handle and the move outline of the
// selection. Each draw remembers the pointer in g_ptAutoScroll; its erase twin draws the same picture
// there again.
#include <algorithm>
#include <memory>
#include <utility>

#include "drawing/draw_obj.h"
#include "layout/draw_helpers.h"
#include "layout/gdi_helpers.h"
#include "model/base/mem_helpers.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/settings/app_env.h"
#include "model/settings/paper_size.h"
#include "objedit/text_pointer.h"
#include "objedit/track_state.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "shapes/linker.h"

// Handles 5, 6, 7 and 8 move the top, right, bottom and left edge alone. With any other value the
// outline spans from the anchor to the pointer.
int g_nTrackHandle = 0;
// The screen point from which centre mode measures how far the pointer has moved.
POINT g_ptTrackStart = {0, 0};
// The page found by the last DrawMoveOutline, kept so that the erase clamps against the same
// paper.
TLPage* g_pTrackTarget = nullptr;

namespace {

// Dragging an edge past the opposite one turns the rectangle over; swapping restores the order.
void NormaliseOutline(RECT* r) {
    if (r->left > r->right) std::swap(r->left, r->right);
    if (r->top > r->bottom) std::swap(r->top, r->bottom);
}

// The resize outline for pointer p, and the anchor it is spanned from (moved in centre mode).
struct ResizeShape {
    RECT outline;
    // Not put in order like the outline, since a line may run from here in any direction.
    POINT anchor;
};

ResizeShape ComputeResizeShape(const TLTalOp* op, const TLFrame* frame, POINT p, bool centre) {
    RECT r = frame->m_rect;
    op->DocRectToScreen(frame->m_pPage, &r);
    POINT a = g_ptTrack;
    const POINT s = g_ptTrackStart;
    // The opposite side moves as far as the pointer, the other way. If the drag began at x = 300
    // with the anchor at 100, a pointer at 320 puts the anchor at 80, and the centre stays at 200.
    if (centre) {
        a.x += s.x - p.x;
        a.y += s.y - p.y;
        // At the paper's edge the anchor stops, and from there on the centre is no longer kept.
        op->ClampScreenPointToPage(frame->m_pPage, &a.x, &a.y);
        switch (g_nTrackHandle) {
            case 5:
                r.bottom += s.y - p.y;
                break;
            case 6:
                r.left += s.x - p.x;
                break;
            case 7:
                r.top += s.y - p.y;
                break;
            case 8:
                r.right += s.x - p.x;
                break;
            default:
                break;
        }
    }
    switch (g_nTrackHandle) {
        case 5:
            r.top = p.y;
            break;
        case 6:
            r.right = p.x;
            break;
        case 7:
            r.bottom = p.y;
            break;
        case 8:
            r.left = p.x;
            break;
        default:
            r = {a.x, a.y, p.x, p.y};
            break;
    }
    NormaliseOutline(&r);
    return {r, a};
}

// The linker counts as a box here for resizing, while DrawMoveShape draws its route.
bool HasBoxOutline(BYTE kind) {
    return kind == FRAME_GROUP || (kind >= FRAME_RECTANGLE && kind <= 11) ||
           (kind >= 13 && kind <= FRAME_TABLE) || kind == 17 || kind == FRAME_LINKER || kind == FRAME_TEXTART;
}

// Sets neither pen nor raster mode, unlike DrawMoveShape. The device context must already be in
// XOR mode for a second call to remove the first outline.
void DrawResizeShape(const TLTalOp* op, HDC hdc, const TLFrame* frame, POINT p, bool centre) {
    const ResizeShape shape = ComputeResizeShape(op, frame, p, centre);
    const RECT& r = shape.outline;
    if (frame->m_nKind == FRAME_LINE) {
        MoveToEx(hdc, shape.anchor.x, shape.anchor.y, nullptr);
        LineTo(hdc, p.x, p.y);
    } else if (frame->m_nKind == FRAME_TEXTBOX) {
        const RECT grown = {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
        DrawXorPolygons(hdc, &grown);
    } else if (HasBoxOutline(frame->m_nKind)) {
        // Rectangle leaves out the right and bottom edges, so one is added to each.
        Rectangle(hdc, r.left, r.top, r.right + 1, r.bottom + 1);
    }
}

// The two opposite corners of r that a line occupying it runs between, from its start point's
// corner.
void LineCorners(const TLFrame* frame, const RECT& r, POINT* from, POINT* to) {
    // Without a drawing object these values make the line run from top left to bottom right.
    POINT s = {0, 0};
    POINT e = {r.right - r.left, r.bottom - r.top};
    // Only the order of the two points counts: a start at (50, 0) and an end at (0, 30) give the
    // top right corner as from and the bottom left as to.
    if (const TLDrawObj* line = dynamic_cast<const TLDrawObj*>(frame->m_pContent)) {
        line->GetStartPoint(&s);
        line->GetEndPoint(&e);
    }
    *from = {s.x <= e.x ? r.left : r.right, s.y <= e.y ? r.top : r.bottom};
    *to = {s.x <= e.x ? r.right : r.left, s.y <= e.y ? r.bottom : r.top};
}

}  // namespace

// The settings' centre flag or Ctrl down: a resize keeps the frame's centre.
BOOL IsResizeFromCentre() {
    return g_AppEnv.GetByte(ENV_CENTRE_DRAW) != 0 || ::GetKeyState(VK_CONTROL) < 0 ||
           (g_ClickState.m_nMsgFlags & MK_CONTROL) != 0;
}

// A line is regular when it is horizontal or vertical, another frame when its sides agree in whole
// millimetres. Sides of 1440 and 1400 twips both round to 25 and so pass as square.
int TLTalOp::IsTrackShapeRegular(int x, int y, TLFrame* frame) {
    if (!frame || !frame->m_pPage) return 0;
    const POINT p = {x, y};
    const ResizeShape shape = ComputeResizeShape(this, frame, p, IsResizeFromCentre() != 0);
    if (frame->m_nKind == FRAME_LINE) return p.x == shape.anchor.x || p.y == shape.anchor.y ? 1 : 0;
    // This also moves the point at which EraseResizeOutline draws. A call with a new point must
    // therefore not come between a draw and its erase.
    g_ptAutoScroll = p;
    RECT r = shape.outline;
    ScreenRectToDoc(frame->m_pPage, &r);
    return MulDiv(r.right - r.left, 254, 14400) == MulDiv(r.bottom - r.top, 254, 14400) ? 1 : 0;
}

void TLTalOp::DrawResizeOutline(HDC hdc, int x, int y, TLFrame* frame) {
    if (!hdc || !frame || !frame->m_pPage) return;
    g_ptAutoScroll = {x, y};
    DrawResizeShape(this, hdc, frame, g_ptAutoScroll, IsResizeFromCentre() != 0);
}

void TLTalOp::EraseResizeOutline(HDC hdc, TLFrame* frame, BOOL bModeChanged) {
    if (!hdc || !frame || !frame->m_pPage) return;
    const bool centre = IsResizeFromCentre() != 0;
    // If centre mode has changed since the outline was drawn, the old picture belongs to the
    // opposite mode, and only that one cancels it.
    DrawResizeShape(this, hdc, frame, g_ptAutoScroll, bModeChanged ? !centre : centre);
}

namespace {

// Draw and erase share this function and take the position from the tracking globals. These must
// be the same for both calls, or the XOR pictures do not cancel.
void DrawMoveShape(TLTalOp* op, HDC hdc, TLFrame* frame, BOOL bMulti) {
    TLPage* target = g_pTrackTarget;
    int dx = g_ptAutoScroll.x - g_ptTrack.x;
    int dy = g_ptAutoScroll.y - g_ptTrack.y;
    const RECT& sel = g_TrackRects.rcSelection;
    // The whole selection limits the offset, so the frame and the selection box shift together.
    op->ClampOffsetToPaper(target, &dx, &dy, sel.left, sel.top, sel.right, sel.bottom);
    const int oldRop = SetROP2(hdc, R2_XORPEN);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    RECT r = g_TrackRects.rcFrame;
    OffsetRect(&r, dx, dy);
    if (frame->m_nKind == FRAME_TEXTBOX) {
        DrawDottedRect(hdc, &r);
    } else if (frame->m_nKind == FRAME_LINE) {
        POINT from;
        POINT to;
        LineCorners(frame, r, &from, &to);
        MoveToEx(hdc, from.x, from.y, nullptr);
        LineTo(hdc, to.x, to.y);
    } else if (frame->m_nKind == FRAME_LINKER) {
        const TLLinker* linker = dynamic_cast<const TLLinker*>(frame->m_pContent);
        int count = 0;
        std::unique_ptr<POINT[]> route(linker ? linker->CopyPoints(&count) : nullptr);
        if (route && count > 1) {
            for (int i = 0; i < count; ++i) {
                // The route is relative to the frame, so it is converted to pixels before the
                // pixel offset is added.
                op->FrameToScreen(frame, &route[i].x, &route[i].y);
                route[i].x += dx;
                route[i].y += dy;
            }
            Polyline(hdc, route.get(), count);
        }
    } else if (frame->m_nKind != FRAME_LINKER && HasBoxOutline(frame->m_nKind)) {
        Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    }
    TLSelectionSet* selection = op->m_pSelection;
    if (bMulti || (selection && selection->GetCount() > 1))
        Rectangle(hdc, sel.left + dx, sel.top + dy, sel.right + dx, sel.bottom + dy);
    // The old pen must be selected again before DeleteObject, as GDI does not delete a pen that is
    // in use.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    SetROP2(hdc, oldRop);
    DeleteObject(pen);
}

}  // namespace

void TLTalOp::DrawMoveOutline(HDC hdc, const POINT* pt, TLFrame* frame, BOOL bMulti) {
    if (!hdc || !pt || !frame) return;
    g_pTrackTarget = PageFromPoint(pt->x, pt->y, TRUE);
    // The target is null now, so a following EraseMoveOutline draws nothing either.
    if (!g_pTrackTarget) return;
    g_ptAutoScroll = *pt;
    DrawMoveShape(this, hdc, frame, bMulti);
}

void TLTalOp::EraseMoveOutline(HDC hdc, TLFrame* frame, BOOL bMulti) {
    if (!hdc || !frame || !g_pTrackTarget) return;
    DrawMoveShape(this, hdc, frame, bMulti);
}

void TLTalOp::ClampOffsetToPaper(const TLPage* page, int* dx, int* dy, int left, int top, int right,
                                 int bottom) const {
    // Without paper the offset stays unrestricted.
    if (!page || !page->m_pPaper) return;
    RECT paper = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
    DocRectToScreen(page, &paper);
    // With paper from 0 to 800 and a selection from 100 to 300, dx = 600 would end at 900 and is
    // cut to 500. The left edge is tested first and wins if both sides stick out.
    if (left + *dx < paper.left)
        *dx = paper.left - left;
    else if (right + *dx > paper.right)
        *dx = paper.right - right;
    if (top + *dy < paper.top)
        *dy = paper.top - top;
    else if (bottom + *dy > paper.bottom)
        *dy = paper.bottom - bottom;
}
