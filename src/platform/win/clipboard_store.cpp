/*
 * Holds the clipboard's entries in a list and the registered format names in a separate table
 * under a mutex. Each entry owns its memory block; a null block marks a format that its owner has
 * yet to render. When only one of the two text formats was set, the other is made on the first
 * GetData and kept as a synthesized entry, until new source text or Empty drops it. The sequence
 * number rises with each Empty and SetData but not with such a conversion.
 */
#include "platform/win/clipboard_store.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/win/codepage.h"
#include "platform/win/global_memory.h"
#include "platform/win/last_error.h"
#include "platform/win/text_fold.h"

namespace {

const UINT kFirstRegistered = 0xC000;
const UINT kLastRegistered = 0xFFFF;
// Format names are atoms on the platform, which hold at most 255 characters.
const size_t kMaxFormatName = 255;

// The position in names plus 0xC000 is the format id, so names may only grow at its end. ids maps
// the case-folded name to the same id.
struct FormatNames {
    std::mutex mutex;
    std::vector<std::u16string> names;
    std::map<std::u16string, UINT> ids;
};

FormatNames& Names() {
    static FormatNames names;
    return names;
}

bool IsTextFormat(UINT uFormat) {
    return uFormat == CF_TEXT || uFormat == CF_UNICODETEXT;
}

// A block holding the bytes and a terminating NUL of the given width.
HGLOBAL NewTextBlock(const void* pData, size_t cbData, size_t cbNul) {
    // The block comes zeroed, so the bytes after the copied data already form the terminator.
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cbData + cbNul);
    if (hMem == nullptr) return nullptr;
    BYTE* p = static_cast<BYTE*>(GlobalLock(hMem));
    if (cbData) std::memcpy(p, pData, cbData);
    GlobalUnlock(hMem);
    return hMem;
}

// The text of a block up to its first NUL, never past the block's end.
HGLOBAL ConvertText(HANDLE hSource, UINT uTo) {
    SIZE_T cbSource = GlobalSize(hSource);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hSource));
    if (p == nullptr) return nullptr;
    HGLOBAL hResult;
    if (uTo == CF_TEXT) {
        // An odd last byte is dropped: 7 bytes give 3 characters. Copying into a string first lets
        // the search for the NUL stop at the block's end.
        std::u16string text(cbSource / 2, u'\0');
        if (!text.empty()) std::memcpy(text.data(), p, text.size() * 2);
        // Without a NUL, find returns npos, the largest size_t, and min keeps the whole text.
        text.resize(std::min(text.size(), text.find(u'\0')));
        std::string bytes = WideToCp949(text);
        hResult = NewTextBlock(bytes.data(), bytes.size(), 1);
    } else {
        size_t cb = std::find(p, p + cbSource, 0) - p;
        std::u16string text = Cp949ToWide(reinterpret_cast<const char*>(p), cb);
        hResult = NewTextBlock(text.data(), text.size() * 2, 2);
    }
    GlobalUnlock(hSource);
    return hResult;
}

}  // namespace

UINT RegisterClipboardFormatW(LPCWSTR lpszFormat) {
    if (lpszFormat == nullptr || lpszFormat[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string strName(lpszFormat);
    if (strName.size() > kMaxFormatName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    FormatNames& names = Names();
    std::lock_guard<std::mutex> lock(names.mutex);
    std::u16string strFolded = FoldCaseAscii(strName);
    auto it = names.ids.find(strFolded);
    // Known names are answered before the check for a full table, so they keep working when no id
    // is left.
    if (it != names.ids.end()) return it->second;
    // The ids 0xC000 to 0xFFFF make 0x4000 places. At 0x3FFF names the last id is still given out;
    // at 0x4000 the call fails.
    if (names.names.size() > kLastRegistered - kFirstRegistered) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    UINT uFormat = kFirstRegistered + static_cast<UINT>(names.names.size());
    // The spelling of the first registration is kept and is what GetClipboardFormatNameW returns
    // for later spellings too.
    names.names.push_back(strName);
    names.ids[strFolded] = uFormat;
    return uFormat;
}

int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount) {
    FormatNames& names = Names();
    std::lock_guard<std::mutex> lock(names.mutex);
    if (format < kFirstRegistered || format - kFirstRegistered >= names.names.size() ||
        lpszFormatName == nullptr || cchMaxCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string& strName = names.names[format - kFirstRegistered];
    // One place is kept for the NUL: a 7-character name in a buffer of 5 gives 4 characters and
    // returns 4.
    size_t cch = std::min(strName.size(), static_cast<size_t>(cchMaxCount - 1));
    std::memcpy(lpszFormatName, strName.data(), cch * sizeof(WCHAR));
    lpszFormatName[cch] = 0;
    return static_cast<int>(cch);
}

CClipboardStore::~CClipboardStore() {
    for (Entry& entry : m_entries) FreeEntry(entry);
}

void CClipboardStore::FreeEntry(Entry& entry) {
    if (entry.hData) GlobalFree(entry.hData);
    entry.hData = nullptr;
}

// The pointer is good only until m_entries next grows or shrinks, since the entries lie in a
// vector.
CClipboardStore::Entry* CClipboardStore::Find(UINT uFormat) {
    for (Entry& entry : m_entries) {
        if (entry.uFormat == uFormat) return &entry;
    }
    return nullptr;
}

const CClipboardStore::Entry* CClipboardStore::Find(UINT uFormat) const {
    return const_cast<CClipboardStore*>(this)->Find(uFormat);
}

// The text format that uFormat can be made from, or 0.
UINT CClipboardStore::TextSource(UINT uFormat) const {
    if (!IsTextFormat(uFormat)) return 0;
    UINT uOther = uFormat == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
    const Entry* pOther = Find(uOther);
    // A synthesized entry does not count as a source, so text is converted once at most and never
    // back from a conversion.
    return pOther && !pOther->bSynthesized ? uOther : 0;
}

void CClipboardStore::Empty(HWND hOwner) {
    for (Entry& entry : m_entries) FreeEntry(entry);
    m_entries.clear();
    m_hOwner = hOwner;
    // Counts as a change even if nothing was stored.
    m_dwSequence++;
}

HANDLE CClipboardStore::SetData(UINT uFormat, HANDLE hMem) {
    if (IsTextFormat(uFormat)) {
        // A conversion made from the old text would now be stale.
        UINT uOther = uFormat == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const Entry& e) { return e.uFormat == uOther && e.bSynthesized; });
        if (it != m_entries.end()) {
            FreeEntry(*it);
            m_entries.erase(it);
        }
    }
    // Looked up only after the erase above, which can shift the entries.
    Entry* pEntry = Find(uFormat);
    if (pEntry == nullptr) {
        m_entries.push_back(Entry{uFormat, nullptr, false});
        // Setting the same handle again must not free it, as the entry goes on using it.
        pEntry = &m_entries.back();
    } else if (pEntry->hData != hMem) {
        FreeEntry(*pEntry);
    }
    pEntry->hData = hMem;
    // Data set explicitly take over a synthesized entry, which from now on can itself serve as a
    // source.
    pEntry->bSynthesized = false;
    m_dwSequence++;
    return hMem;
}

HANDLE CClipboardStore::GetData(UINT uFormat) {
    if (Entry* pEntry = Find(uFormat)) return pEntry->hData;
    UINT uSource = TextSource(uFormat);
    if (uSource == 0) return nullptr;
    // TextSource has just found this entry, so the pointer is not null; its data can be, while the
    // owner has not rendered them.
    HANDLE hSource = Find(uSource)->hData;
    if (hSource == nullptr) return nullptr;
    HGLOBAL hConverted = ConvertText(hSource, uFormat);
    if (hConverted == nullptr) return nullptr;
    // Kept so that later requests get the same block, which still belongs to the store and not to
    // the caller.
    m_entries.push_back(Entry{uFormat, hConverted, true});
    return hConverted;
}

// With CF_UNICODETEXT set without data, both text formats give CF_UNICODETEXT here; once it is
// rendered, both give 0.
UINT CClipboardStore::FormatToRender(UINT uFormat) const {
    if (const Entry* pEntry = Find(uFormat)) return pEntry->hData ? 0 : uFormat;
    UINT uSource = TextSource(uFormat);
    return uSource && Find(uSource)->hData == nullptr ? uSource : 0;
}

bool CClipboardStore::IsFormatAvailable(UINT uFormat) const {
    return Find(uFormat) != nullptr || TextSource(uFormat) != 0;
}

std::vector<UINT> CClipboardStore::Formats() const {
    std::vector<UINT> formats;
    for (const Entry& entry : m_entries) {
        // The format may be listed already as the counterpart of an earlier text entry. Setting
        // CF_TEXT and then CF_BITMAP gives 1, 13, 2, and the order is the same after the
        // conversion has added its own entry at the end.
        if (std::find(formats.begin(), formats.end(), entry.uFormat) == formats.end())
            formats.push_back(entry.uFormat);
        if (IsTextFormat(entry.uFormat) && !entry.bSynthesized) {
            UINT uOther = entry.uFormat == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
            if (std::find(formats.begin(), formats.end(), uOther) == formats.end()) formats.push_back(uOther);
        }
    }
    return formats;
}

std::vector<UINT> CClipboardStore::DelayedFormats() const {
    std::vector<UINT> formats;
    for (const Entry& entry : m_entries) {
        // Synthesized entries do not turn up here, as GetData adds them only with a finished
        // block.
        if (entry.hData == nullptr) formats.push_back(entry.uFormat);
    }
    return formats;
}

CClipboardStore& ClipboardStore() {
    static CClipboardStore store;
    return store;
}
