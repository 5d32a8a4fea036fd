// The colour dialog on the screen: the basic and custom colour grids, the red, green and blue fields,
// the preview, a button that puts the colour among the custom ones, and 확인/취소.
#include <algorithm>
#include <string>

#include "platform/win/color_dialog.h"
#include "platform/win/dialog.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"

namespace {

// Runs the colour dialog modally over one state object on the stack of ColorDialogWindow. The
// dialog and its grids find their data through GWLP_USERDATA. A click or arrow key changes the
// grid's own selection and then sends WM_COMMAND to ColorDialogProc, which makes that cell's
// colour current, clears the other grid's selection and refreshes the fields and the preview;
// typing in a field sets the current colour directly. Custom colours are edited in the request
// itself and so survive Cancel, while rgbResult is written on OK.
constexpr LPCWSTR kGridClass = u"#ColorGrid";

enum : WORD {
    kBasic = 2000,
    kCustom = 2001,
    kPreview = 2002,
    kRed = 2010,
    kGreen = 2011,
    kBlue = 2012,
    kAddCustom = 2020,
};

// Small enough for a handheld's screen (240 pixels across).
const ResDialogItem kColorItems[] = {
    {kGridClass, u"", kBasic, WS_VISIBLE | WS_TABSTOP, 4, 3, 126, 42},
    {u"static", u"사용자 지정 색:", 0xFFFF, WS_VISIBLE | SS_LEFT, 4, 48, 80, 8},
    {kGridClass, u"", kCustom, WS_VISIBLE | WS_TABSTOP, 4, 57, 126, 14},
    {u"static", u"빨강", 0xFFFF, WS_VISIBLE | SS_LEFT, 4, 76, 16, 8},
    {u"edit", u"", kRed, WS_VISIBLE | ES_NUMBER | WS_BORDER | WS_TABSTOP, 20, 74, 22, 12},
    {u"static", u"초록", 0xFFFF, WS_VISIBLE | SS_LEFT, 46, 76, 16, 8},
    {u"edit", u"", kGreen, WS_VISIBLE | ES_NUMBER | WS_BORDER | WS_TABSTOP, 62, 74, 22, 12},
    {u"static", u"파랑", 0xFFFF, WS_VISIBLE | SS_LEFT, 88, 76, 16, 8},
    {u"edit", u"", kBlue, WS_VISIBLE | ES_NUMBER | WS_BORDER | WS_TABSTOP, 104, 74, 22, 12},
    {kGridClass, u"", kPreview, WS_VISIBLE | 0, 4, 88, 22, 12},
    {u"button", u"색 추가", kAddCustom, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 30, 88, 32, 12},
    {u"button", u"확인", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 66, 88, 30, 12},
    {u"button", u"취소", IDCANCEL, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 100, 88, 30, 12},
};
const ResDialog kColorTemplate = {0,
                                  nullptr,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                                  0,
                                  0,
                                  134,
                                  102,
                                  u"색",
                                  kColorItems,
                                  std::size(kColorItems)};

// A grid of colour cells; a click chooses a cell and tells the parent (BN_CLICKED).
struct Grid {
    // Both counts are divisors in CellRect, so neither may be 0.
    int m_nCols = 1;
    int m_nRows = 1;
    // Borrowed, not owned: it must point to at least m_nCols * m_nRows colours. While it is null
    // the grid paints just its background.
    COLORREF* m_pColors = nullptr;
    int m_nSel = -1;  // -1: none; a grid without selection (the preview) keeps -1
    bool m_bSelectable = true;
};

struct ColorDialogWindowState {
    ColorDialogRequest* m_pRequest = nullptr;
    COLORREF m_basic[kColorDialogBasicCount]{};
    COLORREF m_current = 0;
    // The custom cell that the add button fills next. It outlives the selection: clearing the
    // custom grid's selection does not reset it.
    int m_nCustomSlot = 0;
    // True while ShowCurrent writes the fields, so that the EN_CHANGE messages this causes are not
    // taken for typing.
    bool m_bSettingFields = false;
    Grid m_gridBasic{8, 6, nullptr, -1, true};
    Grid m_gridCustom{8, 2, nullptr, -1, true};
    // The preview is a single cell that looks straight at m_current, so repainting it is enough to
    // show a new colour. The pointer refers into this same object, so a copy of the state would
    // preview the original's colour.
    Grid m_gridPreview{1, 1, &m_current, -1, false};
};

Grid* GridOf(HWND hWnd) {
    return reinterpret_cast<Grid*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
}

// Cells are numbered row by row and have whole-pixel sizes, so a remainder stays empty at the
// right and bottom. A client 250 pixels wide with 8 columns has cells of 31 pixels and 2 left
// over; cell 10 is column 2, row 1, and spans x from 62 to 93.
RECT CellRect(HWND hWnd, const Grid& g, int cell) {
    RECT c;
    GetClientRect(hWnd, &c);
    int col = cell % g.m_nCols, row = cell / g.m_nCols;
    int w = c.right / g.m_nCols, h = c.bottom / g.m_nRows;
    return RECT{col * w, row * h, (col + 1) * w, (row + 1) * h};
}

LRESULT GridProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Grid* g = GridOf(hWnd);
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hWnd, &ps);
            RECT client;
            GetClientRect(hWnd, &client);
            FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
            if (g && g->m_pColors)
                for (int i = 0; i < g->m_nCols * g->m_nRows; ++i) {
                    RECT r = CellRect(hWnd, *g, i);
                    // Leaves a margin in which the selection frame, drawn on the full cell
                    // rectangle, does not cover the colour. The preview is never framed and uses
                    // its whole area.
                    if (g->m_bSelectable) InflateRect(&r, -2, -2);
                    DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT);
                    InflateRect(&r, -1, -1);
                    HBRUSH b = CreateSolidBrush(g->m_pColors[i]);
                    FillRect(hdc, &r, b);
                    // The brush belongs to this cell alone; without the deletion every repaint
                    // would leak one for each cell.
                    DeleteObject(b);
                    if (i == g->m_nSel) {
                        RECT f = CellRect(hWnd, *g, i);
                        FrameRect(hdc, &f, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                    }
                }
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            if (!g || !g->m_bSelectable) return 0;
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            for (int i = 0; i < g->m_nCols * g->m_nRows; ++i) {
                RECT r = CellRect(hWnd, *g, i);
                // A click in the strip left over by the division hits no cell and keeps the
                // selection as it was.
                if (!PtInRect(&r, pt)) continue;
                // Stored before the message goes out, because the parent reads m_nSel while it
                // handles BN_CLICKED.
                g->m_nSel = i;
                InvalidateRect(hWnd, nullptr, TRUE);
                SetFocus(hWnd);
                SendMessageW(GetParent(hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), BN_CLICKED),
                             reinterpret_cast<LPARAM>(hWnd));
                break;
            }
            return 0;
        }
        case WM_GETDLGCODE:
            // Without this the dialog's keyboard handling would use the arrow keys to move the
            // focus, and WM_KEYDOWN would not see them here.
            return DLGC_WANTARROWS;
        case WM_KEYDOWN: {
            if (!g || !g->m_bSelectable) return 0;
            // With nothing selected, movement starts from cell 0, so the first Right chooses cell
            // 1.
            int n = g->m_nCols * g->m_nRows, sel = std::max(g->m_nSel, 0);
            int step = wParam == VK_LEFT    ? -1
                       : wParam == VK_RIGHT ? 1
                       : wParam == VK_UP    ? -g->m_nCols
                       : wParam == VK_DOWN  ? g->m_nCols
                                            : 0;
            if (!step) return 0;
            // Adding n keeps the sum from going negative, so movement wraps around. In the 48
            // basic cells, Up from cell 3 gives (3 - 8 + 48) % 48 = 43, the same column in the
            // bottom row; Right from 7 goes on to 8, in the next row.
            g->m_nSel = (sel + step + n) % n;
            InvalidateRect(hWnd, nullptr, TRUE);
            SendMessageW(GetParent(hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), BN_CLICKED),
                         reinterpret_cast<LPARAM>(hWnd));
            return 0;
        }
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

void RegisterGrid() {
    WNDCLASSW wc{};
    // The class stays registered after the first dialog, so later dialogs stop here.
    if (GetClassInfoW(nullptr, kGridClass, &wc)) return;
    wc.lpfnWndProc = GridProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kGridClass;
    RegisterClassW(&wc);
}

ColorDialogWindowState* ColorDialogWindowStateOf(HWND hDlg) {
    return reinterpret_cast<ColorDialogWindowState*>(GetWindowLongPtrW(hDlg, GWLP_USERDATA));
}

// Shows the current colour in the fields and the preview.
void ShowCurrent(HWND hDlg) {
    ColorDialogWindowState* s = ColorDialogWindowStateOf(hDlg);
    // Setting red fires EN_CHANGE before green and blue are written. Without the flag, the handler
    // would build m_current from the new red and the old green and blue, and the two lines after
    // it would show that mix.
    s->m_bSettingFields = true;
    SetDlgItemInt(hDlg, kRed, GetRValue(s->m_current), FALSE);
    SetDlgItemInt(hDlg, kGreen, GetGValue(s->m_current), FALSE);
    SetDlgItemInt(hDlg, kBlue, GetBValue(s->m_current), FALSE);
    s->m_bSettingFields = false;
    InvalidateRect(GetDlgItem(hDlg, kPreview), nullptr, TRUE);
}

void Deselect(HWND hDlg, WORD id, Grid& g) {
    if (g.m_nSel < 0) return;
    g.m_nSel = -1;
    InvalidateRect(GetDlgItem(hDlg, id), nullptr, TRUE);
}

INT_PTR ColorDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_INITDIALOG brings the state in lParam; later messages find it in the window's user data.
    // Messages that arrive before it find null and are left unhandled.
    ColorDialogWindowState* s = msg == WM_INITDIALOG ? reinterpret_cast<ColorDialogWindowState*>(lParam)
                                                     : ColorDialogWindowStateOf(hDlg);
    if (!s) return FALSE;
    switch (msg) {
        case WM_INITDIALOG: {
            // Must come before ShowCurrent, which looks the state up from the window.
            SetWindowLongPtrW(hDlg, GWLP_USERDATA, lParam);
            SetWindowLongPtrW(GetDlgItem(hDlg, kBasic), GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(&s->m_gridBasic));
            SetWindowLongPtrW(GetDlgItem(hDlg, kCustom), GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(&s->m_gridCustom));
            SetWindowLongPtrW(GetDlgItem(hDlg, kPreview), GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(&s->m_gridPreview));
            // Three digits still allow values up to 999; the EN_CHANGE branch limits them to 255.
            for (WORD id : {kRed, kGreen, kBlue}) SendDlgItemMessageW(hDlg, id, EM_LIMITTEXT, 3, 0);
            const COLORREF* basic = s->m_basic;
            // Marks the starting colour if it is a basic one. The custom cells are not searched,
            // so a match there is not marked.
            auto it = std::find(basic, basic + kColorDialogBasicCount, s->m_current);
            if (it != basic + kColorDialogBasicCount) s->m_gridBasic.m_nSel = static_cast<int>(it - basic);
            ShowCurrent(hDlg);
            return TRUE;
        }
        case WM_COMMAND: {
            WORD id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == kBasic && code == BN_CLICKED && s->m_gridBasic.m_nSel >= 0) {
                s->m_current = s->m_basic[s->m_gridBasic.m_nSel];
                Deselect(hDlg, kCustom, s->m_gridCustom);
                ShowCurrent(hDlg);
            } else if (id == kCustom && code == BN_CLICKED && s->m_gridCustom.m_nSel >= 0) {
                // A clicked custom cell also becomes the one that the add button overwrites.
                s->m_nCustomSlot = s->m_gridCustom.m_nSel;
                s->m_current = s->m_pRequest->custom[s->m_gridCustom.m_nSel];
                Deselect(hDlg, kBasic, s->m_gridBasic);
                ShowCurrent(hDlg);
            } else if ((id == kRed || id == kGreen || id == kBlue) && code == EN_CHANGE) {
                if (s->m_bSettingFields) return TRUE;
                auto field = [&](WORD f) {
                    BOOL ok = FALSE;
                    UINT v = GetDlgItemInt(hDlg, f, &ok, FALSE);
                    // An empty or unreadable field counts as 0, and 300 counts as 255.
                    return static_cast<BYTE>(ok ? std::min<UINT>(v, 255) : 0);
                };
                s->m_current = RGB(field(kRed), field(kGreen), field(kBlue));
                // A typed colour belongs to no cell, so both grids lose their selection. The
                // fields are not rewritten and keep the text as typed.
                Deselect(hDlg, kBasic, s->m_gridBasic);
                Deselect(hDlg, kCustom, s->m_gridCustom);
                InvalidateRect(GetDlgItem(hDlg, kPreview), nullptr, TRUE);
            } else if (id == kAddCustom) {
                s->m_pRequest->custom[s->m_nCustomSlot] = s->m_current;
                s->m_gridCustom.m_nSel = s->m_nCustomSlot;
                // Repeated adds fill successive cells and wrap: starting at cell 15, two adds fill
                // 15 and then 0.
                s->m_nCustomSlot = (s->m_nCustomSlot + 1) % kColorDialogCustomCount;
                InvalidateRect(GetDlgItem(hDlg, kCustom), nullptr, TRUE);
            } else if (id == IDOK) {
                s->m_pRequest->rgbResult = s->m_current;
                EndDialog(hDlg, IDOK);
            } else if (id == IDCANCEL) {
                EndDialog(hDlg, IDCANCEL);
            } else {
                return FALSE;
            }
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

bool ColorDialogWindow(ColorDialogRequest& request) {
    // The template names the grid class, so it must exist before the dialog creates its controls.
    RegisterGrid();
    ColorDialogWindowState state;
    state.m_pRequest = &request;
    std::copy_n(ColorDialogBasicColors(), kColorDialogBasicCount, state.m_basic);
    state.m_current = request.rgbInit;
    state.m_gridBasic.m_pColors = state.m_basic;
    // The grid paints from the request's own array, so an added colour shows at the next repaint
    // without copying.
    state.m_gridCustom.m_pColors = request.custom;
    // Returns once the dialog has ended, so the windows cannot outlive the state whose address
    // they hold.
    INT_PTR result = DialogBoxIndirectParamW(nullptr, &kColorTemplate, request.hOwner, ColorDialogProc,
                                             reinterpret_cast<LPARAM>(&state));
    // A dialog that could not be created also counts as Cancel.
    return result == IDOK;
}
