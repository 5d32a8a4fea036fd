// The band container (rebar): bands in rows, each band a header (gripper, text) and a child window.
// Rows are filled by the bands' minimum lengths and wrap when the next band's minimum no longer
// fits; in a row every band gets its length, shrunk from the right down to the minimums when the
// row is too long, and the last band takes what is left over. Dragging a gripper moves the border
// between a band and the one before it in its row.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/bars.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"
#include "platform/win/toolbar_internal.h"
#include "platform/win/user.h"

namespace {

constexpr int kGripper = 5;    // header width of a band with a gripper
constexpr int kRowPad = 1;     // above and below the children of a row
constexpr int kRowBorder = 2;  // the line between rows (RBS_BANDBORDERS)
// RB_INSERTBANDW refuses further bands at this count, which also bounds the sums in RebarLayout.
constexpr int kMaxBands = 1000;

// One band. In m_info, fMask gathers the fields that have been set so far, and cx is the length
// wanted, not the one shown; the rectangle and row are results of RebarLayout, and the row is -1
// while the band is hidden.
struct RebarBand {
    REBARBANDINFOW m_info{};  // lpText points into m_strText
    std::u16string m_strText;
    RECT m_rc{};  // client coordinates; empty while hidden
    int m_nRow = -1;
};

// The state of one rebar window. Row heights and total height come from the last RebarLayout; a
// null m_hNotify means that the parent gets the notifications.
struct Rebar {
    HWND m_hWnd = nullptr;
    HWND m_hNotify = nullptr;
    std::vector<RebarBand> m_bands;
    std::vector<int> m_rowHeights;
    int m_nHeight = 0;
    // Gripper drag: the band dragged, the band before it in its row, their lengths at the start.
    int m_nDrag = -1;
    int m_nDragPrev = -1;
    int m_xDragStart = 0;
    int m_cxDragBand = 0;
    int m_cxDragPrev = 0;
};

// Owns the state of each rebar window, from WM_NCCREATE to WM_NCDESTROY.
std::map<HWND, std::unique_ptr<Rebar>>& Rebars() {
    static std::map<HWND, std::unique_ptr<Rebar>> map;
    return map;
}

// Gives null once the window is destroyed. Code that has sent messages or moved windows looks its
// rebar up again through this, since its old pointer may be dead.
Rebar* RebarFromHandle(HWND hWnd) {
    auto it = Rebars().find(hWnd);
    return it == Rebars().end() ? nullptr : it->second.get();
}

bool IsShown(const RebarBand& b) {
    return !(b.m_info.fStyle & RBBS_HIDDEN);
}

// Measures with the font that RebarPaint draws with, so that the header has the room its text
// needs.
int RebarTextWidth(const std::u16string& text) {
    if (text.empty()) return 0;
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &sz);
    DeleteDC(hdc);
    return sz.cx;
}

// RBBS_NOGRIPPER and RBBS_FIXEDSIZE win over RBBS_GRIPPERALWAYS. With none of them, a gripper
// appears when more than one band is shown, so hiding or deleting a band can change the header
// width of the others.
bool HasGripper(const Rebar& rb, const RebarBand& b) {
    if (b.m_info.fStyle & (RBBS_NOGRIPPER | RBBS_FIXEDSIZE)) return false;
    if (b.m_info.fStyle & RBBS_GRIPPERALWAYS) return true;
    return std::count_if(rb.m_bands.begin(), rb.m_bands.end(), IsShown) > 1;
}

// A header size given by the program is taken as it is. Otherwise a band with a gripper and a text
// 30 pixels wide gets 5 + 30 + 4 = 39.
int HeaderWidth(const Rebar& rb, const RebarBand& b) {
    if (b.m_info.fMask & RBBIM_HEADERSIZE) return static_cast<int>(b.m_info.cxHeader);
    int w = HasGripper(rb, b) ? kGripper : 0;
    if (!b.m_strText.empty()) w += RebarTextWidth(b.m_strText) + 4;
    return w;
}

// The cap keeps a huge unsigned value from turning negative as an int, and lets the child parts of
// kMaxBands bands, about 1.05 billion together, still fit an int.
int MinLength(const Rebar& rb, const RebarBand& b) {
    return HeaderWidth(rb, b) + static_cast<int>(std::min<UINT>(b.m_info.cxMinChild, 1 << 20));
}

int ClientWidth(HWND hWnd) {
    RECT r;
    GetClientRect(hWnd, &r);
    return r.right - r.left;
}

// The message is sent, not posted, so the receiver runs before this returns and may even destroy
// the rebar.
void RebarNotify(Rebar& rb, UINT code) {
    HWND target = rb.m_hNotify ? rb.m_hNotify : GetParent(rb.m_hWnd);
    if (!IsWindow(target)) return;
    NMHDR nm{rb.m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID(rb.m_hWnd)), code};
    SendMessageW(target, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Computes rows and rectangles, moves the children, and tells the parent when the height changed.
void RebarLayout(HWND hWnd) {
    Rebar* p = RebarFromHandle(hWnd);
    if (!p) return;
    Rebar& rb = *p;
    DWORD style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
    int width = ClientWidth(hWnd);
    // First pass: deal the shown bands out to rows by their minimum lengths. Hidden bands keep an
    // empty rectangle and row -1.
    std::vector<std::vector<size_t>> rows;
    int x = 0;
    for (size_t i = 0; i < rb.m_bands.size(); ++i) {
        RebarBand& b = rb.m_bands[i];
        b.m_rc = RECT{};
        b.m_nRow = -1;
        if (!IsShown(b)) continue;
        int minLen = MinLength(rb, b);
        // A band wider than the window gets a row to itself, and RBBS_BREAK on the first shown
        // band adds no empty row. At width 200, minimums of 80, 90 and 60 put two bands in the
        // first row (170), and the third wraps because 230 is too long.
        if (rows.empty() ||
            (!rows.back().empty() && ((b.m_info.fStyle & RBBS_BREAK) || x + minLen > width))) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        x += minLen;
    }
    rb.m_rowHeights.clear();
    int tallest = 0;
    for (const auto& row : rows) {
        int h = 0;
        for (size_t i : row)
            h = std::max(h, static_cast<int>(std::min<UINT>(rb.m_bands[i].m_info.cyMinChild, 4096)));
        rb.m_rowHeights.push_back(h + 2 * kRowPad);
        tallest = std::max(tallest, h + 2 * kRowPad);
    }
    // Without RBS_VARHEIGHT all rows are as high as the tallest one.
    if (!(style & RBS_VARHEIGHT))
        for (int& h : rb.m_rowHeights) h = tallest;
    int y = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        std::vector<int> lengths;
        int total = 0;
        for (size_t i : row) {
            const RebarBand& b = rb.m_bands[i];
            // The wanted length, raised to the minimum when it is smaller and capped like the
            // minimum's child part.
            lengths.push_back(
                std::max(static_cast<int>(std::min<UINT>(b.m_info.cx, 1 << 20)), MinLength(rb, b)));
            total += lengths.back();
        }
        // Takes the excess from the right. At width 200, lengths 120 and 100 with minimums 80 and
        // 90 are 20 too long: the last band gives 10 and stops at 90, the first gives the other 10
        // and ends at 110. A single band whose minimum exceeds the width stays too long.
        for (size_t k = row.size(); k-- > 0 && total > width;) {
            int take = std::min(total - width, lengths[k] - MinLength(rb, rb.m_bands[row[k]]));
            lengths[k] -= take;
            total -= take;
        }
        if (total < width) lengths.back() += width - total;
        if (r > 0 && (style & RBS_BANDBORDERS)) y += kRowBorder;
        int rowHeight = rb.m_rowHeights[r];
        x = 0;
        for (size_t k = 0; k < row.size(); ++k) {
            RebarBand& b = rb.m_bands[row[k]];
            b.m_rc = RECT{x, y, x + lengths[k], y + rowHeight};
            b.m_nRow = static_cast<int>(r);
            x += lengths[k];
        }
        y += rowHeight;
    }
    // Kept for the comparison at the end. The new height is stored before any window is moved, so
    // that a layout nested in those calls already finds it.
    int oldHeight = rb.m_nHeight;
    rb.m_nHeight = y;
    // The children follow; a procedure may destroy anything, so the bands are looked up again.
    for (size_t i = 0; i < rb.m_bands.size(); ++i) {
        Rebar* q = RebarFromHandle(hWnd);
        if (!q || i >= q->m_bands.size()) return;
        // A copy, because the window calls below can run code that changes the band list and would
        // leave a reference dangling.
        const RebarBand b = q->m_bands[i];
        HWND child = b.m_info.hwndChild;
        if (!IsWindow(child)) continue;
        if (!IsShown(b)) {
            ShowWindow(child, SW_HIDE);
            continue;
        }
        int header = HeaderWidth(*q, b);
        int inner = b.m_rc.bottom - b.m_rc.top - 2 * kRowPad;
        // The child gets its minimum height, centred in the row; with no minimum it fills the row.
        // In a row 30 high, inner is 28, so a child of 22 starts 1 + 3 = 4 pixels below the row's
        // top.
        int h = b.m_info.cyMinChild ? std::min(static_cast<int>(b.m_info.cyMinChild), inner) : inner;
        int top = b.m_rc.top + kRowPad + (inner - h) / 2;
        SetWindowPos(child, nullptr, b.m_rc.left + header, top,
                     std::max(0, static_cast<int>(b.m_rc.right) - b.m_rc.left - header), h,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    InvalidateRect(hWnd, nullptr, TRUE);
    Rebar* q = RebarFromHandle(hWnd);
    if (!q) return;
    // Unless CCS_NORESIZE is set, the rebar makes its own window as high as its rows plus the
    // frame. The resize can bring a WM_SIZE and so a nested layout; that ends because a window
    // that already has the right height is left alone.
    if (!(style & CCS_NORESIZE)) {
        RECT wr;
        GetWindowRect(hWnd, &wr);
        RECT cr;
        GetClientRect(hWnd, &cr);
        int frame = (wr.bottom - wr.top) - (cr.bottom - cr.top);
        if (wr.bottom - wr.top != q->m_nHeight + frame) {
            SetWindowPos(hWnd, nullptr, 0, 0, wr.right - wr.left, q->m_nHeight + frame,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Looked up again after the resize. The notification goes out just when the height differs
    // from the one before this layout, so a parent that lays itself out in response does not set
    // off an endless exchange.
    q = RebarFromHandle(hWnd);
    if (q && q->m_nHeight != oldHeight) RebarNotify(*q, RBN_HEIGHTCHANGE);
}

// Merges the fields named by the caller's mask into the band and leaves the rest as they were. The
// child window is not taken here: AdoptChild does that, as it needs the rebar's window.
void CopyIn(RebarBand& b, const REBARBANDINFOW& in) {
    UINT mask = in.fMask;
    REBARBANDINFOW& info = b.m_info;
    // The masks add up, so HeaderWidth and RB_IDTOINDEX can tell a field that was set from one
    // that is merely zero.
    info.fMask |= mask;
    if (mask & RBBIM_STYLE) info.fStyle = in.fStyle;
    if (mask & RBBIM_COLORS) {
        info.clrFore = in.clrFore;
        info.clrBack = in.clrBack;
    }
    // The text is copied, so the caller's buffer may go away afterwards. A null pointer clears it.
    if (mask & RBBIM_TEXT) b.m_strText = in.lpText ? in.lpText : u"";
    if (mask & RBBIM_IMAGE) info.iImage = in.iImage;
    if (mask & RBBIM_CHILDSIZE) {
        info.cxMinChild = in.cxMinChild;
        info.cyMinChild = in.cyMinChild;
        info.cyChild = in.cyChild;
        info.cyMaxChild = in.cyMaxChild;
        info.cyIntegral = in.cyIntegral;
    }
    if (mask & RBBIM_SIZE) info.cx = in.cx;
    if (mask & RBBIM_BACKGROUND) info.hbmBack = in.hbmBack;
    if (mask & RBBIM_ID) info.wID = in.wID;
    if (mask & RBBIM_IDEALSIZE) info.cxIdeal = in.cxIdeal;
    if (mask & RBBIM_LPARAM) info.lParam = in.lParam;
    if (mask & RBBIM_HEADERSIZE) info.cxHeader = in.cxHeader;
}

// The mask in the caller's structure picks the fields to fill; the others are left untouched.
void RebarCopyOut(const Rebar& rb, const RebarBand& b, REBARBANDINFOW& out) {
    UINT mask = out.fMask;
    const REBARBANDINFOW& info = b.m_info;
    if (mask & RBBIM_STYLE) out.fStyle = info.fStyle;
    if (mask & RBBIM_COLORS) {
        out.clrFore = info.clrFore;
        out.clrBack = info.clrBack;
    }
    if ((mask & RBBIM_TEXT) && out.lpText && out.cch > 0) {
        // The buffer size counts the closing zero: with cch 5 at most 4 characters are copied.
        size_t n = std::min<size_t>(b.m_strText.size(), out.cch - 1);
        std::copy_n(b.m_strText.begin(), n, out.lpText);
        out.lpText[n] = 0;
    }
    if (mask & RBBIM_IMAGE) out.iImage = info.iImage;
    if (mask & RBBIM_CHILD) out.hwndChild = info.hwndChild;
    if (mask & RBBIM_CHILDSIZE) {
        out.cxMinChild = info.cxMinChild;
        out.cyMinChild = info.cyMinChild;
        out.cyChild = info.cyChild;
        out.cyMaxChild = info.cyMaxChild;
        out.cyIntegral = info.cyIntegral;
    }
    if (mask & RBBIM_SIZE) out.cx = info.cx;
    if (mask & RBBIM_BACKGROUND) out.hbmBack = info.hbmBack;
    if (mask & RBBIM_ID) out.wID = info.wID;
    if (mask & RBBIM_IDEALSIZE) out.cxIdeal = info.cxIdeal;
    if (mask & RBBIM_LPARAM) out.lParam = info.lParam;
    // The header width in use is reported, calculated if the program has set none.
    if (mask & RBBIM_HEADERSIZE) out.cxHeader = static_cast<UINT>(HeaderWidth(rb, b));
}

// Takes a new child into a band: it becomes the rebar's child.
void AdoptChild(HWND hWnd, RebarBand& b, HWND child) {
    b.m_info.hwndChild = child;
    // A child that already belongs to the rebar is not reparented, which spares it the messages
    // that come with it.
    if (IsWindow(child) && GetParent(child) != hWnd) SetParent(child, hWnd);
}

// Draws from the rectangles of the last RebarLayout. It fills the whole background itself, because
// the window procedure answers WM_ERASEBKGND without drawing.
void RebarPaint(Rebar& rb, HDC hdc) {
    RECT client;
    GetClientRect(rb.m_hWnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    DWORD style = static_cast<DWORD>(GetWindowLongW(rb.m_hWnd, GWL_STYLE));
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    for (const RebarBand& b : rb.m_bands) {
        if (!IsShown(b) || IsRectEmpty(&b.m_rc)) continue;
        int x = b.m_rc.left;
        // The first band of a row starts at x 0 and has nothing to its left to be separated from.
        if ((style & RBS_BANDBORDERS) && x > 0) {
            RECT line{x, b.m_rc.top, x + 2, b.m_rc.bottom};
            DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
        }
        if (HasGripper(rb, b)) {
            // The grip is 3 pixels wide and sits 2 pixels into the kGripper pixels of the header.
            RECT grip{x + 2, b.m_rc.top + 2, x + 5, b.m_rc.bottom - 2};
            DrawEdge(hdc, &grip, BDR_RAISEDINNER, BF_RECT);
            x += kGripper;
        }
        if (!b.m_strText.empty()) {
            RECT t{x + 2, b.m_rc.top, b.m_rc.right, b.m_rc.bottom};
            DrawTextW(hdc, b.m_strText.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        }
    }
    // Adds up the heights in the same way as RebarLayout, so the lines fall into the gaps it left
    // between the rows. There is no line below the last row.
    if (style & RBS_BANDBORDERS) {
        int y = 0;
        for (size_t r = 0; r + 1 < rb.m_rowHeights.size(); ++r) {
            y += rb.m_rowHeights[r];
            RECT line{client.left, y, client.right, y + kRowBorder};
            DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
            y += kRowBorder;
        }
    }
    SelectObject(hdc, oldFont);
}

// Starts a drag if the point is on a gripper. The first shown band of a row has no neighbour to
// trade length with, so its gripper does nothing.
void BeginDrag(Rebar& rb, POINT pt) {
    for (size_t i = 0; i < rb.m_bands.size(); ++i) {
        const RebarBand& b = rb.m_bands[i];
        if (!IsShown(b) || !HasGripper(rb, b)) continue;
        RECT grip{b.m_rc.left, b.m_rc.top, b.m_rc.left + kGripper, b.m_rc.bottom};
        if (!PtInRect(&grip, pt)) continue;
        // The band before it in the same row gives or takes the length.
        int prev = -1;
        // The nearest shown band decides: hidden ones are skipped, and if it lies in another row,
        // this band is the first of its own.
        for (size_t k = i; k-- > 0;)
            if (IsShown(rb.m_bands[k])) {
                if (rb.m_bands[k].m_nRow == b.m_nRow) prev = static_cast<int>(k);
                break;
            }
        if (prev < 0) return;
        rb.m_nDrag = static_cast<int>(i);
        rb.m_nDragPrev = prev;
        // The position and lengths at the start are kept, and Drag works from them each time, so
        // that steps held back at a limit do not add up to an offset from the mouse.
        rb.m_xDragStart = pt.x;
        rb.m_cxDragBand = b.m_rc.right - b.m_rc.left;
        rb.m_cxDragPrev = rb.m_bands[static_cast<size_t>(prev)].m_rc.right -
                          rb.m_bands[static_cast<size_t>(prev)].m_rc.left;
        // With the capture, mouse moves keep coming when the pointer leaves the rebar.
        SetCapture(rb.m_hWnd);
        return;
    }
}

// Shares the combined length of the two bands out anew. The indexes are checked again, as bands
// can be deleted while the button is down.
void Drag(HWND hWnd, POINT pt) {
    Rebar* rb = RebarFromHandle(hWnd);
    if (!rb || rb->m_nDrag < 0 || static_cast<size_t>(rb->m_nDrag) >= rb->m_bands.size() ||
        static_cast<size_t>(rb->m_nDragPrev) >= rb->m_bands.size())
        return;
    RebarBand& band = rb->m_bands[static_cast<size_t>(rb->m_nDrag)];
    RebarBand& prev = rb->m_bands[static_cast<size_t>(rb->m_nDragPrev)];
    int both = rb->m_cxDragBand + rb->m_cxDragPrev;
    int minPrev = MinLength(*rb, prev), minBand = MinLength(*rb, band);
    // std::clamp needs its lower limit to be no greater than its upper one, so there is no move
    // when both minimums do not fit.
    if (minPrev + minBand > both) return;
    // With 100 and 80 at the start, minimums of 40 and the mouse 30 to the right, the band before
    // becomes 130 and the dragged one 50. It would stop at 140 and 40.
    int cxPrev = std::clamp(rb->m_cxDragPrev + (pt.x - rb->m_xDragStart), minPrev, both - minBand);
    // Stored as the wanted lengths, so later layouts keep what the user chose.
    prev.m_info.cx = static_cast<UINT>(cxPrev);
    band.m_info.cx = static_cast<UINT>(both - cxPrev);
    RebarLayout(hWnd);
}

// The state is made at WM_NCCREATE; messages that come before it or after WM_NCDESTROY find none
// and get the default handling.
LRESULT RebarProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto rb = std::make_unique<Rebar>();
        rb->m_hWnd = hWnd;
        Rebars()[hWnd] = std::move(rb);
        return DefWindowProcW(hWnd, msg, wParam, lParam);
    }
    Rebar* p = RebarFromHandle(hWnd);
    if (!p) return DefWindowProcW(hWnd, msg, wParam, lParam);
    Rebar& rb = *p;
    switch (msg) {
        case WM_NCDESTROY:
            Rebars().erase(hWnd);
            return DefWindowProcW(hWnd, msg, wParam, lParam);
        case WM_SIZE:
            RebarLayout(hWnd);
            return 0;
        case WM_ERASEBKGND:
            // Says the background is done, because RebarPaint fills it; erasing here too would
            // make it flicker.
            return 1;
        case WM_PAINT:
            return CtlPaint(hWnd, [&](HDC hdc) { RebarPaint(rb, hdc); });
        case WM_LBUTTONDOWN:
            BeginDrag(rb, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            if (rb.m_nDrag >= 0) Drag(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (rb.m_nDrag >= 0) {
                // Cleared before the capture is released, because ReleaseCapture brings a
                // WM_CAPTURECHANGED to this same branch, which must then find no drag. Losing the
                // capture to another window ends the drag too, with the lengths reached so far.
                rb.m_nDrag = rb.m_nDragPrev = -1;
                if (msg == WM_LBUTTONUP && GetCapture() == hWnd) ReleaseCapture();
            }
            return 0;
        case WM_NOTIFY:
        case WM_COMMAND: {
            // The children's messages go on to the window that hears the rebar's own.
            HWND target = rb.m_hNotify ? rb.m_hNotify : GetParent(hWnd);
            return IsWindow(target) ? SendMessageW(target, msg, wParam, lParam) : 0;
        }
        case RB_INSERTBANDW: {
            auto* in = reinterpret_cast<const REBARBANDINFOW*>(lParam);
            if (!in || rb.m_bands.size() >= kMaxBands) return FALSE;
            RebarBand b;
            CopyIn(b, *in);
            // A negative index appends, and one beyond the end is pulled back to the end. With 3
            // bands, both -1 and 7 insert at 3.
            size_t at = static_cast<int>(wParam) < 0 ? rb.m_bands.size()
                                                     : std::min<size_t>(wParam, rb.m_bands.size());
            if (in->fMask & RBBIM_CHILD) AdoptChild(hWnd, b, in->hwndChild);
            rb.m_bands.insert(rb.m_bands.begin() + static_cast<std::ptrdiff_t>(at), b);
            RebarLayout(hWnd);
            return TRUE;
        }
        case RB_DELETEBAND: {
            if (wParam >= rb.m_bands.size()) return FALSE;
            // Read before the band is erased. The child window is hidden, not destroyed, and stays
            // a child of the rebar.
            HWND child = rb.m_bands[wParam].m_info.hwndChild;
            rb.m_bands.erase(rb.m_bands.begin() + static_cast<std::ptrdiff_t>(wParam));
            if (IsWindow(child)) ShowWindow(child, SW_HIDE);
            RebarLayout(hWnd);
            return TRUE;
        }
        case RB_SETBANDINFOW: {
            auto* in = reinterpret_cast<const REBARBANDINFOW*>(lParam);
            if (!in || wParam >= rb.m_bands.size()) return FALSE;
            RebarBand& b = rb.m_bands[wParam];
            CopyIn(b, *in);
            // After CopyIn, which records the mask bit but leaves the handle itself to this call.
            if (in->fMask & RBBIM_CHILD) AdoptChild(hWnd, b, in->hwndChild);
            RebarLayout(hWnd);
            return TRUE;
        }
        case RB_GETBANDINFOW: {
            auto* out = reinterpret_cast<REBARBANDINFOW*>(lParam);
            if (!out || wParam >= rb.m_bands.size()) return FALSE;
            RebarCopyOut(rb, rb.m_bands[wParam], *out);
            return TRUE;
        }
        case RB_GETBANDCOUNT:
            return static_cast<LRESULT>(rb.m_bands.size());
        case RB_GETROWCOUNT:
            return static_cast<LRESULT>(rb.m_rowHeights.size());
        case RB_GETROWHEIGHT:
            // A hidden band is in no row, so its height is 0.
            if (wParam >= rb.m_bands.size() || rb.m_bands[wParam].m_nRow < 0) return 0;
            return rb.m_rowHeights[static_cast<size_t>(rb.m_bands[wParam].m_nRow)];
        case RB_GETBARHEIGHT:
            return rb.m_nHeight;
        case RB_GETRECT: {
            auto* out = reinterpret_cast<RECT*>(lParam);
            if (!out || wParam >= rb.m_bands.size()) return FALSE;
            *out = rb.m_bands[wParam].m_rc;
            return TRUE;
        }
        case RB_IDTOINDEX:
            // A band that was given no id is passed over, so looking for id 0 does not find it by
            // accident. When ids repeat, the first band wins.
            for (size_t i = 0; i < rb.m_bands.size(); ++i)
                if ((rb.m_bands[i].m_info.fMask & RBBIM_ID) && rb.m_bands[i].m_info.wID == wParam)
                    return static_cast<LRESULT>(i);
            return -1;
        case RB_SHOWBAND: {
            if (wParam >= rb.m_bands.size()) return FALSE;
            UINT& fStyle = rb.m_bands[wParam].m_info.fStyle;
            // Changes just the style bit; the layout that follows shows or hides the child window
            // and closes or opens the gap.
            fStyle = lParam ? (fStyle & ~UINT{RBBS_HIDDEN}) : (fStyle | RBBS_HIDDEN);
            RebarLayout(hWnd);
            return TRUE;
        }
        case RB_SETPARENT: {
            // Returns the window that has been getting the notifications, which is the parent if
            // none was set. A wParam of zero goes back to the parent.
            HWND old = rb.m_hNotify ? rb.m_hNotify : GetParent(hWnd);
            rb.m_hNotify = reinterpret_cast<HWND>(wParam);
            return reinterpret_cast<LRESULT>(old);
        }
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

}  // namespace

void RegisterBarClasses() {
    ToolbarRegisterClass();
    WNDCLASSW wc{};
    // Makes repeated calls harmless: once the rebar class is registered, there is nothing more to
    // do.
    if (GetClassInfoW(nullptr, REBARCLASSNAMEW, &wc)) return;
    wc.lpfnWndProc = RebarProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = REBARCLASSNAMEW;
    RegisterClassW(&wc);
}
