// Message boxes with the program's title, and the report of unexpected internal states.
#pragma once

#include "platform/win/types.h"
#include "platform/win/wsprintf.h"

// Where an unexpected state was detected; shown as the code of the unexpected-error box.
enum TLInternalError {
    kErrLineGetFlag = 333,  // line flag number outside 1..13
    kErrLineSetFlag = 334,
    kErrPageForm = 1000,
    kErrDissolveGroup = 1000,  // the selected groups could not be taken apart
    kErrSettings = 1001,
    kErrTextMetricsFirst = 1200,  // text metrics and the font cache: 1200..1205
    kErrTypesetterFirst = 1500,   // the typesetter: 1500..1511 (1504 unused)
    kErrDeleteLineUnderCaret = 1601,
    kErrDeleteLineUnderAnchor = 1602,
    kErrColumnBlockFirst = 2007,  // the page column block: 2007, 2008
    kErrEndOfDocNoNodes = 7004,
    kErrRangeWithoutCaret = 7005,
    kErrUndoFrameFailed = 6100,  // an undo or redo of frame edits could not take a group apart
};

class TLErrorReporter {
  public:
    // "예기치 않은 상황이 발생했습니다(code:%i)" with the code, OK button.
    void ShowUnexpectedError(int code);

    // String formatId formatted with the arguments, at most 259 characters (longer texts are cut).
    template <typename... Args>
    void MessageBoxF(UINT formatId, const Args&... args) {
        WCHAR text[kMaxFormatted];
        wnsprintfW(text, kMaxFormatted, LoadFormat(formatId), args...);
        MessageBox(text, MB_OK);
    }

    // The text as given, with the program's title and the given buttons and icon.
    int MessageBox(LPCWSTR text, UINT type);

  private:
    static constexpr int kMaxFormatted = 260;
    static LPCWSTR LoadFormat(UINT formatId);
};

extern TLErrorReporter g_ErrorReporter;

// String textId under string captionId (the program's title when captionId is 0 or has no string).
int TalMessageBoxId(UINT textId, UINT captionId, UINT type);
