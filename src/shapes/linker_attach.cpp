// Tying connector ends to the connection points of shape templates on the same page: snapping an
// end within 3 pixels, moving handles with the connector's frame kept on the route's box, dragging
// the whole connector, templates that follow it, and templates moving the ends tied to them.
#include "model/context/anchor_search.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/layout_services.h"
#include "model/document/page.h"
#include "shapes/linker.h"
#include "shapes/template.h"

namespace {

// The tolerance of snapping, device pixels.
const int kSnapPixels = 3;

TLFrameList* PageObjectFrames(const TLFrame* frame) {
    return frame && frame->m_pPage ? frame->m_pPage->m_pObjectFrames : nullptr;
}

// The template of a frame that connectors may be tied to; nullptr for any other frame.
TLTemplate* ConnectableTemplate(const TLFrame* frame) {
    return frame->m_pShape && frame->m_pShape->GetParamA() == 0 ? frame->m_pShape : nullptr;
}

POINT FrameOrigin(const TLFrame* frame) {
    return frame ? POINT{frame->m_rect.left, frame->m_rect.top} : POINT{0, 0};
}

void InvalidateLinkerFrame(TLTalOp* op, TLFrame* frame) {
    if (op && op->m_pDoc && frame) g_LayoutServices.InvalidateFrame(op->m_pDoc, frame);
}

}  // namespace

int LinkerSnapTolerance(const TLTalOp* op) {
    return op ? op->ScreenToDocX(kSnapPixels) : 0;
}

BOOL SnapLinkerEnd(TLTalOp* op, TLFrame* connectorFrame, POINT* p, int handle) {
    TLLinker* linker = connectorFrame ? dynamic_cast<TLLinker*>(connectorFrame->EnsureContent()) : nullptr;
    const int handles = linker ? linker->GetHandleCount() : 0;
    if (!p || handles == 0 || handle < 0 || handle >= handles) return FALSE;
    const POINT origin = FrameOrigin(connectorFrame);
    const POINT end = linker->m_pPoints[handle == 0 ? 0 : linker->m_nPoints - 1];
    const POINT old = {end.x + origin.x, end.y + origin.y};
    linker->ConnectEndAtPoint(op, connectorFrame, &old, p, handle);
    return linker->GetConnectedId(handle != 0) != 0;
}

void TLLinker::ConnectEndAtPoint(TLTalOp* op, TLFrame* frame, const POINT* oldPoint, POINT* newPoint,
                                 int handle) {
    const int handles = GetHandleCount();
    if (!frame || !newPoint || handles == 0 || handle < 0 || handle >= handles) return;
    const bool start = handle == 0;
    const DWORD current = start ? m_nStartFrameId : m_nEndFrameId;
    const DWORD other = start ? m_nEndFrameId : m_nStartFrameId;
    if (current && oldPoint && oldPoint->x == newPoint->x && oldPoint->y == newPoint->y) return;
    TLFrameList* list = PageObjectFrames(frame);
    if (!list) return;
    const int tolerance = LinkerSnapTolerance(op);
    // The end lets go of its frame first, wherever that frame stands in the list, or on another
    // page when it went there without the connector, so that a snap onto another frame leaves no
    // pair behind in the old one.
    TLFrame* held = nullptr;
    for (TLFrame* f = current ? list->GetFirst() : nullptr; f && !held; f = list->GetNext(f))
        if (f->m_nId == current) held = f;
    if (!held && current && op && op->m_pDoc) held = TE::FindFrameById(op->m_pDoc, current);
    if (TLTemplate* t = held && current != other ? ConnectableTemplate(held) : nullptr) {
        t->DetachConnector(frame);
        Disconnect(current);
    }
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        TLTemplate* t = ConnectableTemplate(f);
        if (!t || (other && f->m_nId == other)) continue;
        POINT q = {newPoint->x - f->m_rect.left, newPoint->y - f->m_rect.top};
        if (!t->FindHandle(&q, tolerance)) {
            t->SetActiveHandle(-1);
            continue;
        }
        t->SetActiveHandle(-1);
        const int side = t->HitHandle(frame, q.x, q.y);
        (start ? m_nStartFrameId : m_nEndFrameId) = f->m_nId;
        *newPoint = {q.x + f->m_rect.left, q.y + f->m_rect.top};
        SetRouteKind(side, handle);
        t->SetActiveHandle(-1);
        return;
    }
}

void TLLinker::SettleInFrame(TLFrame* frame) {
    const int n = m_pPoints ? m_nPoints : 0;
    if (n < 1) return;
    if (frame) {
        RECT r = {GetMinX(m_pPoints, n), GetMinY(m_pPoints, n), GetMaxX(m_pPoints, n), GetMaxY(m_pPoints, n)};
        frame->SetRect(&r, TRUE);
        OffsetRoute(-r.left, -r.top);
    }
    FitRectToRoute();
}

void TLLinker::MovePoint(TLTalOp* op, TLFrame* frame, const POINT* point, int index) {
    const int handles = GetHandleCount();
    if (!point || handles == 0 || index < 0 || index >= handles) return;
    const POINT origin = FrameOrigin(frame);
    OffsetRoute(origin.x, origin.y);
    POINT p = *point;
    if (index == 0) {
        const POINT old = m_pPoints[0];
        ConnectEndAtPoint(op, frame, &old, &p, 0);
    } else if (index == handles - 1) {
        const POINT old = m_pPoints[m_nPoints - 1];
        ConnectEndAtPoint(op, frame, &old, &p, index);
    }
    AdjustRoute(&p, index);
    SettleInFrame(frame);
}

void TLLinker::TrackConnection(TLTalOp* op, TLFrame* frame, int x, int y) {
    const int handles = GetHandleCount();
    if (!frame || handles == 0) return;
    const POINT origin = FrameOrigin(frame);
    const POINT offset = {x - (m_rcLogical.left + origin.x), y - (m_rcLogical.top + origin.y)};
    MoveConnectedFrames(op, frame, &offset);
    // Free ends are tried where the drag puts them.
    auto tryEnd = [&](int pointIndex, int handle) {
        const POINT old = {m_pPoints[pointIndex].x + origin.x, m_pPoints[pointIndex].y + origin.y};
        POINT moved = {old.x + offset.x, old.y + offset.y};
        ConnectEndAtPoint(op, frame, &old, &moved, handle);
    };
    if (!m_nStartFrameId) tryEnd(0, 0);
    if (!m_nEndFrameId && m_pPoints) tryEnd(m_nPoints - 1, handles - 1);
}

void TLLinker::MoveConnectedFrames(TLTalOp* op, TLFrame* frame, const POINT* offset) {
    TLFrameList* list = PageObjectFrames(frame);
    if (!list || !offset || (offset->x == 0 && offset->y == 0) || GetHandleCount() == 0) return;
    CTalDoc* doc = op ? op->m_pDoc : nullptr;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) {
        TLTemplate* t = ConnectableTemplate(f);
        if (!t) continue;
        for (BOOL bEnd : {FALSE, TRUE}) {
            // Moving a template may rebuild this route and move its frame: the end's index and the
            // frame's corner are taken afresh.
            if (!m_pPoints || GetConnectedId(bEnd) != f->m_nId || !t->GetParamB()) continue;
            const int pointIndex = bEnd ? m_nPoints - 1 : 0;
            const POINT origin = FrameOrigin(frame);
            // The template stands at the moved end already when its point, in page coordinates,
            // is where the end goes.
            POINT at;
            if (t->FindHandleAt(frame->m_nId, &at) &&
                at.x + f->m_rect.left == m_pPoints[pointIndex].x + origin.x + offset->x &&
                at.y + f->m_rect.top == m_pPoints[pointIndex].y + origin.y + offset->y)
                continue;
            InvalidateLinkerFrame(op, f);
            RECT r = f->m_rect;
            r.left += offset->x;
            r.right += offset->x;
            r.top += offset->y;
            r.bottom += offset->y;
            f->SetRect(&r, TRUE);
            InvalidateLinkerFrame(op, f);
            t->ConnectLinkers(op, f, frame->m_nId);
            t->SetParamB(0);
            TLTalOp::OffsetFrameText(doc, f, offset->x, offset->y, 0);
        }
    }
}

void TLLinker::AttachToFrame(TLTalOp* op, TLFrame* frame, DWORD frameId, int x, int y, int side) {
    InvalidateLinkerFrame(op, frame);
    const POINT p = {x, y};
    if (m_nStartFrameId == frameId) {
        MovePoint(op, frame, &p, 0);
        m_nStartSide = side;
    }
    if (m_nEndFrameId == frameId && GetHandleCount() > 0) {
        MovePoint(op, frame, &p, GetHandleCount() - 1);
        m_nEndSide = side;
    }
    InvalidateLinkerFrame(op, frame);
}

void TLLinker::ConnectEnd(TLFrame* templateFrame, int k, TLFrame* frame, int handle) {
    TLTemplate* t = templateFrame ? templateFrame->m_pShape : nullptr;
    if (!t || !frame) return;
    const int i = ((k % 4) + 4) % 4;
    POINT q;
    if (!t->GetHandlePoint(i, &q)) return;
    q.x += templateFrame->m_rect.left;
    q.y += templateFrame->m_rect.top;
    // The template records the point's side, which is what its look-ups compare.
    t->SetConnectionPoint(frame->m_nId, i);
    // Any handle but the start's names the end.
    const int h = handle == 0 ? 0 : GetHandleCount() - 1;
    SetRouteKind(t->GetParam(i), h);
    (h == 0 ? m_nStartFrameId : m_nEndFrameId) = templateFrame->m_nId;
    const POINT origin = FrameOrigin(frame);
    OffsetRoute(origin.x, origin.y);
    AdjustRoute(&q, h);
    SettleInFrame(frame);
}

void TLLinker::DetachFromTemplates(TLTalOp*, TLFrame* frame) {
    TLFrameList* list = PageObjectFrames(frame);
    for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
        if (f->m_pShape) f->m_pShape->DetachConnector(frame);
}
