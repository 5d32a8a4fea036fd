// The ruler bar's window, its markers' set-up, the caret mark and the pixel conversion.
#include "ui/ruler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/base/mem_helpers.h"
#include "model/context/screen_info.h"
#include "model/document/shell_services.h"
#include "platform/afx/dc.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

IMPLEMENT_DYNAMIC(CTalRuler, CControlBar)

TLRulerInfo g_RulerInfo;
// One drag state serves all rulers; a ruler that goes away while it is the guide's ruler resets
// it.
TLRulerDrag g_RulerDrag;
int g_nRulerTabKind = RULER_TAB_LEFT;

namespace {

// Every ruler alive, so a guide drag on one moves the caret marks of both.
std::vector<CTalRuler*>& Rulers() {
    // Made on first use, so the list exists however early a ruler is constructed.
    static std::vector<CTalRuler*> rulers;
    return rulers;
}

// The caret mark: a 2-pixel cyan line from row 6 to row 11, drawn with XOR.
const COLORREF kCaretMarkColor = 0x00FFFF00;

}  // namespace

BEGIN_MESSAGE_MAP(CTalRuler, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_SYSCOLORCHANGE()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CTalRuler::CTalRuler()
    : m_firstLine(RULER_MARK_FIRSTLINE, -1),
      m_leftIndent(&m_firstLine),
      m_rightIndent(RULER_MARK_RIGHT, 9),
      m_nResX(g_ScreenInfo.m_nLogPixelsX),
      m_nResY(g_ScreenInfo.m_nLogPixelsY) {
    m_firstLine.SetRuler(this);
    m_leftIndent.SetRuler(this);
    m_rightIndent.SetRuler(this);
    for (CTalTabMarker& tab : m_tabs) tab.SetRuler(this);
    // Each new ruler clears the shared info, so anything stored there before the second ruler is
    // made is lost.
    std::memset(&g_RulerInfo, 0, sizeof g_RulerInfo);
    Rulers().push_back(this);
}

// Leaves the list and the drag state, so that neither keeps a pointer to a dead ruler.
CTalRuler::~CTalRuler() {
    auto& rulers = Rulers();
    rulers.erase(std::remove(rulers.begin(), rulers.end(), this), rulers.end());
    if (g_RulerDrag.m_pGuideRuler == this) g_RulerDrag = TLRulerDrag();
}

BOOL CTalRuler::Create(CWnd* pOwnerView, CWnd* pParent, DWORD dwStyle, UINT nID, int nOrientation) {
    dwStyle |= WS_CLIPSIBLINGS;
    m_pView = pOwnerView;
    m_bVertical = nOrientation == kVertical;
    if (m_bVertical) {
        m_cxLeftBorder = 4;
        m_cxRightBorder = 6;
        m_cyTopBorder = m_cyBottomBorder = 0;
    } else {
        m_cyTopBorder = 4;
        m_cyBottomBorder = 6;
        m_cxLeftBorder = m_cxRightBorder = 0;
    }
    // The view places its rulers itself (LayoutRulers): the frame's bar layout must leave them
    // alone, so the bar keeps no alignment.
    SetBarStyle(dwStyle & (m_bVertical ? 0x0040EFFF : 0x0040DFFF) & ~CBRS_ALIGN_ANY);
    SetOwner(pOwnerView);
    for (CTalTabMarker& tab : m_tabs) {
        tab.SetRuler(this);
        tab.SetTop(10);
        tab.m_nPos = 0;
    }
    // A system colour index plus one, cast to HBRUSH, is the Windows way to name a class
    // background; no brush has to be deleted.
    LPCWSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1));
    // The CBRS bits have meaning only for the control bar and would be read as other styles by the
    // window itself.
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    return CWnd::Create(lpszClass, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParent, nID);
}

CSize CTalRuler::CalcFixedLayout(BOOL, BOOL) {
    return CSize(kThickness, kThickness);
}

void CTalRuler::ShowBar() {
    if (m_hWnd && !IsWindowVisible()) ShowWindow(SW_SHOWNA);
}

void CTalRuler::HideBar() {
    if (m_hWnd && IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        // With the flag cleared, MoveCaretMark only records positions and draws nothing.
        m_bCaretMark = FALSE;
    }
}

void CTalRuler::HideCaretMark() {
    m_bCaretMark = FALSE;
    // The whole ruler is repainted, so no XOR pass is needed to remove the mark.
    if (m_hWnd && IsWindowVisible()) Invalidate();
}

void CTalRuler::MoveCaretMark(int x, int y) {
    if (m_bCaretMark && m_hWnd) {
        CDC* pDC = GetDC();
        if (pDC) {
            // XOR drawing undoes itself: the first call erases the mark at the old position and
            // the second draws it at the new one. The position must change between the two, or the
            // old mark would stay on the ruler.
            DrawCaretMark(pDC);
            m_ptCaretMark = {x, y};
            DrawCaretMark(pDC);
            ReleaseDC(pDC);
        }
    }
    m_ptCaretMark = {x, y};
}

void CTalRuler::DrawCaretMark(CDC* pDC) {
    const int pos = m_bVertical ? m_ptCaretMark.y : m_ptCaretMark.x;
    const int bandStart = m_bVertical ? m_rcMargin.top : m_rcMargin.left;
    const int bandEnd = m_bVertical ? m_szPage.cy - m_rcMargin.bottom : m_szPage.cx - m_rcMargin.right;
    // Positions are in twips and limited to the area between the margins: a page 12240 wide with
    // margins of 1440 takes 1440 to 10800. Drawing and erasing must see the same page and margins,
    // or one of the pair is skipped and a mark is left behind.
    if (pos < bandStart || pos > bandEnd) return;
    HDC hdc = pDC->m_hDC;
    HPEN pen = ::CreatePen(PS_SOLID, 2, kCaretMarkColor);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    const int oldRop = ::SetROP2(hdc, R2_XORPEN);
    const int along = Origin() + TwipsToPixels(pos);
    const POINT from = Pt(along, 6);
    const POINT to = Pt(along, 11);
    ::MoveToEx(hdc, from.x, from.y, nullptr);
    ::LineTo(hdc, to.x, to.y);
    ::SetROP2(hdc, oldRop);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
}

// A length only, without the origin. At 96 dots per inch and zoom 150 the scale is 144, so 720
// twips become 72 pixels.
int CTalRuler::TwipsToPixels(int twips) const {
    const int scale = (m_bVertical ? m_nResY : m_nResX) * m_nZoom / 100;
    return MulDiv(twips, scale, 1440);
}

// Unlike TwipsToPixels this takes a client coordinate and subtracts the origin itself: with the
// origin at 20 and a scale of 144, pixel 92 gives 720 twips. A scale of 0 returns 0, because
// MulDiv would answer -1.
int CTalRuler::PixelsToTwips(int pixels) const {
    const int scale = (m_bVertical ? m_nResY : m_nResX) * m_nZoom / 100;
    if (scale <= 0) return 0;
    return MulDiv(pixels - Origin(), 1440, scale);
}

int CTalRuler::TextWidth() const {
    return m_szPage.cx - m_rcMargin.left - m_rcMargin.right;
}

POINT CTalRuler::Pt(int along, int across) const {
    // Across counts from the origin's other coordinate: the top border (horizontal) or the left one.
    if (m_bVertical) return {m_cxLeftBorder + across, along};
    return {along, m_cyTopBorder + across};
}

// The corners are sorted, so the two ends may be given in either order on both axes.
RECT CTalRuler::Rc(int along0, int across0, int along1, int across1) const {
    const POINT a = Pt(along0, across0);
    const POINT b = Pt(along1, across1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void CTalRuler::ForEachRuler(CWnd* view, const std::function<void(CTalRuler*)>& fn) {
    // Looping over a copy lets fn add rulers without upsetting the iteration. It must not destroy
    // one still to be visited, as the copy keeps its pointer.
    const std::vector<CTalRuler*> rulers = Rulers();
    for (CTalRuler* ruler : rulers)
        if (ruler->m_pView == view) fn(ruler);
}

// Gives nullptr for a ruler without a view, so callers must check the result.
TLTalOp* CTalRuler::ViewOp() const {
    return m_pView ? g_ShellServices.GetViewTalOp(m_pView) : nullptr;
}
