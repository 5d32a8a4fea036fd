// Runs only under a display (the ctest entry starts it through xvfb-run with TAL_SDL_SMOKE=1).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host/sdl_host.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/user.h"

namespace {

UINT g_nKey;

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

int g_nClicked;

INT_PTR SmokeDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) g_nClicked = LOWORD(wParam);
    return msg == WM_INITDIALOG;
}

}  // namespace

TEST(SdlHostSmoke, OpensAWindowTakesAKeyAndShowsAPaintedWindow) {
    if (!std::getenv("TAL_SDL_SMOKE")) GTEST_SKIP() << "run through xvfb-run by ctest";
    std::unique_ptr<SdlHost> sdl = SdlHost::Create(800, 600);
    if (!sdl) GTEST_SKIP() << "no display: " << SDL_GetError();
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
    EXPECT_EQ(g_nKey, UINT{'A'});

    PumpMessages();
    host->Present();
    SDL_Surface* shown = SDL_GetWindowSurface(host->Window());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(SDL_LockSurface(shown), 0);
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

    const ResDialogItem items[] = {
        {WC_STATICW, u"대화 상자가 보입니다.", 100, WS_VISIBLE, 8, 8, 120, 10},
        {WC_BUTTONW, u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 24, 50, 14},
    };
    const ResDialog t{0,     nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_CENTER, 0, 0, 140, 46, u"smoke",
                      items, 2};
    HWND hDlg = CreateDialogIndirectParamW(nullptr, &t, nullptr, SmokeDlgProc, 0);
    ASSERT_NE(hDlg, nullptr);
    RECT r;
    GetWindowRect(GetDlgItem(hDlg, IDOK), &r);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = (r.left + r.right) / 2;
        click.button.y = (r.top + r.bottom) / 2;
        click.button.windowID = SDL_GetWindowID(host->Window());
        SDL_PushEvent(&click);
    }
    for (int i = 0; i < 200 && g_nClicked == 0; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageW(hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        host->WaitEvents(10);
    }
    EXPECT_EQ(g_nClicked, IDOK);

    UserResetForTests();
    HostSet(std::move(prev));
}
