// The find engine's life, its search and replacement texts with their histories, and the dialog.
#include <string>
#include <vector>

#include "editing/dialog_services.h"
#include "editing/find_repl.h"
#include "files/file_util.h"
#include "model/context/screen_info.h"
#include "model/settings/text_convert.h"
#include "platform/afx/wnd.h"
#include "platform/win/codepage.h"

namespace {

const char16_t kSearchSection[] = u"SearchStr";
const char16_t kReplaceSection[] = u"ReplaceStr";

// The text as units, cut to the limit at a whole character; the text itself is cut with them.
// Returns the unit count.
int ToUnits(CString& text, WORD* units) {
    std::string bytes = WideToCp949(std::u16string_view(text, size_t(text.GetLength())));
    std::vector<WORD> codes(bytes.size() + 1, 0);
    int n = MultiByteToKSText(codes.data(), bytes.c_str());
    if (n > FIND_TEXT_LIMIT) {
        // Each unit is a whole character (a double-byte code or CR LF), so the bytes of the first
        // units end on a character boundary.
        n = FIND_TEXT_LIMIT;
        codes[size_t(n)] = 0;
        std::string cut(2 * size_t(n) + 2, '\0');
        int length = KSTextToMultiByte(codes.data(), cut.data());
        std::u16string wide = Cp949ToWide(cut.data(), size_t(length));
        text = CString(reinterpret_cast<LPCWSTR>(wide.c_str()), int(wide.size()));
    }
    for (int i = 0; i < n; ++i) units[i] = codes[size_t(i)];
    units[n] = 0;
    return n;
}

// The text first in the history, without an equal entry, at most the limit of entries.
void PutFirst(CStringList& history, const CString& text) {
    if (POSITION pos = history.Find(text)) history.RemoveAt(pos);
    history.AddHead(text);
    while (history.GetCount() > FIND_HISTORY_LIMIT) history.RemoveTail();
}

// A history from the profile: every entry cut as a typed text is, duplicates and entries beyond
// the limit dropped.
void LoadHistory(CStringList& history, LPCWSTR section) {
    CStringList stored;
    TLFileUtil::LoadStringList(stored, section);
    history.RemoveAll();
    WORD units[FIND_UNIT_BUFFER];
    for (POSITION pos = stored.GetHeadPosition(); pos && history.GetCount() < FIND_HISTORY_LIMIT;) {
        CString text = stored.GetNext(pos);
        if (text.IsEmpty()) continue;
        ToUnits(text, units);
        if (!history.Find(text)) history.AddTail(text);
    }
}

void FindTextsSetText(LPCWSTR text, CString& stored, WORD* units, WORD& length, CStringList& history) {
    if (!text || !*text) {
        length = 0;
        units[0] = 0;
        return;
    }
    stored = text;
    length = WORD(ToUnits(stored, units));
    PutFirst(history, stored);
}

}  // namespace

TLFindRepl::TLFindRepl(CWnd*) {
    LoadHistory(m_SearchHistory, kSearchSection);
    LoadHistory(m_ReplaceHistory, kReplaceSection);
}

TLFindRepl::~TLFindRepl() {
    TLFileUtil::SaveStringList(m_SearchHistory, kSearchSection);
    TLFileUtil::SaveStringList(m_ReplaceHistory, kReplaceSection);
    m_SearchHistory.RemoveAll();
    m_ReplaceHistory.RemoveAll();
    if (m_pDialog) {
        CWnd* dialog = m_pDialog;
        m_pDialog = nullptr;
        dialog->DestroyWindow();
    }
}

void TLFindRepl::AddSearchHistory(LPCWSTR text) {
    FindTextsSetText(text, m_strSearch, m_szPattern, m_nPatternLen, m_SearchHistory);
}

void TLFindRepl::AddReplaceHistory(LPCWSTR text) {
    FindTextsSetText(text, m_strReplace, m_szReplace, m_nReplaceLen, m_ReplaceHistory);
}

void TLFindRepl::ToggleDialog(CWnd* parent) {
    if (m_pDialog) {
        CWnd* dialog = m_pDialog;
        m_pDialog = nullptr;
        dialog->DestroyWindow();
        return;
    }
    m_pDialog = g_DialogServices.CreateFindDialog(this, parent);
}

void TLFindRepl::OnDialogCreated() {}

void TLFindRepl::OnDialogClosed() {
    // The dialog deletes itself once its window is gone: the pointer must not outlive it.
    m_pDialog = nullptr;
}

void DeleteFindRepl(TLFindRepl* engine) {
    delete engine;
}
