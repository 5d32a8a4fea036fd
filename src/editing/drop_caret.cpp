// The drop caret of a text drag: an XOR line at the text position under the pointer, erased by
// drawing it again.
#include "model/context/caret.h"
#include "model/context/drag_source.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/gdi.h"

namespace {

// Where the drop caret stands. Kept apart from the drag's source position, which names the text to
// move and must not follow the pointer.
struct DropCaret {
    CTalView* view = nullptr;
    TLTalOp* op = nullptr;
    TLLine* line = nullptr;
    WORD index = 0;
    bool shown = false;
    bool given = false;  // set without being drawn: counts as shown for the drop
};
// One drop caret serves all contexts, so op records which one drew it and has to erase it.
DropCaret s_drop;

const int kPenStyle = PS_DOT;
const int kPenWidth = 3;
// White under XOR inverts every colour bit, so a second identical stroke restores the pixels.
const COLORREF kPenColor = 0xFFFFFF;

}  // namespace

void TLTalOp::ShowDropCaret(CTalView* view, POINT ptClient) {
    if (!view || !m_pDoc || !m_pCaret) return;
    if (!g_DragSourcePos.m_pLine) {
        // No text is being dragged.
        s_drop.view = nullptr;
        return;
    }
    TLLine* line = nullptr;
    WORD index = 0;
    TLFrame* frame = HitTestAtScreenPoint(&ptClient);
    if (frame && (frame->m_pPage || frame->GetFirstLine())) {
        int x = ptClient.x, y = ptClient.y;
        ScreenToFrame(frame, &x, &y);
        // A failed search may have touched line, so it is cleared and the pointer counts as being
        // over no text.
        if (!m_pCaret->FindPositionAt(frame, x, y, &line, &index)) line = nullptr;
    }
    if (!line) {
        HideDropCaret();
        return;
    }
    // An unmoved caret is left alone, which spares an erase and redraw on each pointer move.
    if (s_drop.shown && s_drop.view == view && s_drop.line == line && s_drop.index == index) return;
    // The old line must be erased before the fields below are overwritten, because erasing draws
    // from them.
    HideDropCaret();
    s_drop.given = false;
    s_drop.view = view;
    s_drop.op = this;
    s_drop.line = line;
    s_drop.index = index;
    DrawDropCaret(view, line, index);
    s_drop.shown = true;
}

void TLTalOp::HideDropCaret() {
    if (!s_drop.shown) return;
    // Only the flag is cleared: line and index stay readable through GetDropPosition after hiding.
    s_drop.shown = false;
    if (s_drop.op && s_drop.op->m_pDoc) s_drop.op->DrawDropCaret(s_drop.view, s_drop.line, s_drop.index);
}

void TLTalOp::DrawDropCaret(CTalView* view, TLLine* line, WORD index) {
    // The same tests apply to drawing and erasing, and a line whose m_nY is -1 gets no stroke.
    if (g_bPrinting || !view || view != m_pView || !line || line->m_nY == -1) return;
    TLFrame* frame = line->GetFrame();
    if (!frame || !frame->m_pPage) return;
    const RECT& fr = frame->m_rect;
    const int along = TLLine::GetCharX(m_pDoc, line, index);
    const int top = line->m_nY - line->m_nAscent;
    const int bottom = line->m_nY + line->m_nExtra;
    POINT a, b;
    // In a vertical frame lines stack from the right edge leftwards and text runs down. With right
    // 1000, top 10 and bottom 60, the stroke spans x 940 to 990 at height fr.top + along.
    if (frame->m_bVertical) {
        a = {fr.right - bottom, fr.top + along};
        b = {fr.right - top, fr.top + along};
    } else {
        a = {fr.left + along, fr.top + top};
        b = {fr.left + along, fr.top + bottom};
    }
    DocPointToScreen(frame->m_pPage, &a);
    DocPointToScreen(frame->m_pPage, &b);
    HDC hdc = GetDC();
    if (!hdc) return;
    HPEN pen = CreatePen(kPenStyle, kPenWidth, kPenColor);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    const int oldRop = SetROP2(hdc, R2_XORPEN);
    MoveToEx(hdc, a.x, a.y, nullptr);
    LineTo(hdc, b.x, b.y);
    SetROP2(hdc, oldRop);
    // The pen has to leave the device context before it can be deleted.
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    ReleaseDC(hdc);
}

TLLine* TLTalOp::GetDropPosition(WORD* index, BOOL* shown) {
    if (index) *index = s_drop.index;
    if (shown) *shown = s_drop.shown || s_drop.given;
    return s_drop.line;
}

void TLTalOp::SetDropPosition(TLLine* line, WORD index) {
    // Erased while the old line and index are still stored; the new position is recorded without
    // drawing, and a null line withdraws it.
    if (s_drop.shown && s_drop.op) s_drop.op->HideDropCaret();
    s_drop.line = line;
    s_drop.index = index;
    s_drop.given = line != nullptr;
}

void TLTalOp::ForgetDropPosition() {
    if (s_drop.shown && s_drop.op) s_drop.op->HideDropCaret();
    s_drop = DropCaret();
}

// Nothing is erased here; the reset drops the pointers so that no later hide calls through this
// op.
void TLTalOp::ForgetDropCaretOf(const TLTalOp* op) {
    if (s_drop.op == op) s_drop = DropCaret();
}
