/*
 * Checks the table of text attributes and the operations on a single TLTextAtt. The table tests
 * follow an attribute from FindOrAdd, which reuses an equal entry or appends a new one, through
 * Serialize and back, including damaged input. The attribute tests cover ApplyMasked, which copies
 * chosen fields, and ReduceMask, which narrows a mask to what a selection has in common.
 * ReduceMask keeps state between calls, so ResetMixedState has to start each new pass.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/mem_archive.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

TLTextAtt TextAttDefault() {
    TLTextAtt att;
    TLTextAtt::SetDefault(&att);
    return att;
}

// Differs from the default in m_wStyle alone, so a result can be traced to the style bits.
TLTextAtt WithStyle(WORD style) {
    TLTextAtt att = TextAttDefault();
    att.m_wStyle = style;
    return att;
}

// Encodes only the record body; Block adds the framing around it. The buffer must have the full
// TEXTATT_RECORD_SIZE before ToRecord fills it.
Bytes TextAttBody(const TLTextAtt& att) {
    Bytes b(TEXTATT_RECORD_SIZE);
    TLTextAtt::ToRecord(&att, b.data());
    return b;
}

}  // namespace

TEST(TextAttArray, NewTableHoldsTheDefaultAndFindsItWithoutAdding) {
    TLTextAttArray table;
    ASSERT_EQ(table.GetSize(), 1);
    TLTextAtt def = TextAttDefault();
    EXPECT_TRUE(table[0].IsSame(def));
    EXPECT_EQ(def.m_wHanSize, 200);
    EXPECT_EQ(def.m_crBack, 0x00FFFFFFu);
    EXPECT_EQ(table.FindOrAdd(&def), 0);
    EXPECT_EQ(table.GetSize(), 1);
}

TEST(TextAttArray, FindOrAddComparesAllBytesAndAddsOnce) {
    TLTextAttArray table;
    TLTextAtt reserved = TextAttDefault();
    // One differing reserved byte is enough to make a new entry, at index 1 after the default.
    reserved.m_byReserved = 1;
    EXPECT_EQ(table.FindOrAdd(&reserved), 1);
    TLTextAtt bold = WithStyle(TS_BOLD);
    EXPECT_EQ(table.FindOrAdd(&bold), 2);
    EXPECT_EQ(table.FindOrAdd(&bold), 2);
    EXPECT_EQ(table.GetSize(), 3);
    EXPECT_EQ(table.m_nLastHit, 2u);
    TLTextAtt def = TextAttDefault();
    EXPECT_EQ(table.FindOrAdd(&def), 0);
    // A hit found by the scan moves the cache too, here from 2 back to 0.
    EXPECT_EQ(table.m_nLastHit, 0u);
}

TEST(TextAttArray, LastHitIsAskedBeforeTheScan) {
    // Byte-equal entries only come from files; the cached one wins over the first.
    TLTextAttArray table;
    table.Add(table[0]);
    // Entries 0 and 1 are now equal. A scan from the front would return 0, so a result of 1 shows
    // that the cached index was tried first.
    table.m_nLastHit = 1;
    TLTextAtt def = TextAttDefault();
    EXPECT_EQ(table.FindOrAdd(&def), 1);
    table.m_nLastHit = 7;  // beyond the table: the scan finds the first
    EXPECT_EQ(table.FindOrAdd(&def), 0);
}

TEST(TextAttArray, IndicesBeyondTheTableGiveTheDefaultEntry) {
    TLTextAttArray table;
    // m_attDefault is separate from table[0]. The odd colour shows which of them answers, and with
    // two entries in the table, index 2 is the first one outside.
    table.m_attDefault.m_crText = 0x123456;
    TLTextAtt bold = WithStyle(TS_BOLD);
    table.FindOrAdd(&bold);
    EXPECT_EQ(table.GetAtOrDefault(1).m_wStyle, TS_BOLD);
    EXPECT_EQ(table.GetAtOrDefault(2).m_crText, 0x123456u);
    EXPECT_EQ(table.GetAtOrDefault(0xFFFF).m_crText, 0x123456u);
}

TEST(TextAttArray, AFullTableAddsNothing) {
    TLTextAttArray table;
    table.SetSize(TEXTATT_MAX_COUNT);
    TLTextAtt bold = WithStyle(TS_BOLD);
    EXPECT_EQ(table.FindOrAdd(&bold), TEXTATT_NO_INDEX);
    EXPECT_EQ(table.GetSize(), TEXTATT_MAX_COUNT);
    // The failure value can be passed on as an index, because it lies beyond the table and
    // resolves to the default entry.
    EXPECT_TRUE(table.GetAtOrDefault(TEXTATT_NO_INDEX).IsSame(table.m_attDefault));
}

TEST(TextAttArray, StoresTheRecordLayoutAndReadsItBack) {
    TLTextAttArray table;
    TLTextAtt att = TextAttDefault();
    att.m_wHanFace = 1;
    att.m_nRaise = -40;
    att.m_crText = 0x00112233;
    att.m_byBackOn = 1;
    att.m_byYearHour = 99;
    table.FindOrAdd(&att);
    // Makes m_attDefault differ from table[0], so mixing up the two in the stream would show.
    table.m_attDefault.m_wLatSize = 240;
    Bytes out = Store([&](CArchive& ar) { table.Serialize(ar); });

    TLTextAtt def = TextAttDefault();
    def.m_wLatSize = 240;
    Bytes head;
    // The leading record carries the entry count followed by m_attDefault; after it comes one
    // record for each entry, in index order.
    PutDword(head, 2);
    Bytes defBody = TextAttBody(def);
    head.insert(head.end(), defBody.begin(), defBody.end());
    Bytes expected = Block(0x11011200, head);
    for (const TLTextAtt& e : {TextAttDefault(), att}) {
        Bytes rec = Block(0x11011201, TextAttBody(e));
        expected.insert(expected.end(), rec.begin(), rec.end());
    }
    ASSERT_EQ(out, expected);
    // The expected stream was itself built with ToRecord, so these fixed offsets check the layout
    // independently of it.
    Bytes body = TextAttBody(att);
    EXPECT_EQ(body[22], 0xD8);  // -40, little-endian
    EXPECT_EQ(body[23], 0xFF);
    EXPECT_EQ(body[28], 0x33);
    EXPECT_EQ(body[38], 99);

    TLTextAttArray loaded;
    // Old entries must be replaced by the load. If it appended instead, the size would be 7 rather
    // than 2.
    loaded.SetSize(5);
    Loader in(out);
    loaded.Serialize(in.ar);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_TRUE(loaded[1].IsSame(att));
    EXPECT_TRUE(loaded.m_attDefault.IsSame(def));
}

TEST(TextAttArray, ShortArrayBodyAndZeroCount) {
    Bytes head;
    PutDword(head, 0);
    // The body ends after the count, so no default attribute is supplied, and m_attDefault ends up
    // all zero instead of keeping the SetDefault values.
    Loader in(Block(0x11011200, head));
    TLTextAttArray table;
    table.Serialize(in.ar);
    EXPECT_EQ(table.GetSize(), 0);
    TLTextAtt zero;
    std::memset(&zero, 0, sizeof(zero));
    EXPECT_TRUE(table.m_attDefault.IsSame(zero));
    TLTextAtt bold = WithStyle(TS_BOLD);
    // The loaded table has no initial default entry, so the first attribute added gets index 0 and
    // not 1.
    EXPECT_EQ(table.FindOrAdd(&bold), 0);
}

TEST(TextAttArray, BadRecordsShowTheMessageAndAbortTheLoad) {
    auto arrayRecord = [](DWORD n) {
        Bytes head;
        PutDword(head, n);
        Bytes def = TextAttBody(TextAttDefault());
        head.insert(head.end(), def.begin(), def.end());
        return Block(0x11011200, head);
    };
    Bytes good = Block(0x11011201, TextAttBody(WithStyle(TS_ITALIC)));
    Bytes badSum = Block(0x11011201, TextAttBody(WithStyle(TS_BOLD)));
    badSum.back() ^= 1;

    Bytes wrongSum = arrayRecord(3);
    // The valid record after the damaged one shows that loading stops at the damage; skipping over
    // it would leave two entries.
    wrongSum.insert(wrongSum.end(), good.begin(), good.end());
    wrongSum.insert(wrongSum.end(), badSum.begin(), badSum.end());
    wrongSum.insert(wrongSum.end(), good.begin(), good.end());
    // 0x10000 is one more than a 16-bit index can count. Only 1,024 valid records follow it, and
    // none of them raises the final size above 1.
    Bytes tooMany = arrayRecord(0x10000);
    for (int i = 0; i < 0x10000 / 64; ++i) tooMany.insert(tooMany.end(), good.begin(), good.end());
    Bytes beyondFile = arrayRecord(0x40000000);

    struct Case {
        const char* name;
        Bytes bytes;
        INT_PTR kept;
    } cases[] = {
        {"wrong sum", wrongSum, 1}, {"above 16 bits", tooMany, 1}, {"count beyond file", beyondFile, 1}};
    for (const Case& c : cases) {
        TLTextAttArray table;
        EXPECT_EQ(RefusalText(table, c.bytes), FindResourceString(IDS_ERR_READ_TEXTATT)) << c.name;
        // One entry is also the size of a new table, so this check bounds what a failed load may
        // leave behind.
        EXPECT_EQ(table.GetSize(), c.kept) << c.name;
    }
}

TEST(TextAtt, MaskedApply) {
    const WORD boldShadowSup = TS_BOLD | TS_SHADOW | TS_SHADOWDARK | 0x0100 | 1;
    // TAM_NORMAL clears first and the specific bits are applied afterwards, so TAM_NORMAL with
    // TAM_BOLD still yields bold. It spares the script value and the two spacing flags. A bit
    // named in the mask is copied even when it is off in src, which is how italic disappears in
    // the fifth row. TAM_SCRIPT replaces the old value: 2 with 1 gives 1, not 3.
    struct Case {
        WORD dst;
        WORD src;
        DWORD mask;
        WORD expected;
    } cases[] = {
        {boldShadowSup, 0, TAM_NORMAL, 1},
        {TS_WORDSPACE | TS_NARROWSPACE | 0x000C | TS_ITALIC, 0, TAM_NORMAL, TS_WORDSPACE | TS_NARROWSPACE},
        {0, TS_BOLD, TAM_NORMAL, 0},
        {0, TS_BOLD, TAM_NORMAL | TAM_BOLD, TS_BOLD},
        {TS_ITALIC, TS_BOLD | TS_UNDERLINE, TAM_BOLD | TAM_ITALIC, TS_BOLD},
        {TS_SHADOW, TS_SHADOW | 0x0300, TAM_SHADOWOFFSET, TS_SHADOW | 0x0300},
        {2, 1 | TS_REVERSE, TAM_SCRIPT, 1},
        {TS_OUTLINE | TS_STRIKEOUT, 0, TAM_OUTLINE | TAM_STRIKEOUT | TAM_REVERSE, 0},
    };
    for (const Case& c : cases) {
        TLTextAtt dst = WithStyle(c.dst);
        TLTextAtt src = WithStyle(c.src);
        TLTextAtt::ApplyMasked(&dst, &src, &c.mask, 0);
        EXPECT_EQ(dst.m_wStyle, c.expected) << std::hex << c.dst << " " << c.src << " " << c.mask;
    }
}

TEST(TextAtt, MaskedApplySizesAndFields) {
    // Mode 0 copies the source size of 360, and the other modes step the target's own size. The
    // results fit rounding down to a multiple of 20 and then moving by 20: 210 becomes 200, then
    // 220 in mode 1 or 180 in mode 2. Likewise 45 goes to 40 and then 20, while 30 stops at 20
    // instead of reaching 0.
    struct Case {
        WORD size;
        BYTE mode;
        WORD expected;
    } cases[] = {{200, 1, 220}, {210, 1, 220}, {200, 2, 180}, {210, 2, 180}, {20, 2, 20},
                 {45, 2, 20},   {30, 2, 20},   {60, 3, 40},   {200, 0, 360}};
    for (const Case& c : cases) {
        TLTextAtt dst = TextAttDefault();
        dst.m_wHanSize = c.size;
        TLTextAtt src = TextAttDefault();
        src.m_wHanSize = 360;
        DWORD mask = TAM_HANSIZE;
        TLTextAtt::ApplyMasked(&dst, &src, &mask, c.mode);
        EXPECT_EQ(dst.m_wHanSize, c.expected) << c.size << " mode " << int(c.mode);
        // The mask names only the Hangul size, so the Latin size keeps its default.
        EXPECT_EQ(dst.m_wLatSize, 200);
    }

    // Turning the background off leaves its colour; fields without a bit never change.
    TLTextAtt dst = TextAttDefault();
    dst.m_byBackOn = 1;
    dst.m_crBack = 0x0000FF;
    TLTextAtt src = TextAttDefault();
    src.m_crBack = 0x00FF00;
    src.m_nCharSpace = 50;
    src.m_wExtFace = 9;
    src.m_nRaise = -20;
    src.m_wCharStyle = 4;
    // Two bits are removed, which is why m_crBack and m_wCharStyle stay as they were. m_nCharSpace
    // and m_wExtFace stay at 0 although no bit was removed for them.
    DWORD mask = TAM_ALL & ~DWORD(TAM_BACKCOLOR | TAM_CHARSTYLE);
    TLTextAtt::ApplyMasked(&dst, &src, &mask, 0);
    EXPECT_EQ(dst.m_byBackOn, 0);
    EXPECT_EQ(dst.m_crBack, 0x0000FFu);
    EXPECT_EQ(dst.m_nCharSpace, 0);
    EXPECT_EQ(dst.m_wExtFace, 0);
    EXPECT_EQ(dst.m_nRaise, -20);
    EXPECT_EQ(dst.m_wCharStyle, 0);
}

TEST(TextAtt, ReductionKeepsWhatTheWholeSelectionShares) {
    TLTextAtt a = TextAttDefault();
    TLTextAtt b = TextAttDefault();
    b.m_crText = 0xFF;
    DWORD mask = TAM_ALL;
    TLTextAtt::ResetMixedState();
    // The result is 1 while some bit is left in the mask and -1 once it is empty.
    EXPECT_EQ(TLTextAtt::ReduceMask(&a, &b, &mask), 1);
    EXPECT_EQ(mask, TAM_ALL & ~DWORD(TAM_TEXTCOLOR));

    TLTextAtt c = TextAttDefault();
    c.m_wHanFace = c.m_wLatFace = 1;
    c.m_wHanSize = c.m_wLatSize = 300;
    c.m_wStyle = 0xFFC3;
    c.m_byHanRatio = c.m_byLatRatio = 50;
    c.m_crText = 1;
    c.m_crBack = 2;
    c.m_byBackOn = 1;
    c.m_wCharStyle = 3;
    c.m_nRaise = 4;
    // Shadow darkness and offset are compared among shadowed attributes only.
    mask = TAM_ALL;
    TLTextAtt::ResetMixedState();
    EXPECT_EQ(TLTextAtt::ReduceMask(&a, &c, &mask), 1);
    EXPECT_EQ(mask, DWORD(TAM_SHADOWDARK | TAM_SHADOWOFFSET));
    // The previous call wrote the shadow group of c into a, so a must be rebuilt before the next
    // pass.
    a = TextAttDefault();
    // Without the two shadow detail bits, which survived above, nothing that a and c share remains
    // and the mask drops to 0.
    mask = TAM_ALL & ~DWORD(TAM_SHADOWDARK | TAM_SHADOWOFFSET);
    TLTextAtt::ResetMixedState();
    EXPECT_EQ(TLTextAtt::ReduceMask(&a, &c, &mask), -1);
    EXPECT_EQ(mask, 0u);
}

TEST(TextAtt, ReductionComparesShadowsWithTheFirstShadowOfThePass) {
    TLTextAtt a = WithStyle(TS_BOLD);
    TLTextAtt darkWide = WithStyle(TS_SHADOW | TS_SHADOWDARK | 0x0300);
    TLTextAtt lightWide = WithStyle(TS_SHADOW | 0x0300);
    DWORD mask = TAM_SHADOW | TAM_SHADOWDARK | TAM_SHADOWOFFSET | TAM_ITALIC;
    TLTextAtt::ResetMixedState();
    EXPECT_EQ(TLTextAtt::ReduceMask(&a, &darkWide, &mask), 1);
    // The first shadowed attribute's group is written into a and kept for the pass.
    EXPECT_EQ(a.m_wStyle, TS_BOLD | TS_SHADOW | TS_SHADOWDARK | 0x0300);
    // TAM_SHADOW goes because only one of the two has a shadow. Darkness and offset stay, as there
    // was no earlier shadow to differ from.
    EXPECT_EQ(mask, DWORD(TAM_SHADOWDARK | TAM_SHADOWOFFSET | TAM_ITALIC));
    // There is no reset here, so this call continues the same pass. lightWide is compared with the
    // group taken from darkWide: the darkness differs and is dropped, the offset 0x0300 matches
    // and stays.
    EXPECT_EQ(TLTextAtt::ReduceMask(&a, &lightWide, &mask), 1);
    EXPECT_EQ(mask, DWORD(TAM_SHADOWOFFSET | TAM_ITALIC));
}

TEST(TextAtt, OnlyMetricFieldsAskForRelayout) {
    // Testing one bit at a time shows each bit's own effect; ten of the 22 bits, 0 to 6 and 14 to
    // 16, must report 1.
    for (DWORD bit = 0; bit < 22; ++bit) {
        DWORD mask = DWORD(1) << bit;
        bool metric = bit <= 6 || bit == 14 || bit == 15 || bit == 16;
        EXPECT_EQ(TLTextAtt::MaskHasAny(&mask), metric ? 1 : 0) << bit;
    }
}
