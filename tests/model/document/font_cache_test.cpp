/*
 * Tests the global g_FontCache, which hands out CFont objects by document face index, size, style
 * and width, and fills a table of 256 character widths per font when widths are asked for. New
 * entries go to the front, and a lookup trims the list before it searches. The fixture empties the
 * cache before and after a test because the cache outlives the test's document. Widths are
 * compared with what the device context itself measures, and failures are read back as message
 * boxes through MessageBoxRecorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_font_widths.h"
#include "model/document/document.h"
#include "model/document/font_cache.h"
#include "model/format/font_array.h"
#include "model/format/installed_fonts.h"
#include "model/format/text_att.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"
#include "platform/win/msgbox.h"

namespace {

// Passes the height through as given. GetFont turns a size of 200 into a height of -200, so
// callers that want a matching description give the negative value.
LOGFONTW MakeLogFont(LONG height, LPCWSTR face = u"바탕") {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    // The copy stops one short of LF_FACESIZE, and the structure starts zeroed, so the face name
    // stays terminated whatever its length.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return lf;
}

std::u16string FaceOf(CFont* font) {
    LOGFONTW lf{};
    font->GetLogFont(&lf);
    return lf.lfFaceName;
}

LONG HeightOf(CFont* font) {
    LOGFONTW lf{};
    font->GetLogFont(&lf);
    return lf.lfHeight;
}

// Measures one character with the font now selected in the context, so the result depends on an
// earlier SelectObject.
int Extent(CDC& dc, WCHAR ch) {
    SIZE size{};
    GetTextExtentExPointW(dc.m_hDC, &ch, 1, 0, nullptr, nullptr, &size);
    return size.cx;
}

class FontCacheTest : public ::testing::Test {
  protected:
    // Creating from nullptr gives a memory context compatible with the screen, enough to measure
    // text without a window.
    void SetUp() override {
        g_FontCache.RemoveAll();
        m_dc.CreateCompatibleDC(nullptr);
    }
    void TearDown() override { g_FontCache.RemoveAll(); }

    CTalDoc m_doc;
    // A reference into m_doc, so it has to be declared after it: members are initialised in order
    // of declaration.
    TLFontArray& m_fonts = *m_doc.m_pFontArray;
    CDC m_dc;
};

}  // namespace

// Trimming comes at the start of a lookup and not after an insertion, so the cache may hold 21
// entries until the next request.
TEST_F(FontCacheTest, KeepsTheTwentyNewestFonts) {
    // Sizes 100 to 120 are 21 distinct fonts, one more than the trim leaves.
    for (WORD size = 100; size <= 120; ++size)
        ASSERT_NE(g_FontCache.GetFont(&m_doc, 0, size, 0, 0, 0), nullptr);
    EXPECT_EQ(g_FontCache.GetSize(), 21);
    // The next lookup drops the oldest first, whatever it finds.
    CFont* newest = g_FontCache.GetFont(&m_doc, 0, 120, 0, 0, 0);
    ASSERT_EQ(g_FontCache.GetSize(), 20);
    EXPECT_EQ(g_FontCache.GetEntry(0)->m_pFont, newest);
    // Newest first: index 0 has height -120 and index 19 has -101, so size 100 is the one that was
    // dropped.
    for (INT_PTR i = 0; i < 20; ++i) EXPECT_EQ(g_FontCache.GetEntry(i)->m_lf.lfHeight, -(120 - i)) << i;
    // The dropped one is made again, in front.
    CFont* again = g_FontCache.GetFont(&m_doc, 0, 100, 0, 0, 0);
    EXPECT_EQ(g_FontCache.GetEntry(0)->m_pFont, again);
    EXPECT_EQ(HeightOf(again), -100);
    // The lookup found 20 entries, had nothing to trim and added one.
    EXPECT_EQ(g_FontCache.GetSize(), 21);
}

// Entries are told apart by the resulting LOGFONT and not by the arguments of the request, so
// different style words can lead to one font.
TEST_F(FontCacheTest, OneEntryPerLogFont) {
    CFont* a = g_FontCache.GetFont(&m_doc, 0, 200, 0, 0, 0);
    EXPECT_EQ(g_FontCache.GetFont(&m_doc, 0, 200, 0, 0, 0), a);
    // Style bits that do not change the font share it.
    EXPECT_EQ(g_FontCache.GetFont(&m_doc, 0, 200, TS_NARROWSPACE | TS_SHADOW | TS_REVERSE | TS_OUTLINE, 0, 0),
              a);
    EXPECT_EQ(g_FontCache.GetSize(), 1);
    CFont* bold = g_FontCache.GetFont(&m_doc, 0, 200, TS_BOLD, 0, 0);
    CFont* super = g_FontCache.GetFont(&m_doc, 0, 200, 1, 0, 0);
    EXPECT_NE(bold, a);
    // Style 1 halves the height: size 200 gives -100 and not -200.
    EXPECT_EQ(HeightOf(super), -100);
    EXPECT_EQ(FaceOf(a), u"바탕");
    ASSERT_EQ(g_FontCache.GetSize(), 3);
    // The last hit is where the font was found.
    EXPECT_EQ(g_FontCache.GetFont(&m_doc, 0, 200, 0, 0, 0), a);
    // Insertion at the front has moved the plain font back: superscript is at 0, bold at 1 and the
    // plain one at 2.
    EXPECT_EQ(g_FontCache.m_nLastHit, 2);

    // LOGFONTs that differ in lfWidth alone are two fonts.
    LOGFONTW lf = MakeLogFont(-300);
    LOGFONTW narrow = lf;
    narrow.lfWidth = 50;
    for (const LOGFONTW& each : {lf, narrow}) {
        EXPECT_EQ(g_FontCache.FindFont(each), nullptr);
        // CreateEntry builds an entry without linking it in, so the test inserts it itself. The
        // width table is still empty, as nothing has been measured yet.
        TLFontCacheEntry* entry = TLFontCache::CreateEntry(each);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->m_widths.IsEmpty());
        g_FontCache.InsertAt(0, entry);
    }
    EXPECT_NE(g_FontCache.FindFont(lf), g_FontCache.FindFont(narrow));
    // Three fonts from the requests above and the two inserted by hand.
    EXPECT_EQ(g_FontCache.GetSize(), 5);
}

// Compares 256 cached widths per font with a direct measurement, over faces and styles that take
// different ways through LOGFONT creation.
TEST_F(FontCacheTest, WidthsAreWhatTheDeviceMeasures) {
    struct Case {
        WORD face;
        WORD size;
        WORD style;
        WORD width;
    } cases[] = {
        {0, 200, 0, 0},                    // 바탕, 10 pt in twips
        {1, 240, TS_BOLD | TS_ITALIC, 0},  // 돋움
        {2, 200, 0, 50},                   // Times New Roman at half width
        {3, 300, TS_UNDERLINE, 0},         // a symbol face keeps its codes
        {4, 180, 2, 150},                  // Courier, subscript, wide
    };
    // The document starts with two faces, so the three added here get the indexes 2, 3 and 4 used
    // in the cases.
    for (LPCWSTR face : {u"Times New Roman", u"WingDings", u"Courier"}) m_fonts.FindOrAddFace(FindFace(face));
    ASSERT_EQ(m_fonts.GetSize(), 5);
    for (const Case& c : cases) {
        CFont* font = g_FontCache.GetFont(&m_doc, c.face, c.size, c.style, c.width, 0);
        ASSERT_NE(font, nullptr);
        // The cached widths are fetched before the font is selected here, so GetCharWidth has to
        // see to the selection itself.
        std::vector<int> cached;
        for (int code = 0; code < 256; ++code)
            cached.push_back(g_FontCache.GetCharWidth(&m_dc, font, WORD(code)));
        CFont* old = m_dc.SelectObject(font);
        TEXTMETRICW tm{};
        m_dc.GetTextMetrics(&tm);
        // The extent of a single character includes the overhang that the device adds for
        // synthesised styles. The cache stores widths without it, so it is taken off here.
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(cached[size_t(code)], Extent(m_dc, SingleByteCharToWide(BYTE(code))) - tm.tmOverhang)
                << c.face << " code " << code;
        // The font goes out of the context before the next round selects another.
        m_dc.SelectObject(old);
        EXPECT_GT(cached['M'], 0);
        EXPECT_GT(cached[0xE9], 0);  // é
    }
}

TEST_F(FontCacheTest, WidthFailuresAreReported) {
    MessageBoxRecorder boxes;
    CFont* font = g_FontCache.GetFont(&m_doc, 0, 200, 0, 0, 0);
    // Codes from 256 up lie outside the table. They give 0 without a message, unlike the two
    // failures further down.
    EXPECT_EQ(g_FontCache.GetCharWidth(&m_dc, font, 256), 0);
    EXPECT_EQ(g_FontCache.GetCharWidth(&m_dc, font, 0xB0A1), 0);
    EXPECT_TRUE(boxes.Boxes().empty());

    CFont stranger;
    LOGFONTW lf = MakeLogFont(-200);
    stranger.CreateFontIndirect(&lf);
    // The cache did not create this font object, so it has no width table for it, although height
    // and face equal those of the cached font.
    EXPECT_EQ(g_FontCache.GetCharWidth(&m_dc, &stranger, 'A'), 0);
    // No context to measure on: the table stays empty and is filled by the next request that has one.
    EXPECT_EQ(g_FontCache.GetCharWidth(nullptr, font, 'A'), 0);
    EXPECT_TRUE(g_FontCache.GetEntry(0)->m_widths.IsEmpty());
    // The boxes come in call order: 1202 for the unknown font, then 1201 for the missing context.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"예기치 않은 상황이 발생했습니다(code:1202)");
    EXPECT_EQ(boxes.Boxes()[1].text, u"예기치 않은 상황이 발생했습니다(code:1201)");
    EXPECT_GT(g_FontCache.GetCharWidth(&m_dc, font, 'A'), 0);
    EXPECT_EQ(g_FontCache.GetEntry(0)->m_widths.GetSize(), 256);
}

// The width table was already filled from the device when the measurer is installed, so this also
// shows that old widths do not survive its arrival or its departure.
TEST_F(FontCacheTest, AnInstalledMeasurerFillsWidthTablesUntilItGoes) {
    CFont* font = g_FontCache.GetFont(&m_doc, 0, 200, 0, 0, 0);
    ASSERT_NE(font, nullptr);
    LOGFONTW lf{};
    font->GetLogFont(&lf);
    const int measured = g_FontCache.GetCharWidth(&m_dc, font, 'A');
    ASSERT_GT(measured, 0);
    {
        FixedFontWidths fixed;
        fixed.Fix(lf, 777);
        // The font is requested again after the measurer changes, here and after the block,
        // instead of relying on the earlier pointer.
        font = g_FontCache.GetFont(&m_doc, 0, 200, 0, 0, 0);
        EXPECT_EQ(g_FontCache.GetCharWidth(&m_dc, font, 'A'), 777);
        EXPECT_EQ(g_FontCache.GetCharWidth(&m_dc, font, 0xE9), 777);
        // Other fonts are measured on the context as before.
        CFont* bold = g_FontCache.GetFont(&m_doc, 0, 200, TS_BOLD, 0, 0);
        EXPECT_GT(g_FontCache.GetCharWidth(&m_dc, bold, 'A'), 0);
        EXPECT_NE(g_FontCache.GetCharWidth(&m_dc, bold, 'A'), 777);
    }
    font = g_FontCache.GetFont(&m_doc, 0, 200, 0, 0, 0);
    EXPECT_EQ(g_FontCache.GetCharWidth(&m_dc, font, 'A'), measured);
}

// Four failing requests report four different codes, 1202 to 1205, which tell the method and the
// missing part apart. None of them leaves an entry behind.
TEST_F(FontCacheTest, FontRequestsWithoutADocumentOrFontTable) {
    MessageBoxRecorder boxes;
    CTalDoc bare;  // a document without a font table
    bare.m_pFontArray.reset();
    EXPECT_EQ(g_FontCache.GetFont(nullptr, 0, 200, 0, 0, 0), nullptr);
    EXPECT_EQ(g_FontCache.GetFont(&bare, 0, 200, 0, 0, 0), nullptr);
    EXPECT_EQ(g_FontCache.GetSpecialFont(nullptr, 30300, 200, 0, 0, 0), nullptr);
    EXPECT_EQ(g_FontCache.GetSpecialFont(&bare, 30300, 200, 0, 0, 0), nullptr);
    std::vector<std::u16string> texts;
    for (const auto& box : boxes.Boxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"예기치 않은 상황이 발생했습니다(code:1202)",
                                                  u"예기치 않은 상황이 발생했습니다(code:1203)",
                                                  u"예기치 않은 상황이 발생했습니다(code:1204)",
                                                  u"예기치 않은 상황이 발생했습니다(code:1205)"}));
    EXPECT_EQ(g_FontCache.GetSize(), 0);
}

TEST_F(FontCacheTest, SpecialFontsComeFromTheFaceCodeClass) {
    MessageBoxRecorder boxes;
    // No old-Hangul face installed: no font, and nothing to report.
    EXPECT_EQ(g_FontCache.GetSpecialFont(&m_doc, 30400, 200, 0, 0, 0), nullptr);
    CFont* brush = g_FontCache.GetSpecialFont(&m_doc, 30300, 200, TS_BOLD, 0, 0);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(FaceOf(brush), u"한양해서");
    EXPECT_EQ(HeightOf(brush), -200);
    // No Japanese face: the default face, and so the same LOGFONT as the document's serif face.
    CFont* japanese = g_FontCache.GetSpecialFont(&m_doc, 30100, 200, TS_BOLD, 0, 0);
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(FaceOf(japanese), u"바탕");
    EXPECT_EQ(g_FontCache.GetFont(&m_doc, 0, 200, TS_BOLD, 0, 0), japanese);
    // The brush font and the shared default font. The request for 30400 added nothing.
    EXPECT_EQ(g_FontCache.GetSize(), 2);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A face changed in place in the document's table gives its own font at the next request, however
// often the old face was asked for just before.
TEST_F(FontCacheTest, AFaceChangedInPlaceGivesItsNewFont) {
    CFont* before = g_FontCache.GetFont(&m_doc, 0, 200, TS_BOLD, 0, 0);
    ASSERT_EQ(g_FontCache.GetFont(&m_doc, 0, 200, TS_BOLD, 0, 0), before);
    // Index 0 now describes the same face as index 1. The cache must read the table anew on a
    // request, as a result remembered by index would still be the old font.
    m_fonts[0].m_logFont = m_fonts[1].m_logFont;
    CFont* after = g_FontCache.GetFont(&m_doc, 0, 200, TS_BOLD, 0, 0);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(FaceOf(after), u"돋움");
    EXPECT_EQ(g_FontCache.GetFont(&m_doc, 1, 200, TS_BOLD, 0, 0), after);
}

TEST_F(FontCacheTest, DroppingAFontInUseLeavesItToTheContext) {
    CFont* font = g_FontCache.GetFont(&m_doc, 0, 400, 0, 0, 0);
    CFont* old = m_dc.SelectObject(font);
    int before = Extent(m_dc, u'W');
    // Exactly 21 requests are needed: after 20 the cache holds 21 entries with size 400 last, and
    // the 21st lookup trims it.
    for (WORD size = 100; size < 121; ++size) g_FontCache.GetFont(&m_doc, 1, size, 0, 0, 0);
    EXPECT_EQ(g_FontCache.FindFont(MakeLogFont(-400)), nullptr);
    // An equal width shows that the context still draws with the dropped font and has not fallen
    // back to another.
    EXPECT_EQ(Extent(m_dc, u'W'), before);
    m_dc.SelectObject(old);

    // The same check for RemoveAll, which also has to reset the last hit, since that index would
    // point into an empty list.
    m_dc.SelectObject(g_FontCache.GetFont(&m_doc, 0, 400, 0, 0, 0));
    g_FontCache.RemoveAll();
    EXPECT_EQ(g_FontCache.GetSize(), 0);
    EXPECT_EQ(g_FontCache.m_nLastHit, 0);
    EXPECT_EQ(Extent(m_dc, u'W'), before);
    m_dc.SelectObject(old);
}
