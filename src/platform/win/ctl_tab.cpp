// The tab control: one row of tabs over a framed display area. Choosing a tab asks the parent first
// (TCN_SELCHANGING, which may refuse) and tells it after (TCN_SELCHANGE).
#include <algorithm>
#include <vector>

#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"

namespace {

// Holds the tabs in a vector, lays them out from left to right and tracks the current one. No
// rectangles are stored: TabRects works them out anew from texts, font and fixed size, and
// painting, hit testing and TCM_GETITEMRECT share the result. Clicks and arrow keys choose through
// TabChoose, which notifies the parent; TCM_SETCURSEL and TCM_SETCURFOCUS set m_nCur silently.
// Inserting and deleting keep m_nCur a valid index, or -1 when there are no tabs.
struct TabItem {
    std::u16string text;
    LPARAM param = 0;
    int image = -1;
};

struct TabData : CtlData {
    std::vector<TabItem> m_items;
    int m_nCur = -1;
    // Zero means not fixed: the width then comes from each text and the height from the font.
    SIZE m_fixed{0, 0};  // TCM_SETITEMSIZE
};

int TabCount(const TabData* d) {
    return static_cast<int>(d->m_items.size());
}

// The fixed height can only enlarge the row: a font height of 16 gives 22, a fixed height of 30
// gives 30, and one of 10 still gives 22.
int RowHeight(const TabData* d) {
    return std::max<int>(CtlFontHeight(CtlFont(d)) + 6, d->m_fixed.cy);
}

// Measures with a memory DC, so it works outside WM_PAINT too. Each tab starts where the one
// before ends: texts 40 and 30 wide give 2..54 and 54..96. The row neither wraps nor stops at the
// client's right edge. The result has one rectangle for each item, in the same order.
std::vector<RECT> TabRects(const TabData* d) {
    std::vector<RECT> out;
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, CtlFont(d));
    int x = 2, height = RowHeight(d);
    for (const TabItem& item : d->m_items) {
        SIZE size{0, 0};
        GetTextExtentPoint32W(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
        int width = d->m_fixed.cx > 0 ? d->m_fixed.cx : size.cx + 12;
        out.push_back(RECT{x, 2, x + width, height});
        x += width;
    }
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return out;
}

// PtInRect leaves out the right and bottom edges, so a point on the border between two tabs
// belongs to the right one.
int HitTest(const TabData* d, POINT pt) {
    std::vector<RECT> rects = TabRects(d);
    for (size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], pt)) return static_cast<int>(i);
    return -1;
}

// Returns the parent's answer. Without a parent it is 0, which TabChoose takes as consent to the
// change.
LRESULT TabNotify(HWND h, UINT code) {
    HWND parent = GetParent(h);
    if (!parent) return 0;
    NMHDR nm{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), code};
    return SendMessageW(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Callers may pass an index just outside the range, as the arrow keys do at either end; it is
// ignored, and so is the current tab, without notifying the parent.
void TabChoose(HWND h, TabData* d, int i) {
    if (i < 0 || i >= TabCount(d) || i == d->m_nCur) return;
    if (TabNotify(h, TCN_SELCHANGING)) return;
    // The parent may have destroyed the control while it was being asked; d is not used after
    // that.
    if (!IsWindow(h)) return;
    // Set before TCN_SELCHANGE, so a parent that asks for TCM_GETCURSEL in its handler gets the
    // new tab.
    d->m_nCur = i;
    InvalidateRect(h, nullptr, TRUE);
    TabNotify(h, TCN_SELCHANGE);
}

void TabPaint(HWND h, TabData* d, HDC hdc) {
    RECT client;
    GetClientRect(h, &client);
    HBRUSH brush = CtlColors(h, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, brush);
    HGDIOBJ old = SelectObject(hdc, CtlFont(d));
    int row = RowHeight(d);
    RECT body{client.left, client.top + row, client.right, client.bottom};
    // The body's edge is drawn before the tabs, because the current tab has to cover part of it.
    DrawEdge(hdc, &body, EDGE_RAISED, BF_RECT);
    std::vector<RECT> rects = TabRects(d);
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < rects.size(); ++i) {
        RECT r = rects[i];
        bool cur = static_cast<int>(i) == d->m_nCur;
        // The current tab grows by 2 pixels to the left, right and top, and by 1 at the bottom.
        // That last pixel lies over the first line of the body's edge and makes the tab look
        // joined to the page.
        if (cur) {
            InflateRect(&r, 2, 0);
            r.top -= 2;
            r.bottom += 1;
        }
        FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
        // No bottom edge, so that a tab stays open towards the body.
        DrawEdge(hdc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        SetTextColor(hdc, GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        const std::u16string& text = d->m_items[i].text;
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (cur && CtlHasFocus(h)) {
            InflateRect(&r, -3, -3);
            DrawFocusRect(hdc, &r);
        }
    }
    SelectObject(hdc, old);
}

bool GetItem(const TabItem& item, TCITEMW* out) {
    if (!out) return false;
    if (out->mask & TCIF_TEXT) {
        if (out->pszText && out->cchTextMax > 0) {
            // Leaves room for the terminator and cuts longer text: a buffer of 5 receives "Gene"
            // from "General".
            size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax) - 1);
            std::copy_n(item.text.begin(), n, out->pszText);
            out->pszText[n] = 0;
        }
    }
    if (out->mask & TCIF_PARAM) out->lParam = item.param;
    if (out->mask & TCIF_IMAGE) out->iImage = item.image;
    return true;
}

// Changes only the fields named in the mask, so a new tab keeps its defaults for the others. The
// text is copied, and the caller's buffer is not needed afterwards.
void SetItem(TabItem& item, const TCITEMW* in) {
    if ((in->mask & TCIF_TEXT) && in->pszText) item.text = in->pszText;
    if (in->mask & TCIF_PARAM) item.param = in->lParam;
    if (in->mask & TCIF_IMAGE) item.image = in->iImage;
}

}  // namespace

LRESULT TabCtlProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    TabData* d = CtlDataFor<TabData>(h, msg);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    LRESULT result = 0;
    if (CtlFontMessage(d, h, msg, wParam, lParam, &result)) return result;
    switch (msg) {
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) { TabPaint(h, d, hdc); });
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            int i = HitTest(d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (i < 0) return 0;
            if (!(GetWindowLongPtrW(h, GWL_STYLE) & TCS_FOCUSNEVER) && GetFocus() != h) SetFocus(h);
            // SetFocus runs other window procedures, which may destroy this window, so check
            // before using d.
            if (IsWindow(h)) TabChoose(h, d, i);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_LEFT || wParam == VK_RIGHT) {
                // Needs no range check of its own: left from tab 0 asks for -1, and TabChoose
                // drops it.
                TabChoose(h, d, d->m_nCur + (wParam == VK_LEFT ? -1 : 1));
                return 0;
            }
            break;
        case TCM_GETITEMCOUNT:
            return TabCount(d);
        case TCM_INSERTITEMW: {
            auto in = reinterpret_cast<const TCITEMW*>(lParam);
            if (!in) return -1;
            // An index past the end appends, and a negative one inserts at the front.
            int at = std::clamp(static_cast<int>(wParam), 0, TabCount(d));
            TabItem item;
            SetItem(item, in);
            d->m_items.insert(d->m_items.begin() + at, item);
            // A tab inserted at or before the current one moves it up, so the same tab stays
            // selected: current 1 becomes 2 after an insert at 0. The first tab ever inserted
            // becomes current, with no notification.
            if (d->m_nCur >= at) ++d->m_nCur;
            if (d->m_nCur < 0) d->m_nCur = 0;
            InvalidateRect(h, nullptr, TRUE);
            return at;
        }
        case TCM_SETITEMW:
        case TCM_GETITEMW: {
            int i = static_cast<int>(wParam);
            if (i < 0 || i >= TabCount(d) || !lParam) return FALSE;
            if (msg == TCM_GETITEMW)
                return GetItem(d->m_items[static_cast<size_t>(i)], reinterpret_cast<TCITEMW*>(lParam));
            SetItem(d->m_items[static_cast<size_t>(i)], reinterpret_cast<const TCITEMW*>(lParam));
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        case TCM_DELETEITEM: {
            int i = static_cast<int>(wParam);
            if (i < 0 || i >= TabCount(d)) return FALSE;
            d->m_items.erase(d->m_items.begin() + i);
            // Deleting the last of three tabs while it is current moves the selection from 2 to 1;
            // deleting the only tab leaves -1.
            if (d->m_nCur >= TabCount(d)) d->m_nCur = TabCount(d) - 1;
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        case TCM_DELETEALLITEMS:
            d->m_items.clear();
            d->m_nCur = -1;
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        case TCM_GETCURSEL:
        case TCM_GETCURFOCUS:
            return d->m_nCur;
        case TCM_SETCURSEL:
        case TCM_SETCURFOCUS: {
            // Returns the previous index, or -1 for an index out of range, which changes nothing.
            // The parent is not notified, so it can call this from its own handlers without
            // starting another round.
            int old = d->m_nCur;
            int i = static_cast<int>(wParam);
            if (i < 0 || i >= TabCount(d)) return -1;
            d->m_nCur = i;
            InvalidateRect(h, nullptr, TRUE);
            return old;
        }
        case TCM_GETITEMRECT: {
            std::vector<RECT> rects = TabRects(d);
            auto out = reinterpret_cast<RECT*>(lParam);
            // wParam is unsigned, so a negative index becomes a huge one and fails the same test.
            if (!out || wParam >= rects.size()) return FALSE;
            *out = rects[wParam];
            return TRUE;
        }
        case TCM_HITTEST: {
            auto info = reinterpret_cast<TCHITTESTINFO*>(lParam);
            if (!info) return -1;
            int i = HitTest(d, info->pt);
            info->flags = i < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
            return i;
        }
        case TCM_ADJUSTRECT: {
            auto r = reinterpret_cast<RECT*>(lParam);
            if (!r) return 0;
            int row = RowHeight(d);
            // A nonzero wParam turns a display area into the window rectangle around it; zero does
            // the reverse. With a row of 22, a window of 0,0,200,100 gives the display area
            // 2,24,198,98, and the other way leads back to the same window.
            if (wParam) {
                r->left -= 2, r->right += 2, r->bottom += 2;
                r->top -= row + 2;
            } else {
                r->left += 2, r->right -= 2, r->bottom -= 2;
                r->top += row + 2;
            }
            return 0;
        }
        case TCM_SETITEMSIZE: {
            LRESULT old = MAKELONG(d->m_fixed.cx, d->m_fixed.cy);
            // A width or height of 0 goes back to the measured size.
            d->m_fixed = SIZE{LOWORD(lParam), HIWORD(lParam)};
            InvalidateRect(h, nullptr, TRUE);
            return old;
        }
        case TCM_GETROWCOUNT:
            return TabCount(d) ? 1 : 0;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
