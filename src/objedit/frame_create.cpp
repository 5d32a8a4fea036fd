// Building the frame a creation mode draws: the points the rubber band collected (page twips) turned
// into a new frame of the mode's kind holding a new drawing object, with the document's graphic
// attributes, run-around default and outer margins. Text boxes and tables go to the editing engine.
#include <algorithm>
#include <cstdlib>

#include "drawing/draw_obj.h"
#include "layout/line_segments.h"
#include "model/base/error_reporter.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/format/grap_att.h"
#include "model/format/para_att.h"
#include "model/format/text_att.h"
#include "model/settings/app_env.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"
#include "shapes/linker.h"
#include "shapes/template_families.h"

namespace {

// Unexpected-error codes: no frame was made; the page has no object list.
const int kErrNoFrame = 1998;
const int kErrNoObjectList = 1997;
// A text box drawn smaller than this (twips, right and down) is a tap: it fits its text.
const int kSmallBoxExtent = 400;
// The least side of a new rectangle, rounded rectangle or ellipse (twips).
const int kMinShapeSide = 50;
// The second flag byte's fitting bits of a new text box.
const DWORD kFitHeightBit = 0x1000;
const DWORD kFitWidthBit = 0x2000;
// The first flag byte's vertical text alignment (bits 2-3), centred.
const DWORD kVAlignCentre = 1u << FF_VALIGN_SHIFT;
// Shape codes below this have a border shape object.
const int kShapeCodeLimit = 36;
// Border shapes filled white.
bool IsWhiteFilledBorder(int code) {
    return code == 2 || code == 3 || code == 31 || code == 32;
}
// The document flags' writing direction for new shape text frames (bits 14-15).
const int kDocVerticalShift = 14;

RECT NormalRect(POINT a, POINT b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The rectangle of the first two points, clamped into the paper, normalised.
RECT ClampedBox(const TLPage* page, const TLPointArray& points) {
    POINT a = points[0];
    POINT b = points.GetSize() > 1 ? points[1] : a;
    page->ClampPoint(&a);
    page->ClampPoint(&b);
    return NormalRect(a, b);
}

// The first two points clamped into the paper, and their normalised rectangle.
RECT ClampedEnds(const TLPage* page, const TLPointArray& points, POINT* a, POINT* b) {
    *a = points[0];
    *b = points[1];
    page->ClampPoint(a);
    page->ClampPoint(b);
    return NormalRect(*a, *b);
}

// A new text box is at least one line of the document's default text high (a tap makes a box of no
// height, in which nothing typed would show); one that would then reach below the paper moves up.
RECT AtLeastOneLineHigh(const CTalDoc* doc, const TLPage* page, RECT r) {
    const TLTextAtt* att = doc->GetDefaultTextAtt();
    const LONG line = att ? LONG(std::max(att->m_wHanSize, att->m_wLatSize)) + 1 : 0;
    if (r.bottom - r.top >= line) return r;
    r.bottom = r.top + line;
    POINT end = {r.left, r.bottom};
    page->ClampPoint(&end);
    if (end.y < r.bottom) OffsetRect(&r, 0, std::max(end.y - r.bottom, -r.top));
    return r;
}

void GrowToMinimum(RECT* r) {
    if (r->right - r->left < kMinShapeSide) r->right = r->left + kMinShapeSide;
    if (r->bottom - r->top < kMinShapeSide) r->bottom = r->top + kMinShapeSide;
}

POINT RelativeTo(const RECT& r, POINT p) {
    return {p.x - r.left, p.y - r.top};
}

// A frame of the kind on the page with the rectangle, holding a new content object of its kind.
TLFrame* NewDrawingFrame(CTalDoc* doc, TLPage* page, BYTE kind, const RECT& rect, TLDrawObj** obj) {
    TLFrame* frame = doc->NewFrame(kind);
    if (!frame) return nullptr;
    frame->SetPage(page, 0);
    frame->SetRect(&rect, TRUE);
    *obj = static_cast<TLDrawObj*>(TLFrame::CreateContent(kind));
    frame->m_pContent = *obj;
    return frame;
}

// The object takes the attributes, and the document has changed.
TLFrame* FinishDrawingFrame(CTalDoc* doc, TLFrame* frame, TLDrawObj* obj, const TLGrapAtt* att) {
    if (att) obj->ApplyGrapAtt(*att);
    doc->SetModifiedFlag(TRUE);
    return frame;
}

// The run-around bits and outer margins of the document's defaults.
void TakeFlowDefaults(const CTalDoc* doc, TLFrame* frame) {
    frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FRAME_FLOW_MASK)) | (doc->m_dwFlags & DOC_FLOW_MODE);
    frame->m_rcMargin = doc->m_rcFlowMargin;
}

// The bounding box of the points.
void GetPointListBounds(const TLPointArray& points, RECT* out) {
    const POINT* p = points.GetData();
    const int n = int(points.GetSize());
    *out = {TLDrawObj::GetMinX(p, n), TLDrawObj::GetMinY(p, n), TLDrawObj::GetMaxX(p, n),
            TLDrawObj::GetMaxY(p, n)};
}

}  // namespace

TLFrame* TLTalOp::CreateLineFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att) {
    if (!page || !m_pDoc || points.GetSize() < 2) return nullptr;
    POINT a, b;
    const RECT r = ClampedEnds(page, points, &a, &b);
    TLDrawObj* obj = nullptr;
    TLFrame* frame = NewDrawingFrame(m_pDoc, page, FRAME_LINE, r, &obj);
    if (!frame) return nullptr;
    // The line keeps the direction it was drawn in.
    const POINT from = RelativeTo(r, a);
    const POINT to = RelativeTo(r, b);
    obj->BuildLine(&from, &to);
    return FinishDrawingFrame(m_pDoc, frame, obj, att);
}

TLFrame* TLTalOp::CreateRectangleFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att,
                                       BOOL bMinSize) {
    if (!page || !m_pDoc || points.GetSize() < 1) return nullptr;
    RECT r = ClampedBox(page, points);
    if (bMinSize) GrowToMinimum(&r);
    TLDrawObj* obj = nullptr;
    TLFrame* frame = NewDrawingFrame(m_pDoc, page, FRAME_ROUNDRECT, r, &obj);
    if (!frame) return nullptr;
    // The attributes first: their corner radius gives way to the square corners.
    if (att) obj->ApplyGrapAtt(*att);
    const POINT lt = {0, 0};
    const POINT rb = {r.right - r.left, r.bottom - r.top};
    obj->BuildRoundRect(&lt, &rb, 0);
    return FinishDrawingFrame(m_pDoc, frame, obj, nullptr);
}

TLFrame* TLTalOp::CreateRoundCornerFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att) {
    if (!page || !m_pDoc || points.GetSize() < 1) return nullptr;
    RECT r = ClampedBox(page, points);
    GrowToMinimum(&r);
    TLDrawObj* obj = nullptr;
    TLFrame* frame = NewDrawingFrame(m_pDoc, page, FRAME_ROUNDRECT, r, &obj);
    if (!frame) return nullptr;
    const POINT lt = {0, 0};
    const POINT rb = {r.right - r.left, r.bottom - r.top};
    const TLGrapAtt* docAtt = m_pDoc->GetGrapAtt();
    obj->BuildRoundRect(&lt, &rb, docAtt ? docAtt->m_nCornerRadius : 0);
    return FinishDrawingFrame(m_pDoc, frame, obj, att);
}

TLFrame* TLTalOp::CreateEllipseFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att) {
    if (!page || !m_pDoc || points.GetSize() < 1) return nullptr;
    RECT r = ClampedBox(page, points);
    GrowToMinimum(&r);
    TLDrawObj* obj = nullptr;
    TLFrame* frame = NewDrawingFrame(m_pDoc, page, FRAME_ELLIPSE, r, &obj);
    if (!frame) return nullptr;
    const RECT box = {0, 0, r.right - r.left, r.bottom - r.top};
    static_cast<TLDrawEllipse*>(obj)->Create(&box);
    return FinishDrawingFrame(m_pDoc, frame, obj, att);
}

TLFrame* TLTalOp::CreatePolyFrame(TLPage* page, const TLPointArray& points, BOOL bClosed, BOOL bCurved,
                                  const TLGrapAtt* att) {
    const int n = int(points.GetSize());
    if (!page || !m_pDoc || n < 1) return nullptr;
    TLPointArray clamped;
    for (int i = 0; i < n; ++i) {
        POINT p = points[i];
        page->ClampPoint(&p);
        clamped.Add(p);
    }
    RECT r;
    GetPointListBounds(clamped, &r);
    TLDrawObj* obj = nullptr;
    TLFrame* frame = NewDrawingFrame(m_pDoc, page, FRAME_POLY, r, &obj);
    if (!frame) return nullptr;
    for (int i = 0; i < n; ++i) clamped[i] = RelativeTo(r, clamped[i]);
    if (bCurved) obj->SetCurved(1);
    if (bClosed) obj->SetClosed(1);
    static_cast<TLDrawPoly*>(obj)->Create(clamped.GetData(), n);
    return FinishDrawingFrame(m_pDoc, frame, obj, att);
}

TLFrame* TLTalOp::CreateArcFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att) {
    if (!page || !m_pDoc || points.GetSize() < 2) return nullptr;
    POINT a, b;
    const RECT r = ClampedEnds(page, points, &a, &b);
    TLDrawObj* obj = nullptr;
    TLFrame* frame = NewDrawingFrame(m_pDoc, page, FRAME_ARC, r, &obj);
    if (!frame) return nullptr;
    const POINT from = RelativeTo(r, a);
    const POINT to = RelativeTo(r, b);
    static_cast<TLDrawArc*>(obj)->Create(&from, &to);
    return FinishDrawingFrame(m_pDoc, frame, obj, att);
}

TLFrame* TLTalOp::CreatePieFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att) {
    if (!page || !m_pDoc || points.GetSize() != 3) return nullptr;
    POINT p[3] = {points[0], points[1], points[2]};
    for (POINT& q : p) page->ClampPoint(&q);
    TLDrawObj* obj = nullptr;
    TLFrame* frame = NewDrawingFrame(m_pDoc, page, FRAME_PIE, NormalRect(p[0], p[2]), &obj);
    if (!frame) return nullptr;
    auto* pie = static_cast<TLDrawPie*>(obj);
    // The second point is the centre; the slice runs from the first point to the third.
    pie->Create(&p[0], &p[2], &p[1]);
    if (att) obj->ApplyGrapAtt(*att);
    RECT logical;
    obj->GetLogicalRect(&logical);
    frame->SetRect(&logical, TRUE);
    POINT rel[3];
    for (int i = 0; i < 3; ++i) rel[i] = RelativeTo(logical, p[i]);
    pie->Create(&rel[0], &rel[2], &rel[1]);
    m_pDoc->SetModifiedFlag(TRUE);
    return frame;
}

TLFrame* TLTalOp::CreateConnectorFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att) {
    if (!page || !m_pDoc || points.GetSize() < 2) return nullptr;
    POINT a, b;
    const RECT r = ClampedEnds(page, points, &a, &b);
    TLDrawObj* obj = nullptr;
    TLFrame* frame = NewDrawingFrame(m_pDoc, page, FRAME_LINKER, r, &obj);
    if (!frame) return nullptr;
    // The route is built between the two ends in page twips with the long stubs; the frame then
    // takes the box of every route point.
    auto* linker = static_cast<TLLinker*>(obj);
    linker->BuildRoute(a.x, a.y, b.x, b.y, FALSE);
    linker->SettleInFrame(frame);
    return FinishDrawingFrame(m_pDoc, frame, obj, att);
}

TLFrame* TLTalOp::CreateTemplateFrame(TLPage* page, const TLPointArray& points, const TLGrapAtt* att,
                                      int shapeCode) {
    if (!page || !m_pDoc || points.GetSize() < 1) return nullptr;
    const RECT r = ClampedBox(page, points);
    TLFrame* frame = m_pDoc->NewFrame(FRAME_TEXTBOX);
    if (!frame) return nullptr;
    frame->SetPage(page, 0);
    frame->m_bVertical = BYTE((m_pDoc->m_dwFlags >> kDocVerticalShift) & 3);
    frame->SetRect(&r, TRUE);
    frame->m_dwFlags &= ~(kFitHeightBit | kFitWidthBit);
    // The box's first paragraph is centred: the default paragraph is centred while the text is
    // made.
    TLParaAtt* para = m_pDoc->GetDefaultParaAtt();
    const BYTE paraFlags = para ? para->m_byParaFlags : 0;
    if (para) para->m_byParaFlags = BYTE((paraFlags & 0xF0) | 2);
    m_pDoc->CreateEmptyLineList(frame);
    if (para) para->m_byParaFlags = paraFlags;
    frame->m_dwFlags = (frame->m_dwFlags & ~DWORD(FF_VALIGN_MASK)) | kVAlignCentre;
    TakeFlowDefaults(m_pDoc, frame);
    frame->m_rcInset = {0, 0, 0, 0};
    if (shapeCode >= 0 && shapeCode < kShapeCodeLimit) {
        auto* shape = new TLBorder;
        if (att) shape->ApplyGrapAtt(*att);
        const RECT origin = {0, 0, r.right - r.left, r.bottom - r.top};
        shape->SetFrameRect(&origin, -1);
        shape->SetFrameRect(&origin, shapeCode);
        if (IsWhiteFilledBorder(shapeCode)) shape->m_brush.m_crFace = RGB(255, 255, 255);
        frame->SetShapeObject(shape);
        RECT box;
        shape->GetFrameRect(&box);
        frame->m_rcInset = {std::abs(box.left - origin.left), std::abs(box.top - origin.top),
                            std::abs(box.right - origin.right), std::abs(box.bottom - origin.bottom)};
    }
    m_pDoc->SetModifiedFlag(TRUE);
    return frame;
}

TLFrame* TLTalOp::CreateRealObject(HDC, TLTrackState* st) {
    TLPage* page = st ? st->m_pPage : nullptr;
    if (m_nTool != 0 || m_nMode == MODE_SELECT || m_nMode == MODE_TEXT || !page || !m_pDoc) return nullptr;
    TLPointArray& points = st->m_Points;
    if (points.GetSize() < 1) return nullptr;
    // Every point on the device pixel grid of the zoom in use.
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        POINT p = points[i];
        DocPointToScreen(page, &p);
        ScreenPointToDoc(page, &p);
        points[i] = p;
    }
    const POINT a = points[0];
    const POINT b = points.GetSize() > 1 ? points[1] : a;
    if (m_nMode == MODE_TABLE) {
        // Tables cannot be made by drawing yet: the engine says no with a beep.
        TLFrame* table = CreateTable(page, NormalRect(a, b));
        if (!table) ::MessageBeep(0);
        return table;
    }
    if (m_nMode == MODE_TEXTBOX) {
        // Signed differences: a box drawn up or to the left counts as small on that axis. A small
        // box, or the one box the settings ask for, fits its width to its text; the height follows
        // the text as the settings say.
        const BOOL small = b.x - a.x < kSmallBoxExtent && b.y - a.y < kSmallBoxExtent;
        const BOOL fitHeight = g_AppEnv.GetByte(ENV_NEWBOX_FIT_HEIGHT) != 0;
        const BOOL fitWidth = small || g_AppEnv.GetByte(ENV_NEWBOX_FIT_WIDTH) != 0;
        g_AppEnv.SetByte(ENV_NEWBOX_FIT_WIDTH, 0);
        return CreateTextFrame(page, AtLeastOneLineHigh(m_pDoc, page, NormalRect(a, b)), fitHeight, fitWidth);
    }
    const TLGrapAtt* att = m_pDoc->GetGrapAtt();
    TLFrame* frame = nullptr;
    switch (m_nMode) {
        case 3:
            frame = CreateLineFrame(page, points, att);
            break;
        case 4:
            frame = CreateRectangleFrame(page, points, att, TRUE);
            break;
        case 5:
            frame = CreateRoundCornerFrame(page, points, att);
            break;
        case 6:
            frame = CreateEllipseFrame(page, points, att);
            break;
        case 7:
        case 8:
        case 10:
        case 12:
            frame = CreatePolyFrame(page, points, m_nMode == 8, m_nMode == 10 || m_nMode == 12, att);
            break;
        case 9:
            frame = CreateArcFrame(page, points, att);
            break;
        case 11:
            frame = CreatePieFrame(page, points, att);
            break;
        case 13:
            frame = CreateConnectorFrame(page, points, att);
            break;
        default:
            frame = CreateTemplateFrame(page, points, att, m_nTemplate);
            break;
    }
    if (!frame) {
        g_ErrorReporter.ShowUnexpectedError(kErrNoFrame);
        return nullptr;
    }
    if (!page->m_pObjectFrames) {
        // Nowhere to put it: the frame goes again (the document stays marked modified).
        g_ErrorReporter.ShowUnexpectedError(kErrNoObjectList);
        frame->Delete();
        return nullptr;
    }
    page->m_pObjectFrames->AddTail(frame);
    if (m_nMode != 13) {
        TakeFlowDefaults(m_pDoc, frame);
        if (frame->m_dwFlags & FRAME_FLOW_MASK) {
            page->AddRunAroundFrame(frame);
            TE::ReflowPage(m_pDoc, page);
        }
    }
    return frame;
}
