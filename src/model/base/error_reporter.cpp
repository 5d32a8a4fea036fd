/*
 * Shows the program's message boxes, taking titles and most texts from string resources. The boxes
 * go through ShowBox, which makes the active window their owner.
 */
#include "model/base/error_reporter.h"

#include "platform/afx/cstring.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "res/string_ids.h"

TLErrorReporter g_ErrorReporter;

namespace {

LPCWSTR StringOrEmpty(UINT id) {
    LPCWSTR text = FindResourceString(id);
    return text ? text : u"";
}

// Boxes belong to the window the user works in.
int ShowBox(LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(GetActiveWindow(), text, caption, type);
}

}  // namespace

void TLErrorReporter::ShowUnexpectedError(int code) {
    CString text;
    text.Format(IDS_UNEXPECTED_ERROR, code);
    ShowBox(text, StringOrEmpty(IDS_APP_NAME), MB_OK);
}

int TLErrorReporter::MessageBox(LPCWSTR text, UINT type) {
    return ShowBox(text, StringOrEmpty(IDS_APP_NAME), type);
}

// MessageBoxF formats with this result, so a missing string gives it an empty format, not a null
// one.
LPCWSTR TLErrorReporter::LoadFormat(UINT formatId) {
    return StringOrEmpty(formatId);
}

int TalMessageBoxId(UINT textId, UINT captionId, UINT type) {
    // Looked up without StringOrEmpty, so that a missing caption stays null and the program's
    // title can take its place.
    LPCWSTR caption = captionId ? FindResourceString(captionId) : nullptr;
    return ShowBox(StringOrEmpty(textId), caption ? caption : StringOrEmpty(IDS_APP_NAME), type);
}
