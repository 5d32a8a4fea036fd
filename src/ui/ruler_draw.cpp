// Painting the ruler: the scale band with its margins, ticks and numbers, the corner box with the
// tab kind, the caret mark and the paragraph's markers.
#include <cstdio>
#include <string>

#include "model/base/unit_table.h"
#include "model/context/screen_info.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/res_loaders.h"
#include "platform/win/user.h"
#include "res/bitmap_ids.h"
#include "ui/ruler.h"
#include "ui/ruler_bitmaps.h"

// Paints both rulers through one set of routines that work in along and across coordinates, so
// orientation matters only where lengths, margins and text placement are picked. DoPaint drives a
// paint: it makes the shared bitmaps, pens and brushes on first use, synchronises with the caret
// if no caret mark is set, then lays down scale, ticks, corner box, caret mark and paragraph
// markers in that order. Each later step draws over the earlier ones. The GDI objects live in one
// global block that every ruler uses, so a colour change remakes them in place.
TLRulerResources g_RulerRes;

namespace {

// The mask goes first: AND keeps the background where the mask is white and blackens it where the
// mask is black. XOR then puts the image's colours into the blackened shape, and black image
// pixels leave the background alone.
const DWORD kMaskRop = 0x8800C6;   // SRCAND
const DWORD kImageRop = 0x660046;  // SRCINVERT

struct MarkerBitmap {
    UINT mask;
    UINT image;
    SIZE size;
};
// Indexed by marker kind, so the rows must stay in the order of the RULER_ enumeration. The five
// tab kinds share one image and differ only in their mask; the left and right indents share the
// upward triangle.
const MarkerBitmap kMarkerBitmaps[RULER_MARK_KINDS] = {
    {IDB_RULER_TAB_LEFT_MASK, IDB_RULER_TAB_IMAGE, {8, 6}},
    {IDB_RULER_TAB_RIGHT_MASK, IDB_RULER_TAB_IMAGE, {8, 6}},
    {IDB_RULER_TAB_CENTER_MASK, IDB_RULER_TAB_IMAGE, {8, 6}},
    {IDB_RULER_TAB_DECIMAL_MASK, IDB_RULER_TAB_IMAGE, {8, 6}},
    {IDB_RULER_TAB_BAR_MASK, IDB_RULER_TAB_IMAGE, {8, 6}},
    {IDB_RULER_DOWN_MASK, IDB_RULER_DOWN_IMAGE, {9, 8}},
    {IDB_RULER_UP_MASK, IDB_RULER_UP_IMAGE, {9, 8}},
    {IDB_RULER_UP_MASK, IDB_RULER_UP_IMAGE, {9, 8}},
    {IDB_RULER_BOX_MASK, IDB_RULER_BOX_IMAGE, {9, 6}},
};

void Line(HDC hdc, POINT a, POINT b) {
    ::MoveToEx(hdc, a.x, a.y, nullptr);
    ::LineTo(hdc, b.x, b.y);
}

}  // namespace

SIZE RulerMarkerSize(int kind) {
    if (kind < 0 || kind >= RULER_MARK_KINDS) return {0, 0};
    return kMarkerBitmaps[kind].size;
}

// On the first call the global block is still zero, so the null test skips every deletion. Later
// calls free the old objects before the handles are overwritten. None of them may be selected into
// a device context at that moment, so drawing code has to put the previous object back when it
// finishes.
void RemakeRulerPens() {
    for (HGDIOBJ obj :
         {HGDIOBJ(g_RulerRes.m_hFont), HGDIOBJ(g_RulerRes.m_hDotPen), HGDIOBJ(g_RulerRes.m_hDashPen),
          HGDIOBJ(g_RulerRes.m_hWindowBrush), HGDIOBJ(g_RulerRes.m_hFaceBrush)})
        if (obj) ::DeleteObject(obj);
    LOGFONTW lf = g_ScreenInfo.m_DefaultFont.m_logFont;
    // A negative height asks for a character height of 10 units rather than a cell height; width 0
    // lets GDI choose the matching width.
    lf.lfHeight = -10;
    lf.lfWidth = 0;
    g_RulerRes.m_hFont = ::CreateFontIndirectW(&lf);
    g_RulerRes.m_hDotPen = ::CreatePen(PS_DOT, 1, RGB(0xC0, 0xC0, 0xC0));
    g_RulerRes.m_hDashPen = ::CreatePen(PS_DASH, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    g_RulerRes.m_hWindowBrush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    g_RulerRes.m_hFaceBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

void MakeRulerResources() {
    if (g_RulerRes.m_bMade) return;
    for (int kind = 0; kind < RULER_MARK_KINDS; ++kind) {
        g_RulerRes.m_hMask[kind] = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(kMarkerBitmaps[kind].mask));
        g_RulerRes.m_hImage[kind] = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(kMarkerBitmaps[kind].image));
    }
    RemakeRulerPens();
    g_RulerRes.m_bMade = true;
}

// Needs no ruler, only a device context and pixel coordinates, which is why the corner box can use
// it with a temporary marker. A 9 pixel wide bitmap at x = 100 starts at 100 - 4 = 96 and covers
// 96 to 104.
void CTalRulerMarker::DrawAt(CDC* pDC, int x, int y) {
    if (m_nKind < 0 || m_nKind >= RULER_MARK_KINDS) return;
    MakeRulerResources();
    const SIZE size = kMarkerBitmaps[m_nKind].size;
    HDC mem = ::CreateCompatibleDC(pDC->m_hDC);
    if (!mem) return;
    // The bitmaps are shared, and a bitmap can be selected into only one memory context at a time,
    // so the original one is put back before the context is deleted.
    HGDIOBJ old = ::SelectObject(mem, g_RulerRes.m_hMask[m_nKind]);
    ::BitBlt(pDC->m_hDC, x - size.cx / 2, y, size.cx, size.cy, mem, 0, 0, kMaskRop);
    ::SelectObject(mem, g_RulerRes.m_hImage[m_nKind]);
    ::BitBlt(pDC->m_hDC, x - size.cx / 2, y, size.cx, size.cy, mem, 0, 0, kImageRop);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
}

void CTalRulerMarker::Draw(CDC* pDC) {
    if (!m_pRuler) return;
    DrawAt(pDC, m_pRuler->Origin() + m_pRuler->TwipsToPixels(m_nPos), m_pRuler->m_cyTopBorder + m_nTop);
}

// The triangle draws from its own position and ruler pointer, so these must be kept in step with
// those of the box.
void CTalIndentMarkerPair::Draw(CDC* pDC) {
    m_triangle.Draw(pDC);
    CTalRulerMarker::Draw(pDC);
}

void CTalRuler::DrawScale(HDC hdc, const RECT& client) {
    const int o = Origin();
    const int pageLen = m_bVertical ? m_szPage.cy : m_szPage.cx;
    const int marginStart = m_bVertical ? m_rcMargin.top : m_rcMargin.left;
    const int marginEnd = m_bVertical ? m_rcMargin.bottom : m_rcMargin.right;
    const int pageEnd = o + TwipsToPixels(pageLen);
    const int bandStart = o + TwipsToPixels(marginStart);
    // The end margin is measured from the far edge: a page of 12000 twips with an end margin of
    // 1500 has its text band end at 10500.
    const int bandEnd = o + TwipsToPixels(pageLen - marginEnd);
    const int clientEnd = m_bVertical ? client.bottom : client.right;
    // These stock pens are left selected on return; the SaveDC and RestoreDC pair in DoPaint
    // brings back the earlier pen.
    HGDIOBJ black = ::GetStockObject(BLACK_PEN);
    HGDIOBJ white = ::GetStockObject(WHITE_PEN);

    // The band: margins in the face colour, the text between them in the window colour.
    RECT r = Rc(o, 0, pageEnd, 16);
    ::FillRect(hdc, &r, g_RulerRes.m_hFaceBrush);
    r = Rc(bandStart, 0, bandEnd, 16);
    ::FillRect(hdc, &r, g_RulerRes.m_hWindowBrush);
    ::SelectObject(hdc, white);
    Line(hdc, Pt(o + 1, 1), Pt(pageEnd - 1, 1));
    Line(hdc, Pt(o + 1, 1), Pt(o + 1, 15));
    ::SelectObject(hdc, black);
    Line(hdc, Pt(o, 0), Pt(pageEnd, 0));
    Line(hdc, Pt(o, 16), Pt(pageEnd, 16));
    Line(hdc, Pt(o, 0), Pt(o, 16));
    // LineTo leaves out its end point, so running to 17 fills the corner pixel at 16 that the
    // lower edge stops short of.
    Line(hdc, Pt(pageEnd, 0), Pt(pageEnd, 17));
    Line(hdc, Pt(bandStart, 0), Pt(bandStart, 16));
    Line(hdc, Pt(bandEnd, 0), Pt(bandEnd, 16));

    // The strips under the band.
    r = Rc(1, 17, clientEnd, 19);
    ::FillRect(hdc, &r, g_RulerRes.m_hFaceBrush);
    r = Rc(24, 21, clientEnd, 26);
    ::FillRect(hdc, &r, g_RulerRes.m_hWindowBrush);
    Line(hdc, Pt(24, 20), Pt(clientEnd, 20));
    Line(hdc, Pt(24, 20), Pt(24, 26));
}

void CTalRuler::DrawTicks(HDC hdc) {
    // A unit number past the table falls back to row 1.
    const TLUnitRow& unit = g_UnitTable[m_nUnit < 5 ? m_nUnit : 1];
    const int o = Origin();
    const int pageLen = m_bVertical ? m_szPage.cy : m_szPage.cx;
    const int bandEnd = pageLen - (m_bVertical ? m_rcMargin.bottom : m_rcMargin.right);
    HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    HGDIOBJ oldFont = ::SelectObject(hdc, g_RulerRes.m_hFont);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkMode(hdc, TRANSPARENT);

    auto tick = [&](int pos, int length) {
        const int along = o + TwipsToPixels(pos);
        const int from = 8 - length / 2;
        Line(hdc, Pt(along, from), Pt(along, from + length));
    };
    auto each = [&](int step, auto&& fn) {
        // A step of zero would never advance the loop, so a unit without that tick size draws
        // none. The band's end is skipped because DrawScale already has a line there.
        if (step <= 0) return;
        for (int pos = step; pos <= pageLen; pos += step)
            if (pos != bandEnd) fn(pos);
    };

    if (m_nZoom > 50) {
        // The centimetre row's 57-twip steps fall 1 twip long every fifth step: that position is
        // left out and pulled back, so ten steps make the 568 twips of a centimetre.
        int n = 0;
        for (int pos = unit.m_nSmallTick; unit.m_nSmallTick > 0 && pos <= pageLen; pos += unit.m_nSmallTick) {
            // The positions run 57, 114, 171, 228, then 285 becomes 284 and is skipped; the tenth,
            // 569, becomes 568. The count advances only for the 57-twip row.
            if (unit.m_nSmallTick == 57 && ++n % 5 == 0) {
                pos -= 1;
                continue;
            }
            // Label positions are left free for the numbers. The remainder needs a nonzero label
            // tick in any row that has small or medium ticks.
            if (pos != bandEnd && pos % unit.m_nLabelTick) tick(pos, 2);
        }
        each(unit.m_nMediumTick, [&](int pos) {
            if (pos % unit.m_nLabelTick) tick(pos, 5);
        });
        each(unit.m_nLabelTick, [&](int pos) {
            char digits[16];
            const int len = std::snprintf(digits, sizeof digits, "%d", pos / unit.m_nLabelStep);
            std::u16string text(digits, digits + len);
            SIZE ext{};
            ::GetTextExtentPoint32W(hdc, text.c_str(), len, &ext);
            const int along = o + TwipsToPixels(pos);
            // The text stays upright on both rulers, so its height is centred along the vertical
            // one and its width along the horizontal one. A 10 by 12 text at 100 starts at (95, 2)
            // along and across when horizontal, (94, 3) when vertical.
            const POINT at =
                m_bVertical ? Pt(along - ext.cy / 2, 8 - ext.cx / 2) : Pt(along - ext.cx / 2, 8 - ext.cy / 2);
            ::TextOutW(hdc, at.x, at.y, text.c_str(), len);
        });
    } else {
        // At 50 percent and below there are no numbers, only alternating short and long ticks
        // starting with a short one; at 20 and below they are spaced by the label step.
        const int step = m_nZoom > 20 ? unit.m_nMediumTick : unit.m_nLabelTick;
        int k = 0;
        each(step, [&](int pos) { tick(pos, k++ % 2 ? 5 : 2); });
    }
    ::SelectObject(hdc, oldFont);
    ::SelectObject(hdc, oldPen);
}

void CTalRuler::DrawCornerBox(HDC hdc) {
    // InCornerBox in the editing code tests the same 24 by 24 pixels, so the two sizes must change
    // together.
    RECT box = {0, 0, 24, 24};
    ::FillRect(hdc, &box, g_RulerRes.m_hFaceBrush);
    ::DrawEdge(hdc, &box, EDGE_RAISED, BF_RECT);
    RECT inner = {4, 4, 20, 20};
    ::FillRect(hdc, &inner, g_RulerRes.m_hWindowBrush);
    ::FrameRect(hdc, &inner, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    CTalRulerMarker kind(g_nRulerTabKind, 0);
    kind.DrawAt(CDC::FromHandle(hdc), 12, 9);
}

void CTalRuler::DrawParaMarkers(CDC* pDC) {
    if (m_nZoom > 30) {
        // A stop at the left margin is one that ApplyMarkers will drop, so it vanishes during the
        // drag.
        for (CTalTabMarker& tab : m_tabs)
            if (tab.m_nPos != 0 && tab.m_nPos > m_rcMargin.left) tab.Draw(pDC);
        HDC hdc = pDC->m_hDC;
        HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
        // The fallback also keeps the loop below finite, since a step of zero would never reach
        // the width. With step 600 and width 3000 the marks stand at 600, 1200 and so on to 3000.
        const int step =
            g_RulerInfo.m_nWord[TLRulerInfo::kTabStep] > 0 ? g_RulerInfo.m_nWord[TLRulerInfo::kTabStep] : 600;
        const int width = TextWidth();
        for (int k = 1; (k - 1) * step < width; ++k) {
            const int along = Origin() + TwipsToPixels(m_rcMargin.left + k * step);
            Line(hdc, Pt(along, 16), Pt(along, 18));
        }
        ::SelectObject(hdc, oldPen);
    }
    m_leftIndent.Draw(pDC);
    m_firstLine.Draw(pDC);
    m_rightIndent.Draw(pDC);
}

void CTalRuler::DoPaint(CDC* pDC) {
    MakeRulerResources();
    if (!m_bCaretMark) {
        // Clearing the flag makes the markers be set quietly; invalidating here would ask for
        // another paint from within this one.
        g_RulerDrag.m_bSyncAsked = FALSE;
        SyncWithCaret();
        m_bCaretMark = TRUE;
    }
    RECT client = {0, 0, 0, 0};
    if (m_hWnd)
        GetClientRect(&client);
    else
        ::GetClipBox(pDC->m_hDC, &client);
    if (::IsRectEmpty(&client)) return;
    HDC hdc = pDC->m_hDC;
    const int saved = ::SaveDC(hdc);
    DrawScale(hdc, client);
    DrawTicks(hdc);
    if (!m_bVertical) DrawCornerBox(hdc);
    if (m_bCaretMark) DrawCaretMark(pDC);
    if (m_bParaMarkers) DrawParaMarkers(pDC);
    ::RestoreDC(hdc, saved);
}

void CTalRuler::OnSysColorChange() {
    CControlBar::OnSysColorChange();
    if (g_RulerRes.m_bMade) RemakeRulerPens();
}
