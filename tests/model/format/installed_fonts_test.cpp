/*
 * Checks how installed faces are enumerated, sorted into lists, classified and found again by
 * name, list or numeric code. Most tests open an InstalledFacesScope, which swaps in a made-up set
 * of families until it closes, and the lookups answer from that set. Where no scope is open, the
 * results depend on the fonts of the machine itself. Entries are handed out as pointers, so
 * several checks compare addresses to show that two lookups reach the same entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/installed_faces.h"
#include "model/format/font_util.h"
#include "model/format/installed_fonts.h"
#include "platform/win/gdi_font.h"
#include "platform/win/utf.h"

namespace {

// A failed lookup becomes a readable name, so a comparison reports a mismatch instead of
// dereferencing null.
std::u16string InstalledFontsName(const TLFontEntry* entry) {
    return entry ? std::u16string(entry->m_logFont.lfFaceName) : u"(none)";
}

std::string U8(LPCWSTR text) {
    return text ? Utf16ToUtf8(text) : "(null)";
}

std::vector<std::u16string> Names(int nList) {
    int count = 0;
    const TLFontEntry* entries = GetInstalledFaces(nList, &count);
    std::vector<std::u16string> names;
    for (int i = 0; i < count; ++i) names.push_back(entries[i].m_logFont.lfFaceName);
    return names;
}

}  // namespace

TEST(InstalledFonts, KoreanFacesResolveOnThisMachine) {
    ScanInstalledFonts();
    // The default face is a real one, and it carries Hangul and Hanja.
    const TLFontEntry* def = GetDefaultFace();
    EXPECT_EQ(InstalledFontsName(def), u"바탕");
    EXPECT_EQ(def->m_byFontKind, FK_HANGUL | FK_TRUETYPE);
    EXPECT_EQ(def->m_byCategory, FC_SERIF);
    std::shared_ptr<GdiFontInstance> font = GdiRealizeFont(def->m_logFont);
    // A name match alone would not show that the face can draw Hangul and Hanja, so the realised
    // font is asked for each character.
    for (char32_t ch : {U'가', U'漢', U'字', U'A'}) EXPECT_TRUE(font->HasChar(ch)) << unsigned(ch);

    struct Case {
        LPCWSTR name;
        BYTE kind;
        BYTE category;
    } cases[] = {
        {u"돋움", FK_HANGUL | FK_TRUETYPE, FC_SANS},
        {u"굴림", FK_HANGUL | FK_TRUETYPE, FC_SANS | FC_SUBST_SANS},
        {u"궁서", FK_HANGUL | FK_TRUETYPE, FC_BRUSH_SCRIPT | FC_SUBST_SERIF},
        {u"한양샘물", FK_HANGUL | FK_TRUETYPE, 0x95},
        {u"한양해서", FK_HANGUL | FK_TRUETYPE, 0x4A},
        {u"Times New Roman", FK_TRUETYPE, 0},
        {u"WingDings", FK_TRUETYPE | FK_SYMBOL, 0},
    };
    for (const Case& c : cases) {
        const TLFontEntry* entry = FindFace(c.name);
        ASSERT_NE(entry, nullptr) << U8(c.name);
        EXPECT_EQ(entry->m_byFontKind, c.kind) << U8(c.name);
        EXPECT_EQ(entry->m_byCategory, c.category) << U8(c.name);
    }
    EXPECT_EQ(InstalledFontsName(FindDefaultSerifFace()), u"바탕");
    EXPECT_EQ(InstalledFontsName(FindDefaultSansFace()), u"돋움");
    // 궁서 also carries FC_BRUSH_SCRIPT, yet 한양해서 is the face returned when both are installed.
    EXPECT_EQ(InstalledFontsName(FindBrushScriptFace()), u"한양해서");
    // Faces with codes of their own are not stood in for.
    EXPECT_EQ(FindOldHangulFace(TRUE), nullptr);
    EXPECT_EQ(FindSymbolFace(), nullptr);
}

TEST(InstalledFonts, ScanSortsClassifiesAndNormalises) {
    InstalledFacesScope scope({{u"돋움"},
                               {u"@굴림"},
                               {u"굴림체"},
                               {u"굴림"},
                               {u"Courier", RASTER_FONTTYPE},
                               {u"Arial"},
                               {u"샘물체"},
                               {u"견명조"},
                               {u"한양신명조"},
                               {u"헤드라인", RASTER_FONTTYPE},
                               {u"Gulim_ksc_ce"},
                               {u"Wingdings"}});
    // The Latin-lettered name sorts before the Hangul ones. The vertical face goes last, although
    // @ has a lower code than G and would come first in a plain sort.
    EXPECT_EQ(Names(FONTLIST_HANGUL),
              (std::vector<std::u16string>{u"Gulim_ksc_ce", u"견명조", u"굴림", u"굴림체", u"돋움", u"샘물체",
                                           u"한양신명조", u"헤드라인", u"@굴림"}));
    EXPECT_EQ(Names(FONTLIST_LATIN), (std::vector<std::u16string>{u"Arial", u"Courier", u"Wingdings"}));
    int count = 0, vertical = 0;
    GetInstalledFaces(FONTLIST_HANGUL, &count, &vertical);
    // The last argument receives the number of vertical faces in the list, 1 of the 9 here.
    EXPECT_EQ(vertical, 1);

    // @굴림 has the same category as 굴림체, 0x84, and gains FK_VERTICAL. Gulim_ksc_ce is listed as a
    // Hangul face but gets category 0.
    struct Case {
        LPCWSTR name;
        BYTE kind;
        BYTE category;
    } cases[] = {
        {u"@굴림", FK_HANGUL | FK_TRUETYPE | FK_VERTICAL, 0x84},
        {u"굴림체", FK_HANGUL | FK_TRUETYPE, 0x84},
        {u"견명조", FK_HANGUL | FK_TRUETYPE, 0x4A},
        {u"샘물체", FK_HANGUL | FK_TRUETYPE, 0x95},
        {u"한양신명조", FK_HANGUL | FK_TRUETYPE, 0x48},
        {u"헤드라인", FK_HANGUL | FK_RASTER, 0x94},
        {u"Gulim_ksc_ce", FK_HANGUL | FK_TRUETYPE, 0},
        {u"Courier", FK_RASTER, 0},
        {u"Wingdings", FK_TRUETYPE | FK_SYMBOL, 0},
    };
    for (const Case& c : cases) {
        const TLFontEntry* entry = FindFace(c.name);
        ASSERT_NE(entry, nullptr) << U8(c.name);
        EXPECT_EQ(entry->m_byFontKind, c.kind) << U8(c.name);
        EXPECT_EQ(entry->m_byCategory, c.category) << U8(c.name);
        // The reported LOGFONT is kept, without the reported width, weight and effects.
        EXPECT_EQ(entry->m_logFont.lfHeight, 16);
        EXPECT_EQ(entry->m_logFont.lfWidth, 0);
        // The fake system reports FW_BOLD, as the fallback font test shows, so FW_NORMAL here
        // proves the reset. Courier and Wingdings also hold HANGUL_CHARSET, so an entry's charset
        // does not tell which list it is in.
        EXPECT_EQ(entry->m_logFont.lfWeight, FW_NORMAL);
        EXPECT_EQ(entry->m_logFont.lfItalic, 0);
        EXPECT_EQ(entry->m_logFont.lfCharSet, HANGUL_CHARSET);
    }
}

TEST(InstalledFonts, LookupsByNameAndList) {
    InstalledFacesScope scope({{u"굴림"}, {u"Times New Roman"}, {u"Courier"}});
    // The lookup ignores case, and the entry keeps the installed spelling.
    EXPECT_EQ(InstalledFontsName(FindFace(u"times new roman")), u"Times New Roman");
    EXPECT_EQ(FindFace(u""), nullptr);
    EXPECT_EQ(FindFace(nullptr), nullptr);
    EXPECT_EQ(FindFace(u"Arial"), nullptr);
    // Lists 3 and 4 also reach the Hangul face, while 5 finds nothing. A face in the Hangul list
    // is not found through the Latin one, nor the other way round.
    struct Case {
        LPCWSTR name;
        int list;
        bool found;
    } cases[] = {
        {u"굴림", FONTLIST_HANGUL, true},
        {u"굴림", 3, true},
        {u"굴림", 4, true},
        {u"굴림", FONTLIST_LATIN, false},
        {u"굴림", FONTLIST_EXTENSION, false},
        {u"굴림", 5, false},
        {u"Courier", FONTLIST_LATIN, true},
        {u"Courier", FONTLIST_HANGUL, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFaceInList(c.name, c.list) != nullptr, c.found) << U8(c.name) << " " << c.list;
    EXPECT_EQ(InstalledFontsName(FindFaceOrDefault(u"Arial")), InstalledFontsName(GetDefaultFace()));
    EXPECT_EQ(InstalledFontsName(FindFaceOrDefault(nullptr)), InstalledFontsName(GetDefaultFace()));
    EXPECT_EQ(InstalledFontsName(FindFaceOrDefault(u"courier")), u"Courier");
}

TEST(InstalledFonts, DefaultFaceFallsBackToTheSystemFont) {
    {
        // 굴림 and Courier only: neither 바탕 nor 바탕체, so the system font's face, 굴림.
        InstalledFacesScope scope({{u"굴림"}, {u"Courier"}});
        const TLFontEntry* def = GetDefaultFace();
        // The addresses are equal, so the default is the list's own entry with its classification,
        // not a copy. The serif and sans lookups below do not fall back this way and return null.
        EXPECT_EQ(def, FindFace(u"굴림"));
        EXPECT_EQ(def->m_byFontKind, FK_HANGUL | FK_TRUETYPE);
        EXPECT_EQ(FindDefaultSerifFace(), nullptr);
        EXPECT_EQ(FindDefaultSansFace(), nullptr);
    }
    {
        InstalledFacesScope scope({{u"바탕체"}, {u"고딕"}});
        EXPECT_EQ(InstalledFontsName(GetDefaultFace()), u"바탕체");
        EXPECT_EQ(InstalledFontsName(FindDefaultSansFace()), u"고딕");
    }
    {
        // Nothing of the system font's face installed: a built-in entry with its LOGFONT.
        InstalledFacesScope scope({{u"Courier"}});
        const TLFontEntry* def = GetDefaultFace();
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(InstalledFontsName(def), u"굴림");
        // The built-in entry has not been classified, so kind and category are 0, and code that
        // tests those bits sees none set.
        EXPECT_EQ(def->m_byCategory, 0);
        EXPECT_EQ(def->m_byFontKind, 0);
        EXPECT_NE(def->m_logFont.lfHeight, 0);
    }
    {
        InstalledFacesScope scope({});
        // Runs the scan again to see its result, 0 for no families. A default face exists even
        // then.
        EXPECT_EQ(ScanInstalledFonts(nullptr, EnumFakeFamilies), 0);
        EXPECT_NE(GetDefaultFace(), nullptr);
    }
}

TEST(InstalledFonts, EntriesStayValidAcrossScans) {
    const TLFontEntry* before = nullptr;
    {
        InstalledFacesScope scope({{u"굴림"}});
        // Keeps the pointer past the end of the scope, when the fake set is gone. Code that holds
        // an entry relies on its storage outliving the list it came from.
        before = FindFace(u"굴림");
    }
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(InstalledFontsName(before), u"굴림");
}

TEST(InstalledFonts, FaceCodes) {
    // Unknown, empty and null names share 30000 with 바탕, so that code does not prove that a face
    // was recognised. 신명조 gets it as well, while the same name with HY in front has 30024,
    // whatever the case of the letters.
    struct Case {
        LPCWSTR name;
        int code;
    } codes[] = {
        {u"한양해서", 30012}, {u"바탕", 30000},     {u"", 30000},         {nullptr, 30000},
        {u"신명조", 30000},   {u"HY신명조", 30024}, {u"hy신명조", 30024}, {u"팔만대장경체", 30018},
    };
    for (const Case& c : codes) EXPECT_EQ(GetSerifFaceCode(c.name), c.code) << U8(c.name);

    {
        InstalledFacesScope scope({{u"바탕"}, {u"텔비해서체"}, {u"한양신명조확장하나"}, {u"HY신명조확장2"}});
        // With no matching face, 30400 and 30500 give null, so a caller must be ready for it. The
        // other codes that find no face in this block, such as 30401 and 30100, give 바탕 instead.
        EXPECT_EQ(FindFaceForCodeClass(30400), nullptr);
        EXPECT_EQ(FindFaceForCodeClass(30500), nullptr);
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30401)), u"바탕");
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30300)), u"텔비해서체");
        // Extension fonts are looked up in a list nothing fills.
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30006)), u"바탕");
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30025)), u"바탕");
        for (int code : {30100, 30200, 30250, 30299})
            EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(code)), u"바탕") << code;
    }
    {
        InstalledFacesScope scope({{u"바탕"},
                                   {u"한양해서"},
                                   {u"텔비해서체"},
                                   {u"SinMyungJo Old Hangul"},
                                   {u"JungGothic Old Hangul"},
                                   {u"SinMyungJo Symbol"},
                                   {u"텔비일본명조"},
                                   {u"텔비옛글체"}});
        // 한양해서 comes before 텔비해서체, which served this code in the block above because 한양해서 was
        // missing.
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30300)), u"한양해서");
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30400)), u"SinMyungJo Old Hangul");
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30401)), u"JungGothic Old Hangul");
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30500)), u"SinMyungJo Symbol");
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30100)), u"텔비일본명조");
        EXPECT_EQ(InstalledFontsName(FindFaceForCodeClass(30200)), u"텔비옛글체");
        // Both routes must reach the same entry, so the addresses are compared and not just the
        // names.
        EXPECT_EQ(FindOldHangulFace(TRUE), FindFaceForCodeClass(30400));
        EXPECT_EQ(FindSymbolFace(), FindFaceForCodeClass(30500));
    }
}

TEST(FontUtil, FallbackFontsTakeTheFirstInstalledOfEachList) {
    LOGFONTW serif{}, sans{};
    // The fake faces report a height of 16, so -99 shows whether a LOGFONT was written.
    serif.lfHeight = sans.lfHeight = -99;
    {
        InstalledFacesScope scope({{u"돋움"}, {u"굴림"}});
        EXPECT_EQ(TLFontUtil::FindFallbackFonts(&serif, &sans, nullptr, EnumFakeFamilies), 1);
        // 굴림 stands in as the serif face because 바탕 is missing.
        EXPECT_EQ(std::u16string(serif.lfFaceName), u"굴림");
        EXPECT_EQ(std::u16string(sans.lfFaceName), u"돋움");
        // The LOGFONT as the system reports it.
        EXPECT_EQ(serif.lfHeight, 16);
        EXPECT_EQ(serif.lfWeight, FW_BOLD);
    }
    {
        // No listed name is installed, so the destination stays as it was, and the result is 1 all
        // the same. A caller has to look at the face name to learn whether a font was found.
        InstalledFacesScope scope({{u"Arial"}});
        LOGFONTW a{}, b{};
        a.lfHeight = -99;
        EXPECT_EQ(TLFontUtil::FindFallbackFonts(&a, &b, nullptr, EnumFakeFamilies), 1);
        EXPECT_EQ(a.lfHeight, -99);
        EXPECT_EQ(a.lfFaceName[0], 0);
        EXPECT_EQ(TLFontUtil::FindFallbackFonts(nullptr, nullptr, nullptr, EnumFakeFamilies), 1);
    }
    LOGFONTW a{}, b{};
    // Outside a scope and without an enumerator, the search uses the machine's own fonts.
    TLFontUtil::FindFallbackFonts(&a, &b);
    EXPECT_EQ(std::u16string(a.lfFaceName), u"바탕");
    EXPECT_EQ(std::u16string(b.lfFaceName), u"돋움");
}
