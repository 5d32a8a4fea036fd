// The ruler's markers: where they lie, what a press hits and how a drag moves them.
#include <algorithm>

#include "platform/win/user.h"
#include "ui/ruler.h"
#include "ui/ruler_bitmaps.h"

RECT CTalRulerMarker::GetRect() const {
    const SIZE size = RulerMarkerSize(m_nKind);
    if (!m_pRuler) return {0, 0, 0, 0};
    // Centres the marker on its position. With an origin of 40, a position that converts to 100
    // pixels and a width of 9, x is 40 + 100 - 4 = 136 and the rectangle runs from 136 to 145.
    const int x = m_pRuler->Origin() + m_pRuler->TwipsToPixels(m_nPos) - size.cx / 2;
    const int y = m_pRuler->m_cyTopBorder + m_nTop;
    return {x, y, x + size.cx, y + size.cy};
}

BOOL CTalRulerMarker::HitTest(int x, int y) {
    const RECT r = GetRect();
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void CTalRulerMarker::SetPosition(int twips) {
    if (twips == m_nPos) return;
    const bool shown = m_pRuler && m_pRuler->m_hWnd;
    if (shown) {
        // GetRect works from m_nPos, so the old rectangle must be taken before the assignment
        // below and the new one after it; otherwise the old picture would stay on the ruler.
        const RECT old = GetRect();
        ::InvalidateRect(m_pRuler->m_hWnd, &old, TRUE);
    }
    m_nPos = twips;
    if (shown) {
        const RECT now = GetRect();
        ::InvalidateRect(m_pRuler->m_hWnd, &now, TRUE);
    }
}

void CTalRulerMarker::TrackTo(int twips, BOOL) {
    // On a text band too narrow for the marker the limits cross: it then stays where it is.
    if (g_RulerDrag.m_nLower > g_RulerDrag.m_nUpper) return;
    // std::clamp needs its lower bound not above the upper one, which the return above ensures.
    SetPosition(std::clamp(twips, g_RulerDrag.m_nLower, g_RulerDrag.m_nUpper));
}

BOOL CTalIndentMarkerPair::HitTest(int x, int y) {
    // Each press decides the link anew: a hit on the pair's own rectangle links the first-line
    // marker, while a hit on the triangle alone leaves it unlinked.
    m_bLinked = FALSE;
    if (CTalRulerMarker::HitTest(x, y)) {
        m_bLinked = TRUE;
        return TRUE;
    }
    return m_triangle.HitTest(x, y);
}

void CTalIndentMarkerPair::SetPosition(int twips) {
    // Taken before the base call overwrites m_nPos. Moving from 500 to 700 gives 200, so a linked
    // first-line marker at 800 goes to 1000.
    const int delta = twips - m_nPos;
    CTalRulerMarker::SetPosition(twips);
    m_triangle.SetPosition(twips);
    if (m_bLinked && m_pFirstLine && delta) m_pFirstLine->SetPosition(m_pFirstLine->m_nPos + delta);
}

void CTalIndentMarkerPair::SetTop(int y) {
    m_triangle.SetTop(y);
    CTalRulerMarker::SetTop(y + 8);
}

void CTalIndentMarkerPair::SetRuler(CTalRuler* ruler) {
    CTalRulerMarker::SetRuler(ruler);
    m_triangle.SetRuler(ruler);
}

BOOL CTalTabMarker::HitTest(int x, int y) {
    // Position 0 stands for an unused tab slot, which SyncWithCaret sets, so such a marker can't
    // be hit.
    return m_nPos != 0 && CTalRulerMarker::HitTest(x, y);
}

void CTalTabMarker::TrackTo(int twips, BOOL bInside) {
    if (bInside)
        CTalRulerMarker::TrackTo(twips, bInside);
    else
        SetPosition(std::max(g_RulerDrag.m_nLower, 0));
}
