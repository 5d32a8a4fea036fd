// The ruler following the caret: page geometry, the caret paragraph's indents and tabs, and the
// page origin, read at every idle update while no drag runs.
#include "layout/view_flags.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/format/para_att_array.h"
#include "model/settings/paper_size.h"
#include "objedit/track_state.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "ui/ruler.h"

// In an asked sync the marker moves through SetPosition, which invalidates its old and new places.
// Otherwise the position is only stored, and since that bypasses the pair's SetPosition, the
// triangle of the left indent has to be set as well.
void CTalRuler::PlaceMarker(CTalRulerMarker* marker, int twips) {
    if (g_RulerDrag.m_bSyncAsked) {
        marker->SetPosition(twips);
        return;
    }
    marker->m_nPos = twips;
    if (marker == &m_leftIndent) m_leftIndent.m_triangle.m_nPos = twips;
}

void CTalRuler::SyncWithCaret() {
    TLTalOp* op = ViewOp();
    if (!op || !op->m_pDoc) return;
    const BOOL asked = g_RulerDrag.m_bSyncAsked;
    if (asked && !op->m_ViewOption.Get(VO_RULERS)) return;
    TLPage* page = op->GetCurPage(FALSE);
    if (!page || !page->m_pPaper) return;

    TLFrame* frame = nullptr;
    TLLine* line = nullptr;
    TLCaret* caret = op->m_pCaret;
    // The line of a shown or selecting caret comes first; failing that, the first line of the
    // first selected frame, if it is a text frame. With neither, the ruler has no paragraph to
    // show.
    if (caret && (caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_SELECTION) && caret->m_pLine) {
        line = caret->m_pLine;
        frame = line->GetFrame();
    } else if (op->m_pSelection && op->m_pSelection->GetFirst()) {
        TLFrame* selected = op->m_pSelection->GetFirstFrame();
        if (selected && IsTextFrameKind(selected)) {
            frame = selected;
            line = selected->GetFirstLine();
        }
    }
    const BYTE oldMarkers = m_bParaMarkers;
    if (!frame || !line) {
        // Without a paragraph the markers go, and the ruler is redrawn only if it had shown them.
        // Geometry, unit, zoom and origin keep their last values.
        m_bParaMarkers = 0;
        if (asked && oldMarkers && m_hWnd) Invalidate();
        return;
    }

    const SIZE page_size = {LONG(page->m_pPaper->m_nWidth), LONG(page->m_pPaper->m_nHeight)};
    // The margins are distances from the page's edges, not coordinates: on a page 12000 wide, a
    // frame whose right edge is at 10500 has a right margin of 1500.
    const RECT margins = {frame->m_rect.left, frame->m_rect.top, page_size.cx - frame->m_rect.right,
                          page_size.cy - frame->m_rect.bottom};
    // Compared before the members take the new values, since the redraw further down depends on
    // this result.
    const bool geometryChanged =
        page_size.cx != m_szPage.cx || page_size.cy != m_szPage.cy || !::EqualRect(&margins, &m_rcMargin);
    m_szPage = page_size;
    m_rcMargin = margins;

    // Paragraph markers appear only on the horizontal ruler, and only for a frame whose
    // m_bVertical is 0.
    m_bParaMarkers = !m_bVertical && frame->m_bVertical == 0;
    if (m_bParaMarkers) {
        // The view's own paragraph attributes go before the document's; with neither array, the
        // defaults set below stay in force.
        const TLParaAttArray* atts = op->m_pParaAtts ? op->m_pParaAtts : op->m_pDoc->m_pParaAttArray.get();
        TLParaAtt att;
        TLParaAtt::SetDefault(&att);
        if (atts) att = atts->GetAtOrDefault(line->m_nParaAtt);
        int* info = g_RulerInfo.m_nWord;
        att.ToRulerInfo(info);
        const int o = m_rcMargin.left;
        // A link left from an earlier press would make the left indent drag the first-line marker
        // away from the place it is given on the next line.
        m_leftIndent.m_bLinked = FALSE;
        PlaceMarker(&m_firstLine, o + info[TLRulerInfo::kFirstLine]);
        // The left indent is stored relative to the first line. With a left margin of 1000, a
        // first line of 300 and a kLeftLess of 200, the markers go to 1300 and 1500.
        PlaceMarker(&m_leftIndent, o + info[TLRulerInfo::kFirstLine] + info[TLRulerInfo::kLeftLess]);
        // The right indent is measured back from the end of the text: 1000 + 8000 - 500 puts the
        // marker at 8500.
        PlaceMarker(&m_rightIndent, o + TextWidth() - info[TLRulerInfo::kRight]);
        for (int i = 0; i < kTabCount; ++i) {
            const bool used = i < info[TLRulerInfo::kTabCount];
            // Slots past the paragraph's tab count go to 0, where CTalTabMarker::HitTest refuses
            // them, so no tab of the previous paragraph can still be pressed.
            PlaceMarker(&m_tabs[i], used ? o + info[TLRulerInfo::kTabPos + i] : 0);
            m_tabs[i].m_nKind = used ? info[TLRulerInfo::kTabKind + i] : RULER_TAB_LEFT;
        }
    }
    if (asked && oldMarkers != m_bParaMarkers && m_hWnd) Invalidate();

    const BYTE unit = BYTE(g_ScreenInfo.m_nRulerUnit);
    const bool unitChanged = unit != m_nUnit;
    // Both comparisons need the cached values, so they come before the two assignments. A new tab
    // kind alone redraws just the corner; a new unit or geometry redraws the whole ruler.
    const bool tabKindChanged = !m_bVertical && m_nTabKind != g_nRulerTabKind;
    m_nUnit = unit;
    m_nTabKind = BYTE(g_nRulerTabKind);
    if (m_hWnd) {
        if (geometryChanged || unitChanged) {
            Invalidate();
        } else if (tabKindChanged) {
            RECT corner = {0, 0, 24, 24};
            InvalidateRect(&corner);
        }
    }

    // The page's corner in the ruler's client pixels.
    POINT corner = {0, 0};
    // The point comes back in the view's client pixels, so it goes through screen coordinates to
    // reach the ruler's own.
    op->DocPointToScreen(page, &corner);
    if (m_pView && m_pView->m_hWnd && m_hWnd) {
        m_pView->ClientToScreen(&corner);
        ScreenToClient(&corner);
    }
    // A reference, so that the assignment at the end writes the border of this ruler's direction:
    // the top one when vertical, else the left one.
    int& origin = m_bVertical ? m_cyTopBorder : m_cxLeftBorder;
    const int newOrigin = m_bVertical ? corner.y : corner.x;
    // Zoom and origin are compared before they are stored. Scrolling the page moves the origin and
    // so redraws the ruler.
    if ((op->m_nZoom != m_nZoom || newOrigin != origin) && asked && m_hWnd) Invalidate();
    m_nZoom = op->m_nZoom;
    origin = newOrigin;
    m_bCaretMark = TRUE;
}

void CTalRuler::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    // While a marker is dragged, a sync would pull it back to the paragraph's stored position.
    // Printing, mouse tracking and key input hold the sync off too.
    if (g_bPrinting || g_bTrackingMouse || g_bKeyInput || g_RulerDrag.m_nMode != RULER_DRAG_NONE) return;
    g_RulerDrag.m_bSyncAsked = TRUE;
    SyncWithCaret();
}
