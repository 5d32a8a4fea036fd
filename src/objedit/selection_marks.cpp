// The handles of the selected frames, drawn in XOR straight into the view: eight squares around a
// frame, one at each end of a line, diamonds on the ends and segments of a connector, and in the
// point-editing tool the points of the selected shapes.
#include <memory>

#include "drawing/draw_obj.h"
#include "model/base/error_reporter.h"
#include "model/base/open_flags.h"
#include "model/context/anchor_search.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "objedit/frame_traits.h"
#include "objedit/handle_array.h"
#include "platform/win/gdi.h"
#include "shapes/linker.h"
#include "shapes/template.h"

namespace {

// Half the size of a square handle: Rectangle (x - 3, y - 3, x + 4, y + 4).
const int kMarkHalf = 3;
const int kErrLineWithoutObject = 1103;

// Pen, brush and raster mode are those the caller has selected into hdc. For p = (10, 10)
// Rectangle gets 7, 7, 14, 14; GDI leaves out the right and bottom edge, and the null pen selected
// in DrawSelectionMarks takes off one more pixel each way.
void DrawSquareMark(HDC hdc, POINT p) {
    Rectangle(hdc, p.x - kMarkHalf, p.y - kMarkHalf, p.x + kMarkHalf + 1, p.y + kMarkHalf + 1);
}

// Frame-relative twips to client pixels, in place.
void FramePointsToScreen(const TLTalOp* op, const TLFrame* frame, POINT* points, int count) {
    // The results overwrite the twips, so an array may go through here only once.
    for (int i = 0; i < count; ++i) op->FrameToScreen(frame, &points[i].x, &points[i].y);
}

// The handles of a connector as blue diamonds: its two ends and the middle of each segment between
// its stubs, the points a drag takes hold of.
void DrawLinkerHandles(const TLTalOp* op, HDC hdc, TLFrame* frame) {
    TLLinker* linker = dynamic_cast<TLLinker*>(frame->EnsureContent());
    if (!linker) return;
    int count = 0;
    // The array belongs to this function; unique_ptr frees it on each return.
    std::unique_ptr<POINT[]> points(linker->CopyHandlePoints(&count));
    if (!points || count < 1) return;
    FramePointsToScreen(op, frame, points.get(), count);
    TLHandleArray marks;
    marks.m_nStyle = TLHandleArray::STYLE_BLUE;
    marks.m_nHalfSize = kMarkHalf;
    marks.SetPoints(points.get(), count, 0);
    marks.Draw(hdc, TRUE, 0, 0);
}

// The point-editing tool: the points that can be dragged.
void DrawVertexMarks(const TLTalOp* op, HDC hdc, TLFrame* frame) {
    // The points come from the shape of a text box, from a drawing object or from a connector; a
    // frame of any other kind gets no marks in this tool.
    switch (frame->m_nKind) {
        case FRAME_TEXTBOX: {
            if (!frame->m_pShape) return;
            int count = 0;
            std::unique_ptr<POINT[]> points(frame->m_pShape->CopyExtraPoints(&count));
            if (!points || count < 1) return;
            FramePointsToScreen(op, frame, points.get(), count);
            TLHandleArray marks;
            marks.m_nStyle = TLHandleArray::STYLE_BLUE;
            marks.m_nHalfSize = kMarkHalf;
            marks.SetPoints(points.get(), count, 0);
            marks.Draw(hdc, TRUE, 0, 0);
            return;
        }
        case FRAME_LINE:
        case FRAME_RECTANGLE:
        case FRAME_ELLIPSE:
        case FRAME_POLY:
        case FRAME_ARC:
        case FRAME_PIE:
        case FRAME_TEXTART: {
            TLDrawObj* obj = dynamic_cast<TLDrawObj*>(frame->EnsureContent());
            if (!obj) return;
            int count = 0;
            std::unique_ptr<POINT[]> points(obj->CopyPoints(&count));
            if (!points || count < 1) return;
            FramePointsToScreen(op, frame, points.get(), count);
            if (frame->m_nKind == FRAME_PIE) {
                // A pie is edited by the two ends of its arc.
                DrawSquareMark(hdc, points[0]);
                // The last point gets no square: with 5 points the marks are 0 and 3. The test
                // keeps the index from going below 0 when there is a single point.
                if (count >= 2) DrawSquareMark(hdc, points[count - 2]);
                return;
            }
            for (int i = 0; i < count; ++i) DrawSquareMark(hdc, points[i]);
            return;
        }
        case FRAME_LINKER:
            DrawLinkerHandles(op, hdc, frame);
            return;
        default:
            return;
    }
}

// Kinds marked with the eight squares. Lines and connectors must stay out of this list:
// DrawSelectionMarks tests it first, so their own branches would no longer be reached.
bool HasRectHandles(BYTE kind) {
    switch (kind) {
        case FRAME_GROUP:
        case FRAME_TEXTBOX:
        case FRAME_RECTANGLE:
        case FRAME_ROUNDRECT:
        case FRAME_ELLIPSE:
        case FRAME_POLY:
        case FRAME_ARC:
        case FRAME_PIE:
        case 11:
        case 13:
        case FRAME_OLEOBJECT:
        case FRAME_TABLE:
        case 17:
        case FRAME_TEXTART:
            return true;
        default:
            return false;
    }
}

}  // namespace

void TLTalOp::DrawRectHandles(HDC hdc, const TLPage*, const RECT* rc) {
    // rc is already in client pixels. An odd size rounds down: left 10 and right 21 give midX 10 +
    // 11 / 2 = 15.
    const int midX = rc->left + (rc->right - rc->left) / 2;
    const int midY = rc->top + (rc->bottom - rc->top) / 2;
    const POINT marks[8] = {{rc->left, rc->top},    {midX, rc->top},         {rc->right, rc->top},
                            {rc->right, midY},      {rc->right, rc->bottom}, {midX, rc->bottom},
                            {rc->left, rc->bottom}, {rc->left, midY}};
    for (const POINT& p : marks) DrawSquareMark(hdc, p);
}

void TLTalOp::DrawLineHandles(HDC hdc, const TLPage*, const POINT* start, const POINT* end) {
    DrawSquareMark(hdc, *start);
    // Under XOR a second square on the same pixels would wipe out the first, so a line of zero
    // length gets one.
    if (start->x != end->x || start->y != end->y) DrawSquareMark(hdc, *end);
}

void TLTalOp::DrawSelectionMarks(HDC hdc, TLSelectionSet* selection, BOOL) {
    if (!hdc || !selection || !m_pDoc || (m_pDoc->m_dwFlags & DOC_NO_DRAW) || g_bImporting) return;
    TLFrame* first = selection->GetFirstFrame();
    if (!first || !first->m_pPage) return;
    // XOR makes a second call with the same selection, positions, tool and brush remove the marks.
    // Erase before changing any of these, or stray squares remain.
    const int oldRop = SetROP2(hdc, R2_XORPEN);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    // The first frame picks the brush for the whole selection, whether or not the others are
    // locked.
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(IsFrameLocked(first) ? LTGRAY_BRUSH : WHITE_BRUSH));
    if (m_nTool == TOOL_POINTS) {
        for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n))
            if (n->m_pFrame && n->m_pFrame->m_pPage) DrawVertexMarks(this, hdc, n->m_pFrame);
    } else {
        const TLPage* page = first->m_pPage;
        for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n)) {
            TLFrame* frame = n->m_pFrame;
            // Frames after a null one or one of another page get no marks, even if they lie on the
            // first frame's page.
            if (!frame || frame->m_pPage != page) break;
            if (HasRectHandles(frame->m_nKind)) {
                // A copy, because DocRectToScreen converts in place and the frame must keep its
                // document coordinates.
                RECT rc = frame->m_rect;
                DocRectToScreen(page, &rc);
                DrawRectHandles(hdc, page, &rc);
            } else if (frame->m_nKind == FRAME_LINE) {
                TLDrawObj* line = dynamic_cast<TLDrawObj*>(frame->EnsureContent());
                if (!line) {
                    g_ErrorReporter.ShowUnexpectedError(kErrLineWithoutObject);
                    // Leaves only the loop, so the pen, brush and raster mode are still put back
                    // below.
                    break;
                }
                POINT start;
                POINT end;
                line->GetStartPoint(&start);
                line->GetEndPoint(&end);
                // The ends are converted before DrawLineHandles compares them, so a line whose
                // ends fall on the same pixel also counts as one point.
                FrameToScreen(frame, &start.x, &start.y);
                FrameToScreen(frame, &end.x, &end.y);
                DrawLineHandles(hdc, page, &start, &end);
            } else if (frame->m_nKind == FRAME_LINKER) {
                DrawLinkerHandles(this, hdc, frame);
            }
        }
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    SetROP2(hdc, oldRop);
}

// Answers 1 at the first frame whose shape has connection points or whose connector is tied at
// either end, and 0 for a null or empty selection. The page argument is not used; the first
// frame's page counts.
int TLTalOp::SelectionHasConnections(TLPage*, TLSelectionSet* selection) {
    TLFrame* first = selection ? selection->GetFirstFrame() : nullptr;
    if (!first) return 0;
    for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n)) {
        TLFrame* frame = n->m_pFrame;
        if (!frame) continue;
        // A frame of another page ends the search with 0, but only if nothing before it matched: a
        // tied connector in front of it has already returned 1.
        if (frame->m_pPage != first->m_pPage) return 0;
        if (frame->m_pShape && frame->m_pShape->HasConnectionPoints()) return 1;
        if (frame->m_nKind == FRAME_LINKER) {
            TLLinker* linker = dynamic_cast<TLLinker*>(frame->EnsureContent());
            if (linker && (linker->GetConnectedId(FALSE) || linker->GetConnectedId(TRUE))) return 1;
        }
    }
    return 0;
}
