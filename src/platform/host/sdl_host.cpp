#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/win/cursor.h"
#include "platform/win/gdi.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/utf.h"

UINT SdlKeyToVirtualKey(int scancode, int keycode) {
    // Letters, digits and punctuation by position: the Korean 2-set layout sits on the US one.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    static const struct {
        int sc;
        UINT vk;
    } kScan[] = {
        {SDL_SCANCODE_RETURN, VK_RETURN},
        {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDL_SCANCODE_BACKSPACE, VK_BACK},
        {SDL_SCANCODE_TAB, VK_TAB},
        {SDL_SCANCODE_SPACE, VK_SPACE},
        {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
        {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
        {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
        {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
        {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
        {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
        {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
        {SDL_SCANCODE_GRAVE, VK_OEM_3},
        {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
        {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
        {SDL_SCANCODE_SLASH, VK_OEM_2},
        {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
        {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
        {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
        {SDL_SCANCODE_PAUSE, VK_PAUSE},
        {SDL_SCANCODE_INSERT, VK_INSERT},
        {SDL_SCANCODE_HOME, VK_HOME},
        {SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {SDL_SCANCODE_DELETE, VK_DELETE},
        {SDL_SCANCODE_END, VK_END},
        {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        {SDL_SCANCODE_RIGHT, VK_RIGHT},
        {SDL_SCANCODE_LEFT, VK_LEFT},
        {SDL_SCANCODE_DOWN, VK_DOWN},
        {SDL_SCANCODE_UP, VK_UP},
        {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
        {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
        {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
        {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
        {SDL_SCANCODE_KP_PLUS, VK_ADD},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDL_SCANCODE_KP_0, VK_NUMPAD0},
        {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
        {SDL_SCANCODE_APPLICATION, VK_APPS},
        {SDL_SCANCODE_LCTRL, VK_CONTROL},
        {SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDL_SCANCODE_LALT, VK_MENU},
        {SDL_SCANCODE_RALT, VK_MENU},
        {SDL_SCANCODE_LANG1, VK_HANGUL},
        {SDL_SCANCODE_LANG2, VK_HANJA},
        {SDL_SCANCODE_LGUI, VK_LWIN},
        {SDL_SCANCODE_RGUI, VK_RWIN},
    };
    for (const auto& k : kScan)
        if (k.sc == scancode) return k.vk;
    (void)keycode;
    return 0;
}

UINT VirtualKeyToScanCode(UINT vk) {
    static const char kRowQ[] = "QWERTYUIOP", kRowA[] = "ASDFGHJKL", kRowZ[] = "ZXCVBNM";
    if (const char* p = std::strchr(kRowQ, static_cast<int>(vk)); p && vk) return 0x10 + UINT(p - kRowQ);
    if (const char* p = std::strchr(kRowA, static_cast<int>(vk)); p && vk) return 0x1E + UINT(p - kRowA);
    if (const char* p = std::strchr(kRowZ, static_cast<int>(vk)); p && vk) return 0x2C + UINT(p - kRowZ);
    if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
    if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
    switch (vk) {
        case '0':
            return 0x0B;
        case VK_ESCAPE:
            return 0x01;
        case VK_BACK:
            return 0x0E;
        case VK_TAB:
            return 0x0F;
        case VK_RETURN:
            return 0x1C;
        case VK_CONTROL:
            return 0x1D;
        case VK_SHIFT:
            return 0x2A;
        case VK_MENU:
            return 0x38;
        case VK_SPACE:
            return 0x39;
        case VK_CAPITAL:
            return 0x3A;
        case VK_HOME:
            return 0x47;
        case VK_UP:
            return 0x48;
        case VK_PRIOR:
            return 0x49;
        case VK_LEFT:
            return 0x4B;
        case VK_RIGHT:
            return 0x4D;
        case VK_END:
            return 0x4F;
        case VK_DOWN:
            return 0x50;
        case VK_NEXT:
            return 0x51;
        case VK_INSERT:
            return 0x52;
        case VK_DELETE:
            return 0x53;
        case VK_HANGUL:
            return 0x72;
        case VK_HANJA:
            return 0x71;
    }
    return 0;
}

namespace {

// An environment variable set for the life of the object, then put back as it was.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old, m_bHad = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_bHad)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
    std::string m_old;
    bool m_bHad = false;
};

// Whether the desktop's session bus can be found without starting one.
bool SessionBusKnown() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

// Starts the video part of SDL for a program that takes keys, not the desktop's text input: the
// platform composes Hangul itself (SdlHost::Create stops SDL's text input). So the input method SDL
// opens for that text input gets the C locale, where it has no compose table to parse, and where
// no session bus is known SDL's input-method client fails at once instead of launching a bus of
// its own (a fork and a search of the path).
bool InitVideo() {
    ScopedEnv locale("LC_ALL", "C");
    std::optional<ScopedEnv> bus;
    if (!SessionBusKnown()) bus.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Says why the program ends on standard error and ends it on the spot.
[[noreturn]] void EndWithDisplay(const char* message, size_t length) {
    ssize_t written = write(STDERR_FILENO, message, length);
    (void)written;
    _exit(1);
}

// A display that goes away ends the program at once. Xlib's own answer is exit(), whose handlers
// tear the window down through the dead connection and wait for its reply for ever, at full speed.
int OnDisplayLost(void*) {
    static const char message[] = "talword: the display went away\n";
    EndWithDisplay(message, sizeof message - 1);
}

// A request the display refused (the window destroyed by another program, say) ends the program the
// same way. Xlib's own answer is exit() here too: its handlers would close the document and the
// window through a connection that refuses them, and the refusals would call exit() again.
int OnDisplayError(void*, void*) {
    static const char message[] = "talword: the display refused a request of the window\n";
    EndWithDisplay(message, sizeof message - 1);
}

// The library SDL already loaded for its X11 driver; nothing is loaded here. SDL puts its own
// handler in place only for the calls that expect a refusal, and puts this one back after them.
void EndOnDisplayLoss() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using IOHandler = int (*)(void*);
    using SetIOHandler = IOHandler (*)(IOHandler);
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (auto set = reinterpret_cast<SetIOHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(OnDisplayLost);
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"))) set(OnDisplayError);
    dlclose(x11);
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::Create(int cx, int cy) {
    if (!InitVideo()) return nullptr;
    // On X11 the window's pixels go to the display as they are: without this the library would start
    // a renderer (on a display without a graphics card, a software one that compiles its shaders
    // first) only to copy them. Drivers without a surface of their own keep the renderer. An
    // environment setting still has the last word.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        EndOnDisplayLoss();
    }
    SDL_Window* window = SDL_CreateWindow("TalWord", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cx, cy,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Keys are translated by the platform itself (and composed by its IME), not by the desktop.
    SDL_StopTextInput();
    std::unique_ptr<SdlHost> host(new SdlHost());
    host->m_pWindow = window;
    host->m_screen.Allocate(cx, cy, ColorToPixel(GetSysColor(COLOR_BACKGROUND)));
    return host;
}

void SdlHost::ShowInputMode(bool hangul) {
    // The window's title carries the mode where the device's input panel showed it.
    if (m_pWindow) SDL_SetWindowTitle(m_pWindow, hangul ? "TalWord [한글]" : "TalWord [영문]");
}

SdlHost::~SdlHost() {
    for (auto& [h, c] : m_cursors) SDL_FreeCursor(c);
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlHost::Resize(int cx, int cy) {
    if (cx <= 0 || cy <= 0 || (cx == m_screen.m_cx && cy == m_screen.m_cy)) return;
    GdiSurface next;
    next.Allocate(cx, cy, ColorToPixel(GetSysColor(COLOR_BACKGROUND)));
    for (int y = 0; y < std::min(cy, m_screen.m_cy); ++y)
        std::copy_n(m_screen.Row(y), std::min(cx, m_screen.m_cx), next.Row(y));
    m_screen = std::move(next);
    m_screen.m_pBits = m_screen.m_own.data();
    UserScreenChanged();
    m_nShownGeneration = ~0u;
}

void SdlHost::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: {
            // The desktop's close button closes the main window, which ends the program.
            HWND top = GetTopWindow(nullptr);
            if (top)
                PostMessageW(top, WM_CLOSE, 0, 0);
            else
                PostQuitMessage(0);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) m_nShownGeneration = ~0u;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            UINT vk = SdlKeyToVirtualKey(e.key.keysym.scancode, e.key.keysym.sym);
            if (!vk) break;
            bool ext = vk == VK_RIGHT || vk == VK_LEFT || vk == VK_UP || vk == VK_DOWN || vk == VK_INSERT ||
                       vk == VK_DELETE || vk == VK_HOME || vk == VK_END || vk == VK_PRIOR || vk == VK_NEXT ||
                       e.key.keysym.scancode == SDL_SCANCODE_RCTRL ||
                       e.key.keysym.scancode == SDL_SCANCODE_RALT ||
                       e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
            InputKey(vk, e.type == SDL_KEYDOWN, VirtualKeyToScanCode(vk), ext);
            break;
        }
        case SDL_MOUSEMOTION:
            InputMouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            UINT vk = e.button.button == SDL_BUTTON_RIGHT    ? VK_RBUTTON
                      : e.button.button == SDL_BUTTON_MIDDLE ? VK_MBUTTON
                                                             : VK_LBUTTON;
            InputMouseButton(vk, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            POINT pt;
            GetCursorPos(&pt);
            InputMouseWheel(e.wheel.y * 120, pt.x, pt.y);
            break;
        }
    }
}

void SdlHost::PumpEvents() {
    SDL_Event e;
    // Bounded, so that a flood of events cannot starve the queue.
    for (int i = 0; i < 1000 && SDL_PollEvent(&e); ++i) HandleEvent(e);
}

bool SdlHost::WaitEvents(DWORD timeoutMs) {
    Present();
    // For timing the start of the real process (bench/bench_start_process.cpp): with
    // TAL_EXIT_AFTER_FIRST_DRAW=1 the first time the loop runs dry, with the first page on the window,
    // the program says "drawn" on its standard output and ends on the spot.
    static const bool exitAfterDraw = [] {
        const char* v = std::getenv("TAL_EXIT_AFTER_FIRST_DRAW");
        return v && std::strcmp(v, "1") == 0;
    }();
    if (exitAfterDraw) {
        std::fputs("drawn\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    }
    SDL_Event e;
    int wait = timeoutMs == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, INT_MAX));
    if (wait == 0) return true;
    if (SDL_WaitEventTimeout(&e, wait)) HandleEvent(e);
    return true;
}

void SdlHost::Present() {
    if (m_nShownGeneration == UserScreenGeneration()) return;
    SDL_Surface* ws = SDL_GetWindowSurface(m_pWindow);
    if (!ws) return;
    int cx = std::min(ws->w, m_screen.m_cx), cy = std::min(ws->h, m_screen.m_cy);
    if (SDL_LockSurface(ws) != 0) return;
    SDL_ConvertPixels(cx, cy, SDL_PIXELFORMAT_RGB888, m_screen.Row(0),
                      static_cast<int>(m_screen.m_nStride * 4), ws->format->format, ws->pixels, ws->pitch);
    SDL_UnlockSurface(ws);
    SDL_UpdateWindowSurface(m_pWindow);
    m_nShownGeneration = UserScreenGeneration();
}

void SdlHost::SetCursorShape(HCURSOR cursor) {
    if (!cursor) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    auto it = m_cursors.find(cursor);
    if (it == m_cursors.end()) {
        const CursorShape* shape = CursorGetShape(cursor);
        if (!shape) return;
        SDL_Cursor* c = nullptr;
        if (shape->m_nStandard) {
            SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
            switch (shape->m_nStandard) {
                case 32513:
                    id = SDL_SYSTEM_CURSOR_IBEAM;
                    break;
                case 32514:
                    id = SDL_SYSTEM_CURSOR_WAIT;
                    break;
                case 32515:
                    id = SDL_SYSTEM_CURSOR_CROSSHAIR;
                    break;
                case 32642:
                    id = SDL_SYSTEM_CURSOR_SIZENWSE;
                    break;
                case 32643:
                    id = SDL_SYSTEM_CURSOR_SIZENESW;
                    break;
                case 32644:
                    id = SDL_SYSTEM_CURSOR_SIZEWE;
                    break;
                case 32645:
                    id = SDL_SYSTEM_CURSOR_SIZENS;
                    break;
                case 32646:
                    id = SDL_SYSTEM_CURSOR_SIZEALL;
                    break;
                case 32648:
                    id = SDL_SYSTEM_CURSOR_NO;
                    break;
                case 32649:
                    id = SDL_SYSTEM_CURSOR_HAND;
                    break;
                case 32650:
                    id = SDL_SYSTEM_CURSOR_WAITARROW;
                    break;
            }
            c = SDL_CreateSystemCursor(id);
        } else {
            // SDL's bits: data 1 mask 1 black, data 0 mask 1 white, 0 0 clear, 1 0 inverted.
            std::vector<Uint8> data(shape->m_and.size()), mask(shape->m_and.size());
            for (size_t i = 0; i < data.size(); ++i) {
                data[i] = static_cast<Uint8>(~(shape->m_and[i] ^ shape->m_xor[i]));
                mask[i] = static_cast<Uint8>(~shape->m_and[i]);
            }
            c = SDL_CreateCursor(data.data(), mask.data(), (shape->m_cx + 7) / 8 * 8, shape->m_cy,
                                 shape->m_xHot, shape->m_yHot);
        }
        if (!c) return;
        it = m_cursors.emplace(cursor, c).first;
    }
    SDL_SetCursor(it->second);
}

void SdlHost::WarpPointer(int x, int y) {
    SDL_WarpMouseInWindow(m_pWindow, x, y);
}

bool SdlHost::GetClipboardText(std::u16string& out) {
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    out = Utf8ToUtf16(text);
    SDL_free(text);
    return true;
}

void SdlHost::SetClipboardText(const std::u16string& text) {
    SDL_SetClipboardText(Utf16ToUtf8(text).c_str());
}
