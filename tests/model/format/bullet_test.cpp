/*
 * Checks bullet sets in three respects: the texts their levels print, the table that finds, adds
 * and selects sets, and the stored form. A set holds up to nine levels counted from 0, and a
 * level's text is prefix, number and suffix, with earlier levels put in front when they are
 * chained. Texts are built as code page 949 bytes in a caller's buffer and converted here for
 * comparison. Built-in kinds are 1 to 6 for symbols and 11 to 22 for numberings, and the table
 * holds them in that order, which its expected indices depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/installed_faces.h"
#include "common/mem_archive.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "platform/afx/exceptions.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

std::unique_ptr<TLBullet> BuiltIn(int kind) {
    auto set = std::make_unique<TLBullet>();
    set->SetBuiltIn(kind);
    return set;
}

std::u16string LevelText(const TLBullet& set, int level, int number) {
    char out[BULLET_TEXT_SIZE];
    int n = set.GetItem(level)->MakeLevelString(out, sizeof out, number, TRUE, TRUE);
    // The result counts bytes without the terminating null, so it must equal the length of the
    // text.
    EXPECT_EQ(size_t(n), std::string(out).size());
    return Cp949ToWide(out);
}

std::u16string ItemText(const TLBullet& set, int level, std::vector<int> counters, BOOL withSuffix = TRUE,
                        int cbOut = BULLET_TEXT_SIZE) {
    // MakeItemString gets a bare pointer with no length, so a short list is filled up with zeros.
    counters.resize(BULLET_MAX_LEVELS);
    char out[BULLET_TEXT_SIZE];
    int n = set.MakeItemString(out, cbOut, level, counters.data(), TRUE, withSuffix);
    EXPECT_EQ(size_t(n), std::string(out).size());
    return Cp949ToWide(out);
}

}  // namespace

TEST(BuiltInBullets, EveryNumberingLevelPrintsItsNumberOne) {
    // Each level on its own (chains are tested below); "" for a level with no text.
    const std::vector<std::u16string> rows[12] = {
        {u"1.", u"1.", u"1.", u"1.", u"1.", u"1.", u"1.", u"1.", u"1."},
        {u"제1장", u"1.", u"1.", u"▶", u"\u00AD", u"", u"", u"", u""},
        {u"I.", u"가.", u"1.", u"가)", u"(1)", u"㈎", u"i)", u"", u""},
        {u"I.", u"A.", u"1.", u"a)", u"(1)", u"⒜", u"i)", u"", u""},
        {u"1.", u"가.", u"(1)", u"㈎", u"1)", u"가)", u"a.", u"", u""},
        {u"1.", u"1.", u"1.", u"a.", u"⒜", u"i.", u"(i)", u"", u""},
        {u"第一編", u"第一章", u"第一節", u"第一項", u"第一目", u"", u"", u"", u""},
        {u"1.", u"가.", u"(1)", u"㈎", u"①", u"", u"", u"", u""},
        {u"I.", u"A.", u"1.", u"a.", u"(1)", u"", u"", u"", u""},
        {u"I.", u"1.", u"1.", u"1.", u"(1)", u"①", u"", u"", u""},
        {u"1.", u"1", u"●", u"■", u"", u"", u"", u"", u""},
        {u"1.", u"①", u"㉠", u"▶", u"☞", u"", u"", u"", u""},
    };
    for (int kind = 11; kind <= 22; ++kind) {
        auto set = BuiltIn(kind);
        // The numberings have nine levels even where the later ones print nothing.
        ASSERT_EQ(set->GetLevelCount(), 9) << kind;
        EXPECT_FALSE(set->IsSimpleBullet()) << kind;
        for (int level = 0; level < 9; ++level) {
            EXPECT_EQ(LevelText(*set, level, 1), rows[kind - 11][size_t(level)]) << kind << "/" << level;
            EXPECT_EQ(set->GetItem(level)->m_nNumberPosition, 340 * level);
            EXPECT_EQ(set->GetItem(level)->m_bySeparator, 1);
        }
    }
    EXPECT_EQ(BuiltIn(11)->GetItem(8)->m_nTextIndent, 4705);
    EXPECT_EQ(BuiltIn(20)->GetItem(2)->m_nTextIndent, 1247);
    EXPECT_EQ(BuiltIn(12)->GetItem(5)->m_byStyle, BULLET_STYLE_NONE);
}

TEST(BuiltInBullets, SymbolBulletsAndUnknownKinds) {
    // Two-byte codes have the lead byte in the high half; 0x00FC is a single byte.
    const WORD codes[6] = {0xA1A9, 0xA1DC, 0xA1E1, 0xA2BA, 0xA2D1, 0x00FC};
    for (int kind = 1; kind <= 6; ++kind) {
        auto set = BuiltIn(kind);
        ASSERT_EQ(set->GetLevelCount(), 1);
        EXPECT_TRUE(set->IsSimpleBullet());
        EXPECT_EQ(set->m_byKind, kind);
        EXPECT_EQ(set->m_dwMask, 0x000E001Fu);
        EXPECT_EQ(set->m_strHanFace, u"바탕");
        EXPECT_EQ(set->m_strLatFace, kind == 6 ? u"WingDings" : u"바탕");
        EXPECT_EQ(set->GetItem(0)->m_wCode, codes[kind - 1]);
        EXPECT_EQ(set->GetItem(0)->m_nTextIndent, 340);
    }
    char out[BULLET_TEXT_SIZE];
    // A zero high byte is not printed, so this text is one byte long, while kind 2 below takes
    // two.
    EXPECT_EQ(BuiltIn(6)->GetItem(0)->MakeLevelString(out, sizeof out, 1, TRUE, TRUE), 1);
    EXPECT_EQ(BYTE(out[0]), 0xFC);
    EXPECT_EQ(BuiltIn(2)->GetItem(0)->MakeLevelString(out, sizeof out, 1, TRUE, TRUE), 2);
    EXPECT_EQ(std::string(out), "\xA1\xDC");
    // These lie outside 1 to 6 and 11 to 22; the set must end up empty with kind 0, not with the
    // number asked for.
    for (int kind : {0, 7, 8, 9, 10, 23}) {
        auto set = BuiltIn(kind);
        EXPECT_EQ(set->GetLevelCount(), 0) << kind;
        EXPECT_EQ(set->m_byKind, 0) << kind;
        EXPECT_FALSE(set->IsSimpleBullet());
    }
}

TEST(BuiltInBullets, ChainedTexts) {
    EXPECT_EQ(ItemText(*BuiltIn(11), 3, {1, 2, 3, 4}), u"1.2.3.4.");
    // Without the suffix just the last point is dropped; those between levels stay.
    EXPECT_EQ(ItemText(*BuiltIn(11), 2, {1, 2, 3}, FALSE), u"1.2.3");
    EXPECT_EQ(ItemText(*BuiltIn(21), 1, {2, 5}), u"2.5");
    // The chain starts at level 1, so the chapter text of level 0 is left out.
    EXPECT_EQ(ItemText(*BuiltIn(12), 2, {1, 2, 3}), u"2.3.");
    // 12 is written digit by digit as 一二, not as 十二, and level 0 is not chained in.
    EXPECT_EQ(ItemText(*BuiltIn(17), 1, {1, 12}), u"第一二章");
    EXPECT_EQ(ItemText(*BuiltIn(13), 0, {4}), u"IV.");
    // Level count and beyond give nothing.
    EXPECT_EQ(ItemText(*BuiltIn(21), 9, {}), u"");
    EXPECT_EQ(ItemText(*BuiltIn(2), 1, {}), u"");
    EXPECT_EQ(ItemText(*BuiltIn(2), -1, {}), u"");
}

TEST(Bullet, ChainsStopAtLevelZeroAndAtEmptyLevels) {
    TLBullet set;
    for (int i = 0; i < 3; ++i) {
        auto* item = new TLBulletItem;
        item->Init(0, 0, 0, 0, 0, 1, 1, 0, "", ".", "");
        set.AddLevel(item);
    }
    // The three levels are set up alike, level 0 included, so the search back must stop at 0.
    // Level 5 does not exist and is returned as its own start.
    EXPECT_EQ(set.GetChainStartLevel(2), 0);
    EXPECT_EQ(set.GetChainStartLevel(5), 5);
    EXPECT_EQ(ItemText(set, 1, {3, 4}), u"3.4.");
    // A level with no text ends the chain's text there.
    set.GetItem(0)->m_byStyle = BULLET_STYLE_NONE;
    // Level 0 now prints nothing, and the result is empty although levels 1 and 2 still have text.
    set.GetItem(0)->m_strSuffix.Empty();
    EXPECT_EQ(ItemText(set, 2, {1, 2, 3}), u"");
    // A prefix alone is text enough: level 0 gives "<" and level 1 adds "2.".
    set.GetItem(0)->m_strPrefix = u"<";
    EXPECT_EQ(ItemText(set, 1, {1, 2}), u"<2.");
    // A tenth level is refused.
    for (int i = 0; i < 7; ++i) set.AddLevel(new TLBulletItem);
    EXPECT_EQ(set.GetLevelCount(), 9);
}

TEST(Bullet, TextsAreCutToTheBufferAtCharacterBoundaries) {
    auto set = BuiltIn(12);
    // "제2장" is five bytes; four leave room for "제" and the number only, two for nothing whole.
    EXPECT_EQ(ItemText(*set, 0, {2}, TRUE, 4), u"제2");
    // The size includes the terminating null, so 2 leaves one byte, half of a Hangul syllable.
    EXPECT_EQ(ItemText(*set, 0, {2}, TRUE, 2), u"");
    // A chain is cut the same way.
    EXPECT_EQ(ItemText(*BuiltIn(11), 2, {1, 2, 3}, TRUE, 5), u"1.2.");
    TLBulletItem item;
    item.m_strPrefix = CString(std::u16string(300, u'가').c_str());
    char out[BULLET_TEXT_SIZE];
    // 300 syllables need 600 bytes; the even result shows that none was split.
    EXPECT_EQ(item.MakeLevelString(out, sizeof out, 7, TRUE, TRUE), 254);
    EXPECT_EQ(item.MakeLevelString(nullptr, 8, 7, TRUE, TRUE), 0);
}

TEST(BulletArray, FindOrAddAndTheCurrentNumbering) {
    TLBulletArray table;
    table.AddDefaultBullets();
    table.AddDefaultNumberings();
    // Six symbols and twelve numberings; numbering kind k sits at index k - 5, so kind 13 is at 8.
    ASSERT_EQ(table.GetSize(), 18);
    EXPECT_EQ(table.GetBullet(6)->m_byKind, 11);
    EXPECT_EQ(table.GetCurrentNumbering(), table.GetBullet(6));

    auto same = BuiltIn(13);
    EXPECT_EQ(table.FindOrAdd(same.get()), 8);
    EXPECT_EQ(table.m_nLastHit, 8);
    EXPECT_EQ(table.GetSize(), 18);
    same->GetItem(4)->m_strThird = u"x";
    EXPECT_EQ(table.FindOrAdd(same.get()), 18);
    EXPECT_EQ(table.GetSize(), 19);
    EXPECT_TRUE(table.GetBullet(18)->IsEqual(*same));
    // The table holds a copy, so the caller keeps its own set.
    EXPECT_NE(table.GetBullet(18), same.get());

    // An index on a symbol bullet is moved to the first numbering at 6, whereas one past the end
    // gives nullptr and stays as it is.
    table.m_nCurrentNumbering = 2;  // a symbol bullet
    EXPECT_EQ(table.GetCurrentNumbering(), table.GetBullet(6));
    EXPECT_EQ(table.m_nCurrentNumbering, 6);
    table.m_nCurrentNumbering = 40;
    EXPECT_EQ(table.GetCurrentNumbering(), nullptr);
    EXPECT_EQ(table.m_nCurrentNumbering, 40);
    EXPECT_EQ(table.GetStoredSize() > 28 + 18 * 80, true);
}

TEST(Bullet, ApplyToTextAttUsesTheFaceNames) {
    InstalledFacesScope faces({{u"바탕"}, {u"돋움"}, {u"WingDings"}});
    TLFontArray fonts;
    auto set = BuiltIn(6);
    set->m_textAtt.m_crText = 0x0000FF;
    TLTextAtt att;
    TLTextAtt::SetDefault(&att);
    // Differs from the 200 expected below, so leaving the size untouched would fail.
    att.m_wHanSize = 400;
    set->ApplyToTextAtt(&fonts, &att);
    EXPECT_EQ(std::u16string(fonts.GetFaceName(att.m_wHanFace)), u"바탕");
    EXPECT_EQ(std::u16string(fonts.GetFaceName(att.m_wLatFace)), u"WingDings");
    EXPECT_EQ(att.m_wHanSize, 200);
    EXPECT_EQ(att.m_crText, 0x0000FFu);
    set->ApplyToTextAtt(nullptr, &att);
}

TEST(BulletArray, RoundTripOfTheBuiltInTable) {
    TLBulletArray table;
    table.AddDefaultBullets();
    table.AddDefaultNumberings();
    table.GetBullet(0)->m_strHanFace.Empty();
    table.GetBullet(0)->m_strLatFace.Empty();
    table.GetBullet(7)->GetItem(1)->m_strThird = u"셋째";
    Bytes bytes = Store([&](CArchive& ar) { table.Serialize(ar); });
    // A set without faces stores lengths 0 and no extra part.
    const size_t set0 = 12 + 4 + 1;
    EXPECT_EQ(bytes[set0 + 8], 0);  // extra length
    EXPECT_EQ(bytes[set0 + 12 + 52], 0);
    EXPECT_EQ(bytes[set0 + 12 + 54], 0);

    TLBulletArray read;
    // Six sets are already there; ending with 18 shows that loading replaces them and does not
    // append.
    read.AddDefaultBullets();
    Loader in(bytes);
    read.Serialize(in.ar);
    ASSERT_EQ(read.GetSize(), 18);
    for (INT_PTR i = 0; i < 18; ++i) EXPECT_TRUE(read.GetBullet(i)->IsEqual(*table.GetBullet(i))) << i;
}

TEST(BulletArray, DamagedRecordsFailWithTheirMessages) {
    // Byte 1 of a set body is the level count and byte 52 the length of the Hangul face.
    auto setBody = [](BYTE levels, WORD hanLen) {
        Bytes body(56, 0);
        body[1] = levels;
        body[52] = BYTE(hanLen);
        return body;
    };
    auto table = [](DWORD n, const Bytes& sets) {
        Bytes body;
        PutDword(body, n);
        return Concat(Block(0x11011000, body), sets);
    };
    Bytes item(24, 0);
    Bytes longItem = item;
    longItem[12] = 5;  // a prefix of five bytes, but only two stored
    Bytes ten = Block(0x11011001, setBody(10, 0));
    // Ten matching items follow, so the level count is the one thing wrong.
    for (int i = 0; i < 10; ++i) ten = Concat(ten, Block(0x11011002, item));
    struct Case {
        const char* name;
        Bytes bytes;
        UINT message;
    } cases[] = {
        {"ten levels", table(1, ten), IDS_ERR_READ_BULLET},
        {"face past the record", table(1, Block(0x11011001, setBody(0, 3), Bytes{'a', 'b'})),
         IDS_ERR_READ_BULLET},
        {"item texts past the record",
         table(1, Concat(Block(0x11011001, setBody(1, 0)), Block(0x11011002, longItem, Bytes{'x', 'y'}))),
         IDS_ERR_READ_BULLETITEM},
        {"missing item", table(1, Block(0x11011001, setBody(2, 0))), IDS_ERR_READ_BULLETITEM},
        {"count beyond the file", table(1000, Block(0x11011001, setBody(0, 0))), IDS_ERR_READ_BULLETARRAY},
    };
    // The message tells which record failed. A missing item is blamed on the item, but missing
    // sets are blamed on the table.
    for (const Case& c : cases) {
        TLBulletArray read;
        read.AddDefaultBullets();
        EXPECT_EQ(RefusalText(read, c.bytes), FindResourceString(c.message)) << c.name;
        // The old sets are gone and a set that failed is not kept.
        EXPECT_EQ(read.GetSize(), 0) << c.name;
    }
}
