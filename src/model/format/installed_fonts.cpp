/*
 * Keeps the installed font families in two sorted tables and answers lookups by face name or face
 * code from them. The first lookup triggers the scan: the system calls back once per family, the
 * callback classifies the face and appends it to one table, and both tables are then sorted.
 * Lookups are binary searches with the comparison used for sorting, so the two must stay in step.
 * Results are pointers into the tables, which is why a rescan retires the old tables instead of
 * freeing them.
 */
#include "model/format/installed_fonts.h"

#include <algorithm>
#include <list>
#include <vector>

#include "model/base/binary_search.h"
#include "model/base/face_classes.h"
#include "platform/win/gdi.h"

namespace {

struct FaceTable {
    std::vector<TLFontEntry> m_entries;
    // Number of entries whose name starts with "@".
    int m_nVertical = 0;
};

struct InstalledTables {
    bool m_bScanned = false;
    FaceTable m_hangul;
    FaceTable m_latin;
    // Tables of earlier scans: entries handed out live as long as the process.
    std::list<FaceTable> m_retired;
};

InstalledTables& Tables() {
    static InstalledTables tables;
    return tables;
}

// Way in for lookups. The scan itself and its callback go through Tables() instead, so they cannot
// start a scan from within one.
InstalledTables& Scanned() {
    InstalledTables& t = Tables();
    if (!t.m_bScanned) ScanInstalledFonts();
    return t;
}

const FaceTable* ListTable(int nList) {
    InstalledTables& t = Scanned();
    switch (nList) {
        case FONTLIST_HANGUL:
        case 3:
        case 4:
            return &t.m_hangul;
        case FONTLIST_LATIN:
            return &t.m_latin;
        // FONTLIST_EXTENSION ends here too, and the search takes the null table as "not found".
        default:
            return nullptr;
    }
}

const TLFontEntry* InstalledFontsSearch(const FaceTable* table, LPCWSTR name) {
    if (!table || !name || !*name || table->m_entries.empty()) return nullptr;
    // The search compares whole entries, so the name is wrapped in one. Make cuts it to 31 units,
    // the most a table entry can hold.
    TLFontEntry key = TLFontEntry::Make(name);
    return static_cast<const TLFontEntry*>(BinarySearch(&key, table->m_entries.data(),
                                                        DWORD(table->m_entries.size()), sizeof(TLFontEntry),
                                                        CompareFaceEntries));
}

// The order of names decides, not the order of the table.
const TLFontEntry* FindFirst(std::initializer_list<LPCWSTR> names, int nList) {
    for (LPCWSTR name : names)
        if (const TLFontEntry* entry = FindFaceInList(name, nList)) return entry;
    return nullptr;
}

}  // namespace

void InitInstalledFonts() {
    Scanned();
}

int ScanInstalledFonts(HDC hdc, TLEnumFamiliesProc enumerate) {
    InstalledTables& t = Tables();
    // Moving a vector hands over its buffer, so pointers into the old entries stay good. The
    // vertical count is merely copied by the move, so the tables are also reset below.
    t.m_retired.push_back(std::move(t.m_hangul));
    t.m_retired.push_back(std::move(t.m_latin));
    t.m_hangul = FaceTable();
    t.m_latin = FaceTable();
    // Set before enumerating, so a lookup made meanwhile would not start a second scan. It stays
    // set when no font is found; after that only a direct call scans again.
    t.m_bScanned = true;
    enumerate(hdc, nullptr, EnumFontFamProc, 0);
    // Sorting moves entries, as does the growth of the vectors during enumeration, so entry
    // pointers may be taken only after this loop. Entries that compare equal keep the order in
    // which they were reported.
    for (FaceTable* table : {&t.m_hangul, &t.m_latin})
        std::stable_sort(
            table->m_entries.begin(), table->m_entries.end(),
            [](const TLFontEntry& a, const TLFontEntry& b) { return CompareFaceEntries(&a, &b) < 0; });
    return t.m_hangul.m_entries.empty() && t.m_latin.m_entries.empty() ? 0 : 1;
}

int EnumFontFamProc(const LOGFONTW* plf, const TEXTMETRICW*, DWORD fontType, LPARAM) {
    if (!plf) return 1;
    TLFontEntry entry = TLFontEntry::Make(nullptr);
    entry.m_logFont = *plf;
    LOGFONTW& lf = entry.m_logFont;
    // Guarantees a terminator before the name is read below.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    // An entry stands for a face, not a style: width, weight and the style flags are neutralised,
    // while the height and character set stay as reported.
    lf.lfWidth = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 0;

    LPCWSTR name = lf.lfFaceName;
    bool hangul = IsHangulFaceName(name);
    bool vertical = name[0] == u'@';
    // The bits combine: a vertical TrueType Hangul face that is not a symbol face gets 0x01 + 0x02
    // + 0x10 = 0x13.
    BYTE kind = hangul ? FK_HANGUL : 0;
    if (fontType & TRUETYPE_FONTTYPE) kind |= FK_TRUETYPE;
    if (fontType & RASTER_FONTTYPE) kind |= FK_RASTER;
    if (vertical) kind |= FK_VERTICAL;
    if (IsSymbolFaceName(name)) kind |= FK_SYMBOL;
    entry.m_byFontKind = kind;
    entry.m_byCategory = hangul ? ClassifyHangulFace(name) : 0;

    FaceTable& table = hangul ? Tables().m_hangul : Tables().m_latin;
    table.m_entries.push_back(entry);
    if (vertical) ++table.m_nVertical;
    return 1;
}

int CompareFaceEntries(const void* a, const void* b) {
    LPCWSTR na = static_cast<const TLFontEntry*>(a)->m_logFont.lfFaceName;
    LPCWSTR nb = static_cast<const TLFontEntry*>(b)->m_logFont.lfFaceName;
    // An empty name sorts last: with only a empty this gives 1 - 0 = 1, with only b empty -1, with
    // both 0.
    if (!*na || !*nb) return (*na ? 0 : 1) - (*nb ? 0 : 1);
    bool va = na[0] == u'@';
    bool vb = nb[0] == u'@';
    if (va != vb) return va ? 1 : -1;
    return CompareFaceNames(na, nb);
}

// The count outputs are optional and become 0 for an unknown list. As "@" faces sort after the
// horizontal ones, the last *pnVertical entries are the vertical faces as long as no entry has an
// empty name.
const TLFontEntry* GetInstalledFaces(int nList, int* pnCount, int* pnVertical) {
    const FaceTable* table = ListTable(nList);
    if (pnCount) *pnCount = table ? int(table->m_entries.size()) : 0;
    if (pnVertical) *pnVertical = table ? table->m_nVertical : 0;
    return table && !table->m_entries.empty() ? table->m_entries.data() : nullptr;
}

const TLFontEntry* FindFace(LPCWSTR name) {
    if (const TLFontEntry* entry = FindFaceInList(name, FONTLIST_HANGUL)) return entry;
    return FindFaceInList(name, FONTLIST_LATIN);
}

const TLFontEntry* FindFaceInList(LPCWSTR name, int nList) {
    return InstalledFontsSearch(ListTable(nList), name);
}

const TLFontEntry* GetDefaultFace() {
    if (const TLFontEntry* entry = FindFace(u"바탕")) return entry;
    if (const TLFontEntry* entry = FindFace(u"바탕체")) return entry;
    // One shared object, rewritten by each call that gets this far; a caller that needs the values
    // for longer has to copy them.
    static TLFontEntry s_system;
    s_system = TLFontEntry::Make(nullptr);
    HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    if (font && GetObjectW(font, sizeof(LOGFONTW), &s_system.m_logFont) == int(sizeof(LOGFONTW))) {
        s_system.m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
        // Prefers the table's entry, which carries the class bytes; s_system has both at 0.
        if (const TLFontEntry* entry = FindFace(s_system.m_logFont.lfFaceName)) return entry;
    } else {
        // Drops whatever a failed GetObjectW may have left in the LOGFONT.
        s_system = TLFontEntry::Make(nullptr);
    }
    return &s_system;
}

const TLFontEntry* FindFaceOrDefault(LPCWSTR name) {
    const TLFontEntry* entry = FindFace(name);
    return entry ? entry : GetDefaultFace();
}

const TLFontEntry* FindDefaultSerifFace() {
    return FindFirst({u"바탕", u"바탕체", u"명조"}, FONTLIST_HANGUL);
}

const TLFontEntry* FindDefaultSansFace() {
    return FindFirst({u"돋움", u"돋움체", u"고딕"}, FONTLIST_HANGUL);
}

const TLFontEntry* FindBrushScriptFace() {
    for (LPCWSTR name : g_szBrushScriptFaces)
        if (const TLFontEntry* entry = FindFace(name)) return entry;
    return nullptr;
}

const TLFontEntry* FindOldHangulFace(BOOL bSerif) {
    return FindFace(bSerif ? g_szOldHangulSerifFace : g_szOldHangulSansFace);
}

const TLFontEntry* FindSymbolFace() {
    return FindFace(g_szSymbolFace);
}

// An unknown or empty name gives the same code as family 0. Family 2 gives 30000 + 12 = 30012.
int GetSerifFaceCode(LPCWSTR name) {
    for (int i = 0; name && *name && i < 5; ++i)
        if (CompareFaceNames(name, g_szExtensionFamilies[i]) == 0) return FACECODE_SERIF_EXT + 6 * i;
    return FACECODE_SERIF_EXT;
}

const TLFontEntry* FindFaceForCodeClass(int nCode) {
    const TLFontEntry* entry = nullptr;
    if (nCode >= FACECODE_SERIF_EXT && nCode < FACECODE_SERIF_EXT + 30) {
        static const LPCWSTR kSuffixes[6] = {u"확장하나", u"확장둘",   u"확장셋",
                                             u"확장넷",   u"확장다섯", u"확장여섯"};
        static const LPCWSTR kNumbered[6] = {u"확장1", u"확장2", u"확장3", u"확장4", u"확장5", u"확장6"};
        // Undoes 6 * family + font: code 30013 has offset 13, hence family 2 and font 1, and the
        // name becomes that family's name followed by 확장둘.
        int family = (nCode - FACECODE_SERIF_EXT) / 6;
        int font = (nCode - FACECODE_SERIF_EXT) % 6;
        WCHAR name[LF_FACESIZE] = {};
        int n = 0;
        // Both loops stop at 31 units, so the last unit of the zeroed buffer remains the
        // terminator.
        for (LPCWSTR p = g_szExtensionFamilies[family]; *p && n < LF_FACESIZE - 1; ++p) name[n++] = *p;
        // The last family numbers its fonts with digits instead of words.
        for (LPCWSTR p = (family == 4 ? kNumbered : kSuffixes)[font]; *p && n < LF_FACESIZE - 1; ++p)
            name[n++] = *p;
        // This list has no table, so the 30 extension codes end at the default face.
        entry = FindFaceInList(name, FONTLIST_EXTENSION);
    } else {
        switch (nCode) {
            case FACECODE_JAPANESE:
                entry = FindFaceInList(g_szJapaneseFace, FONTLIST_HANGUL);
                break;
            case FACECODE_OLD_HANGUL_OWN:
                entry = FindFaceInList(g_szOldHangulOwnFace, FONTLIST_HANGUL);
                break;
            case FACECODE_BRUSH_SCRIPT:
                entry = FindBrushScriptFace();
                break;
            case FACECODE_OLD_HANGUL_SERIF:
                // Old Hangul drawn in another face would be wrong: the caller composes it otherwise.
                return FindOldHangulFace(TRUE);
            case FACECODE_OLD_HANGUL_SANS:
                entry = FindOldHangulFace(FALSE);
                break;
            case FACECODE_SYMBOL:
                return FindSymbolFace();
            default:
                break;
        }
    }
    return entry ? entry : GetDefaultFace();
}
