/*
 * Registers the window classes of the controls and the dialog, and holds the small services their
 * procedures share. CtlFontMessage keeps a control's font in its CtlData, and CtlFont reads it
 * back for measuring and painting, falling back on one dialog font. Notifications and colour
 * requests go out as sent messages, so the receiver's handler runs to its end before the control
 * continues.
 */
#include "platform/win/ctl_common.h"

#include "platform/win/dialog.h"

void CtlRegisterSystemClasses() {
    struct Entry {
        LPCWSTR name;
        WNDPROC proc;
        UINT style;
        int extra;
        LPCWSTR cursor;
        int background;  // COLOR_x + 1, or 0
    };
    static const Entry kClasses[] = {
        {WC_BUTTONW, ButtonProc, CS_DBLCLKS, 0, IDC_ARROW, 0},
        {WC_STATICW, StaticProc, CS_DBLCLKS, 0, IDC_ARROW, 0},  // SS_NOTIFY sends STN_DBLCLK
        {WC_EDITW, EditProc, CS_DBLCLKS, 0, IDC_IBEAM, 0},
        {WC_LISTBOXW, ListBoxProc, CS_DBLCLKS, 0, IDC_ARROW, 0},
        {kComboListClassName, ListBoxProc, CS_DBLCLKS | CS_SAVEBITS, 0, IDC_ARROW, 0},
        {WC_COMBOBOXW, ComboBoxProc, CS_DBLCLKS, 0, IDC_ARROW, 0},
        {WC_SCROLLBARW, ScrollBarCtlProc, CS_DBLCLKS, 0, IDC_ARROW, 0},
        {UPDOWN_CLASSW, UpDownProc, 0, 0, IDC_ARROW, 0},
        {PROGRESS_CLASSW, ProgressProc, 0, 0, IDC_ARROW, 0},
        {TRACKBAR_CLASSW, TrackBarProc, 0, 0, IDC_ARROW, 0},
        {WC_TABCONTROLW, TabCtlProc, CS_DBLCLKS, 0, IDC_ARROW, 0},
        {kDialogClassName, DefDlgProcW, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW,
         COLOR_BTNFACE + 1},
    };
    for (const Entry& e : kClasses) {
        WNDCLASSW wc{};
        // A global class is found whichever module instance creates the window; hInstance stays
        // null here.
        wc.style = e.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = e.proc;
        wc.cbWndExtra = e.extra;
        wc.hCursor = LoadCursorW(nullptr, e.cursor);
        // The index is stored plus one so that colour 0 differs from a null brush, which leaves
        // erasing to the class's own procedure.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(e.background));
        wc.lpszClassName = e.name;
        RegisterClassW(&wc);
    }
}

// True means the message is answered through result, even when d is null and nothing could be
// stored.
bool CtlFontMessage(CtlData* d, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_GETFONT) {
        *result = reinterpret_cast<LRESULT>(d ? d->m_hFont : nullptr);
        return true;
    }
    if (msg != WM_SETFONT) return false;
    // Just the handle is kept; nothing here copies or deletes the font.
    if (d) d->m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam)) InvalidateRect(hWnd, nullptr, TRUE);
    *result = 0;
    return true;
}

// A negative height asks for character height, not cell height: 12 pixels are 9 pt at 96 dpi.
HFONT CtlDialogFont() {
    // Lives for the whole run, like the stock objects.
    static HFONT font =
        CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGUL_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, u"굴림");
    return font;
}

HFONT CtlFont(const CtlData* d) {
    return d && d->m_hFont ? d->m_hFont : CtlDialogFont();
}

int CtlFontHeight(HFONT font) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    // The font has to leave the DC before the DC is deleted.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return tm.tmHeight;
}

void CtlNotify(HWND hWnd, UINT code) {
    HWND parent = GetParent(hWnd);
    if (!parent) return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), code), reinterpret_cast<LPARAM>(hWnd));
}

HBRUSH CtlColors(HWND hWnd, HDC hdc, UINT msg, HWND to) {
    if (!to) to = GetParent(hWnd);
    LRESULT r = 0;
    if (to && IsWindow(to))
        r = SendMessageW(to, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hWnd));
    // A null answer, or no window to ask, falls back on the default colours.
    if (!r) r = DefWindowProcW(hWnd, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hWnd));
    return reinterpret_cast<HBRUSH>(r);
}

const std::u16string& CtlText(HWND hWnd) {
    static const std::u16string kEmpty;
    Wnd* w = WndFromHandle(hWnd);
    // The reference leads into the window's own string, so it follows later changes and ends with
    // the window.
    return w ? w->m_strText : kEmpty;
}

bool CtlHasFocus(HWND hWnd) {
    return hWnd && GetFocus() == hWnd;
}

void CtlRedraw(HWND hWnd) {
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
