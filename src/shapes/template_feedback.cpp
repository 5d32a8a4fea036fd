// What a template shows on the view while it is worked on: the XOR marks of its connection points
// while a connector end is tracked over it, the highlight of the point under that end, its control
// handles, and the tracking rectangle and patterned outline.
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/res_loaders.h"
#include "res/bitmap_ids.h"
#include "shapes/template.h"

namespace {

// One XOR square of the connection-point marks.
void XorSquare(HDC dc, int x, int y) {
    // Rectangle leaves out its right and bottom edges, so + 4 against - 3 centres the square: 7
    // pixels, from x - 3 to x + 3, when a pen draws the border.
    Rectangle(dc, x - 3, y - 3, x + 4, y + 4);
}

// The pattern of a tracking outline style.
UINT TrackPatternOf(int style) {
    if (style == 0) return IDB_TRACK_PATTERN_0;
    return style == 1 ? IDB_TRACK_PATTERN_1 : IDB_TRACK_PATTERN_OTHER;
}

}  // namespace

// The points go to the DC as they are stored, unlike in DrawHandleMarks, which maps them through
// op. Because of the XOR mode a second identical call takes the squares off again.
void TLTemplate::DrawHandles(CDC* pDC) const {
    if (!pDC || !pDC->m_hDC) return;
    HDC dc = pDC->m_hDC;
    HBRUSH brush = CreateSolidBrush(0xFFFF00);
    const int rop = SetROP2(dc, R2_XORPEN);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    for (int i = 0; m_pConnPoints && i < m_nConnPoints; ++i)
        XorSquare(dc, m_pConnPoints[i].x, m_pConnPoints[i].y);
    // The brush must be out of the DC before DeleteObject, which fails on a selected object.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetROP2(dc, rop);
    DeleteObject(brush);
}

void TLTemplate::DrawHandleMarks(CDC* pDC, const TLTalOp* op, const TLFrame* frame) const {
    if (!pDC || !pDC->m_hDC || !op || !frame) return;
    HDC dc = pDC->m_hDC;
    HBRUSH brush = CreateSolidBrush(0xFF00FF);
    const int rop = SetROP2(dc, R2_XORPEN);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    for (int i = 0; m_pConnPoints && i < m_nConnPoints; ++i) {
        // Copies, because FrameToScreen writes its result through the pointers and the stored
        // points must stay in frame coordinates.
        int x = m_pConnPoints[i].x, y = m_pConnPoints[i].y;
        op->FrameToScreen(frame, &x, &y);
        XorSquare(dc, x, y);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetROP2(dc, rop);
    DeleteObject(brush);
}

// The marks are XORed, so drawing and erasing are the same call and the flag keeps the two in
// strict turn. Between Show and Hide the mapping of op and frame and the points themselves must
// not change, or the second pass misses the first and leaves marks behind.
void TLTemplate::ShowHandles(CDC* pDC, const TLTalOp* op, const TLFrame* frame) {
    if (m_bHandlesShown) return;
    DrawHandleMarks(pDC, op, frame);
    m_bHandlesShown = 1;
}

void TLTemplate::HideHandles(CDC* pDC, const TLTalOp* op, const TLFrame* frame) {
    if (!m_bHandlesShown) return;
    DrawHandleMarks(pDC, op, frame);
    m_bHandlesShown = 0;
}

// Toggles the highlight of one connection point; an index out of range draws nothing. op must not
// be null, which TrackHandle checks before it calls.
void TLTemplate::DrawTrackMark(CDC* pDC, const TLTalOp* op, const TLFrame* frame, int index, int t) const {
    if (!pDC || !pDC->m_hDC || !m_pConnPoints || index < 0 || index >= m_nConnPoints) return;
    HDC dc = pDC->m_hDC;
    int x = m_pConnPoints[index].x, y = m_pConnPoints[index].y;
    op->FrameToScreen(frame, &x, &y);
    const int saved = SaveDC(dc);
    HPEN pen = CreatePen(PS_SOLID, 2, 0x00FFFF);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_XORPEN);
    // The box grows by t on each side and stays centred on the point: t = 4 runs from x - 6 to x +
    // 6, the far edge x + 7 being exclusive.
    Rectangle(dc, x - 2 - t, y - 2 - t, x + t + 3, y + t + 3);
    RestoreDC(dc, saved);
    DeleteObject(pen);
}

// Returns 1 while a connection point lies within the tolerance, else 0. m_nActiveHandle is the
// highlighted point, -1 for none. Going from point 2 to point 3 XORs 2 away, draws 3 and stores 3.
// The tolerance must stay the same between calls, since it sets the size of the box to be erased.
int TLTemplate::TrackHandle(CDC* pDC, const TLTalOp* op, const TLFrame* frame, int x, int y, int tolerance) {
    if (!op || !frame) return 0;
    const int t = op->DocToScreenY(tolerance);
    const int found = FindHandleNear(x, y, tolerance);
    if (found >= 0) {
        // Still the same point: drawing again would erase its highlight.
        if (found == m_nActiveHandle) return 1;
        if (m_nActiveHandle >= 0) DrawTrackMark(pDC, op, frame, m_nActiveHandle, t);
        DrawTrackMark(pDC, op, frame, found, t);
        m_nActiveHandle = found;
        return 1;
    }
    if (m_nActiveHandle >= 0) {
        DrawTrackMark(pDC, op, frame, m_nActiveHandle, t);
        m_nActiveHandle = -1;
    }
    return 0;
}

void TLTemplate::ShowControlHandles(CDC* pDC) {
    if (m_bControlHandlesShown) return;
    DrawControlHandles(pDC);
    m_bControlHandlesShown = 1;
}

void TLTemplate::HideControlHandles(CDC* pDC) {
    if (!m_bControlHandlesShown) return;
    DrawControlHandles(pDC);
    m_bControlHandlesShown = 0;
}

void TLTemplate::DrawTrackRect(CDC* pDC, const RECT& rect, int rop, COLORREF colour) const {
    if (!pDC || !pDC->m_hDC) return;
    HDC dc = pDC->m_hDC;
    const int saved = SaveDC(dc);
    HBRUSH brush = CreateSolidBrush(colour);
    SelectObject(dc, brush);
    // With R2_XORPEN the black pen leaves the border pixels unchanged, so only the inside shows;
    // other modes passed in rop may draw the border too.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SetROP2(dc, rop);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    RestoreDC(dc, saved);
    DeleteObject(brush);
}

void TLTemplate::DrawTrackOutline(CDC* pDC, const RECT& rect, int style) const {
    if (!pDC || !pDC->m_hDC) return;
    HBITMAP pattern = LoadBitmapW(nullptr, MAKEINTRESOURCEW(TrackPatternOf(style)));
    if (!pattern) return;
    HDC dc = pDC->m_hDC;
    HBRUSH brush = CreatePatternBrush(pattern);
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, brush);
    // The pattern overwrites the view, so a second call does not erase the outline as it does with
    // the XOR marks.
    SetROP2(dc, R2_COPYPEN);
    const RECT& r = rect;
    // The four bars: top, right, bottom, left.
    Rectangle(dc, r.left - 1, r.top - 1, r.right + 3, r.top + 1);
    // With the null pen Rectangle fills one pixel less in width and height, so each bar is one
    // pixel thick: this one, from right to right + 2, fills only the column at right, just outside
    // the rect.
    Rectangle(dc, r.right, r.top - 1, r.right + 2, r.bottom + 3);
    Rectangle(dc, r.left - 1, r.bottom, r.right + 3, r.bottom + 2);
    Rectangle(dc, r.left - 1, r.top - 1, r.left + 1, r.bottom + 3);
    RestoreDC(dc, saved);
    DeleteObject(brush);
    // Deleting a pattern brush does not delete its bitmap, so the bitmap goes separately.
    DeleteObject(pattern);
}
