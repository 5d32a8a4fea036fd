// Vertex editing (tool 5 of frame selection): the pen drags one point of a drawing object over a
// rubber band of the segments to its neighbours, and the object moves that point when the pen comes
// up; a connector end dropped near a connection point of a shape is attached to it.
#include <cstdlib>
#include <memory>

#include "drawing/draw_obj.h"
#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "objedit/frame_edit_steps.h"
#include "objedit/hit_cursor.h"
#include "objedit/track_state.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "shapes/linker.h"
#include "shapes/template.h"
#include "undo/undo_manager.h"

namespace {

// Under R2_XORPEN this colour turns white pixels into red (255, 0, 0).
const COLORREF kVertexAligned = RGB(0, 255, 255);
const COLORREF kVertexBlack = RGB(0, 0, 0);
// Pixels the view scrolls by while the pen is outside it.
const int kVertexScrollStep = 48;
// Pixels within which a connector end finds a connection point.
const int kAttachPixels = 3;

// Connector handle kinds: an end, the middle of a vertical, horizontal or slanted segment.
enum LinkerHandleKind {
    LINK_HANDLE_END = 0,
    LINK_HANDLE_VERTICAL = 1,
    LINK_HANDLE_HORIZONTAL = 2,
    LINK_HANDLE_SLANTED = 3
};

// The handle points of a connector: its start, the middle of each inner segment, its end.
POINT* CopyLinkerHandles(const TLDrawObj* obj, int* count) {
    return static_cast<const TLLinker*>(obj)->CopyHandlePoints(count);
}

BOOL IsVertexDrawingKind(BYTE kind) {
    // The range test relies on the kinds from FRAME_LINE to FRAME_PIE being consecutive.
    return (kind >= FRAME_LINE && kind <= FRAME_PIE) || kind == FRAME_LINKER || kind == FRAME_TEXTART;
}

TLDrawObj* DrawingObjectOf(TLFrame* frame) {
    if (!frame || !IsVertexDrawingKind(frame->m_nKind)) return nullptr;
    return dynamic_cast<TLDrawObj*>(frame->m_pContent);
}

// Shift on a line keeps it at 0, 45 or 90 degrees around P.
void ConstrainLineAngle(POINT P, POINT* D) {
    const int a = std::abs(P.x - D->x);
    const int b = std::abs(P.y - D->y);
    // True when one offset is more than twice the other; the line then snaps to that axis. With P
    // at (0, 0), D (10, 4) gives 14 < 18 and becomes (10, 0); D (10, 6) gives 16 against 12 and
    // goes on to the diagonal.
    if (a + b < 3 * std::abs(a - b)) {
        if (a <= b)
            D->x = P.x;
        else
            D->y = P.y;
    } else if (b < a) {
        // The longer offset is cut to the shorter one and keeps its sign, so (10, 6) becomes (6,
        // 6).
        D->x = D->x < P.x ? P.x - b : P.x + b;
    } else {
        D->y = D->y < P.y ? P.y - a : P.y + a;
    }
}

void DrawVertexSegment(HDC hdc, POINT a, POINT b) {
    MoveToEx(hdc, a.x, a.y, nullptr);
    LineTo(hdc, b.x, b.y);
}

}  // namespace

// Switches frame selection to point editing and drops the selected frames that have no vertices to
// edit. The tool changes even if nothing stays selected; the former tool is kept in m_nPrevTool.
void TLTalOp::ChangeShapeMode(HDC hdc) {
    TLSelectionSet* sel = m_pSelection;
    if (!sel || !sel->GetFirst()) return;
    if (hdc) DrawSelection(hdc);
    for (TLSelectionNode* node = sel->GetFirst(); node;) {
        // Fetched first, because the node may be deleted below.
        TLSelectionNode* next = sel->GetNext(node);
        TLFrame* frame = node->m_pFrame;
        if (!frame || !IsVertexDrawingKind(frame->m_nKind)) {
            if (frame) frame->m_dwFlags &= ~DWORD(FF_SELECTED);
            sel->Unlink(node);
            delete node;
        }
        node = next;
    }
    m_nPrevTool = m_nTool;
    m_nTool = TOOL_POINTS;
    if (hdc) DrawSelection(hdc);
}

// Finds the neighbours P and N of the hit point, in the object's own coordinates, and returns the
// mode that DrawVertexFeedback and CommitVertexMove work by: 0 has segments to both neighbours, 1
// only to N, 2 only to P, 3 and 4 are the two draggable points of a pie, and -1 means nothing can
// be dragged.
int TLTalOp::GetVertexNeighbours(const TLTrackState* st, POINT* P, POINT* N) {
    TLFrame* frame = st ? st->m_pHitFrame : nullptr;
    const TLDrawObj* obj = DrawingObjectOf(frame);
    if (!obj) return -1;
    int n = 0;
    std::unique_ptr<POINT[]> copy(frame->m_nKind == FRAME_LINKER ? CopyLinkerHandles(obj, &n)
                                                                 : obj->CopyPoints(&n));
    const int i = st->m_nHitIndex;
    // Without two points, or for an index outside them, there is nothing to drag.
    if (!copy || n < 2 || i < 0 || i >= n) return -1;
    const POINT* pts = copy.get();
    // Wraps at both ends: with n = 4, at(-1) is pts[3] and at(4) is pts[0]. The added n is needed
    // because % gives a negative result for a negative k.
    auto at = [&](int k) { return pts[(k % n + n) % n]; };
    *P = *N = pts[i];
    switch (frame->m_nKind) {
        case FRAME_LINE:
            *P = i == 0 ? pts[1] : pts[0];
            return 2;
        case FRAME_RECTANGLE:
        case FRAME_ROUNDRECT:
        case FRAME_ELLIPSE:
        case FRAME_TEXTART:
            *P = at(i - 1);
            *N = at(i + 1);
            return 0;
        case FRAME_POLY:
            *P = at(i - 1);
            *N = at(i + 1);
            if (obj->IsClosed()) return 0;
            // The ends of an open polygon still get a wrapped neighbour above, but modes 1 and 2
            // keep it from being drawn.
            return i == 0 ? 1 : i == n - 1 ? 2 : 0;
        // The run of an arc ends at index n - 2. With n = 3, points 0 and 1 are its ends and draw
        // one segment each, while dragging point 2 draws segments to both.
        case FRAME_ARC:
            *P = at(i - 1);
            *N = i == n - 2 ? pts[0] : at(i + 1);
            return i == 0 ? 1 : i == n - 2 ? 2 : 0;
        case FRAME_PIE:
            // Only points 0 and n - 2 of a pie can be dragged, and the band of each runs from the
            // last point.
            if (i == 0) {
                *P = pts[n - 1];
                *N = pts[n - 2];
                return 3;
            }
            if (i == n - 2) {
                *P = pts[0];
                *N = pts[n - 1];
                return 4;
            }
            return -1;
        // An end is banded from the opposite end; an inner handle has itself as P, so its band
        // runs from where it started to the pen.
        case FRAME_LINKER:
            *P = i == 0 ? pts[n - 1] : i == n - 1 ? pts[0] : pts[i];
            return 2;
        default:
            return -1;
    }
}

// The DC is in XOR mode while tracking, so a second call with the same points, mode and pen erases
// what the first one drew.
void TLTalOp::DrawVertexFeedback(HDC hdc, POINT P, POINT D, POINT N, int mode) {
    switch (mode) {
        case 0:
            DrawVertexSegment(hdc, P, D);
            DrawVertexSegment(hdc, D, N);
            break;
        case 1:
            DrawVertexSegment(hdc, D, N);
            break;
        case 2:
        case 3:
            DrawVertexSegment(hdc, P, D);
            break;
        case 4:
            DrawVertexSegment(hdc, N, D);
            break;
        default:
            break;
    }
}

// Runs the whole drag, from the press to the commit. FALSE means that no drag could start; TRUE
// also covers one that was cancelled or never left the press point, where the object stays
// unchanged.
BOOL TLTalOp::TrackVertex(HDC hdc, TLTrackState* st) {
    if (!hdc || !st || m_nMode != MODE_SELECT || m_nTool != TOOL_POINTS || st->m_nHitIndex == -1)
        return FALSE;
    TLPage* page = st->m_pPage;
    TLFrame* frame = st->m_pHitFrame;
    if (!page || !frame || !m_pDoc) return FALSE;
    POINT Pf, Nf;
    const int mode = GetVertexNeighbours(st, &Pf, &Nf);
    if (mode < 0) return FALSE;
    const BOOL linker = frame->m_nKind == FRAME_LINKER;
    int handleKind = LINK_HANDLE_END;
    if (linker) {
        handleKind = static_cast<const TLLinker*>(frame->m_pContent)->GetHandleKind(st->m_nHitIndex);
    }
    // Taken before the move, so that the update at the end can name the area the object used to
    // cover.
    RECT oldBounds;
    frame->GetBoundRect(&oldBounds, 1);
    // The press and the neighbours are kept in twips: a scroll moves their client points.
    POINT pressDoc = st->m_ptClient;
    ScreenPointToDoc(page, &pressDoc);
    auto client = [&](POINT framePt) {
        FrameToScreen(frame, &framePt.x, &framePt.y);
        return framePt;
    };
    auto clientOfPage = [&](POINT pagePt) {
        DocPointToScreen(page, &pagePt);
        return pagePt;
    };

    const int oldRop = SetROP2(hdc, R2_XORPEN);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HPEN pen = nullptr;
    HGDIOBJ oldPen = nullptr;
    auto selectPen = [&](BOOL aligned) {
        HPEN next = aligned ? CreatePen(PS_SOLID, 1, kVertexAligned) : CreatePen(PS_DOT, 1, kVertexBlack);
        HGDIOBJ prev = SelectObject(hdc, next);
        // The new pen is selected before the former one is deleted, since GDI cannot delete a pen
        // that is selected in a DC. The first call saves the DC's own pen for the end.
        if (pen)
            DeleteObject(pen);
        else
            oldPen = prev;
        pen = next;
    };

    POINT D = clientOfPage(pressDoc);
    POINT drawnP = client(Pf), drawnN = client(Nf), drawnD = D;
    BOOL drawn = FALSE;
    BOOL cancelled = FALSE;
    bool leftPress = false;
    const POINT press = st->m_ptClient;
    // TrackMouseModal sets this but never clears it, so an old Escape would cancel the drag at
    // once.
    st->m_nKeyEnd = 0;
    st->m_pLinkTarget = nullptr;
    for (;;) {
        // The program ending, like Escape, leaves the object as it was.
        if (!TrackMouseModal(st) || st->m_nKeyEnd == TRACK_KEY_ESCAPE) {
            cancelled = TRUE;
            break;
        }
        // Enter accepts the last drawn position; if no band was drawn yet, nothing is moved.
        if (st->m_nKeyEnd == TRACK_KEY_ENTER) break;
        // A tap on the handle leaves the point where it is.
        if (PenStillAtPress(st, press, &leftPress)) {
            if (st->m_nMsg == WM_LBUTTONUP) break;
            continue;
        }
        POINT d = st->m_ptMsg;
        // Connectors skip the guides; their ends look for connection points instead.
        if (!linker) {
            POINT doc = d;
            ScreenPointToDoc(page, &doc);
            if (SnapToGuides(page, &doc, FALSE)) d = clientOfPage(doc);
        }
        const POINT P = client(Pf);
        const POINT D0 = clientOfPage(pressDoc);
        // Applied after the guides, so the angle wins over a snapped position.
        if (frame->m_nKind == FRAME_LINE && (st->m_nMsgFlags & MK_SHIFT)) ConstrainLineAngle(P, &d);
        if (linker) {
            // A vertical segment can only move sideways and a horizontal one only up or down; a
            // slanted one stays at its starting point.
            if (handleKind == LINK_HANDLE_VERTICAL) d.y = D0.y;
            if (handleKind == LINK_HANDLE_HORIZONTAL) d.x = D0.x;
            if (handleKind == LINK_HANDLE_SLANTED) d = D0;
            if (handleKind == LINK_HANDLE_END) {
                int findMode = 1;
                // Looked up anew at each sample, so the target in st belongs to the latest
                // position when the pen comes up.
                st->m_pLinkTarget = FindObjectFrameAt(page, &d, &findMode);
            }
        }
        ClampScreenPointToPage(page, &d.x, &d.y);
        if (!drawn || d.x != drawnD.x || d.y != drawnD.y) {
            // Erasing needs the pen and client points of the last drawing, so it comes before the
            // scroll and before selectPen.
            if (drawn) DrawVertexFeedback(hdc, drawnP, drawnD, drawnN, mode);
            drawn = TRUE;
            if (!IsPointInClient(&d, 0, 0)) {
                // The position is held in page twips across the scroll, which changes the client
                // point it maps to.
                POINT docD = d;
                ScreenPointToDoc(page, &docD);
                ScrollToPoint(hdc, &d, kVertexScrollStep, -1);
                RestoreCursor();
                d = clientOfPage(docD);
            }
            drawnP = client(Pf);
            drawnN = client(Nf);
            drawnD = d;
            // The solid coloured pen shows that the dragged point is level with P or straight
            // above or below it.
            selectPen(d.x == drawnP.x || d.y == drawnP.y);
            DrawVertexFeedback(hdc, drawnP, drawnD, drawnN, mode);
            FollowRulers(this, page, d);
        }
        // Tested last, so the position of the release itself is still snapped, clamped and drawn
        // before the loop ends.
        if (st->m_nMsg == WM_LBUTTONUP) break;
    }
    if (drawn) DrawVertexFeedback(hdc, drawnP, drawnD, drawnN, mode);
    if (linker && handleKind == LINK_HANDLE_END) {
        // The shapes take the marks of their connection points away.
        int hide = 0;
        FindObjectFrameAt(page, nullptr, &hide);
    }
    if (pen) {
        // The DC gets its own pen back first, which frees the tracking pen for deletion.
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
    }
    SelectObject(hdc, oldBrush);
    SetROP2(hdc, oldRop);
    if (!drawn || cancelled) return TRUE;

    // The record has to be made before CommitVertexMove changes the shape; it is null when no undo
    // manager is recording.
    TLUndoRecord* record =
        GetRecordingUndoManager(this) ? TLUndoManager::MakeFrameShapeRecord(frame) : nullptr;
    // The last drawn point is committed rather than the raw message position, because it includes
    // the snap, the angle and the page clamp.
    CommitVertexMove(hdc, st, drawnD.x, drawnD.y, mode);
    CommitFrameEditUndo(this, UNDO_FRAME_SHAPE, record);
    m_pDoc->UpdateAllViews(nullptr, LPARAM(&oldBounds), frame->m_pPage ? frame->m_pPage : page);
    TLLayout::InvalidateFrame(m_pDoc, frame);
    return TRUE;
}

// Takes the drop point in client pixels, moves the vertex there or onto a nearby connection point,
// then reflows the text around the frame and marks the document modified.
void TLTalOp::CommitVertexMove(HDC hdc, TLTrackState* st, int x, int y, int mode) {
    TLFrame* frame = st ? st->m_pHitFrame : nullptr;
    TLDrawObj* obj = DrawingObjectOf(frame);
    TLPage* page = st ? st->m_pPage : nullptr;
    if (!obj || !page) return;
    POINT pt = {x, y};
    ScreenPointToDoc(page, &pt);
    const int i = st->m_nHitIndex;
    TLFrame* target = st->m_pLinkTarget;
    BOOL attached = FALSE;
    if (frame->m_nKind == FRAME_LINKER && target && target->m_pShape) {
        // Connection points are relative to the target's top left corner: with m_rect.left at
        // 1000, a drop at x = 1200 is looked up at 200. The pixel tolerance is converted to
        // document units.
        const int k = target->m_pShape->FindHandleNear(pt.x - target->m_rect.left, pt.y - target->m_rect.top,
                                                       ScreenToDocX(kAttachPixels));
        if (k >= 0) attached = ConnectVertexToTarget(frame, i, target, k);
        if (hdc) target->m_pShape->HideHandles(CDC::FromHandle(hdc), this, target);
    }
    // Without a connection point in reach, the connector end simply stays where it was dropped.
    if (!attached) {
        // MovePoint numbers the two points of a pie the other way round: point 0 (mode 3) is
        // handle 1, and point n - 2 (mode 4) is handle 0.
        const int handle = mode == 3 ? 1 : mode == 4 ? 0 : i;
        obj->MovePoint(this, frame, &pt, handle);
    }
    if (frame->GetAnchoringMode() == 0) {
        if (SelectionWrapsText() && frame->m_pPage) {
            frame->m_pPage->RebuildRunAround();
            TE::ReflowPage(m_pDoc, frame->m_pPage);
        }
    } else {
        TE::ReflowAroundInlineFrame(m_pDoc, frame);
    }
    if (m_pDoc) m_pDoc->SetModifiedFlag(TRUE);
}

BOOL TLTalOp::ConnectVertexToTarget(TLFrame* frame, int index, TLFrame* target, int handle) {
    if (!frame || frame->m_nKind != FRAME_LINKER || !target || !target->m_pShape) return FALSE;
    TLDrawObj* obj = DrawingObjectOf(frame);
    if (!obj) return FALSE;
    POINT pt;
    if (!target->m_pShape->GetHandlePoint(handle, &pt)) return FALSE;
    // Back from the target's own coordinates to the page, so the end lands exactly on the
    // connection point and not where the pen was.
    pt.x += target->m_rect.left;
    pt.y += target->m_rect.top;
    obj->MovePoint(this, frame, &pt, index);
    return TRUE;
}
