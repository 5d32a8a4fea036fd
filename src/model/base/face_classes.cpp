/*
 * Sorts font face names into classes by looking them up in fixed tables. ClassifyHangulFace finds
 * a name in the serif or sans table and turns the role stored there into a byte of FC_ flags; the
 * symbol and Hangul tests answer yes or no. Table lookups compare through CompareFaceNames, so
 * ASCII case does not matter, and skip a leading "@" first. The tables are constant, so the
 * functions share no changing state.
 */
#include "model/base/face_classes.h"

#include "platform/win/codepage.h"

namespace {

// How a face of a class table is classified further.
enum FaceRole {
    kText,     // a plain text face: the class bit only
    kDisplay,  // a display face: lacks some characters, which come from the class's text face
    kGungseo,  // 궁서: brush script
    kGulim,    // 굴림
    kOwnText,  // a text face of the program's own fonts
};

// One row of a class table: the table gives serif or sans, the role decides which further flags
// ClassifyHangulFace adds.
struct ClassName {
    LPCWSTR m_pszName;
    FaceRole m_role;
};

// No name stands in both this table and kSansClass. Keep it so: for a name in both, FC_SANS would
// replace FC_SERIF while the serif role could still add its own flags.
const ClassName kSerifClass[] = {
    {u"바탕", kText},
    {u"바탕체", kText},
    {u"명조", kText},
    {u"궁서", kGungseo},
    {u"궁서체", kGungseo},
    {u"신명조", kText},
    {u"견명조", kDisplay},
    {u"순명조", kDisplay},
    {u"옛체", kDisplay},
    {u"SinMyungJo Old Hangul", kText},
    // The program's own serif families.
    {u"한양신명조", kOwnText},
    {u"HY신명조", kOwnText},
    {u"텔비명조", kOwnText},
    {u"한양궁서", kDisplay},
    {u"한양해서", kDisplay},
    {u"팔만대장경체", kDisplay},
    {u"텔비해서체", kDisplay},
    {u"텔비옛글체", kDisplay},
    {u"텔비일본명조", kDisplay},
    {u"텔비가는명조", kDisplay},
    {u"텔비굵은명조", kDisplay},
    {u"텔비제목명조", kDisplay},
    {u"텔비신문명조", kDisplay},
    {u"텔비궁체", kDisplay},
    {u"텔비흘림", kDisplay},
    {u"텔비판본", kDisplay},
    {u"텔비목각", kDisplay},
    {u"텔비서예체", kDisplay},
    {u"텔비펜글씨", kDisplay},
    {u"텔비필기체", kDisplay},
    {u"텔비청조", kDisplay},
};
// The build stops when the number of rows changes, so adding or removing a face means changing
// this count too.
static_assert(sizeof(kSerifClass) / sizeof(kSerifClass[0]) == 31);

const ClassName kSansClass[] = {
    {u"돋움", kText},
    {u"돋움체", kText},
    {u"고딕", kText},
    {u"굴림", kGulim},
    {u"굴림체", kGulim},
    {u"견고딕", kDisplay},
    {u"샘물체", kDisplay},
    {u"신그래픽", kDisplay},
    {u"엽서체", kDisplay},
    {u"한양샘물", kDisplay},
    {u"헤드라인", kDisplay},
    {u"JungGothic Old Hangul", kText},
    // The program's own sans families.
    {u"새굴림", kOwnText},
    {u"맑은 고딕", kOwnText},
    {u"중고딕", kDisplay},
    {u"한양중고딕", kDisplay},
    {u"텔비고딕", kDisplay},
    {u"텔비돋움", kDisplay},
    {u"텔비중고딕", kDisplay},
    {u"텔비견고딕", kDisplay},
    {u"텔비태고딕", kDisplay},
    {u"텔비가는고딕", kDisplay},
    {u"텔비둥근고딕", kDisplay},
    {u"텔비제목고딕", kDisplay},
    {u"텔비신문고딕", kDisplay},
    {u"텔비굴림", kDisplay},
    {u"텔비헤드라인", kDisplay},
    {u"텔비그래픽", kDisplay},
    {u"텔비엽서", kDisplay},
    {u"텔비샘물", kDisplay},
    {u"텔비동글", kDisplay},
    {u"텔비모음", kDisplay},
    {u"텔비각진", kDisplay},
    {u"텔비나무", kDisplay},
    {u"텔비구름", kDisplay},
    {u"텔비바다", kDisplay},
    {u"텔비하늘", kDisplay},
    {u"텔비바람", kDisplay},
    {u"텔비새싹", kDisplay},
    {u"텔비솔잎", kDisplay},
    {u"텔비꽃잎", kDisplay},
    {u"텔비물결", kDisplay},
    {u"텔비봄체", kDisplay},
    {u"텔비여름", kDisplay},
    {u"텔비가을체", kDisplay},
    {u"텔비겨울", kDisplay},
    {u"텔비달", kDisplay},
    {u"텔비별", kDisplay},
    {u"텔비숲체", kDisplay},
    {u"텔비들", kDisplay},
    {u"텔비길체", kDisplay},
};
static_assert(sizeof(kSansClass) / sizeof(kSansClass[0]) == 51);

const LPCWSTR kSymbolFaces[] = {
    u"Wingdings", u"Symbol",     u"SinMyungJo Symbol", u"JungGothic Symbol", u"한양심볼",
    u"HY심볼",    u"신명조심볼", u"중고딕심볼",        u"텔비심볼",          u"텔비기호체",
    u"텔비그림",  u"텔비화살표", u"텔비도형",
};
static_assert(sizeof(kSymbolFaces) / sizeof(kSymbolFaces[0]) == 13);

// Folds A to Z only; Hangul and other characters compare by their exact code.
WCHAR FaceClassesFold(WCHAR c) {
    return c >= u'A' && c <= u'Z' ? WCHAR(c - u'A' + u'a') : c;
}

// Windows lists the vertical-writing variant of a font under its name with "@" in front, so both
// variants get the same class. The result points into the caller's string.
LPCWSTR SkipVertical(LPCWSTR name) {
    return name[0] == u'@' ? name + 1 : name;
}

// Takes the table by reference, so its length comes from the type. The returned row belongs to the
// constant table, and nullptr means the name is not in it.
template <size_t N>
const ClassName* FindClass(const ClassName (&table)[N], LPCWSTR name) {
    for (const ClassName& entry : table)
        if (CompareFaceNames(entry.m_pszName, name) == 0) return &entry;
    return nullptr;
}

}  // namespace

const LPCWSTR g_szBrushScriptFaces[2] = {u"한양해서", u"텔비해서체"};
const LPCWSTR g_szJapaneseFace = u"텔비일본명조";
const LPCWSTR g_szOldHangulOwnFace = u"텔비옛글체";
const LPCWSTR g_szOldHangulSerifFace = u"SinMyungJo Old Hangul";
const LPCWSTR g_szOldHangulSansFace = u"JungGothic Old Hangul";
const LPCWSTR g_szSymbolFace = u"SinMyungJo Symbol";
const LPCWSTR g_szExtensionFamilies[5] = {u"신명조", u"한양신명조", u"한양해서", u"팔만대장경체",
                                          u"HY신명조"};

// Orders by the first differing code after folding. The 0 at the end takes part in the comparison,
// so a name that is the start of another sorts before it: "Symbol" against "Symbols" gives -1, and
// against "SYMBOL" gives 0.
int CompareFaceNames(LPCWSTR a, LPCWSTR b) {
    for (;; ++a, ++b) {
        WCHAR ca = FaceClassesFold(*a);
        WCHAR cb = FaceClassesFold(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

// Starts from the class bit and adds flags by role. 신명조 stays at FC_SERIF, 0x40; 견명조 gets 0x40 |
// 0x08 | 0x02 = 0x4A; 굴림 gets 0x80 | 0x04 = 0x84. 궁서 is the exception: its flags are assigned, not
// added, so FC_SERIF is dropped and 0x22 remains.
BYTE ClassifyHangulFace(LPCWSTR name) {
    name = SkipVertical(name);
    const ClassName* serif = FindClass(kSerifClass, name);
    const ClassName* sans = FindClass(kSansClass, name);
    BYTE category = 0;
    if (serif) category = FC_SERIF;
    if (sans) category = FC_SANS;
    // The first group the name belongs to decides.
    if (serif && serif->m_role == kDisplay)
        category |= FC_OTHER_SERIF | FC_SUBST_SERIF;
    else if (sans && sans->m_role == kDisplay)
        category |= FC_OTHER_SANS | FC_SUBST_SANS;
    else if (serif && serif->m_role == kGungseo)
        category = FC_BRUSH_SCRIPT | FC_SUBST_SERIF;
    else if (sans && sans->m_role == kGulim)
        category |= FC_SUBST_SANS;
    else if (serif && serif->m_role == kOwnText)
        category |= FC_OTHER_SERIF;
    else if (sans && sans->m_role == kOwnText)
        category |= FC_OTHER_SANS;
    // Added after the role flags, since the 궁서 branch assigns the whole byte. Both names are
    // display faces of the sans table, so they end as 0x80 | 0x10 | 0x04 | 0x01 = 0x95.
    if (CompareFaceNames(name, u"샘물체") == 0 || CompareFaceNames(name, u"한양샘물") == 0)
        category |= FC_SAMMUL;
    return category;
}

BOOL IsSymbolFaceName(LPCWSTR name) {
    name = SkipVertical(name);
    for (LPCWSTR symbol : kSymbolFaces)
        if (CompareFaceNames(symbol, name) == 0) return TRUE;
    return FALSE;
}

BOOL IsHangulFaceName(LPCWSTR name) {
    LPCWSTR plain = SkipVertical(name);
    const char16_t* gulim = u"Gulim_ksc_ce";
    // Walks the common start of the two names; they are equal only when both end at the same
    // place. This test is case-sensitive, unlike the table lookups. The name needs it because it
    // is plain ASCII and so has no lead byte for the loop below to find.
    int i = 0;
    while (plain[i] && plain[i] == gulim[i]) ++i;
    if (!plain[i] && !gulim[i]) return TRUE;
    for (; *name; ++name)
        if (IsDBCSLeadByte(BYTE(*name))) return TRUE;
    return FALSE;
}
