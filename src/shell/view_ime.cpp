// Korean input through the IME. The program asks for no composition window: the syllable being
// composed stands in the text as an ordinary character node before the caret (the provisional
// syllable). Its insertion is recorded like typing; each change of the composition and the final
// result replace its code in place without a record, so one undo step removes a whole syllable.
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "objedit/track_state.h"
#include "platform/win/codepage.h"
#include "platform/win/ime.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"

namespace {

const WPARAM kViewImeBackspace = 8;
// WM_IME_SETCONTEXT without the bits that ask for the system's composition and candidate windows.
const LPARAM kWithoutImeWindows = 0x7FFFFFF0;

// A composition or result string of the view's IME context; empty when it has none.
std::u16string ReadImeString(HIMC himc, DWORD index) {
    const LONG bytes = ImmGetCompositionStringW(himc, index, nullptr, 0);
    if (bytes <= 0) return {};
    std::u16string text(static_cast<size_t>(bytes) / sizeof(char16_t) + 1, u'\0');
    const LONG got = ImmGetCompositionStringW(himc, index, text.data(), static_cast<DWORD>(bytes));
    text.resize(got > 0 ? static_cast<size_t>(got) / sizeof(char16_t) : 0);
    return text;
}

BOOL IsDoubleByte(const std::string& text, size_t i) {
    return i + 1 < text.size() && IsDBCSLeadByte(static_cast<BYTE>(text[i]));
}

WORD DoubleByteCode(const std::string& text, size_t i) {
    return static_cast<WORD>(static_cast<BYTE>(text[i]) << 8 | static_cast<BYTE>(text[i + 1]));
}

}  // namespace

BOOL CTalView::OnImeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
        case WM_IME_COMPOSITION:
            if (lParam & GCS_RESULTSTR)
                OnImeResult();
            else if (lParam & GCS_COMPSTR)
                OnImeComposition(lParam);
            break;
        case WM_IME_SETCONTEXT: {
            CancelComposition();
            const LRESULT result = DefWindowProc(message, wParam, lParam & kWithoutImeWindows);
            if (pResult) *pResult = result;
            return TRUE;
        }
        case WM_IME_NOTIFY:
            if (wParam == IMN_SETCONVERSIONMODE)
                if (TLCaret* caret = GetCaret()) caret->RefreshImeMode();
            return FALSE;
        default:
            // The start and end of a composition and the rest are consumed.
            break;
    }
    if (pResult) *pResult = 1;
    return TRUE;
}

void CTalView::OnImeComposition(LPARAM) {
    HIMC himc = ImmGetContext(m_hWnd);
    if (!himc) return;
    const std::string text = WideToCp949(ReadImeString(himc, GCS_COMPSTR));
    OfferCompositionToTable(text);
    // Keys that no caret took compose nothing: a syllable kept for later would turn up wherever a
    // caret stands next.
    if (!text.empty() && !g_bImeComposing) ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    ImmReleaseContext(m_hWnd, himc);
}

void CTalView::OnImeResult() {
    HIMC himc = ImmGetContext(m_hWnd);
    if (!himc) return;
    std::u16string result = ReadImeString(himc, GCS_RESULTSTR);
    if (!result.empty()) {
        // Shift+Space completed the syllable: it is the Hangul/English switch, and its space is no
        // text.
        if (::GetKeyState(VK_SPACE) < 0 && ::GetKeyState(VK_SHIFT) < 0) {
            if (TLCaret* caret = GetCaret()) caret->ToggleImeMode();
            if (result.size() >= 2 && result.back() == u' ') result.pop_back();
        }
        OfferResultToTable(WideToCp949(result));
        g_bImeComposing = FALSE;
    }
    ImmReleaseContext(m_hWnd, himc);
}

void CTalView::OfferCompositionToTable(const std::string& text) {
    CTalDoc* doc = GetDocument();
    TLTableOP* table = doc ? doc->m_pTableOP.get() : nullptr;
    TLCaret* caret = GetCaret();
    if (g_bTrackingMouse || !m_pTalOp || !table || !caret) return;
    if (table->OnChar(text.empty() ? 0 : static_cast<BYTE>(text[0]), caret)) return;
    InsertProvisionalSyllable(text);
}

void CTalView::OfferResultToTable(const std::string& text) {
    CTalDoc* doc = GetDocument();
    TLTableOP* table = doc ? doc->m_pTableOP.get() : nullptr;
    TLCaret* caret = GetCaret();
    if (g_bTrackingMouse || !m_pTalOp || !table || !caret) return;
    if (table->OnChar(text.empty() ? 0 : static_cast<BYTE>(text[0]), caret)) return;
    InsertImeResult(text);
}

void CTalView::InsertProvisionalSyllable(const std::string& text) {
    TLCaret* caret = GetCaret();
    if (!caret || caret->m_nState == CARET_OFF) return;
    if (text.empty()) {
        // The last jamo was erased: the provisional syllable goes as a typed Backspace takes a
        // character. With none standing there, a Backspace would take real text.
        if (!g_bImeComposing) return;
        SendMessage(WM_CHAR, kViewImeBackspace, 1);
        g_bImeComposing = FALSE;
        return;
    }
    if (!IsDoubleByte(text, 0)) return;
    const WORD code = DoubleByteCode(text, 0);
    if (g_bImeComposing) {
        caret->OverwriteChar(code, FALSE, FALSE);
    } else if (caret->InsertChar(code, 0, 0, TRUE)) {
        // Only a syllable that went in is provisional: the next composition replaces it.
        g_bImeComposing = TRUE;
    }
}

void CTalView::InsertImeResult(const std::string& text) {
    TLCaret* caret = GetCaret();
    if (!caret || caret->m_nState == CARET_OFF) return;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDoubleByte(text, i)) {
            const WORD code = DoubleByteCode(text, i++);
            if (g_bImeComposing)
                caret->OverwriteChar(code, FALSE, FALSE);
            else
                caret->InsertChar(code, 0, 0, TRUE);
        } else {
            caret->InsertChar(caret->MapTypedPunctuation(static_cast<BYTE>(text[i])), 0, 0, TRUE);
        }
        g_bImeComposing = FALSE;
    }
}

void CTalView::CancelComposition() {
    if (HIMC himc = ImmGetContext(m_hWnd)) {
        if (g_bImeComposing) {
            // A result delivered during the call still replaces the provisional syllable.
            ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        } else if (::GetFocus() == m_hWnd && ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0) > 0) {
            // A composition of the view with no syllable in the text has nowhere to go.
            ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        }
        ImmReleaseContext(m_hWnd, himc);
    }
    g_bImeComposing = FALSE;
}

void CTalView::OnToggleImeMode() {
    if (TLCaret* caret = GetCaret()) caret->ToggleImeMode();
}
