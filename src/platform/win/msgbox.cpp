/*
 * Sends each message box and beep through a replaceable handler, and provides a recorder that
 * answers boxes without showing them. The two current handlers are function-local statics; the
 * setters swap them and hand back the old one, and MessageBoxW and MessageBeep call a copy. A
 * recorder installs handlers bound to itself and keeps the replaced ones in a map until its
 * destructor puts them back. Recorders that overlap must therefore end in reverse order of
 * creation.
 */
#include "platform/win/msgbox.h"

#include <cstdio>
#include <map>
#include <utility>

#include "platform/win/host.h"
#include "platform/win/msgbox_handler.h"
#include "platform/win/msgbox_window.h"
#include "platform/win/user.h"
#include "platform/win/utf.h"

namespace {

int DefaultMessageBox(HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type) {
    // Without a display nobody would see the box: the message goes to stderr too.
    if (HostGet().IsHeadless())
        std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(caption ? caption : u"Error").c_str(),
                     Utf16ToUtf8(text ? text : u"").c_str());
    return MessageBoxWindow(hWnd, text, caption, type);
}

MessageBoxHandler& BoxHandler() {
    static MessageBoxHandler handler = DefaultMessageBox;
    return handler;
}

MessageBeepHandler& BeepHandler() {
    static MessageBeepHandler handler = [](UINT) {};
    return handler;
}

// What each live recorder replaced, put back when it goes.
struct ReplacedHandlers {
    MessageBoxHandler box;
    MessageBeepHandler beep;
};

// Keyed by the recorder's address, with one entry from its constructor to its destructor.
std::map<const MessageBoxRecorder*, ReplacedHandlers>& Replaced() {
    static std::map<const MessageBoxRecorder*, ReplacedHandlers> replaced;
    return replaced;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    if (!handler) handler = DefaultMessageBox;
    return std::exchange(BoxHandler(), std::move(handler));
}

MessageBeepHandler SetMessageBeepHandler(MessageBeepHandler handler) {
    if (!handler) handler = [](UINT) {};
    return std::exchange(BeepHandler(), std::move(handler));
}

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    // A copy, so that a handler may replace itself while its box is up.
    MessageBoxHandler handler = BoxHandler();
    return handler(hWnd, lpText, lpCaption, uType);
}

BOOL MessageBeep(UINT uType) {
    MessageBeepHandler handler = BeepHandler();
    handler(uType);
    return TRUE;
}

// The row is the box type and the column the default button. MB_YESNO | MB_DEFBUTTON2 is 0x104:
// row 4, column 0x100 >> 8 = 1, so IDNO. Two-button rows repeat the first button in the third
// column, which covers MB_DEFBUTTON3.
int MessageBoxDefaultResult(UINT uType) {
    static const int kButtons[][3] = {
        {IDOK, IDOK, IDOK},            // MB_OK
        {IDOK, IDCANCEL, IDOK},        // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},  // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},       // MB_YESNOCANCEL
        {IDYES, IDNO, IDYES},          // MB_YESNO
        {IDRETRY, IDCANCEL, IDRETRY},  // MB_RETRYCANCEL
    };
    UINT kind = uType & MB_TYPEMASK;
    // A type beyond the table counts as a box with OK alone, as it does in ButtonsFor.
    if (kind >= std::size(kButtons)) return IDOK;
    UINT button = (uType & MB_DEFMASK) >> 8;
    return button < 3 ? kButtons[kind][button] : kButtons[kind][0];
}

MessageBoxRecorder::MessageBoxRecorder() {
    ReplacedHandlers& replaced = Replaced()[this];
    // The handler holds this, which is why the class cannot be copied and must restore the old
    // handler before it goes.
    replaced.box = SetMessageBoxHandler([this](HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type) {
        return OnMessageBox(hWnd, text, caption, type);
    });
    replaced.beep = SetMessageBeepHandler([this](UINT type) { m_beeps.push_back(type); });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    // Takes the entry out of the map and moves the handlers from it, so no record of this recorder
    // remains.
    ReplacedHandlers replaced = std::move(Replaced().extract(this).mapped());
    SetMessageBoxHandler(std::move(replaced.box));
    SetMessageBeepHandler(std::move(replaced.beep));
}

// Forgets the records and the queued answers but leaves the handlers installed.
void MessageBoxRecorder::Clear() {
    m_boxes.clear();
    m_beeps.clear();
    m_results.clear();
}

int MessageBoxRecorder::OnMessageBox(HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type) {
    int result = MessageBoxDefaultResult(type);
    if (!m_results.empty()) {
        result = m_results.front();
        m_results.erase(m_results.begin());
    }
    // Recorded before the focus moves, so a window procedure that reacts to the focus change
    // already finds this box in Boxes().
    m_boxes.push_back(Box{hWnd, text ? text : u"", caption ? caption : u"", type, result});
    // A box takes the focus while it is up and gives it back: the window that had it hears of both.
    HWND focus = GetFocus();
    if (focus) {
        SetFocus(nullptr);
        // The window may have been destroyed while it handled the loss of focus.
        if (IsWindow(focus)) SetFocus(focus);
    }
    return result;
}
