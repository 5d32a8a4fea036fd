// Paste: the internal clip when there is one, else the desktop's text inserted at the caret.
#include <cstring>
#include <string>

#include "model/base/open_flags.h"
#include "model/context/clip_data.h"
#include "model/context/tal_op.h"
#include "platform/afx/cmd_ui.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/clipboard.h"
#include "platform/win/codepage.h"
#include "platform/win/global_memory.h"
#include "shell/cmd_rules.h"
#include "shell/tal_view.h"

namespace {

// The clipboard's text as code page 949, read no further than its block even when another program
// left out the terminating NUL. Empty when there is none. The clipboard must be open.
std::string ReadClipboardText() {
    if (::IsClipboardFormatAvailable(CF_TEXT)) {
        HANDLE hData = ::GetClipboardData(CF_TEXT);
        const char* text = hData ? static_cast<const char*>(::GlobalLock(hData)) : nullptr;
        if (!text) return {};
        std::string result(text, strnlen(text, ::GlobalSize(hData)));
        ::GlobalUnlock(hData);
        return result;
    }
    HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    const auto* wide = hData ? static_cast<const char16_t*>(::GlobalLock(hData)) : nullptr;
    if (!wide) return {};
    const size_t cchMax = ::GlobalSize(hData) / sizeof(char16_t);
    size_t cch = 0;
    while (cch < cchMax && wide[cch]) ++cch;
    std::string result = WideToCp949(std::u16string_view(wide, cch));
    ::GlobalUnlock(hData);
    return result;
}

// Whether the clipboard offers text. Asking also takes in what other programs copied meanwhile.
BOOL DesktopOffersText() {
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT);
}

}  // namespace

void CTalView::OnEditPaste() {
    TLTalOp* op = m_pTalOp.get();
    if (!op || (IsReadOnly(GetDocument()) && !g_bImporting)) return;
    CWaitCursor wait;
    // Asked first: text another program copied since empties the clipboard and so drops the clip.
    const BOOL hasText = DesktopOffersText();
    if (g_pInternalClip) {
        PasteClipData();
        return;
    }
    if (!hasText) return;
    if (!::OpenClipboard(GetSafeHwnd())) return;
    const std::string text = ReadClipboardText();
    if (!text.empty()) op->DoInsertString(text.data(), int(text.size()), TRUE);
    ::CloseClipboard();
}

void CTalView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    if (IsReadOnly(GetDocument())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    const BOOL hasText = DesktopOffersText();
    pCmdUI->Enable(g_pInternalClip || hasText);
}
