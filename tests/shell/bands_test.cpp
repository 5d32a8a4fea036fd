#include <gtest/gtest.h>

#include <array>

#include "platform/afx/rebar.h"
#include "platform/win/bars.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

bool BandShown(UINT index) {
    REBARBANDINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    g_CommandBand.GetReBarCtrl().GetBandInfo(index, &info);
    return !(info.fStyle & RBBS_HIDDEN);
}

std::array<DWORD, 4> Flags() {
    return {g_ToolbarBandVisible[0], g_ToolbarBandVisible[1], g_ToolbarBandVisible[2],
            g_ToolbarBandVisible[3]};
}

}  // namespace

using ToolbarBands = ShellFixture;

TEST_F(ToolbarBands, ToggleHidesAndShowsTheFirstToolbarAgain) {
    Then([&] { PostCommand(ID_TOOLBAR_BAND_FIRST); });
    Then([&] {
        EXPECT_FALSE(BandShown(1));
        EXPECT_EQ(Flags(), (std::array<DWORD, 4>{0, 0, 0, 0}));
        PostCommand(ID_TOOLBAR_BAND_FIRST);
    });
    Then([&] {
        EXPECT_TRUE(BandShown(1));
        EXPECT_EQ(Flags(), (std::array<DWORD, 4>{1, 0, 0, 0}));
        EXPECT_TRUE(BandShown(0));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ToolbarBands, HideAllKeepsTheMenuBandAndAShowAfterItWorks) {
    Then([&] { PostCommand(ID_TOOLBAR_HIDE_ALL); });
    Then([&] {
        EXPECT_TRUE(BandShown(0));
        for (UINT b = 1; b <= 4; ++b) EXPECT_FALSE(BandShown(b)) << b;
        EXPECT_EQ(Flags(), (std::array<DWORD, 4>{0, 0, 0, 0}));
        PostCommand(ID_TOOLBAR_BAND_FIRST + 1);
    });
    Then([&] {
        EXPECT_TRUE(BandShown(2));
        EXPECT_EQ(Flags(), (std::array<DWORD, 4>{0, 1, 0, 0}));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ToolbarBands, HideAllVisitsOnlyTheFourToolbarsWhenThereAreMoreBands) {
    Then([&] {
        CReBarCtrl& ctrl = g_CommandBand.GetReBarCtrl();
        for (int i = 0; i < 2; ++i) {
            REBARBANDINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = RBBIM_STYLE;
            ctrl.InsertBand(UINT(-1), &info);
        }
        ASSERT_EQ(ctrl.GetBandCount(), 7u);
        PostCommand(ID_TOOLBAR_HIDE_ALL);
    });
    Then([&] {
        EXPECT_TRUE(BandShown(0));
        for (UINT b = 1; b <= 4; ++b) EXPECT_FALSE(BandShown(b)) << b;
        EXPECT_TRUE(BandShown(5));
        EXPECT_TRUE(BandShown(6));
        EXPECT_EQ(Flags(), (std::array<DWORD, 4>{0, 0, 0, 0}));
    });
    EXPECT_EQ(Run(), 0);
}
