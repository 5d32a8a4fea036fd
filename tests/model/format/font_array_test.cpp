/*
 * Checks the font table by what its callers get back: the faces a new table starts with, when an
 * entry is shared or added, and how an entry becomes a LOGFONT. The last tests follow the table
 * through its binary record, first checking bytes at fixed offsets and then feeding in records
 * that contradict themselves. A table reads the installed faces when it is constructed, so a test
 * that replaces them opens its InstalledFacesScope first.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/installed_faces.h"
#include "common/mem_archive.h"
#include "model/format/font_array.h"
#include "model/format/text_att.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

std::u16string FontArrayName(const TLFontEntry& entry) {
    return entry.m_logFont.lfFaceName;
}

}  // namespace

TEST(FontArray, NewTableTakesTheDefaultSerifAndSansFaces) {
    {
        TLFontArray fonts;
        ASSERT_EQ(fonts.GetSize(), 2);
        EXPECT_EQ(FontArrayName(fonts[0]), u"바탕");
        EXPECT_EQ(FontArrayName(fonts[1]), u"돋움");
        EXPECT_EQ(g_nSerifFaceIndex, 0);
        EXPECT_EQ(g_nSansFaceIndex, 1);
    }
    // A missing sans face takes the serif result, as in the first row, where 바탕체 fills both
    // entries. The second row has both 고딕 and 돋움체, and 돋움체 wins.
    struct Case {
        std::vector<FakeFamily> families;
        std::u16string serif;
        std::u16string sans;
    } cases[] = {
        {{{u"바탕체"}, {u"굴림"}, {u"Courier"}}, u"바탕체", u"바탕체"},
        {{{u"명조"}, {u"고딕"}, {u"돋움체"}, {u"Courier"}}, u"명조", u"돋움체"},
        // Neither 바탕 nor 바탕체: the system font's face.
        {{{u"굴림"}, {u"Courier"}}, u"굴림", u"굴림"},
    };
    for (const Case& c : cases) {
        InstalledFacesScope scope(c.families);
        TLFontArray fonts;
        EXPECT_EQ(FontArrayName(fonts[0]), c.serif);
        EXPECT_EQ(FontArrayName(fonts[1]), c.sans);
    }
}

TEST(FontArray, FindOrAddDecidesByTheExactFaceName) {
    TLFontArray fonts;
    TLFontEntry tall = Face(u"돋움");
    // Height and kind differ from the table's own 돋움, yet entry 1 is returned, so neither takes
    // part in the comparison. Letter case does count: Arial and arial become entries 2 and 3.
    tall.m_logFont.lfHeight = -500;
    tall.m_byFontKind = 0;
    EXPECT_EQ(fonts.FindOrAdd(&tall), 1);
    TLFontEntry arial = Face(u"Arial", FK_TRUETYPE);
    EXPECT_EQ(fonts.FindOrAdd(&arial), 2);
    TLFontEntry lower = Face(u"arial", FK_TRUETYPE);
    EXPECT_EQ(fonts.FindOrAddFace(&lower), 3);
    EXPECT_EQ(fonts.FindOrAddFace(nullptr), 0);
    EXPECT_EQ(fonts.GetSize(), 4);
    EXPECT_EQ(std::u16string(fonts.GetFaceName(2)), u"Arial");
    EXPECT_EQ(fonts.GetFaceName(4), nullptr);
}

TEST(FontArray, GetLogFontFallsBackToTheFirstEntry) {
    TLFontArray fonts;
    LOGFONTW lf{};
    // Index 7 is past the two entries, so entry 0 supplies the face and the result is still 1. The
    // result is 0 when there is no destination or the table is empty.
    ASSERT_EQ(fonts.GetLogFont(&lf, 7, 200, 0, 0, 0), 1);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"바탕");
    EXPECT_EQ(lf.lfHeight, -200);
    EXPECT_EQ(fonts.GetLogFont(nullptr, 0, 200, 0, 0, 0), 0);
    fonts.RemoveAll();
    EXPECT_EQ(fonts.GetLogFont(&lf, 0, 200, 0, 0, 0), 0);
}

TEST(FontArray, FillLogFont) {
    // The width is a percentage of half the height, rounded. In the first row the style bit 1
    // halves 200 to 100, and 50 percent of 50 is 25. A percentage of 0 or 100 leaves the width 0,
    // and a height that would come out as 0 is held to -1.
    struct Case {
        WORD height, style, percent, angle;
        LONG weight, lfHeight, lfWidth;
        BYTE italic, underline, strike;
    } cases[] = {
        {200, TS_BOLD | 1, 50, 0, FW_BOLD, -100, 25, 0, 0, 0},
        {200, 0, 100, 0, FW_NORMAL, -200, 0, 0, 0, 0},
        {200, TS_ITALIC | TS_UNDERLINE | TS_STRIKEOUT, 0, 900, FW_NORMAL, -200, 0, 1, 1, 1},
        {200, 0, 29, 0, FW_NORMAL, -200, 29, 0, 0, 0},
        {13, 0, 95, 0, FW_NORMAL, -13, 6, 0, 0, 0},  // rounded: 6.175, not 95 percent of 6 truncated
        {1, 2, 0, 0, FW_NORMAL, -1, 0, 0, 0, 0},
        {0, 0, 0, 0, FW_NORMAL, -1, 0, 0, 0, 0},
        {1, 0, 150, 0, FW_NORMAL, -1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LOGFONTW lf{};
        // Starts from set effects and a heavy weight, so rows that expect 0 or FW_NORMAL prove
        // that old values are overwritten.
        lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 1;
        lf.lfWeight = 900;
        FillLogFont(&lf, c.height, c.style, c.percent, c.angle);
        EXPECT_EQ(lf.lfWeight, c.weight) << c.height << " " << c.style;
        EXPECT_EQ(lf.lfHeight, c.lfHeight) << c.height << " " << c.style;
        EXPECT_EQ(lf.lfWidth, c.lfWidth) << c.height << " " << c.percent;
        EXPECT_EQ(lf.lfItalic, c.italic);
        EXPECT_EQ(lf.lfUnderline, c.underline);
        EXPECT_EQ(lf.lfStrikeOut, c.strike);
        EXPECT_EQ(lf.lfEscapement, LONG(c.angle));
        EXPECT_EQ(lf.lfOrientation, LONG(c.angle));
    }
    EXPECT_EQ(ScaleByPercent(1000, 0), 1000);
    EXPECT_EQ(ScaleByPercent(1000, 100), 1000);
    // The result is truncated to 28 here, while FillLogFont expects 29 from the same numbers.
    EXPECT_EQ(ScaleByPercent(100, 29), 28);
    EXPECT_EQ(ScaleByPercent(-100, 50), -50);
}

TEST(FontArray, RecordHoldsTheEntriesInItsExtraPart) {
    TLFontArray fonts;
    TLFontEntry courier = Face(u"Courier", FK_RASTER);
    courier.m_logFont.lfHeight = -13;
    courier.m_logFont.lfPitchAndFamily = FF_MODERN | FIXED_PITCH;
    courier.m_byCategory = 0x14;
    fonts.FindOrAdd(&courier);
    Bytes out = Store([&](CArchive& ar) { fonts.Serialize(ar); });
    ASSERT_EQ(out.size(), size_t(12 + 4 + 3 * 96 + 1));
    // Skips the 12-byte header, the 4-byte count and two entries of 96 bytes. Within an entry the
    // name starts at 28 and its 32 two-byte units end at 92, where the category follows.
    const BYTE* e2 = out.data() + 16 + 2 * 96;
    EXPECT_EQ(out[8], 0x20);  // extra 288
    EXPECT_EQ(out[9], 0x01);
    EXPECT_EQ(e2[0], 0xF3);  // -13
    EXPECT_EQ(e2[3], 0xFF);
    EXPECT_EQ(e2[27], FF_MODERN | FIXED_PITCH);
    EXPECT_EQ(e2[28], 'C');
    EXPECT_EQ(e2[29], 0);
    EXPECT_EQ(e2[92], 0x14);
    EXPECT_EQ(e2[93], FK_RASTER);

    // Only 굴림 is installed during the load, so 바탕 in entry 0 must come from the record, which
    // replaces the starting entries.
    InstalledFacesScope scope({{u"굴림"}});
    TLFontArray loaded;
    Loader in(out);
    loaded.Serialize(in.ar);
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(FontArrayName(loaded[0]), u"바탕");
    EXPECT_EQ(loaded[2].m_logFont.lfHeight, -13);
    EXPECT_EQ(loaded[2].m_byFontKind, FK_RASTER);
}

TEST(FontArray, CountsBeyondTheRecordAreReadFailures) {
    auto record = [](DWORD n, size_t entries) {
        Bytes body;
        PutDword(body, n);
        Bytes extra(entries * 96, 0);
        for (size_t i = 0; i < entries; ++i) extra[i * 96 + 28] = 'A';
        return Block(0x11011600, body, extra);
    };
    Bytes badSum = record(1, 1);
    badSum.back() ^= 1;
    // 0x40000000 entries of 96 bytes wrap to 0 in 32 bits, so a 32-bit product cannot expose that
    // count. After each refusal the table holds two entries, as when new.
    for (const Bytes& bytes : {record(3, 2), record(0x40000000, 1), badSum}) {
        TLFontArray fonts;
        EXPECT_EQ(RefusalText(fonts, bytes), FindResourceString(IDS_ERR_READ_FONTARRAY));
        EXPECT_EQ(fonts.GetSize(), 2);
    }
    // A name that fills the whole field is cut so that it stays terminated.
    Bytes body;
    PutDword(body, 1);
    // All 32 name units become 0x4141, which leaves no terminator.
    Bytes extra(96, 'A');
    TLFontArray fonts;
    Loader in(Block(0x11011600, body, extra));
    fonts.Serialize(in.ar);
    ASSERT_EQ(fonts.GetSize(), 1);
    EXPECT_EQ(std::u16string(fonts.GetFaceName(0)).size(), 31u);
}
