// The program in a desktop window: runs only under a display (the ctest entry starts it through
// xvfb-run with TAL_SDL_SMOKE=1).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/shown_pixel.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/paper_size.h"
#include "platform/afx/win_app.h"
#include "platform/host/sdl_host.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/main_frame.h"
#include "shell/tal_app.h"
#include "shell/tal_view.h"

namespace {

SdlHost* g_pHost = nullptr;
COLORREF g_crPaper = CLR_INVALID;
COLORREF g_crBand = CLR_INVALID;
COLORREF g_crBandAt = CLR_INVALID;  // what the screen holds there

// Runs once, 300 ms into the message loop: it kills its own timer by the id it was passed, since a
// timer without a window need not keep the id asked for.
void LookAndQuit(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    CWnd* main = AfxGetMainWnd();
    auto* frame =
        main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main) : nullptr;
    CTalView* view = frame ? frame->GetActiveTalView() : nullptr;
    if (view && view->GetTalOp() && view->GetDocument()) {
        TLTalOp* op = view->GetTalOp();
        TLPage* page = view->GetDocument()->GetCurPageArray()->GetPage(1);
        RECT paper = {0, 0, page->m_pPaper->m_nWidth, page->m_pPaper->m_nHeight};
        op->DocRectToScreen(page, &paper);
        RECT client;
        view->GetClientRect(&client);
        // At this zoom the page may reach past the view, so the midpoint is taken of the part that
        // lies inside the client area; otherwise the sampled pixel could belong to another window.
        IntersectRect(&paper, &paper, &client);
        POINT mid = {(paper.left + paper.right) / 2, (paper.top + paper.bottom) / 2};
        view->ClientToScreen(&mid);
        g_crPaper = ShownPixel(g_pHost, mid.x, mid.y);
        RECT band;
        g_CommandBand.GetWindowRect(&band);
        g_crBand = GetSysColor(COLOR_BTNFACE);
        // A window rectangle's right and bottom are exclusive, so this is the second column from
        // the right and the third row from the bottom.
        g_crBandAt = ShownPixel(g_pHost, band.right - 2, band.bottom - 3);
    }
    // The desktop's close button.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Pushed even when no view was found, so the loop still ends; g_crPaper then stays CLR_INVALID
    // and fails the check for white.
    SDL_PushEvent(&quit);
}

}  // namespace

TEST(ShellSdlSmoke, ShowsTheBandAndThePaperAndClosesOnQuit) {
    if (!std::getenv("TAL_SDL_SMOKE")) GTEST_SKIP() << "run through xvfb-run by ctest";
    std::unique_ptr<SdlHost> sdl = SdlHost::Create(800, 600);
    if (!sdl) GTEST_SKIP() << "no display: " << SDL_GetError();
    // Taken before the move into HostSet empties sdl; the timer callback has no other way to reach
    // the SDL host.
    g_pHost = sdl.get();
    UserResetForTests();
    auto prev = HostSet(std::move(sdl));
    int code = -1;
    {
        // The inner scope destroys the application while the SDL host is still installed.
        CTalApp app;
        ::SetTimer(nullptr, 1, 300, LookAndQuit);
        code = AfxWinMain({});
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_crPaper, RGB(255, 255, 255));
    EXPECT_EQ(g_crBandAt, g_crBand);
    UserResetForTests();
    HostSet(std::move(prev));
}
