/*
 * Shows message boxes without an owner window; the overload taking a string id looks up its prompt
 * and hands it to the text overload.
 */
#include "platform/afx/msgbox.h"

#include "platform/win/resource.h"

namespace {

const UINT kAppNameId = 1;

}  // namespace

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT) {
    LPCWSTR caption = FindResourceString(kAppNameId);
    return MessageBoxW(nullptr, lpszText ? lpszText : u"", caption ? caption : u"", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    LPCWSTR text = FindResourceString(nIDPrompt);
    return AfxMessageBox(text ? text : u"", nType, nIDHelp);
}
