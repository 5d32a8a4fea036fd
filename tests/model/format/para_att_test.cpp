/*
 * Exercises paragraph attributes, from single tab edits up to the shared table that stores them.
 * The table hands out one index for equal attributes and writes each entry as a record of its own
 * after the array record. The other tests work on one attribute, whose ten tab slots are kept in
 * rising order with unused slots at position 0. Position, leader and kind sit in parallel arrays,
 * so a stop that moves has to move in all three.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/mem_archive.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "platform/afx/arrays.h"
#include "platform/afx/exceptions.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"

using namespace memarchive;

namespace {

TLParaAtt ParaAttDefault() {
    TLParaAtt att;
    TLParaAtt::SetDefault(&att);
    return att;
}

// Numbers the leaders from 0x2E by slot, so a test can tell which stop a leader belonged to after
// the stops have moved.
TLParaAtt WithTabs(std::initializer_list<WORD> positions, BYTE kind = TAB_LEFT) {
    TLParaAtt att = ParaAttDefault();
    int i = 0;
    for (WORD pos : positions) {
        att.m_wTabPos[i] = pos;
        att.m_wTabLeader[i] = WORD(0x2E + i);
        att.m_byTabKind[i] = kind;
        ++i;
    }
    return att;
}

// Returns unused slots as well, so a comparison also proves that the tail is zero.
std::vector<WORD> ParaAttPositions(const TLParaAtt& att) {
    return std::vector<WORD>(att.m_wTabPos, att.m_wTabPos + PA_TABCOUNT);
}

Bytes ParaAttBody(const TLParaAtt& att) {
    Bytes b(PARAATT_RECORD_SIZE);
    TLParaAtt::ToRecord(&att, b.data());
    return b;
}

}  // namespace

TEST(ParaAttArray, NewTableAndFindOrAdd) {
    TLParaAttArray table;
    ASSERT_EQ(table.GetSize(), 1);
    TLParaAtt def = ParaAttDefault();
    EXPECT_TRUE(table[0].IsSame(def));
    EXPECT_EQ(def.m_byParaFlags & PA_ALIGNMASK, PA_LEFT);
    EXPECT_TRUE(def.m_byParaFlags & PA_ENGPROTECT);
    EXPECT_EQ(def.m_lineBlock.m_nBorderWidth, 11u);
    EXPECT_EQ(table.FindOrAdd(&def), 0);

    TLParaAtt centred = def;
    centred.m_byParaFlags |= PA_CENTER;
    EXPECT_EQ(table.FindOrAdd(&centred), 1);
    EXPECT_EQ(table.FindOrAdd(&centred), 1);
    EXPECT_EQ(table.GetSize(), 2);
    // Index 2 is one past the last entry, and m_paraDefault answers for it.
    table.m_paraDefault.m_nLineSpace = 7;
    EXPECT_EQ(table.GetAtOrDefault(2).m_nLineSpace, 7);

    // At the limit a new attribute gets PARAATT_NO_INDEX and the table does not grow, so callers
    // must check for that value before using the index.
    table.SetSize(PARAATT_MAX_COUNT);
    TLParaAtt other = def;
    other.m_nLeft = 100;
    EXPECT_EQ(table.FindOrAdd(&other), PARAATT_NO_INDEX);
    EXPECT_EQ(table.GetSize(), PARAATT_MAX_COUNT);
}

TEST(ParaAttArray, RecordsRoundTripAndBadElementsAbort) {
    TLParaAttArray table;
    TLParaAtt att = WithTabs({720, 1440}, TAB_DECIMAL);
    att.m_nIndent = -300;
    att.m_lineBlock.m_crShadow = 0x00AABBCC;
    table.FindOrAdd(&att);
    Bytes out = Store([&](CArchive& ar) { table.Serialize(ar); });
    // Array record: 12-byte header, 100-byte body, sum; then the 96-byte elements.
    ASSERT_EQ(out.size(), size_t(113 + 2 * 109));
    EXPECT_EQ(out[4], 100);
    EXPECT_EQ(out[113 + 4], 96);

    TLParaAttArray loaded;
    {
        Loader in(out);
        loaded.Serialize(in.ar);
    }
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_TRUE(loaded[1].IsSame(att));
    EXPECT_TRUE(loaded.m_paraDefault.IsSame(ParaAttDefault()));
    Bytes body = ParaAttBody(att);
    // -300 is 0xFED4, stored low byte first.
    EXPECT_EQ(body[2], 0xD4);  // -300
    EXPECT_EQ(body[3], 0xFE);
    EXPECT_EQ(body[56], TAB_DECIMAL);
    EXPECT_EQ(body[88], 0xCC);

    Bytes broken = out;
    // The last byte is the sum of the second element, so the array record and the first element
    // still read correctly before the load is refused.
    broken.back() ^= 1;
    TLParaAttArray failed;
    EXPECT_EQ(RefusalText(failed, broken), FindResourceString(IDS_ERR_READ_PARAATT));
    EXPECT_EQ(failed.GetSize(), 1);
}

TEST(ParaAtt, AddTabStop) {
    TLParaAtt att = WithTabs({720, 1440});
    // The stop already at 1440 is changed in place, and the result is the slot used. Further down,
    // kind 9 is out of range and becomes TAB_LEFT, and position 0 is refused because it marks an
    // empty slot.
    EXPECT_EQ(att.AddTabStop(1440, 0x2D, TAB_RIGHT), 1);
    EXPECT_EQ(ParaAttPositions(att), (std::vector<WORD>{720, 1440, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(att.m_wTabLeader[1], 0x2D);
    EXPECT_EQ(att.m_byTabKind[1], TAB_RIGHT);
    EXPECT_EQ(att.AddTabStop(2000, 0, 9), 2);
    EXPECT_EQ(att.m_byTabKind[2], TAB_LEFT);
    EXPECT_EQ(att.AddTabStop(0, 0, 0), -1);

    TLParaAtt full = WithTabs({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
    // All ten slots are taken, so 250 goes to slot 2, the later stops move up by one and 1000
    // drops out. In the same way 850 pushes out 900. A position past the last stop finds no room,
    // gives -1 and changes nothing.
    EXPECT_EQ(full.AddTabStop(250, 1, TAB_CENTER), 2);
    EXPECT_EQ(ParaAttPositions(full), (std::vector<WORD>{100, 200, 250, 300, 400, 500, 600, 700, 800, 900}));
    EXPECT_EQ(full.m_wTabLeader[3], 0x2E + 2);  // moved with its stop
    EXPECT_EQ(full.AddTabStop(850, 0, 0), 9);
    EXPECT_EQ(full.m_wTabPos[8], 800);
    EXPECT_EQ(full.m_wTabPos[9], 850);
    TLParaAtt before = full;
    EXPECT_EQ(full.AddTabStop(2000, 0, 0), -1);
    EXPECT_TRUE(full.IsSame(before));
}

TEST(ParaAtt, RemoveAndSetFirstTab) {
    TLParaAtt att = WithTabs({720, 1440, 2880});
    EXPECT_EQ(att.RemoveTab(10), 0);
    // Drops the stops at 720 and 1440 and puts a left stop with leader 0 at 1440, so nothing of
    // the old stop there is kept. 2880 moves to slot 1 with its leader.
    att.SetFirstTab(1440);
    EXPECT_EQ(ParaAttPositions(att), (std::vector<WORD>{1440, 2880, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(att.m_wTabLeader[0], 0);
    EXPECT_EQ(att.m_byTabKind[0], TAB_LEFT);
    EXPECT_EQ(att.m_wTabLeader[1], 0x2E + 2);
    // Removal also clears the slot left free at the end, leader included.
    EXPECT_EQ(att.RemoveTab(0), 1);
    EXPECT_EQ(ParaAttPositions(att), (std::vector<WORD>{2880, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(att.m_wTabLeader[1], 0);
}

TEST(ParaAtt, NextTabPosition) {
    TLParaAtt none = ParaAttDefault();
    TLParaAtt right = WithTabs({3000}, TAB_RIGHT);
    TLParaAtt bar = WithTabs({500, 1000});
    bar.m_byTabKind[0] = TAB_BAR;
    TLParaAtt noStep = ParaAttDefault();
    noStep.m_wTabStep = 0;  // as a damaged file may hold it
    // The next stop lies strictly past x, so a step of 600 takes 600 to 1200. With no stop ahead,
    // the next multiple of the step is used: after 3000 that is 3600, and after 9900 it would be
    // 10200, which the limit cuts to 10000. A step of 0 counts as 600, taking 700 to 1200.
    struct Case {
        const char* name;
        const TLParaAtt& att;
        int x;
        int limit;
        int expected;
    } cases[] = {
        {"step from 0", none, 0, 10000, 600},         {"step from 600", none, 600, 10000, 1200},
        {"negative x", none, -100, 10000, 0},         {"step capped", none, 9900, 10000, 10000},
        {"at the limit", none, 10000, 10000, 10000},  {"right stop", right, 100, 10000, 3000},
        {"past the stops", right, 3000, 10000, 3600}, {"stop beyond limit", right, 100, 2000, 2000},
        {"bar skipped", bar, 100, 10000, 1000},       {"zero step", noStep, 700, 10000, 1200},
    };
    for (const Case& c : cases) EXPECT_EQ(c.att.GetNextTabPos(c.x, c.limit), c.expected) << c.name;

    // The bar at 500 is skipped here too, so the leader comes from slot 1. With no stop ahead the
    // value is 0.
    EXPECT_EQ(bar.GetTabValueAt(100), 0x2E + 1);
    EXPECT_EQ(bar.GetTabValueAt(1000), 0);
    EXPECT_EQ(bar.FindKind4Tab(), 1);
    EXPECT_EQ(right.FindKind4Tab(), 0);
    CDWordArray positions;
    // This element must be gone afterwards, which shows that the array is emptied before it is
    // filled.
    positions.Add(77);
    EXPECT_EQ(bar.GetKind4TabPositions(positions), 1);
    EXPECT_EQ(positions[0], 500u);
}

TEST(ParaAtt, RulerRoundTripKeepsLeaders) {
    TLParaAtt att = WithTabs({720, 1440, 2160}, TAB_CENTER);
    att.m_byTabKind[1] = TAB_RIGHT;
    att.m_nLeft = 400;
    att.m_nIndent = -200;
    att.m_nRight = 300;
    att.m_wTabStep = 720;
    int info[RULERINFO_COUNT];
    att.ToRulerInfo(info);
    // The first line starts at 400 - 200 = 200, and index 2 holds the indent with its sign turned.
    EXPECT_EQ(info[0], 200);
    EXPECT_EQ(info[2], 200);
    EXPECT_EQ(info[13], 3);
    // The ruler values carry no leaders, so the target must already have them for the two to
    // match.
    TLParaAtt back = ParaAttDefault();
    back.m_wTabLeader[0] = att.m_wTabLeader[0];
    back.m_wTabLeader[1] = att.m_wTabLeader[1];
    back.m_wTabLeader[2] = att.m_wTabLeader[2];
    back.m_wTabPos[5] = 9000;  // cleared: beyond the ruler's stops
    back.FromRulerInfo(info);
    EXPECT_TRUE(back.IsSame(att));

    // A ruler count outside 0..10 is held to the ten slots.
    info[13] = 40;
    info[24] = 0;
    back.FromRulerInfo(info);
    EXPECT_EQ(back.m_wTabStep, 720);
}

TEST(ParaAtt, UnitConversion) {
    TLParaAtt att = WithTabs({36, 72});
    att.m_nIndent = -10;
    att.m_wTabStep = 30;
    att.m_lineBlock.m_nBorderWidth = 11;
    att.PointsToTwips();
    // One point is 20 twips, so -10 becomes -200 and 72 becomes 1440. The leaders and the border
    // width are not converted.
    EXPECT_EQ(att.m_nIndent, -200);
    EXPECT_EQ(att.m_wTabPos[1], 1440);
    EXPECT_EQ(att.m_wTabStep, 600);
    EXPECT_EQ(att.m_wTabLeader[1], 0x2F);
    EXPECT_EQ(att.m_lineBlock.m_nBorderWidth, 11u);
    att.m_nLeft = 30;    // 1.5 pt rounds half up
    att.m_nRight = -30;  // negative quotients truncate
    att.TwipsToPoints();
    EXPECT_EQ(att.m_nIndent, -10);
    EXPECT_EQ(att.m_nLeft, 2);
    EXPECT_EQ(att.m_nRight, -1);
    EXPECT_EQ(att.m_wTabPos[0], 36);
}

TEST(ParaAtt, MaskedMergeTouchesOnlyTheMaskedFields) {
    TLParaAttChange dst{};
    TLParaAtt::SetDefault(&dst.m_att);
    TLParaAttChange src{};
    src.m_att = WithTabs({720});
    src.m_att.m_byParaFlags = PA_HANPROTECT | PA_RIGHT;
    src.m_att.m_nLeft = 99;
    src.m_att.m_wReserved = 5;
    src.m_att.m_lineBlock.m_byBorderSides = 0x0F;
    src.m_nCharSpace = 40;

    TLParaAttChange only = dst;
    // One mask bit copies one flag: PA_HANPROTECT arrives, the target's PA_ENGPROTECT stays, and
    // the source's PA_RIGHT is left behind.
    TLParaAtt::ApplyMasked(&only, &src, PAM_HANPROTECT);
    TLParaAtt expected = ParaAttDefault();
    expected.m_byParaFlags = PA_ENGPROTECT | PA_HANPROTECT;
    EXPECT_TRUE(only.m_att.IsSame(expected));
    EXPECT_EQ(only.m_nCharSpace, 0);

    // With fourteen mask bits set the flags are replaced as a whole, so PA_ENGPROTECT goes. The
    // reserved word and the border sides are covered by none of these bits and keep the target's
    // values.
    TLParaAtt::ApplyMasked(&dst, &src, 0x3FFF);
    EXPECT_EQ(dst.m_att.m_byParaFlags, PA_HANPROTECT | PA_RIGHT);
    EXPECT_EQ(dst.m_att.m_nLeft, 99);
    EXPECT_EQ(dst.m_att.m_wTabPos[0], 720);
    EXPECT_EQ(dst.m_att.m_wTabLeader[0], 0x2E);
    EXPECT_EQ(dst.m_nCharSpace, 40);
    EXPECT_EQ(dst.m_att.m_wReserved, 0);
    EXPECT_EQ(dst.m_att.m_lineBlock.m_byBorderSides, 0);
}
