/*
 * Tests the ruler unit table and the start and release of the screen information. Init takes a
 * device context, reads the resolution from it and resets counters and view state; Release gives
 * the context and the clips back and clears the initialized mark. That mark decides whether
 * Release does anything, so Init and Release may be repeated. The hook and the global clip are
 * overridden for the length of a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/scoped_host.h"
#include "model/base/unit_table.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/document/shell_services.h"
#include "model/format/installed_fonts.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_defs.h"
#include "platform/win/scoped_override.h"

namespace {

// A global, because the hook is a plain function that cannot carry state; the test sets it to zero
// before use.
int g_nViewResets = 0;

void CountViewReset() {
    ++g_nViewResets;
}

}  // namespace

TEST(UnitTable, RowsGiveTheRulerSpacings) {
    struct Row {
        std::u16string name;
        int label, small, medium, labelled, snap;
    };
    const Row kExpected[] = {
        {u"mm", 568, 71, 284, 568, 71},       {u"cm", 568, 57, 284, 568, 142},
        {u"inch", 1440, 180, 720, 1440, 90},  {u"point", 20, 120, 720, 720, 100},
        {u"pica", 240, 240, 1440, 1440, 120},
    };
    // Filled before any start-up code ran, and InitUnitTable mends a changed row.
    ScopedOverride<TLUnitRow> keep(g_UnitTable[1], TLUnitRow{1, 1, 1, 1, 1, u"x"});
    InitUnitTable();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TLUnitRow& row = g_UnitTable[i];
        const Row& want = kExpected[i];
        EXPECT_EQ(std::u16string(row.m_pszName), want.name);
        EXPECT_EQ(row.m_nLabelStep, want.label);
        EXPECT_EQ(row.m_nSmallTick, want.small);
        EXPECT_EQ(row.m_nMediumTick, want.medium);
        EXPECT_EQ(row.m_nLabelTick, want.labelled);
        EXPECT_EQ(row.m_nSnap, want.snap);
    }
}

TEST(ScreenInfo, InitReadsTheScreenAndResetsTheCounters) {
    ScopedHost host(640, 480);
    ScopedOverride hook(g_ShellServices.ResetViewDrawState, &CountViewReset);
    g_nViewResets = 0;
    TLScreenInfo info;
    // Zeroed and given odd values first, so that the checks below can pass only if Init really
    // wrote these members.
    info.m_nLogPixelsX = info.m_nLogPixelsY = 0;
    info.m_nRulerUnit = 3;
    info.m_nDocCounter = 7;
    info.m_nActiveDocNo = 2;
    info.m_nPendingPage = 4;
    info.Init();
    EXPECT_EQ(info.m_bInitialized, 1u);
    ASSERT_NE(info.m_pScreenDC, nullptr);
    ASSERT_NE(info.m_pScreenDC->GetSafeHdc(), nullptr);
    EXPECT_EQ(info.m_nLogPixelsX, info.m_pScreenDC->GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(info.m_nLogPixelsY, info.m_pScreenDC->GetDeviceCaps(LOGPIXELSY));
    EXPECT_GT(info.m_nLogPixelsX, 0);
    EXPECT_TRUE(info.m_DefaultFont.IsSameFace(*GetDefaultFace()));
    EXPECT_EQ(info.m_nRulerUnit, 1);
    EXPECT_EQ(info.m_nDocCounter, 0u);
    EXPECT_EQ(info.m_nActiveDocNo, 0u);
    EXPECT_EQ(info.m_nPendingPage, 0);
    EXPECT_EQ(g_nViewResets, 1);

    // A second start without a release gives the first device context back (the sanitizer sees a
    // leak otherwise) and starts afresh.
    info.m_pPageClip = new TLClipData;
    info.Init();
    EXPECT_EQ(info.m_pPageClip, nullptr);
    EXPECT_EQ(g_nViewResets, 2);
    info.Release();
}

TEST(ScreenInfo, ReleaseFreesTheClipsOnceAndTheSecondDoesNothing) {
    ScopedHost host(640, 480);
    // Starts the test with no global clip and puts the former pointer back at the end.
    ScopedOverride<TLClipData*> keepClip(g_pInternalClip, nullptr);
    TLScreenInfo info;
    info.Release();  // never initialised: nothing
    EXPECT_EQ(info.m_pScreenDC, nullptr);

    info.Init();
    info.m_pPageClip = new TLClipData;
    // Both clips come from new, because Release deletes them and sets the pointers to null.
    g_pInternalClip = new TLClipData;
    info.Release();
    EXPECT_EQ(info.m_bInitialized, 0u);
    EXPECT_EQ(info.m_pScreenDC, nullptr);
    EXPECT_EQ(info.m_pPageClip, nullptr);
    EXPECT_EQ(g_pInternalClip, nullptr);

    // The second release leaves a clip made since alone.
    TLClipData clip;
    // This clip lives on the stack, so a second release that tried to delete it would fail badly.
    g_pInternalClip = &clip;
    info.Release();
    EXPECT_EQ(g_pInternalClip, &clip);
    // The clip is destroyed before info and keepClip, so the global must let go of its address
    // first.
    g_pInternalClip = nullptr;
}
