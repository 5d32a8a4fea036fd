/*
 * Formats the code into a message from the string resources and shows it in a box without an owner
 * window.
 */
#include "model/error_reporter.h"

#include "platform/afx/cstring.h"
#include "platform/win/msgbox.h"
#include "res/string_ids.h"

void TLErrorReporter::ShowUnexpectedError(int code) {
    CString text;
    text.Format(IDS_UNEXPECTED_ERROR, code);
    CString caption;
    caption.LoadString(IDS_APP_NAME);
    MessageBoxW(nullptr, text, caption, MB_OK);
}
