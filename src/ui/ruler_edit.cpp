// Editing with the ruler: dragging indents and tab stops and applying them to the caret paragraph,
// adding and removing stops, and dragging guide lines out of either ruler onto the page.
#include <algorithm>
#include <utility>

#include "model/base/unit_table.h"
#include "model/context/tal_op.h"
#include "model/document/page.h"
#include "model/settings/view_option.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "ui/ruler.h"
#include "ui/ruler_bitmaps.h"

namespace {

// The least room between the right indent and the left or first-line indent, twips.
const int kIndentGap = 600;
// How near an existing guide a new one may lie, twips.
const int kGuideTolerance = 120;

// The upper bounds are exclusive, like the right and bottom of the rectangle DrawCornerBox fills.
bool InCornerBox(CPoint point) {
    return point.x >= 0 && point.x < 24 && point.y >= 0 && point.y < 24;
}

// Rounds to the nearest multiple of step.
int Snap(int x, int step) {
    if (step <= 0) return x;
    int v = x + step / 2;
    int q = v / step;
    // Integer division truncates toward zero, so negative values need one step more. Snap(-100,
    // 120) gives v = -40 and q = 0, lowered to -1, hence -120; without this the result would be 0.
    if (v < 0 && v % step) --q;
    return q * step;
}

}  // namespace

// Picks what the press grabs and starts the drag. The corner box opens the menu, a marker is
// dragged, a free place in the text band creates a tab stop, and anything else pulls out a guide.
void CTalRuler::OnLButtonDown(UINT nFlags, CPoint point) {
    if (g_RulerDrag.m_nMode != RULER_DRAG_NONE) return;
    if (!m_bVertical && InCornerBox(point)) {
        OnRButtonDown(nFlags, point);
        return;
    }
    if (!m_bParaMarkers) {
        StartGuideDrag(point);
        return;
    }
    CTalRulerMarker* target = nullptr;
    // The test order decides which marker wins where several overlap: left indent, first line,
    // right indent, then the tab stops by slot.
    if (m_leftIndent.HitTest(point.x, point.y))
        target = &m_leftIndent;
    else if (m_firstLine.HitTest(point.x, point.y))
        target = &m_firstLine;
    else if (m_rightIndent.HitTest(point.x, point.y))
        target = &m_rightIndent;
    for (int i = 0; !target && i < kTabCount; ++i)
        if (m_tabs[i].HitTest(point.x, point.y)) target = &m_tabs[i];
    if (!target) {
        const int top = m_cyTopBorder;
        const int bandStart = Origin() + TwipsToPixels(m_rcMargin.left);
        const int bandEnd = Origin() + TwipsToPixels(m_szPage.cx - m_rcMargin.right);
        const bool inBand =
            point.y >= top && point.y <= top + 16 && point.x >= bandStart && point.x <= bandEnd;
        if (!inBand) {
            StartGuideDrag(point);
            return;
        }
        for (CTalTabMarker& tab : m_tabs)
            if (tab.m_nPos == 0) {
                // Only the kind is set here; the slot gets its position from the Track call below,
                // so a plain click without movement is enough to add a stop.
                tab.m_nKind = g_nRulerTabKind;
                target = &tab;
                break;
            }
        // Ten stops in use: nothing more is added.
        if (!target) return;
    }
    m_pTarget = target;
    SetCapture();
    g_RulerDrag.m_nMode = RULER_DRAG_MARKER;
    // The limits depend on m_pTarget, and Track needs both the limits and the cached view
    // rectangle for the drag line, so this order has to stay.
    SetDragLimits();
    if (m_pView && m_pView->m_hWnd) m_pView->GetClientRect(&m_rcDragView);
    Track(point);
}

void CTalRuler::StartGuideDrag(CPoint point) {
    g_RulerDrag.m_nMode = m_bVertical ? RULER_DRAG_VGUIDE : RULER_DRAG_HGUIDE;
    g_RulerDrag.m_pGuideRuler = this;
    // ShowDragLine reads the mode, this point and the view rectangle, so all three are set before
    // it runs.
    g_RulerDrag.m_ptGuide = point;
    if (m_pView && m_pView->m_hWnd) m_pView->GetClientRect(&m_rcDragView);
    SetCapture();
    ShowDragLine(TRUE);
}

void CTalRuler::SetDragLimits() {
    const int o = m_rcMargin.left;
    const int end = o + TextWidth();
    int& lower = g_RulerDrag.m_nLower;
    int& upper = g_RulerDrag.m_nUpper;
    if (m_pTarget == &m_firstLine || m_pTarget == &m_leftIndent) {
        lower = o;
        upper = m_rightIndent.m_nPos - kIndentGap;
        if (m_pTarget == &m_leftIndent && m_leftIndent.m_bLinked) {
            // The first-line marker moves along and must stay inside too.
            const int box = m_leftIndent.m_nPos;
            const int first = m_firstLine.m_nPos;
            // With the margin at 1440, the box at 2880 and the first line at 2160, the lower limit
            // becomes 2160, where the first line just reaches 1440. A first line to the right of
            // the box lowers the upper limit in the same way.
            lower += std::max(0, box - first);
            upper -= std::max(0, first - box);
        }
    } else if (m_pTarget == &m_rightIndent) {
        // The right indent is held off whichever of the two left markers lies further right.
        lower = std::max(m_leftIndent.m_nPos, m_firstLine.m_nPos) + kIndentGap;
        upper = end;
    } else {
        // The lower limit is the margin itself, and ApplyMarkers drops a stop that ends there.
        lower = o;
        upper = end;
    }
}

void CTalRuler::Track(CPoint point) {
    if (g_RulerDrag.m_nMode == RULER_DRAG_MARKER) {
        if (!m_pTarget) return;
        int x = PixelsToTwips(point.x);
        // A non-negative key state means Alt is up; holding Alt moves the marker without snapping.
        if (::GetKeyState(VK_MENU) >= 0) x = Snap(x, g_UnitTable[m_nUnit < 5 ? m_nUnit : 1].m_nSnap);
        const int top = m_cyTopBorder;
        const BOOL inside = point.x >= Origin() &&
                            point.x <= Origin() + TwipsToPixels(m_szPage.cx - m_rcMargin.right) &&
                            point.y >= top && point.y <= top + 16;
        // The line is erased before the marker moves and drawn again from its new position.
        // UpdateWindow repaints the ruler in between, so marker and line stay together during the
        // drag.
        ShowDragLine(FALSE);
        m_pTarget->TrackTo(x, inside);
        if (m_hWnd) UpdateWindow();
        ShowDragLine(TRUE);
        return;
    }
    ShowDragLine(FALSE);
    g_RulerDrag.m_ptGuide = point;
    ShowDragLine(TRUE);
    // Both rulers' caret marks follow the pointer over a page.
    TLTalOp* op = ViewOp();
    if (!op || !m_pView || !m_pView->m_hWnd) return;
    POINT pt{};
    // Off every page the caret marks stay where they were.
    if (!PageAtPoint(op, point, &pt)) return;
    ForEachRuler(m_pView, [&](CTalRuler* ruler) { ruler->MoveCaretMark(pt.x, pt.y); });
}

void CTalRuler::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() != this || g_RulerDrag.m_nMode == RULER_DRAG_NONE) return;
    if (g_RulerDrag.m_nMode == RULER_DRAG_MARKER && !m_pTarget) return;
    Track(point);
}

void CTalRuler::OnLButtonUp(UINT, CPoint point) {
    if (GetCapture() != this || g_RulerDrag.m_nMode == RULER_DRAG_NONE) return;
    const int mode = g_RulerDrag.m_nMode;
    if (mode == RULER_DRAG_MARKER && !m_pTarget) return;
    ShowDragLine(FALSE);
    // Cleared before the release because ReleaseCapture sends the capture change at once;
    // OnCaptureChanged then sees no drag and returns instead of cancelling this one. The local
    // copy of the mode still tells what to apply.
    g_RulerDrag.m_nMode = RULER_DRAG_NONE;
    ::ReleaseCapture();
    if (mode == RULER_DRAG_MARKER)
        ApplyMarkers();
    else
        AddGuide(point);
    g_RulerDrag.m_pGuideRuler = nullptr;
    m_pTarget = nullptr;
}

void CTalRuler::OnCaptureChanged(CWnd* pWnd) {
    CControlBar::OnCaptureChanged(pWnd);
    if (g_RulerDrag.m_nMode == RULER_DRAG_NONE || pWnd == this) return;
    // Ignores a guide drag that belongs to the other ruler; the next test does the same for a
    // marker drag, which has its target only in the ruler that started it.
    if (g_RulerDrag.m_nMode != RULER_DRAG_MARKER && g_RulerDrag.m_pGuideRuler != this) return;
    if (g_RulerDrag.m_nMode == RULER_DRAG_MARKER && !m_pTarget) return;
    // The markers come back to the paragraph's values at the next synchronisation.
    ShowDragLine(FALSE);
    g_RulerDrag.m_nMode = RULER_DRAG_NONE;
    g_RulerDrag.m_pGuideRuler = nullptr;
    m_pTarget = nullptr;
}

void CTalRuler::ApplyMarkers() {
    const int o = m_rcMargin.left;
    int* info = g_RulerInfo.m_nWord;
    info[TLRulerInfo::kFirstLine] = m_firstLine.m_nPos - o;
    // With the margin at 1440, first line at 1800 and left indent at 2160, the block gets 360 and
    // 360. The value is negative when the first line starts right of the left indent.
    info[TLRulerInfo::kLeftLess] = m_leftIndent.m_nPos - info[TLRulerInfo::kFirstLine] - o;
    info[TLRulerInfo::kRight] = TextWidth() - (m_rightIndent.m_nPos - o);
    std::pair<int, int> tabs[kTabCount];
    for (int i = 0; i < kTabCount; ++i) tabs[i] = {m_tabs[i].m_nPos, m_tabs[i].m_nKind};
    // Free slots hold 0 and sort to the front. Stability keeps slot order among equal positions,
    // so the lower slot's kind survives a clash.
    std::stable_sort(std::begin(tabs), std::end(tabs),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A stop dragged off the band, onto the margin or onto another stop is dropped.
    int count = 0;
    // Starting from the margin makes a stop on it count as a duplicate. With margin 1440,
    // positions 0, 1440, 2880, 2880 and 4320 leave two stops, stored as 1440 and 2880.
    int previous = o;
    for (const auto& [pos, kind] : tabs) {
        if (pos == 0 || pos == previous) continue;
        info[TLRulerInfo::kTabPos + count] = pos - o;
        info[TLRulerInfo::kTabKind + count] = kind;
        previous = pos;
        ++count;
    }
    for (int i = count; i < kTabCount; ++i)
        info[TLRulerInfo::kTabPos + i] = info[TLRulerInfo::kTabKind + i] = 0;
    info[TLRulerInfo::kTabCount] = count;

    TLTalOp* op = ViewOp();
    if (!op) return;
    TLParaAttChange change{};
    // The paragraph's present attributes are read first, the ruler's values laid over them, and
    // the mask then names only the groups the ruler edits.
    op->GetCurrentParaAtt(&change, FALSE);
    change.m_att.FromRulerInfo(info);
    change.m_dwMask = PAM_INDENT | PAM_LEFT | PAM_RIGHT | PAM_TABS;
    op->ApplyParaAtt(&change, FALSE, 0);
}

TLPage* CTalRuler::PageAtPoint(TLTalOp* op, CPoint point, POINT* pDoc) const {
    // From the ruler's client pixels to the view's, through the screen: the rulers do not share
    // the view's offset.
    POINT pt = point;
    ClientToScreen(&pt);
    m_pView->ScreenToClient(&pt);
    TLPage* page = op->PageFromPoint(pt.x, pt.y, TRUE);
    // With no page the output still holds view pixels, so callers must test the returned page
    // before using the point.
    if (page) op->ScreenPointToDoc(page, &pt);
    *pDoc = pt;
    return page;
}

void CTalRuler::AddGuide(CPoint point) {
    TLTalOp* op = ViewOp();
    if (!op || !m_pView || !m_pView->m_hWnd) return;
    POINT pt{};
    TLPage* page = PageAtPoint(op, point, &pt);
    if (!page) return;
    if (m_bVertical)
        page->AddVGuide(pt.x, kGuideTolerance);
    else
        page->AddHGuide(pt.y, kGuideTolerance);
    // Guides are switched on if they were hidden, so the one just added can be seen.
    if (!op->m_ViewOption.Get(VO_GUIDES_SHOWN)) {
        op->m_ViewOption.Set(VO_GUIDES_SHOWN, 1);
        m_pView->Invalidate();
    }
}

// Drawing the same XOR line twice restores the view, so each show must be preceded by a hide, and
// the hide must repeat the exact place, pen and direction.
void CTalRuler::ShowDragLine(BOOL bShow) {
    if (!m_pView || !m_pView->m_hWnd || !m_hWnd) return;
    // Hiding a line that is not drawn would paint one instead.
    if (!bShow && !m_bDragLine) return;
    const int mode = g_RulerDrag.m_nMode;
    POINT at = m_ptDragLine;
    if (bShow) {
        if (mode == RULER_DRAG_MARKER) {
            if (!m_pTarget) return;
            const int x = Origin() + TwipsToPixels(m_pTarget->m_nPos);
            // A marker at or before the page's edge gets no line.
            if (x <= Origin()) return;
            at = {x, 0};
        } else if (mode == RULER_DRAG_HGUIDE || mode == RULER_DRAG_VGUIDE) {
            at = g_RulerDrag.m_ptGuide;
        } else {
            return;
        }
        ClientToScreen(&at);
        m_pView->ScreenToClient(&at);
    }
    CDC* pDC = m_pView->GetDC();
    if (!pDC) return;
    HDC hdc = pDC->m_hDC;
    MakeRulerResources();
    // Kept from the time of drawing, so erasing picks the same pen and direction whatever the drag
    // mode is by then.
    if (bShow) m_nDragLineMode = mode;
    HGDIOBJ oldPen = ::SelectObject(
        hdc, m_nDragLineMode == RULER_DRAG_MARKER ? g_RulerRes.m_hDashPen : g_RulerRes.m_hDotPen);
    const int oldRop = ::SetROP2(hdc, R2_XORPEN);
    if (m_nDragLineMode == RULER_DRAG_HGUIDE) {
        ::MoveToEx(hdc, m_rcDragView.left, at.y, nullptr);
        ::LineTo(hdc, m_rcDragView.right, at.y);
    } else {
        ::MoveToEx(hdc, at.x, m_rcDragView.top, nullptr);
        ::LineTo(hdc, at.x, m_rcDragView.bottom);
    }
    ::SetROP2(hdc, oldRop);
    ::SelectObject(hdc, oldPen);
    m_pView->ReleaseDC(pDC);
    m_ptDragLine = at;
    m_bDragLine = bShow;
}
