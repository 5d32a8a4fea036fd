/*
 * Keeps menu handles and their wrappers apart: an ordinary CMenu destroys the menu it holds, while
 * wrappers made for borrowed handles sit in one shared map until DeleteTempMap empties it.
 */
#include "platform/afx/menu.h"

#include <memory>
#include <unordered_map>

#include "platform/afx/wnd.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

std::unordered_map<HMENU, std::unique_ptr<CMenu>>& TempMenus() {
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}

}  // namespace

BOOL CMenu::Attach(HMENU hMenu) {
    if (!hMenu) return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    // Detach runs first, so the wrapper is already empty when the menu goes and its destructor has
    // nothing left to destroy.
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu) return nullptr;
    auto& map = TempMenus();
    auto it = map.find(hMenu);
    if (it != map.end()) return it->second.get();
    // Held by unique_ptr, so the returned pointer stays valid when the map rehashes.
    auto p = std::make_unique<CMenu>();
    p->m_hMenu = hMenu;
    CMenu* pMenu = p.get();
    map.emplace(hMenu, std::move(p));
    return pMenu;
}

void CMenu::DeleteTempMap() {
    // Temporary wrappers never destroy the menu they wrap.
    for (auto& [h, p] : TempMenus()) p->m_hMenu = nullptr;
    TempMenus().clear();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
