// Dragging a guide line of a page with the pen: a grey XOR line follows the pointer across the
// view; where the pen comes up the guide moves to, or it goes when dropped outside the view, on
// another page or onto another guide.
#include "model/context/tal_op.h"
#include "model/document/page.h"
#include "model/document/shell_services.h"
#include "objedit/track_state.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace {

const COLORREF kGuideDragGrey = RGB(192, 192, 192);

// The guide line at client point p across the client rectangle.
void DrawGuideDragLine(HDC hdc, const RECT& client, BOOL vertical, POINT p) {
    if (vertical) {
        MoveToEx(hdc, p.x, client.top, nullptr);
        LineTo(hdc, p.x, client.bottom);
    } else {
        MoveToEx(hdc, client.left, p.y, nullptr);
        LineTo(hdc, client.right, p.y);
    }
}

}  // namespace

BOOL TLTalOp::TrackGuideLine(TLTrackState* st) {
    if (!st || st->m_nHitIndex < 1 || st->m_nHitIndex > MAX_GUIDES) return FALSE;
    if (st->m_nHitKind != HIT_VGUIDE && st->m_nHitKind != HIT_HGUIDE) return FALSE;
    TLPage* page = st->m_pPage;
    if (!page) return FALSE;
    const BOOL vertical = st->m_nHitKind == HIT_VGUIDE;
    const int index = st->m_nHitIndex;
    RECT client = {0, 0, 0, 0};
    if (HWND hwnd = g_ShellServices.GetViewWindow(this)) ::GetClientRect(hwnd, &client);
    HDC hdc = GetDC();
    if (!hdc) return FALSE;
    const int oldRop = SetROP2(hdc, R2_XORPEN);
    HPEN pen = CreatePen(PS_SOLID, 1, kGuideDragGrey);
    HGDIOBJ oldPen = SelectObject(hdc, pen);

    POINT last = st->m_ptClient;
    BOOL drawn = FALSE;
    BOOL cancelled = FALSE;
    st->m_nKeyEnd = 0;
    for (;;) {
        // The program ending, like Escape, leaves the guide where it was.
        if (!TrackMouseModal(st) || st->m_nKeyEnd == TRACK_KEY_ESCAPE) {
            cancelled = TRUE;
            break;
        }
        // Enter ends as a release where the line is.
        if (st->m_nKeyEnd == TRACK_KEY_ENTER) break;
        const POINT p = st->m_ptMsg;
        if (!drawn || p.x != last.x || p.y != last.y) {
            if (drawn) DrawGuideDragLine(hdc, client, vertical, last);
            drawn = TRUE;
            DrawGuideDragLine(hdc, client, vertical, p);
            FollowRulers(this, page, p);
            last = p;
        }
        if (st->m_nMsg == WM_LBUTTONUP) break;
    }
    if (drawn) DrawGuideDragLine(hdc, client, vertical, last);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    SetROP2(hdc, oldRop);
    ReleaseDC(hdc);

    if (drawn && !cancelled) {
        const BOOL inside =
            last.x >= client.left && last.x < client.right && last.y >= client.top && last.y < client.bottom;
        if (!inside || PageFromPoint(last.x, last.y, TRUE) != page) {
            if (vertical)
                page->RemoveVGuide(index);
            else
                page->RemoveHGuide(index);
        } else {
            POINT at = last;
            ScreenPointToDoc(page, &at);
            if (vertical)
                page->MoveVGuide(index, at.x, g_nHitTolerance);
            else
                page->MoveHGuide(index, at.y, g_nHitTolerance);
        }
    }
    return TRUE;
}
