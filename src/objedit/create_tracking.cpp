// Creating objects with the pen: a press in a creation mode runs the mode's rubber-band loop over
// an XOR outline of the future object, then builds it, selects it and records it for undo.
#include <algorithm>
#include <optional>

#include "drawing/solid_pen_scope.h"
#include "layout/gdi_helpers.h"
#include "layout/invalidate.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/format/grap_att.h"
#include "objedit/hit_cursor.h"
#include "objedit/track_state.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "undo/frame_list_undo.h"
#include "undo/undo_manager.h"

namespace {

// The loops of the creation modes.
enum CreateLoop { LOOP_BOX, LOOP_POINTS, LOOP_FREEHAND };

// The modes whose objects are drawn point by point: line, polyline, polygon, curve, pie, connector.
bool IsPointByPointMode(int mode) {
    return mode == 3 || mode == 7 || mode == 8 || mode == 10 || mode == 11 || mode == 13;
}

CreateLoop CreateLoopOfMode(int mode) {
    if (IsPointByPointMode(mode)) return LOOP_POINTS;
    return mode == 12 ? LOOP_FREEHAND : LOOP_BOX;
}

// The dotted black XOR pen and the null brush of a rubber band drawn on its own.
class RubberBandScope {
  public:
    explicit RubberBandScope(HDC hdc)
        : m_hdc(hdc),
          m_pen(CreatePen(PS_DOT, 1, RGB(0, 0, 0))),
          m_oldRop(SetROP2(hdc, R2_XORPEN)),
          m_oldBrush(SelectObject(hdc, GetStockObject(NULL_BRUSH))),
          m_oldPen(SelectObject(hdc, m_pen)) {}
    ~RubberBandScope() {
        SelectObject(m_hdc, m_oldPen);
        DeleteObject(m_pen);
        SelectObject(m_hdc, m_oldBrush);
        SetROP2(m_hdc, m_oldRop);
    }
    RubberBandScope(const RubberBandScope&) = delete;
    RubberBandScope& operator=(const RubberBandScope&) = delete;

  private:
    HDC m_hdc;
    HPEN m_pen;
    int m_oldRop;
    HGDIOBJ m_oldBrush;
    HGDIOBJ m_oldPen;
};

void DrawSegment(HDC hdc, POINT p, POINT q) {
    MoveToEx(hdc, p.x, p.y, nullptr);
    LineTo(hdc, q.x, q.y);
}

}  // namespace

void TLTalOp::DrawTrackShape(HDC hdc, const TLPage* page, const POINT* a, const POINT* b, BOOL bSetUp) {
    if (!page || !hdc) return;
    POINT p = *a;
    POINT q = *b;
    DocPointToScreen(page, &p);
    DocPointToScreen(page, &q);
    const RECT r = {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    const int mode = m_nMode;
    if (mode == 12) {
        // The freehand stroke shows as it will look: the document pen's colour and width, copied
        // onto the screen.
        const TLGrapAtt* att = m_pDoc ? m_pDoc->GetGrapAtt() : nullptr;
        const COLORREF colour = att ? att->m_pen.m_crLine : RGB(0, 0, 0);
        const int width = att ? std::max(DocToScreenX(att->m_pen.GetLineWidth(false)), 0) : 1;
        const int oldRop = SetROP2(hdc, R2_COPYPEN);
        {
            TLSolidPenScope pen(hdc, width, colour);
            DrawSegment(hdc, p, q);
        }
        SetROP2(hdc, oldRop);
        return;
    }
    std::optional<RubberBandScope> setUp;
    if (bSetUp) setUp.emplace(hdc);
    if (IsPointByPointMode(mode)) {
        DrawSegment(hdc, p, q);
        return;
    }
    switch (mode) {
        case MODE_TEXTBOX:
        case MODE_TABLE:
            DrawXorPolygons(hdc, &r);
            break;
        case 5: {
            const TLGrapAtt* att = m_pDoc ? m_pDoc->GetGrapAtt() : nullptr;
            const int corner = att ? 2 * DocToScreenX(att->m_nCornerRadius) : 0;
            RoundRect(hdc, r.left, r.top, r.right + 1, r.bottom + 1, corner, corner);
            break;
        }
        case 6:
            Ellipse(hdc, r.left, r.top, r.right + 1, r.bottom + 1);
            break;
        case 9:
            // An arc shows no rubber band while it is drawn.
            break;
        default:
            Rectangle(hdc, r.left, r.top, r.right + 1, r.bottom + 1);
            break;
    }
}

void TLTalOp::DrawTrackPolyline(HDC hdc, const TLPage* page, const TLTrackState* st) {
    for (INT_PTR i = 1; i < st->m_Points.GetSize(); ++i)
        DrawTrackShape(hdc, page, &st->m_Points[i - 1], &st->m_Points[i], FALSE);
}

BOOL TLTalOp::TrackCreate(TLTrackState* st) {
    if (!st || !st->m_pPage || m_nTool != 0 || m_nMode == MODE_SELECT || m_nMode == MODE_TEXT) return FALSE;
    SetCursorForHitCode(st, 0, m_nMode);
    DeselectAll();
    m_nCurPage = short(st->m_pPage->m_nPageNumber);
    HDC hdc = GetDC();
    if (!hdc) return FALSE;
    int drawn = 0;
    switch (CreateLoopOfMode(m_nMode)) {
        case LOOP_POINTS:
            drawn = EventCreatePolyType(hdc, st);
            break;
        case LOOP_FREEHAND:
            drawn = TrackFreehand(hdc, st);
            break;
        default:
            drawn = TrackCreateBox(hdc, st, TRUE);
            break;
    }
    if (!drawn) {
        // A freehand stroke is drawn in place, not in XOR: the view paints it away.
        if (m_nMode == 12) InvalidateView(nullptr);
        ReleaseDC(hdc);
        return FALSE;
    }
    TLFrame* frame = CreateRealObject(hdc, st);
    ReleaseDC(hdc);
    st->Reset();
    if (!frame) return FALSE;
    TLUndoManager* manager = GetUndoManager();
    TLUndoFrameInsert* record = nullptr;
    if (manager && manager->IsRecording(TRUE))
        record = TLUndoManager::MakeFrameInsertRecord(this, frame, FALSE);
    if (m_nMode != MODE_TEXT && m_pSelection) {
        m_pSelection->Add(frame);
        frame->m_dwFlags |= FF_SELECTED;
    }
    if (manager && manager->IsRecording(TRUE) && (!record || !manager->AddUndo(UNDO_INSERT_FRAMES, record))) {
        delete record;
        manager->Reset();
    }
    TLLayout::InvalidateFrame(m_pDoc, frame);
    return TRUE;
}
