/*
 * Runs the whole program on a headless host and drives it from the host's idle handler. Run
 * installs the host, starts a fresh application and enters its message loop; when the handler is
 * called, RunNextStep takes one queued step, and once the queue is empty it posts a single
 * WM_CLOSE. Steps reach the program through the lookups from main frame to view, document and
 * context, which give null when a link is absent. The host in place before the first run is kept
 * until TearDown puts it back.
 */
#include "shell/shell_fixture.h"

#include <algorithm>

#include "model/document/document.h"
#include "platform/afx/win_app.h"
#include "platform/win/host.h"
#include "platform/win/input.h"
#include "platform/win/png_io.h"
#include "platform/win/user.h"
#include "res/resources.h"
#include "shell/main_frame.h"
#include "shell/tal_app.h"
#include "shell/tal_view.h"

void ShellFixture::SetUp() {
    UserResetForTests();
    // The toolbar bands' flags live for the process: each run starts as a fresh program does.
    const DWORD initial[4] = {1, 0, 0, 0};
    std::copy(initial, initial + 4, g_ToolbarBandVisible);
}

void ShellFixture::TearDown() {
    UserResetForTests();
    if (m_prevHost) HostSet(std::move(m_prevHost));
    m_pHost = nullptr;
    m_retired.clear();
}

// The replaced host goes to m_retired instead of being destroyed, because a step calling this may
// itself be running inside that host's idle handler.
void ShellFixture::ResizeScreen(int cx, int cy) {
    auto host = std::make_unique<HeadlessHost>(cx, cy);
    HeadlessHost* next = host.get();
    next->SetIdleHandler([this] { return RunNextStep(); });
    m_retired.push_back(HostSet(std::move(host)));
    m_pHost = next;
}

int ShellFixture::Run(const std::vector<std::u16string>& args) {
    auto host = std::make_unique<HeadlessHost>(m_cxScreen, m_cyScreen);
    m_pHost = host.get();
    std::unique_ptr<Host> prev = HostSet(std::move(host));
    // Kept from the first run only. In a second run the host replaced is the first run's headless
    // one, which is destroyed when Run returns.
    if (!m_prevHost) m_prevHost = std::move(prev);
    m_pHost->SetIdleHandler([this] { return RunNextStep(); });
    m_bClosePosted = false;
    m_bStarted = false;
    int code;
    {
        // A program of its own for each run; its globals and bars outlive it.
        struct App : CTalApp {
            // A local class cannot reach the fixture's members, so the result of InitInstance goes
            // out through this pointer, which must be set before AfxWinMain.
            bool* pStarted;
            BOOL InitInstance() override {
                BOOL ok = CTalApp::InitInstance();
                *pStarted = ok != FALSE;
                return ok;
            }
        } app;
        app.pStarted = &m_bStarted;
        code = AfxWinMain(args);
    }
    // A program that ended without a message loop to read it (its windows closed after the loop
    // ran dry) leaves its quit in the queue; the next program of this process must not read it.
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // A program that ended before its script did would otherwise pass without the checks left.
    if (!m_steps.empty()) {
        ADD_FAILURE() << m_steps.size() << " step(s) of the script never ran: the program ended"
                      << (m_bStarted ? " early" : " before it started") << " (exit code " << code << ")";
        // Emptied so that the next Run of the same test does not begin with leftover steps.
        m_steps.clear();
    }
    return code;
}

bool ShellFixture::RunNextStep() {
    if (!m_steps.empty()) {
        auto step = std::move(m_steps.front());
        // Removed before it is called, so a step that pumps messages or adds further steps cannot
        // be started twice.
        m_steps.pop_front();
        step();
        return true;
    }
    CWnd* main = AfxGetMainWnd();
    // The flag keeps the close to one per run: if the program stays open after it, the handler
    // returns false instead of posting again.
    if (!m_bClosePosted && main && main->m_hWnd) {
        m_bClosePosted = true;
        main->PostMessage(WM_CLOSE);
        return true;
    }
    return false;
}

CMainFrame* ShellFixture::Frame() {
    CWnd* main = AfxGetMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main) : nullptr;
}

CTalView* ShellFixture::View() {
    CMainFrame* frame = Frame();
    return frame ? frame->GetActiveTalView() : nullptr;
}

CTalDoc* ShellFixture::Doc() {
    CTalView* view = View();
    return view ? view->GetDocument() : nullptr;
}

TLTalOp* ShellFixture::Op() {
    CTalView* view = View();
    return view ? view->GetTalOp() : nullptr;
}

void ShellFixture::PostKey(UINT vk) {
    if (CTalView* view = View()) {
        view->PostMessage(WM_KEYDOWN, vk, 1);
        // Bits 30 and 31 mark a key that was down and is now released; the low 1 is the repeat
        // count.
        view->PostMessage(WM_KEYUP, vk, 0xC0000001);
    }
}

void ShellFixture::PostChar(WCHAR ch) {
    if (CTalView* view = View()) view->PostMessage(WM_CHAR, ch, 1);
}

void ShellFixture::PressChord(std::initializer_list<UINT> held, UINT vk) {
    for (UINT m : held) InputKey(m, TRUE);
    InputKey(vk, TRUE);
    InputKey(vk, FALSE);
    for (UINT m : held) InputKey(m, FALSE);
}

void ShellFixture::Tap(int x, int y) {
    if (CTalView* view = View()) {
        view->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
}

void ShellFixture::PostCommand(UINT id) {
    if (CMainFrame* frame = Frame()) frame->PostMessage(WM_COMMAND, id, 0);
}

void ShellFixture::PostScroll(UINT message, UINT code) {
    if (CTalView* view = View()) view->PostMessage(message, code, 0);
}

COLORREF ShellFixture::ScreenPixel(int x, int y) const {
    const GdiSurface& screen = HostGet().Screen();
    // An RGB value has a zero top byte, so this result for a point off the screen equals no real
    // colour.
    if (!screen.Contains(x, y)) return COLORREF(-1);
    return PixelToColor(screen.Row(y)[x]);
}

COLORREF ShellFixture::ViewPixel(int x, int y) const {
    CTalView* view = View();
    if (!view) return COLORREF(-1);
    POINT pt = {x, y};
    ::ClientToScreen(view->m_hWnd, &pt);
    return ScreenPixel(pt.x, pt.y);
}

std::string ShellFixture::SavePng(const std::string& name) const {
    const std::string path = m_scratch.Path(name);
    // A failed write is recorded without ending the test, and the path is returned all the same.
    EXPECT_TRUE(WriteSurfacePng(HostGet().Screen(), path));
    return path;
}
