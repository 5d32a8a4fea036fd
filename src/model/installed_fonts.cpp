/*
 * Looks up faces by name in two tables, Hangul and Latin, that live in one static object.
 * SetInstalledFaces replaces both tables; the Find functions return pointers into them, and
 * GetDefaultFace falls back to an entry of its own.
 */
#include "model/installed_fonts.h"

#include "platform/afx/cstring.h"

namespace {

const BYTE kHangulTrueType = FK_HANGUL | FK_TRUETYPE;
const BYTE kSerifClass = 0x40;
const BYTE kSansClass = 0x80;

TLFontEntry HangulFace(LPCWSTR name, BYTE category) {
    TLFontEntry entry = TLFontEntry::Make(name, category, kHangulTrueType);
    entry.m_logFont.lfWeight = FW_NORMAL;
    entry.m_logFont.lfCharSet = HANGUL_CHARSET;
    return entry;
}

struct InstalledTables {
    std::vector<TLFontEntry> hangul{HangulFace(u"돋움", kSansClass), HangulFace(u"바탕", kSerifClass)};
    std::vector<TLFontEntry> latin;
};

// The tables are built at the first call, so they are ready even when another static initializer
// asks for a face.
InstalledTables& Tables() {
    static InstalledTables tables;
    return tables;
}

const TLFontEntry* FindIn(const std::vector<TLFontEntry>& table, LPCWSTR name) {
    for (const TLFontEntry& entry : table)
        if (CString(entry.m_logFont.lfFaceName).CompareNoCase(name) == 0) return &entry;
    return nullptr;
}

// The order of names decides, not the order of the table: a later name counts only when the
// earlier ones are missing.
const TLFontEntry* FindFirstHangul(std::initializer_list<LPCWSTR> names) {
    for (LPCWSTR name : names)
        if (const TLFontEntry* entry = FindIn(Tables().hangul, name)) return entry;
    return nullptr;
}

}  // namespace

void SetInstalledFaces(const std::vector<TLFontEntry>& hangul, const std::vector<TLFontEntry>& latin) {
    Tables().hangul = hangul;
    Tables().latin = latin;
}

const TLFontEntry* FindFace(LPCWSTR name) {
    if (!name || !*name) return nullptr;
    if (const TLFontEntry* entry = FindIn(Tables().hangul, name)) return entry;
    return FindIn(Tables().latin, name);
}

const TLFontEntry* GetDefaultFace() {
    // Kept outside the tables, so this pointer stays valid when SetInstalledFaces replaces them.
    static const TLFontEntry s_builtIn = HangulFace(u"바탕", kSerifClass);
    if (const TLFontEntry* entry = FindFace(u"바탕")) return entry;
    if (const TLFontEntry* entry = FindFace(u"바탕체")) return entry;
    return &s_builtIn;
}

const TLFontEntry* FindFaceOrDefault(LPCWSTR name) {
    const TLFontEntry* entry = FindFace(name);
    return entry ? entry : GetDefaultFace();
}

const TLFontEntry* FindDefaultSerifFace() {
    return FindFirstHangul({u"바탕", u"바탕체", u"명조"});
}

const TLFontEntry* FindDefaultSansFace() {
    return FindFirstHangul({u"돋움", u"돋움체", u"고딕"});
}
