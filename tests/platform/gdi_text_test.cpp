/*
 * Drives the GDI text calls against small in-memory canvases and checks both the numbers they
 * return and the pixels they leave. A typical test makes a font, selects it into a canvas's DC,
 * measures or draws a string, and then compares the ink with the measured extent. Two tests also
 * realize a font directly from a LOGFONTW to ask which characters it holds, and two more collect
 * the enumerated faces through a callback. A font stays selected until another object replaces it,
 * so tests put the earlier or the stock font back before deleting their own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_test_canvas.h"
#include "platform/win/gdi_font.h"
#include "platform/win/utf.h"

namespace {

// The escapement is passed a second time as the orientation, so the glyphs turn together with the
// baseline. A negative height asks for a character height and a positive one for a cell height;
// width 0 leaves the face's own proportions. The caller owns the returned font and deletes it once
// no DC has it selected.
HFONT MakeFont(const char16_t* face, int height, int escapement = 0, int width = 0) {
    return CreateFontW(height, width, escapement, escapement, FW_NORMAL, 0, 0, 0, HANGUL_CHARSET, 0, 0, 0, 0,
                       face);
}

// Columns that hold ink, between x1 and x2.
std::vector<bool> InkColumns(const TestCanvas& c) {
    // A column is marked as soon as one of its rows differs from white. An opaque background in
    // another colour would therefore count as ink.
    std::vector<bool> cols(static_cast<size_t>(c.surface().m_cx), false);
    for (int y = 0; y < c.surface().m_cy; ++y)
        for (int x = 0; x < c.surface().m_cx; ++x)
            if (c.surface().Row(y)[x] != 0xFFFFFF) cols[static_cast<size_t>(x)] = true;
    return cols;
}

}  // namespace

// Asks for 20 with both signs. The negative height excludes the internal leading, so it has to be
// subtracted from tmHeight; the positive one includes it, so tmHeight is 20 as it stands.
TEST(GdiText, HeightsFollowLogfontRules) {
    TestCanvas c(10, 10);
    TEXTMETRICW tm;
    HFONT em = MakeFont(u"바탕", -20);
    HGDIOBJ old = SelectObject(c.dc(), em);
    GetTextMetricsW(c.dc(), &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);  // negative: the character height
    EXPECT_EQ(tm.tmCharSet, HANGUL_CHARSET);
    HFONT cell = MakeFont(u"바탕", 20);
    SelectObject(c.dc(), cell);
    GetTextMetricsW(c.dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 20);  // positive: the cell height
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 20);
    // `old` is the font the DC had before either of ours, so putting it back releases both for
    // deletion.
    SelectObject(c.dc(), old);
    DeleteObject(em);
    DeleteObject(cell);
}

TEST(GdiText, WidthFollowsLfWidthAgainstHalfTheEm) {
    TestCanvas c(10, 10);
    HFONT normal = MakeFont(u"돋움", -40);
    HFONT narrow = MakeFont(u"돋움", -40, 0, 10);  // half of the normal 20
    SIZE a, b;
    HGDIOBJ old = SelectObject(c.dc(), normal);
    GetTextExtentPoint32W(c.dc(), u"가나다라", 4, &a);
    SelectObject(c.dc(), narrow);
    GetTextExtentPoint32W(c.dc(), u"가나다라", 4, &b);
    // Each of the four narrow advances may be rounded by up to half a pixel; doubled, that adds up
    // to the 4 pixels allowed here.
    EXPECT_NEAR(b.cx * 2, a.cx, 4);
    // lfWidth stretches only sideways, so the line height must not follow it.
    EXPECT_EQ(a.cy, b.cy);
    SelectObject(c.dc(), old);
    DeleteObject(normal);
    DeleteObject(narrow);
}

TEST(GdiText, HangulRendersWithAKoreanFont) {
    for (const char16_t* face : {u"바탕", u"돋움", u"굴림", u"궁서"}) {
        LOGFONTW lf{};
        lf.lfHeight = -24;
        // The terminator is not copied: the zero-initialised structure already supplies it, as
        // long as the name is shorter than lfFaceName.
        for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
        auto font = GdiRealizeFont(lf);
        EXPECT_TRUE(font->HasChar(U'한')) << Utf16ToUtf8(face);
        EXPECT_TRUE(font->HasChar(U'漢')) << Utf16ToUtf8(face);

        // The syllable draws ink, and not the box drawn for a character no font has.
        TestCanvas hangul(40, 40), missing(40, 40);
        HFONT h = CreateFontIndirectW(&lf);
        SelectObject(hangul.dc(), h);
        SelectObject(missing.dc(), h);
        SetBkMode(hangul.dc(), TRANSPARENT);
        SetBkMode(missing.dc(), TRANSPARENT);
        TextOutW(hangul.dc(), 4, 4, u"한", 1);
        // The character lies outside the basic plane, so it is a surrogate pair and the count is 2
        // UTF-16 units.
        TextOutW(missing.dc(), 4, 4, u"\U000F0000", 2);
        EXPECT_GT(hangul.Ink(), 20) << Utf16ToUtf8(face);
        EXPECT_NE(hangul.Pixels(), missing.Pixels()) << Utf16ToUtf8(face);
        // Both canvases hold the same font, so both must let go of it before DeleteObject.
        SelectObject(hangul.dc(), GetStockObject(SYSTEM_FONT));
        SelectObject(missing.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(h);
    }
}

TEST(GdiText, ExtTextOutPlacesGlyphsAtTheGivenAdvances) {
    TestCanvas c(200, 30);
    HFONT font = MakeFont(u"Arial", -16);
    SelectObject(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    // Each entry is the distance from one glyph's origin to the next, so the origins are 10, 60
    // and 110; the last entry only moves the end of the text.
    INT dx[] = {50, 50, 50};
    ExtTextOutW(c.dc(), 10, 5, 0, nullptr, u"III", 3, dx);
    // Three narrow strokes, each starting near x = 10, 60, 110 and nothing far between them.
    std::vector<bool> cols = InkColumns(c);
    for (int start : {10, 60, 110}) {
        bool found = false;
        // Eight columns leave room for the blank space a glyph may have on its left side.
        for (int x = start; x < start + 8; ++x) found = found || cols[static_cast<size_t>(x)];
        EXPECT_TRUE(found) << start;
        // For the start at 10 this covers columns 22 to 54, stopping short of the next glyph at
        // 60. For the last start it ends at 154, still inside the 200 columns.
        for (int x = start + 12; x < start + 45; ++x) EXPECT_FALSE(cols[static_cast<size_t>(x)]) << x;
    }
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, MeasuredExtentsAgreeWithWhatIsDrawn) {
    TestCanvas c(400, 40);
    HFONT font = MakeFont(u"바탕", -20);
    SelectObject(c.dc(), font);
    const char16_t* text = u"가나 abc 漢字";
    // Two syllables, a space, three letters, a space and two hanja: nine characters of one UTF-16
    // unit each.
    int n = 9;
    INT dx[9];
    INT fit = 0;
    SIZE size;
    ASSERT_TRUE(GetTextExtentExPointW(c.dc(), text, n, 60, &fit, dx, &size));
    // dx holds running totals, and the checks read it at n - 1 and at fit. They therefore need it
    // filled for the whole string, not just for the characters that fit into 60 pixels.
    EXPECT_EQ(size.cx, dx[n - 1]);
    EXPECT_LE(dx[fit - 1], 60);
    EXPECT_GT(dx[fit], 60);
    INT widths[9];
    for (int i = 0; i < n; ++i) GetCharWidth32W(c.dc(), text[i], text[i], &widths[i]);
    // The difference of two neighbouring totals is one character's advance, which must be its
    // plain width with no kerning added.
    for (int i = 1; i < n; ++i) EXPECT_EQ(dx[i] - dx[i - 1], widths[i]);

    // Drawing the text with its own advances equals drawing it without any, and the opaque background
    // covers exactly the measured extent.
    TestCanvas a(400, 40), b(400, 40);
    for (TestCanvas* t : {&a, &b}) SelectObject(t->dc(), font);
    std::vector<INT> adv(9);
    adv[0] = dx[0];
    // ExtTextOutW wants single advances, not totals: 20, 40, 50 would become 20, 20, 10.
    for (int i = 1; i < n; ++i) adv[static_cast<size_t>(i)] = dx[i] - dx[i - 1];
    // The background mode is left opaque here. Grey differs from the white canvas, so the whole
    // text cell counts as ink and its box can be compared with the extent.
    SetBkColor(a.dc(), RGB(200, 200, 200));
    SetBkColor(b.dc(), RGB(200, 200, 200));
    TextOutW(a.dc(), 10, 5, text, n);
    ExtTextOutW(b.dc(), 10, 5, 0, nullptr, text, static_cast<UINT>(n), adv.data());
    EXPECT_EQ(a.Pixels(), b.Pixels());
    RECT box = a.InkBox();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 10 + size.cx);
    EXPECT_EQ(box.bottom - box.top, size.cy);
    for (TestCanvas* t : {&a, &b, &c}) SelectObject(t->dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, GlyphsAreRasterisedOnce) {
    TestCanvas c(300, 40);
    HFONT font = MakeFont(u"굴림", -23);  // a size no other test uses
    SelectObject(c.dc(), font);
    SIZE size;
    GetTextExtentPoint32W(c.dc(), u"캐시된 글자", 6, &size);
    // The count is cumulative, so the test works with differences. It is taken after measuring,
    // which means the growth seen next comes from drawing alone.
    size_t before = GdiGlyphRasterCount();
    TextOutW(c.dc(), 0, 0, u"캐시된 글자", 6);
    size_t first = GdiGlyphRasterCount() - before;
    EXPECT_GT(first, 0u);
    GetTextExtentPoint32W(c.dc(), u"캐시된 글자", 6, &size);
    TextOutW(c.dc(), 0, 0, u"캐시된 글자", 6);
    // Still measured from `before`: the second measuring and drawing must add nothing to what the
    // first drawing rasterised.
    EXPECT_EQ(GdiGlyphRasterCount() - before, first);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, Escapement2700TurnsTextDownwards) {
    TestCanvas c(60, 120);
    // Escapement is in tenths of a degree, counterclockwise, so 2700 makes the baseline point
    // straight down.
    HFONT font = MakeFont(u"바탕", -20, 2700);
    SelectObject(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    SIZE size;
    GetTextExtentPoint32W(c.dc(), u"가나다", 3, &size);
    // The reference point is the top-left of the unturned text: the text runs down from it and its
    // cells extend to the left.
    TextOutW(c.dc(), 40, 10, u"가나다", 3);
    RECT box = c.InkBox();
    EXPECT_LE(box.right, 41);
    // The extent is that of the unturned text, so its cy, the line height, becomes the width to
    // the left of x = 40.
    EXPECT_GE(box.left, 40 - size.cy);
    EXPECT_GE(box.top, 10);
    // Three syllables in a column are about three times as long as wide; text left unturned would
    // fail this.
    EXPECT_GT(box.bottom - box.top, 2 * (box.right - box.left));
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, SymbolFaceCodesReachGlyphs) {
    LOGFONTW lf{};
    lf.lfHeight = -20;
    const char16_t* face = u"WingDings";
    for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    auto font = GdiRealizeFont(lf);
    // Symbol fonts keep their glyphs at 0xF000 plus the byte code, so the plain code and the
    // private-use code must both be found.
    EXPECT_TRUE(font->HasChar(0xFC));
    EXPECT_TRUE(font->HasChar(0xF0FC));
    TestCanvas c(40, 40);
    HFONT h = CreateFontIndirectW(&lf);
    SelectObject(c.dc(), h);
    SetBkMode(c.dc(), TRANSPARENT);
    TextOutW(c.dc(), 5, 5, u"\u00FC", 1);
    EXPECT_GT(c.Ink(), 10);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(h);
}

TEST(GdiText, DrawTextAlignsAndMeasures) {
    TestCanvas c(200, 60);
    HFONT font = MakeFont(u"돋움", -16);
    SelectObject(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    SIZE size;
    GetTextExtentPoint32W(c.dc(), u"확인", 2, &size);
    RECT calc{0, 0, 0, 0};
    // The ampersand is a prefix mark that takes no width, so the result must equal the extent of
    // the two syllables alone. DT_CALCRECT only fills in the rectangle, hence no ink afterwards.
    int h = DrawTextW(c.dc(), u"&확인", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right, size.cx);
    EXPECT_EQ(h, size.cy);
    EXPECT_EQ(c.Ink(), 0);

    RECT r{0, 0, 200, 60};
    DrawTextW(c.dc(), u"확인", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RECT box = c.InkBox();
    EXPECT_NEAR((box.left + box.right) / 2.0, 100, 3);
    // The line's cell is centred, not its ink, and leading and descent shift the ink within the
    // cell; the vertical tolerance is wider for that reason.
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 30, 6);

    // Word breaks keep every line inside the rectangle.
    RECT narrow{0, 0, size.cx * 2, 0};
    // DrawTextW returns the height of the text, so dividing by one line's height gives the number
    // of lines. Two words with the space between them exceed twice a word's width, so each of the
    // four words gets its own line.
    int lines = DrawTextW(c.dc(), u"확인 확인 확인 확인", -1, &narrow, DT_CALCRECT | DT_WORDBREAK) / size.cy;
    EXPECT_EQ(lines, 4);
    EXPECT_LE(narrow.right, size.cx * 2);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, EnumerationListsTheMappedFaces) {
    std::vector<std::u16string> faces;
    // The lambda captures nothing, so it converts to a plain callback pointer; the vector reaches
    // it through the LPARAM. Returning 1 keeps the enumeration going.
    auto proc = [](const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM lp) -> int {
        EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
        reinterpret_cast<std::vector<std::u16string>*>(lp)->push_back(lf->lfFaceName);
        return 1;
    };
    EnumFontFamiliesW(nullptr, nullptr, proc, reinterpret_cast<LPARAM>(&faces));
    for (const char16_t* want : {u"바탕", u"돋움", u"굴림", u"궁서", u"WingDings"})
        EXPECT_NE(std::find(faces.begin(), faces.end(), want), faces.end()) << faces.size();
    // The callback only appends, so the list is emptied before each new enumeration.
    faces.clear();
    EnumFontsW(nullptr, u"굴림체", proc, reinterpret_cast<LPARAM>(&faces));
    EXPECT_EQ(faces.size(), 1u);
    faces.clear();
    EnumFontsW(nullptr, u"No Such Face", proc, reinterpret_cast<LPARAM>(&faces));
    EXPECT_TRUE(faces.empty());
}

// The names-only enumeration reports the same families, field for field and in the same order, only
// without metrics; a single family too.
TEST(GdiText, NamesOnlyEnumerationMatchesTheFullOne) {
    struct Seen {
        std::vector<LOGFONTW> fonts;
        int withMetrics = 0;
    };
    auto proc = [](const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD, LPARAM lp) -> int {
        auto* seen = reinterpret_cast<Seen*>(lp);
        seen->fonts.push_back(*lf);
        seen->withMetrics += tm != nullptr;
        return 1;
    };
    // The casts give the list one element type; a bare nullptr would have a type of its own and
    // the list would not compile.
    for (LPCWSTR family : {static_cast<LPCWSTR>(nullptr), static_cast<LPCWSTR>(u"굴림체"), u"No Such Face"}) {
        Seen full, names;
        EnumFontFamiliesW(nullptr, family, proc, reinterpret_cast<LPARAM>(&full));
        EnumFontFamilyNamesW(nullptr, family, proc, reinterpret_cast<LPARAM>(&names));
        // An assertion that stops the test, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(full.fonts.size(), names.fonts.size());
        EXPECT_EQ(full.withMetrics, int(full.fonts.size()));
        EXPECT_EQ(names.withMetrics, 0);
        // The comparison covers the whole structure, including the bytes after the face name's
        // terminator, so both enumerations must fill those alike.
        for (size_t i = 0; i < full.fonts.size(); ++i)
            EXPECT_EQ(std::memcmp(&full.fonts[i], &names.fonts[i], sizeof(LOGFONTW)), 0) << "family " << i;
    }
}

TEST(GdiText, StylesChangeWhatIsDrawn) {
    // Korean faces have no italic and the sans face no bold of every weight: those are synthesised.
    auto draw = [](int weight, BYTE italic, BYTE underline, BYTE strike) {
        // A new canvas for each call keeps one style's ink out of the next one's count.
        TestCanvas c(120, 40);
        HFONT font =
            CreateFontW(-24, 0, 0, 0, weight, italic, underline, strike, HANGUL_CHARSET, 0, 0, 0, 0, u"돋움");
        SelectObject(c.dc(), font);
        TextOutW(c.dc(), 4, 4, u"글자", 2);
        SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        return std::make_pair(c.Ink(), c.Pixels());
    };
    auto plain = draw(FW_NORMAL, 0, 0, 0);
    EXPECT_GT(draw(FW_BOLD, 0, 0, 0).first, plain.first);
    EXPECT_GT(draw(FW_NORMAL, 0, 1, 0).first, plain.first);
    EXPECT_GT(draw(FW_NORMAL, 0, 0, 1).first, plain.first);
    // A slant moves ink without surely adding any, so italic is compared by pixels and not by
    // amount.
    EXPECT_NE(draw(FW_NORMAL, 1, 0, 0).second, plain.second);
}
