// Zoom presets and fits, the multi-page view and the zoom popup menu; the message map also carries
// the view options.
#include <algorithm>
#include <iterator>

#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/settings/view_option.h"
#include "platform/afx/cmd_ui.h"
#include "platform/afx/menu.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"
#include "ui/dlg_multi_page.h"
#include "ui/ruler.h"

namespace {

// The zoom of each preset item, in id order from ID_ZOOM_FIRST.
const int kPresetZooms[] = {50, 75, 90, 100, 120, 150, 200, 400};
// This count bounds the message map ranges, both preset handlers and the menu loop. A new zoom
// also needs its text at the same place in kPresetTexts and a free id after the last preset.
const UINT kPresetCount = UINT(std::size(kPresetZooms));

struct ZoomMenuItem {
    UINT id;
    LPCWSTR text;
};
const ZoomMenuItem kFitItems[] = {
    {ID_FIT_BODY_WIDTH, u"본문 너비 기준"}, {ID_FIT_PAGE_WIDTH, u"쪽 너비 기준"},
    {ID_FIT_PAGE_HEIGHT, u"쪽 높이 기준"},  {ID_FULL_SCREEN, u"전체 화면"},
    {ID_MULTI_PAGE, u"여러 쪽 보기..."},
};

}  // namespace

// Range ends are inclusive, hence the - 1: eight presets end at ID_ZOOM_FIRST + 7.
BEGIN_MESSAGE_MAP_PART(CTalView, ZoomCommandMap, CView::GetThisMessageMap)
ON_COMMAND_RANGE(ID_ZOOM_FIRST, ID_ZOOM_FIRST + kPresetCount - 1, &CTalView::OnZoomPreset)
ON_UPDATE_COMMAND_UI_RANGE(ID_ZOOM_FIRST, ID_ZOOM_FIRST + kPresetCount - 1, &CTalView::OnUpdateZoomPreset)
ON_COMMAND_RANGE(ID_FIT_BODY_WIDTH, ID_FIT_PAGE_HEIGHT, &CTalView::OnFitZoom)
ON_COMMAND(ID_FULL_SCREEN, &CTalView::OnFullScreen)
ON_UPDATE_COMMAND_UI(ID_FULL_SCREEN, &CTalView::OnUpdateFullScreen)
ON_COMMAND(ID_MULTI_PAGE, &CTalView::OnMultiPageView)
// The view options (cmd_view_options.cpp): ids one by one, their numbers have gaps.
ON_COMMAND_RANGE(ID_VIEW_RULERS, ID_VIEW_PARA_MARKS, &CTalView::OnViewOption)
ON_COMMAND_RANGE(ID_VIEW_TEXT_FRAMES, ID_VIEW_TEXT_FRAMES, &CTalView::OnViewOption)
ON_COMMAND_RANGE(ID_GUIDE_SNAP, ID_GUIDE_LOCK, &CTalView::OnViewOption)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_RULERS, ID_VIEW_PARA_MARKS, &CTalView::OnUpdateViewOption)
ON_UPDATE_COMMAND_UI(ID_VIEW_TEXT_FRAMES, &CTalView::OnUpdateViewOption)
ON_UPDATE_COMMAND_UI_RANGE(ID_GUIDE_SNAP, ID_GUIDE_LOCK, &CTalView::OnUpdateViewOption)
ON_COMMAND(ID_GUIDE_CLEAR, &CTalView::OnClearGuides)
ON_UPDATE_COMMAND_UI(ID_GUIDE_CLEAR, &CTalView::OnUpdateClearGuides)
END_MESSAGE_MAP()

void CTalView::LeaveMultiPageView() {
    TLTalOp* op = m_pTalOp.get();
    CTalDoc* doc = GetDocument();
    // Outside the multi-page view nothing is laid out again, so the zoom commands can call this
    // every time. VO_PAGES_ACROSS is kept, and the dialog offers that number again next time.
    if (!op || !doc || !op->m_ViewOption.Get(VO_MULTIPAGE)) return;
    op->m_ViewOption.Set(VO_MULTIPAGE, 0);
    op->LayoutPageOrigins(doc->GetCurPageArray(), 1);
    op->UpdateWorkArea();
}

void CTalView::OnZoomPreset(UINT nID) {
    TLTalOp* op = m_pTalOp.get();
    if (!op || nID < ID_ZOOM_FIRST || nID >= ID_ZOOM_FIRST + kPresetCount) return;
    const int zoom = kPresetZooms[nID - ID_ZOOM_FIRST];
    LeaveMultiPageView();
    // 0 means no fit; a preset replaces whichever fit mode 1 to 3 was set by OnFitZoom.
    op->m_ViewOption.Set(VO_FIT_MODE, 0);
    if (SetZoom(zoom, zoom, 100, 100)) UpdateScrollInfo(SB_BOTH);
    if (m_pHorzRuler) m_pHorzRuler->HideCaretMark();
    if (m_pVertRuler) m_pVertRuler->HideCaretMark();
}

void CTalView::OnUpdateZoomPreset(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    // The subtraction is unsigned: an id below ID_ZOOM_FIRST wraps to a huge number, so the single
    // comparison below rejects ids on both sides of the range.
    const UINT n = pCmdUI->m_nID - ID_ZOOM_FIRST;
    if (n >= kPresetCount) return;
    const int zoom = kPresetZooms[n];
    // Only the numbers are compared, not the fit mode, so a fit that comes out at exactly 100
    // percent ticks the 100 item as well.
    pCmdUI->SetCheck(m_nScaleX == 100 && m_nScaleY == 100 && m_nZoomX == zoom && m_nZoomY == zoom ? 1 : 0);
}

void CTalView::OnFitZoom(UINT nID) {
    TLTalOp* op = m_pTalOp.get();
    if (!op || nID < ID_FIT_BODY_WIDTH || nID > ID_FIT_PAGE_HEIGHT) return;
    // The ids must stay consecutive: ID_FIT_BODY_WIDTH gives mode 1 and each following id one
    // more, leaving 0 for no fit.
    const int mode = int(nID - ID_FIT_BODY_WIDTH) + 1;
    LeaveMultiPageView();
    // The fit mode first: the body-width fit centres with the left edge at 0.
    op->m_ViewOption.Set(VO_FIT_MODE, BYTE(mode));
    const int zoom = FitZoom(mode);
    // A fit of 0 or less leaves the current zoom in place.
    if (zoom > 0 && SetZoom(zoom, zoom, 100, 100)) UpdateScrollInfo(SB_BOTH);
}

void CTalView::OnFullScreen() {}

void CTalView::OnUpdateFullScreen(CCmdUI* pCmdUI) {
    if (IsUpdateGuarded(this)) return;
    pCmdUI->Enable(!IsEditingMasters(GetDocument()));
}

void CTalView::OnMultiPageView() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || !GetDocument()) return;
    // The pages side by side are every page of the document.
    TE::FormatToEnd(GetDocument());
    TLDlgMultiPage dlg(this);
    const BYTE across = op->m_ViewOption.Get(VO_PAGES_ACROSS);
    // The stored number is clamped so that the dialog opens within its limits, while across keeps
    // the raw value for the comparison after it closes.
    dlg.m_byPages = std::clamp<BYTE>(across, TLDlgMultiPage::kMinPages, TLDlgMultiPage::kMaxPages);
    if (dlg.DoModal() != IDOK) return;
    const BYTE n = std::clamp<BYTE>(dlg.m_byPages, TLDlgMultiPage::kMinPages, TLDlgMultiPage::kMaxPages);
    // The same number is skipped only while the multi-page view is on; when it is off, confirming
    // an unchanged number still switches it on.
    if (op->m_ViewOption.Get(VO_MULTIPAGE) && n == across) return;
    op->m_ViewOption.Set(VO_MULTIPAGE, 1);
    op->m_ViewOption.Set(VO_PAGES_ACROSS, n);
    // The pages-across layout replaces any fit, so the fit mode is cleared before
    // LayoutMultiPageView runs.
    op->m_ViewOption.Set(VO_FIT_MODE, 0);
    LayoutMultiPageView(n);
    RecenterOnCaret();
}

// The caller owns the returned menu and must destroy it; null means that it could not be created.
HMENU CTalView::CreateZoomMenu() {
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return nullptr;
    static const LPCWSTR kPresetTexts[] = {u"50%",  u"75%",  u"90%",  u"100%",
                                           u"120%", u"150%", u"200%", u"400%"};
    // Text and zoom are paired by position alone: entry 5 shows 150% and sends ID_ZOOM_FIRST + 5,
    // which OnZoomPreset looks up as 150.
    for (UINT i = 0; i < kPresetCount; ++i)
        ::AppendMenuW(menu, MF_STRING, ID_ZOOM_FIRST + i, kPresetTexts[i]);
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const ZoomMenuItem& item : kFitItems) ::AppendMenuW(menu, MF_STRING, item.id, item.text);
    return menu;
}

BOOL CTalView::ShowZoomMenu(POINT ptScreen) {
    CMenu menu;
    // Attach fails on a null handle, which covers a menu that could not be created. From here the
    // CMenu holds the handle until DestroyMenu below.
    if (!menu.Attach(CreateZoomMenu())) return FALSE;
    CWnd* pMain = AfxGetMainWnd();
    // The choice arrives as a command message at the owner window, normally the main window, and
    // is routed from there to the handlers in the map. The return value tells only that the menu
    // was shown, not that an item was chosen.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pMain ? pMain : this);
    menu.DestroyMenu();
    return TRUE;
}
