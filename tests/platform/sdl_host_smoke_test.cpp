// Runs only under a display (the ctest entry starts it through xvfb-run with TAL_SDL_SMOKE=1).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/shown_pixel.h"
#include "platform/host/sdl_host.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/user.h"

namespace {

// Set by the window procedures and polled by the tests, whose loops stop once the value is no
// longer 0.
UINT g_nKey;
int g_nClicked;

// Counts presses of the OK button. Returning TRUE marks a message as handled, and for
// WM_INITDIALOG it lets the dialog set the initial focus itself; anything else gets FALSE and the
// default treatment.
INT_PTR SmokeDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        ++g_nClicked;
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

// Remembers the last key pressed and paints the whole client area red, a colour the test can look
// for on the screen. BeginPaint and EndPaint have to stay paired, since they mark the area as
// painted; without them WM_PAINT would keep coming.
LRESULT SmokeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN) g_nKey = static_cast<UINT>(wParam);
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &r, red);
        DeleteObject(red);
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace

TEST(SdlHostSmoke, OpensAWindowTakesAKeyAndShowsAPaintedWindow) {
    if (!std::getenv("TAL_SDL_SMOKE")) GTEST_SKIP() << "run through xvfb-run by ctest";
    std::unique_ptr<SdlHost> sdl = SdlHost::Create(800, 600);
    if (!sdl) GTEST_SKIP() << "no display: " << SDL_GetError();
    // Taken before ownership moves into HostSet below. The pointer is good while this host stays
    // installed, so it must not be used after the previous host is put back at the end.
    SdlHost* host = sdl.get();
    UserResetForTests();
    auto prev = HostSet(std::move(sdl));

    WNDCLASSW wc{};
    wc.lpfnWndProc = SmokeProc;
    wc.lpszClassName = u"SmokeWnd";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"SmokeWnd", u"smoke", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // Key messages go to the window with the focus, so without this SmokeProc might not see the
    // key.
    SetFocus(w);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    key.key.keysym.sym = SDLK_a;
    key.key.windowID = SDL_GetWindowID(host->Window());
    SDL_PushEvent(&key);
    // Bounded: the event is in SDL's queue, a few rounds take it.
    for (int i = 0; i < 200 && g_nKey == 0; ++i) {
        PumpMessages();
        host->WaitEvents(10);
    }
    // WM_KEYDOWN carries a virtual key code, not a character, so the unshifted key arrives as 'A'.
    EXPECT_EQ(g_nKey, UINT{'A'});

    // Pumping lets the window paint; Present then brings the result to the SDL window, where the
    // surface is read.
    PumpMessages();
    host->Present();
    SDL_Surface* shown = SDL_GetWindowSurface(host->Window());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(SDL_LockSurface(shown), 0);
    // The point (150, 150) lies inside the window, which covers x from 100 to 300 and y from 100
    // to 250. A row is pitch bytes long, which may be more than its pixels need, and a pixel is
    // read as 4 bytes.
    Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown->pixels) + 150 * shown->pitch + 150 * 4);
    Uint8 r, g, b;
    SDL_GetRGB(px, shown->format, &r, &g, &b);
    SDL_UnlockSurface(shown);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);

    UserResetForTests();
    HostSet(std::move(prev));
}

TEST(SdlHostSmoke, ShowsADialogAndTakesAClick) {
    if (!std::getenv("TAL_SDL_SMOKE")) GTEST_SKIP() << "run through xvfb-run by ctest";
    std::unique_ptr<SdlHost> sdl = SdlHost::Create(800, 600);
    if (!sdl) GTEST_SKIP() << "no display: " << SDL_GetError();
    SdlHost* host = sdl.get();
    UserResetForTests();
    auto prev = HostSet(std::move(sdl));

    static const ResDialogItem kItems[] = {
        {u"static", u"연기 시험", 0xFFFF, WS_VISIBLE | SS_LEFT, 4, 4, 60, 8},
        {u"button", u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 20, 20, 40, 14},
    };
    static const ResDialog kDialog = {
        0,      nullptr,          WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 80, 40, u"대화 상자",
        kItems, std::size(kItems)};
    HWND hDlg = CreateDialogIndirectParamW(nullptr, &kDialog, nullptr, SmokeDlgProc, 0);
    ASSERT_NE(hDlg, nullptr);
    PumpMessages();
    RECT r;
    // The template is measured in dialog units, so the button's place on the screen is asked for
    // and its centre used for the click.
    GetWindowRect(GetDlgItem(hDlg, IDOK), &r);
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    RECT client;
    GetClientRect(hDlg, &client);
    // Three pixels in from the bottom right corner is clear of both controls, so the dialog's own
    // background shows there.
    POINT face{client.right - 3, client.bottom - 3};
    ClientToScreen(hDlg, &face);
    EXPECT_EQ(ShownPixel(host, face.x, face.y), GetSysColor(COLOR_BTNFACE));

    // A button reports a click when the mouse is released over it after being pressed there, so
    // both events are needed, in this order.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        click.button.x = x;
        click.button.y = y;
        click.button.windowID = SDL_GetWindowID(host->Window());
        SDL_PushEvent(&click);
    }
    // Bounded: the events are in SDL's queue, a few rounds take them.
    for (int i = 0; i < 200 && g_nClicked == 0; ++i) {
        PumpMessages();
        host->WaitEvents(10);
    }
    // One press and release must give one WM_COMMAND, not one for each event.
    EXPECT_EQ(g_nClicked, 1);

    UserResetForTests();
    HostSet(std::move(prev));
}
