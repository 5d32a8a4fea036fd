// The colour dialog: 48 basic colours, the caller's 16 custom colours (which the user may change and
// which are written back), red, green and blue fields and a preview of the chosen colour.
//
// Every dialog goes through one replaceable handler: the default shows the dialog on the screen; a
// test installs a ColorDialogRecorder and answers from a queue.
#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/win/common_dialog.h"
#include "platform/win/user_defs.h"

typedef UINT_PTR (*LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;      // in with CC_RGBINIT: the colour chosen at first
    COLORREF* lpCustColors;  // 16 colours, read and written back
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
typedef CHOOSECOLORW CHOOSECOLOR;
typedef CHOOSECOLORW* LPCHOOSECOLORW;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

// TRUE when the user chose a colour (rgbResult). The custom colours are written back either way.
BOOL ChooseColorW(LPCHOOSECOLORW lpcc);

// The basic colours, row by row (6 rows of 8): eight hues (red, orange, yellow, green, cyan, blue,
// violet, magenta) from light to dark in five rows, and a row of greys from black to white.
const COLORREF* ColorDialogBasicColors();
constexpr int kColorDialogBasicCount = 48;
constexpr int kColorDialogCustomCount = 16;

struct ColorDialogRequest {
    HWND hOwner = nullptr;
    DWORD dwFlags = 0;
    COLORREF rgbInit = 0;
    COLORREF custom[kColorDialogCustomCount]{};  // the handler may change them
    COLORREF rgbResult = 0;                      // set by the handler on OK
};

// Runs the dialog: true for OK (rgbResult set), false for Cancel.
using ColorDialogHandler = std::function<bool(ColorDialogRequest& request)>;
// Installs a handler and returns the one it replaces; an empty one restores the dialog window.
ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler);
// The dialog window on the screen (the default handler).
bool ColorDialogWindow(ColorDialogRequest& request);

// For tests: while it lives, colour dialogs are recorded and answered from a queue: a colour, with
// custom colours the user set (index, colour); Cancel, or an empty queue, cancels.
class ColorDialogRecorder {
  public:
    ColorDialogRecorder();
    ~ColorDialogRecorder();
    ColorDialogRecorder(const ColorDialogRecorder&) = delete;
    ColorDialogRecorder& operator=(const ColorDialogRecorder&) = delete;

    void QueueAnswer(COLORREF color, std::vector<std::pair<int, COLORREF>> custom = {}) {
        m_answers.push_back(Answer{false, color, std::move(custom)});
    }
    void QueueCancel(std::vector<std::pair<int, COLORREF>> custom = {}) {
        m_answers.push_back(Answer{true, 0, std::move(custom)});
    }
    const std::vector<ColorDialogRequest>& Requests() const { return m_requests; }

  private:
    struct Answer {
        bool bCancel;
        COLORREF color;
        std::vector<std::pair<int, COLORREF>> custom;
    };
    bool OnDialog(ColorDialogRequest& request);

    std::deque<Answer> m_answers;
    std::vector<ColorDialogRequest> m_requests;
    ColorDialogHandler m_prev;
};
