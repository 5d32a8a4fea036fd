// Making dialogs from templates, the dialog class's default processing, and ending dialogs.
#include <algorithm>

#include "platform/win/dialog_internal.h"
#include "platform/win/rect.h"

namespace {

// DlgBaseUnits passes 52 as the length and divides by 26, so both numbers depend on this being
// exactly 52 letters.
constexpr LPCWSTR kAverageSample = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Computes v * base / div, rounding halves away from zero: 7 * 6 / 4 is 10.5 and gives 11, and -7
// gives -11. The product is taken in 64 bits, so it can't overflow before the clamp.
int Scale(int v, int base, int div) {
    long long n = static_cast<long long>(v) * base;
    long long q = n >= 0 ? (n + div / 2) / div : -((-n + div / 2) / div);
    return WndClampCoord(q);
}

// The standard face at 9 points, or a point size of 0 whatever the face, shares the common dialog
// font. Other templates get a font of their own, and *own tells the caller that it has to be
// deleted.
HFONT TemplateFont(const ResDialog* t, bool* own) {
    *own = false;
    bool standard = (!t->fontFace || std::u16string_view(t->fontFace) == u"굴림") && t->pointSize == 9;
    if (standard || t->pointSize == 0) return CtlDialogFont();
    *own = true;
    // A negative height asks CreateFontW for character height instead of cell height. At 96 pixels
    // an inch, 9 points become -12 and 10 points -13.
    int height = -Scale(t->pointSize, 96, 72);
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGUL_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       t->fontFace ? t->fontFace : u"굴림");
}

// Climbs out of child windows, because a top-level dialog needs a top-level owner; null stays
// null.
HWND CreateTopLevelOf(HWND h) {
    while (h && (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) h = GetParent(h);
    return h;
}

// Where a top-level dialog goes: at its template position from the owner's client area, or centred
// on the screen; always on the screen.
POINT PopupOrigin(const ResDialog* t, HWND owner, const RECT& mapped, SIZE size) {
    int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
    POINT p{mapped.left, mapped.top};
    // DS_CENTER overrides the template position. Otherwise the position counts from the owner's
    // client area, unless DS_ABSALIGN makes it a screen position already.
    if (t->style & DS_CENTER) {
        p = POINT{(sx - size.cx) / 2, (sy - size.cy) / 2};
    } else if (owner && !(t->style & DS_ABSALIGN)) {
        ClientToScreen(owner, &p);
    }
    // Zero is applied last, so a dialog larger than the screen keeps its top left corner visible:
    // 1024 wide on a screen of 800 gives min(x, -224), then 0.
    p.x = std::max(0, std::min<int>(p.x, sx - size.cx));
    p.y = std::max(0, std::min<int>(p.y, sy - size.cy));
    return p;
}

bool MakeItems(HWND hDlg, const ResDialog* t, HINSTANCE instance, HFONT font, SIZE base) {
    UserState& u = User();
    bool wasLast = u.m_bNewChildLast;
    u.m_bNewChildLast = true;
    bool ok = true;
    for (size_t i = 0; i < t->count && ok; ++i) {
        const ResDialogItem& item = t->items[i];
        // Both corners are mapped, not the width, so items that touch in dialog units also touch
        // in pixels. With a base width of 6, an item from 1 to 2 covers pixels 2 to 3, and its
        // neighbour at 2 starts at 3.
        RECT r = DlgMapRect(base, RECT{item.x, item.y, item.x + item.cx, item.y + item.cy});
        LPCWSTR text = item.text ? item.text : u"";
        // An item with an image and no text carries the image's number in the text argument.
        if (item.imageId && !item.text) text = MAKEINTRESOURCEW(item.imageId);
        HWND h =
            CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, text, item.style | WS_CHILD,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, hDlg,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        // Failure leaves the loop instead of returning, so that m_bNewChildLast is put back on
        // every path.
        if (!h) {
            ok = false;
            break;
        }
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Messages sent while the item was made can run code that destroys the dialog; no further
        // items may be created in it then.
        if (!IsWindow(hDlg)) ok = false;
    }
    u.m_bNewChildLast = wasLast;
    return ok;
}

}  // namespace

// The shared dialog font is used by other windows too, so only a font made for this template is
// deleted.
DlgData::~DlgData() {
    if (m_bOwnFont && m_hFont) DeleteObject(m_hFont);
}

DlgData* DlgDataOf(HWND hDlg) {
    return WndCtlOf<DlgData>(hDlg);
}

// Average width is the 52 letters' extent halved with rounding: 312 pixels give 312 / 26 = 12,
// then 6; 338 give 13, then 7. Both units are at least 1, even when measuring fails, so that
// mapping doesn't collapse everything to zero.
SIZE DlgBaseUnits(HFONT font) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    SIZE ext{0, 0};
    GetTextExtentPoint32W(hdc, kAverageSample, 52, &ext);
    // The font has to be out of the DC before the DC is deleted.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return SIZE{std::max<LONG>(1, (ext.cx / 26 + 1) / 2), std::max<LONG>(1, tm.tmHeight)};
}

RECT DlgMapRect(SIZE base, const RECT& dlu) {
    return RECT{Scale(dlu.left, base.cx, 4), Scale(dlu.top, base.cy, 8), Scale(dlu.right, base.cx, 4),
                Scale(dlu.bottom, base.cy, 8)};
}

// Keeps the outermost dialog met on the way up, passing over parents that aren't dialogs. The
// climb stops at the first window without WS_CHILD, so an owner is not looked at.
HWND DlgTopOf(HWND hWnd) {
    HWND found = nullptr;
    for (HWND h = hWnd; h; h = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
        if (DlgDataOf(h)) found = h;
    return found;
}

// The font comes first, since every size depends on its base units. The window is then made
// hidden, filled with its controls and initialised, and shown only at the end.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const ResDialog* t, HWND parent, DLGPROC proc,
                                LPARAM param) {
    if (!t) return nullptr;
    bool ownFont = false;
    HFONT font = TemplateFont(t, &ownFont);
    SIZE base = DlgBaseUnits(font);
    DWORD style = t->style;
    DWORD exStyle = t->exStyle;
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    // A dialog used as a page loses its caption, and WS_EX_CONTROLPARENT makes DlgItems list its
    // controls among those of the dialog around it.
    if (style & DS_CONTROL) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    RECT mapped = DlgMapRect(base, RECT{t->x, t->y, t->x + t->cx, t->y + t->cy});
    RECT frame{0, 0, mapped.right - mapped.left, mapped.bottom - mapped.top};
    // The template gives the size of the client area. The frame is added with the final styles, so
    // this must follow the changes above.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    POINT origin{mapped.left, mapped.top};
    HWND owner = parent;
    if (!(style & WS_CHILD)) {
        owner = CreateTopLevelOf(parent);
        origin = PopupOrigin(t, owner, mapped, size);
    }
    HWND h = CreateWindowExW(exStyle, kDialogClassName, t->caption ? t->caption : u"", style & ~WS_VISIBLE,
                             origin.x, origin.y, size.cx, size.cy, (style & WS_CHILD) ? parent : owner,
                             nullptr, instance, nullptr);
    // No DlgData has taken over the font yet, so it is deleted here.
    if (!h) {
        if (ownFont) DeleteObject(font);
        return nullptr;
    }
    DlgData* d = DlgDataOf(h);
    if (!d) {
        d = CtlAttach<DlgData>(h);
        if (!d) return nullptr;
    }
    // From here DlgData holds the font. These values replace the shared font and its units, which
    // DefDlgProcW stored at WM_NCCREATE.
    d->m_hFont = font;
    d->m_bOwnFont = ownFont;
    d->m_base = base;
    // Set only now, so the dialog procedure sees none of the messages sent during CreateWindowExW;
    // the WM_SETFONT below is the first it gets from here.
    SetWindowLongPtrW(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!IsWindow(h) || !MakeItems(h, t, instance, font, base)) {
        DestroyWindow(h);
        return nullptr;
    }
    // The first default push button supplies the default id; without one it stays IDOK. Style bits
    // alone don't decide, because other classes use them differently: a centred static has the
    // same low bits as BS_DEFPUSHBUTTON. The control's own dialog code confirms it.
    for (HWND c : DlgItems(h)) {
        LONG_PTR s = GetWindowLongPtrW(c, GWL_STYLE);
        if ((s & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            d->m_nDefId = static_cast<WORD>(GetDlgCtrlID(c));
            break;
        }
    }
    HWND first = GetNextDlgTabItem(h, nullptr, FALSE);
    LRESULT focus = SendMessageW(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(h)) return nullptr;
    if (focus && !(style & WS_CHILD)) {
        // Looked up again, because the WM_INITDIALOG handler may have hidden, disabled or added
        // controls.
        first = GetNextDlgTabItem(h, nullptr, FALSE);
        if (first) {
            if (DlgData* again = DlgDataOf(h)) again->m_hSavedFocus = first;
            if (style & WS_VISIBLE) DlgSetFocus(h, first);
        }
    }
    if ((style & WS_VISIBLE) && IsWindow(h)) ShowWindow(h, SW_SHOWNORMAL);
    return IsWindow(h) ? h : nullptr;
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    return CreateDialogIndirectParamW(instance, FindResourceDialog(name), parent, proc, param);
}

BOOL EndDialog(HWND hDlg, INT_PTR result) {
    // A child dialog (a property page) ends the dialog it sits in.
    HWND top = DlgTopOf(hDlg);
    DlgData* d = DlgDataOf(top);
    if (!d) return FALSE;
    // Only the outcome is recorded and no window is destroyed here. A later call replaces the
    // result.
    d->m_bEnded = true;
    d->m_nResult = result;
    return TRUE;
}

// Asks this very window, while EndDialog records on the outermost dialog. A nested page therefore
// answers FALSE even after it has called EndDialog.
BOOL GetDialogEndResult(HWND hDlg, INT_PTR* result) {
    DlgData* d = DlgDataOf(hDlg);
    if (!d || !d->m_bEnded) return FALSE;
    if (result) *result = d->m_nResult;
    return TRUE;
}

LRESULT DefDlgProcW(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Attached before the dialog procedure runs, so that a window of this class made without a
    // template also has a font and valid base units.
    if (msg == WM_NCCREATE && !DlgDataOf(hDlg)) {
        DlgData* d = CtlAttach<DlgData>(hDlg);
        if (d) {
            d->m_hFont = CtlDialogFont();
            d->m_base = DlgBaseUnits(d->m_hFont);
        }
    }
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hDlg, DWLP_DLGPROC))) {
        INT_PTR r = proc(hDlg, msg, wParam, lParam);
        if (r) {
            // For these messages the procedure's return value is itself the answer. For others a
            // nonzero return only means handled, and the answer is what the procedure stored in
            // DWLP_MSGRESULT.
            switch (msg) {
                case WM_INITDIALOG:
                case WM_CTLCOLORMSGBOX:
                case WM_CTLCOLOREDIT:
                case WM_CTLCOLORLISTBOX:
                case WM_CTLCOLORBTN:
                case WM_CTLCOLORDLG:
                case WM_CTLCOLORSCROLLBAR:
                case WM_CTLCOLORSTATIC:
                case WM_COMPAREITEM:
                case WM_VKEYTOITEM:
                case WM_CHARTOITEM:
                    return r;
            }
            return IsWindow(hDlg) ? GetWindowLongPtrW(hDlg, DWLP_MSGRESULT) : 0;
        }
        // The procedure may have destroyed the dialog even though it returned 0.
        if (!IsWindow(hDlg)) return 0;
    }
    DlgData* d = DlgDataOf(hDlg);
    switch (msg) {
        case WM_SETFONT:
        case WM_GETFONT: {
            LRESULT result = 0;
            CtlFontMessage(d, hDlg, msg, wParam, lParam, &result);
            return result;
        }
        case WM_ERASEBKGND: {
            HDC hdc = reinterpret_cast<HDC>(wParam);
            HBRUSH brush = CtlColors(hDlg, hdc, WM_CTLCOLORDLG, hDlg);
            RECT r;
            GetClientRect(hDlg, &r);
            FillRect(hdc, &r, brush);
            return 1;
        }
        // Focus given to the dialog is passed on to the control that last had it, if that is still
        // inside, else to the first tab stop.
        case WM_SETFOCUS: {
            HWND target = d && d->m_hSavedFocus && IsChild(hDlg, d->m_hSavedFocus)
                              ? d->m_hSavedFocus
                              : GetNextDlgTabItem(hDlg, nullptr, FALSE);
            if (target) DlgSetFocus(hDlg, target);
            return 0;
        }
        case WM_ACTIVATE:
            if (d && LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(hDlg, focus)) d->m_hSavedFocus = focus;
                return 0;
            }
            if (d && d->m_hSavedFocus && IsChild(hDlg, d->m_hSavedFocus)) {
                SetFocus(d->m_hSavedFocus);
                return 0;
            }
            break;
        case WM_CLOSE: {
            HWND cancel = GetDlgItem(hDlg, IDCANCEL);
            // A disabled Cancel button blocks closing. With no such button the command is still
            // sent, with a null control.
            if (cancel && !IsWindowEnabled(cancel)) return 0;
            SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
            return 0;
        }
        case DM_GETDEFID:
            return d ? MAKELONG(d->m_nDefId, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            if (d) {
                d->m_nDefId = static_cast<WORD>(wParam);
                // The look is refreshed at once, though a focused push button keeps it over the
                // new default id.
                DlgShowDefault(hDlg, DlgItemOf(hDlg, GetFocus()));
            }
            return TRUE;
        case WM_NEXTDLGCTL: {
            // A nonzero lParam means wParam is the control itself; otherwise wParam only chooses
            // the direction, nonzero for the previous tab stop.
            HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(hDlg, DlgItemOf(hDlg, GetFocus()), wParam != 0);
            DlgSetFocus(hDlg, target);
            return 0;
        }
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            // -1 tells the list box to carry out its own default action for the key.
            return -1;
        case WM_INITDIALOG:
            return TRUE;
    }
    return DefWindowProcW(hDlg, msg, wParam, lParam);
}
