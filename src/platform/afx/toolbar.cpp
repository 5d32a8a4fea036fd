/*
 * Runs a toolbar control as a frame's control bar. LoadToolBar takes a resource through sizes,
 * bitmap and buttons in that order, each step relying on the one before. The buttons and their
 * states live in the control, and the methods here read and write them through m_ctrl, which
 * shares the window handle. OnUpdateCmdUI walks the buttons and lets each command's handler set
 * its state through CToolCmdUI, which goes back through GetButtonStyle and SetButtonStyle.
 */
#include "platform/afx/toolbar.h"

#include <vector>

#include "platform/afx/cmd_ui.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/win_app.h"
#include "platform/win/res_loaders.h"
#include "platform/win/resource.h"

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The state of one button as its command's update handler sets it.
class CToolCmdUI : public CCmdUI {
  public:
    // Disabling also clears the pressed bit, so a button cannot stay down while it is disabled.
    // m_bEnableChanged is set even when the style stays the same.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle(int(m_nIndex));
        UINT nNew = bOn ? (nStyle & ~UINT(TBBS_DISABLED)) : ((nStyle | TBBS_DISABLED) & ~UINT(TBBS_PRESSED));
        if (nNew != nStyle) pBar->SetButtonStyle(int(m_nIndex), nNew);
    }
    // Both check bits are cleared first, so checked and indeterminate exclude each other: 1 sets
    // the first, 2 the second, and other values leave both off.
    void SetCheck(int nCheck) override {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle(int(m_nIndex)) & ~UINT(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1) nStyle |= TBBS_CHECKED;
        if (nCheck == 2) nStyle |= TBBS_INDETERMINATE;
        if (nStyle != pBar->GetButtonStyle(int(m_nIndex))) pBar->SetButtonStyle(int(m_nIndex), nStyle);
    }
    void SetText(LPCWSTR) override {}
};

}  // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateControl(pParentWnd, TBSTYLE_FLAT, dwStyle, nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    // The rectangle's four fields are used as border widths, not as corners; CalcFixedLayout adds
    // them to the control's size.
    m_cxLeftBorder = rcBorders.left;
    m_cyTopBorder = rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;
    return CreateControl(pParentWnd, dwCtrlStyle, dwStyle, nID);
}

BOOL CToolBar::CreateControl(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    if (!pParentWnd) return FALSE;
    RegisterBarClasses();
    // The bar's alignment and borders are the bar's; the window keeps the control's styles (which
    // use the same bits for other things).
    m_dwStyle = dwStyle & CBRS_ALL;
    DWORD dwWindowStyle =
        (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NORESIZE | CCS_NODIVIDER;
    m_hWndOwner = pParentWnd->m_hWnd;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, dwWindowStyle, 0, 0, 0, 0, pParentWnd->m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    m_ctrl.m_hWnd = m_hWnd;
    return TRUE;
}

// Clears the second copy of the handle along with the bar's own window, so m_ctrl does not name a
// destroyed window.
void CToolBar::PostNcDestroy() {
    m_ctrl.m_hWnd = nullptr;
    CControlBar::PostNcDestroy();
}

// The handle is copied again on each call, so m_ctrl follows m_hWnd, null included.
CToolBarCtrl& CToolBar::GetToolBarCtrl() const {
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeImage = sizeImage;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    HBITMAP hbm = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    if (!hbm) return FALSE;
    BITMAP bm{};
    ::GetObjectW(hbm, sizeof(bm), &bm);
    // The bitmap is a strip of images side by side: 160 pixels at an image width of 16 make 10
    // images, and a leftover narrower than one image is not counted. The width check avoids
    // dividing by zero.
    int nImages = m_sizeImage.cx > 0 ? int(bm.bmWidth / m_sizeImage.cx) : 0;
    int nFirst = GetToolBarCtrl().AddBitmap(nImages, hbm);
    ::DeleteObject(hbm);
    // AddBitmap gives the index of the first new image, or -1 on failure, so 0 is a success.
    return nFirst >= 0;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    const ResToolBar* res = FindResourceToolBar(nIDResource);
    // Checked before anything is changed, so a refused resource leaves the present buttons and
    // sizes alone.
    if (!res || !m_hWnd || res->cxImage <= 0 || res->cyImage <= 0 || res->cxImage > 256 || res->cyImage > 256)
        return FALSE;
    // Each button is 7 pixels larger than its image both ways: a 16 by 15 image gives a 23 by 22
    // button. The sizes must be set before LoadBitmap, which divides by the image width.
    SetSizes(SIZE{res->cxImage + 7, res->cyImage + 7}, SIZE{res->cxImage, res->cyImage});
    if (!LoadBitmap(nIDResource)) return FALSE;
    return SetButtons(res->items, int(res->count));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    // The picture buttons go; a command bar's menu band stays.
    for (int i = GetToolBarCtrl().GetButtonCount(); i-- > 0;) GetToolBarCtrl().DeleteButton(i);
    std::vector<TBBUTTON> buttons;
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON b{};
        b.fsState = TBSTATE_ENABLED;
        // A separator takes no image, so the count does not advance: IDs 10, 0, 11 give image 0, a
        // separator, image 1.
        if (lpIDArray[i] == 0) {
            b.fsStyle = TBSTYLE_SEP;
        } else {
            b.idCommand = int(lpIDArray[i]);
            b.iBitmap = iImage++;
        }
        buttons.push_back(b);
    }
    // An empty list is a success and only removes the old buttons.
    return buttons.empty() || GetToolBarCtrl().AddButtons(int(buttons.size()), buttons.data());
}

int CToolBar::GetCount() const {
    return GetToolBarCtrl().GetButtonCount();
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    return GetToolBarCtrl().CommandToIndex(nIDFind);
}

// The result 0 stands for a separator as well as for an index with no button.
UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON b{};
    if (!GetToolBarCtrl().GetButton(nIndex, &b)) return 0;
    return (b.fsStyle & TBSTYLE_SEP) ? 0 : UINT(b.idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!GetToolBarCtrl().GetItemRect(nIndex, lpRect)) *lpRect = RECT{};
}

// The style goes in the low word and the state in the high word. An enabled, checked button has
// state 5 (checked 1, enabled 4), and 5 ^ 4 leaves 1, so only TBBS_CHECKED is reported.
UINT CToolBar::GetButtonStyle(int nIndex) const {
    TBBUTTON b{};
    if (!GetToolBarCtrl().GetButton(nIndex, &b)) return 0;
    // TBBS_DISABLED is the enabled bit turned round.
    return MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
}

// Applies only the state half of nStyle; the style bits in the low word are ignored. The XOR
// undoes the one in GetButtonStyle, and the state is sent by command ID because TB_SETSTATE does
// not take an index.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    TBBUTTON b{};
    if (!GetToolBarCtrl().GetButton(nIndex, &b) || (b.fsStyle & TBSTYLE_SEP)) return;
    BYTE fsState = BYTE(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    if (fsState != b.fsState) GetToolBarCtrl().SetState(b.idCommand, fsState);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    TBBUTTON b{};
    GetToolBarCtrl().GetButton(nIndex, &b);
    nID = (b.fsStyle & TBSTYLE_SEP) ? 0 : UINT(b.idCommand);
    nStyle = MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
    iImage = b.iBitmap;
}

// The borders are added around the control's own extent: 200 by 22 with borders of 2 left and
// right and 1 above and below gives 204 by 24. Stretching then replaces the length along the bar
// with 32767.
CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    SIZE extent{0, 0};
    GetToolBarCtrl().GetMaxSize(&extent);
    CSize size(extent.cx + m_cxLeftBorder + m_cxRightBorder, extent.cy + m_cyTopBorder + m_cyBottomBorder);
    if (bStretch && bHorz) size.cx = 32767;
    if (bStretch && !bHorz) size.cy = 32767;
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    // The loop counts in state.m_nIndex itself because Enable and SetCheck use it to find the
    // button being updated.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON b{};
        // Separators and the menu band's items have no command.
        if (!GetToolBarCtrl().GetButton(int(state.m_nIndex), &b) || (b.fsStyle & TBSTYLE_SEP) ||
            b.idCommand == 0)
            continue;
        state.m_nID = UINT(b.idCommand);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
