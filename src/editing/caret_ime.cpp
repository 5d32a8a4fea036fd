// The Korean IME mode of the main window, which decides the caret's height.
#include "model/context/caret.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/win/ime.h"

namespace {

// Reads and sets the conversion mode of the input context tied to the application's main window,
// and keeps m_bImeHangul in step with it. Without a window or context the mode reads as FALSE,
// while setting it still records the wanted value in the field. Toggling and refreshing both hide
// and show the caret again, so that it is redrawn for the new mode.
HWND MainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

}  // namespace

BOOL TLCaret::GetImeMode() {
    HWND hwnd = MainWindow();
    if (!hwnd) return FALSE;
    HIMC himc = ImmGetContext(hwnd);
    if (!himc) return FALSE;
    DWORD conversion = 0, sentence = 0;
    const BOOL ok = ImmGetConversionStatus(himc, &conversion, &sentence);
    ImmReleaseContext(hwnd, himc);
    return ok && (conversion & IME_CMODE_NATIVE) ? TRUE : FALSE;
}

void TLCaret::SetImeMode(BOOL hangul) {
    if (HWND hwnd = MainWindow()) {
        if (HIMC himc = ImmGetContext(hwnd)) {
            DWORD conversion = 0, sentence = 0;
            ImmGetConversionStatus(himc, &conversion, &sentence);
            // Clears the two lowest mode bits, IME_CMODE_NATIVE among them, and keeps the rest:
            // 0x9 becomes 0x8, and Hangul makes it 0x9 again.
            conversion &= ~DWORD(3);
            if (hangul) conversion |= IME_CMODE_NATIVE;
            ImmSetConversionStatus(himc, conversion, sentence);
            ImmSetOpenStatus(himc, hangul);
            ImmReleaseContext(hwnd, himc);
        }
    }
    m_bImeHangul = hangul ? TRUE : FALSE;
}

void TLCaret::ToggleImeMode() {
    Hide();
    SetImeMode(!GetImeMode());
    Show();
}

void TLCaret::RefreshImeMode() {
    m_bImeHangul = GetImeMode();
    // A selection or a switched-off caret is left alone; only a plain visible caret needs
    // redrawing.
    if (m_nState == CARET_SHOWN) {
        Hide();
        Show();
    }
}
