/*
 * Runs the program and checks its command band, where band 0 holds the menu and bands 1 to 4 the
 * four toolbars. Commands are posted in one step and their effect is read in the next, once the
 * program has handled them. The tests compare two records of the same state, the band's hidden
 * style and the flags in g_ToolbarBandVisible, which must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/afx/rebar.h"
#include "platform/win/bars.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

// The index counts the menu band, so toolbar t is band t + 1. The mask asks for the style alone,
// and cbSize must be set before the call.
bool BandShown(UINT index) {
    REBARBANDINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    g_CommandBand.GetReBarCtrl().GetBandInfo(index, &info);
    return !(info.fStyle & RBBS_HIDDEN);
}

// Copied into an array so that one comparison checks all four, indexed by toolbar and not by band.
std::array<DWORD, 4> Flags() {
    return {g_ToolbarBandVisible[0], g_ToolbarBandVisible[1], g_ToolbarBandVisible[2],
            g_ToolbarBandVisible[3]};
}

}  // namespace

using ToolbarBands = ShellFixture;

// With all four toolbars on, a toolbar that does not fit beside the bands before it takes a new row:
// every button of every toolbar lies on the screen, drawn, and the view starts below the bands.
TEST_F(ToolbarBands, AllFourToolbarsShowEveryButtonWhole) {
    // How many pixels of a screen rectangle differ from the button face: a drawn button has some.
    const auto drawnPixels = [&](const RECT& rc) {
        // The right and bottom edges are left out, as usual for a RECT.
        int drawn = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (ScreenPixel(x, y) != ::GetSysColor(COLOR_BTNFACE)) ++drawn;
        return drawn;
    };
    const auto expectWhole = [&](int cx) {
        RECT bands;
        g_CommandBand.GetWindowRect(&bands);
        for (int t = 0; t < 4; ++t) {
            CCommandBar& bar = g_ToolBars[t];
            // The last button stands for the whole row: if it fits, those to its left do too.
            const int last = int(bar.SendMessage(TB_BUTTONCOUNT)) - 1;
            RECT button;
            ASSERT_TRUE(bar.SendMessage(TB_GETITEMRECT, WPARAM(last), LPARAM(&button))) << t;
            // TB_GETITEMRECT answers in the toolbar's own coordinates, while the checks below use
            // the screen's.
            bar.ClientToScreen(&button);
            RECT shown;
            bar.GetWindowRect(&shown);
            // A button can be cut off by the screen's edge or by its own toolbar's window, so the
            // nearer of the two is the limit.
            EXPECT_LE(button.right, std::min(LONG(cx), shown.right)) << "toolbar " << t << " at " << cx;
            EXPECT_LE(button.bottom, shown.bottom) << "toolbar " << t << " at " << cx;
            // The toolbar itself is what shows there, and its button's picture is drawn.
            const POINT middle = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
            // A band lying over this one would answer here instead, even with the rectangles in
            // order.
            EXPECT_EQ(::WindowFromPoint(middle), bar.m_hWnd) << "toolbar " << t << " at " << cx;
            EXPECT_GT(drawnPixels(button), 0) << "toolbar " << t << " at " << cx;
        }
        RECT view;
        View()->GetWindowRect(&view);
        EXPECT_GE(view.top, bands.bottom) << cx;
    };
    Then([&] {
        // Starts at 1 because the first toolbar is already on, and its command would switch it
        // off.
        for (UINT k = 1; k < 4; ++k) PostCommand(ID_TOOLBAR_BAND_FIRST + k);
    });
    Then([&] {
        EXPECT_EQ(Flags(), (std::array<DWORD, 4>{1, 1, 1, 1}));
        expectWhole(800);
        // Resizing comes last in a step, so that the bands are measured in the next one at the new
        // width.
        ResizeScreen(1024, 768);
    });
    Then([&] {
        expectWhole(1024);
        ResizeScreen(640, 480);
    });
    Then([&] { expectWhole(640); });
    EXPECT_EQ(Run(), 0);
}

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
        // The menu band must stay out of the toggling.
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
        // Offset 1 is the second toolbar: flag 1 and band 2. The first toolbar, shown at the
        // start, must stay hidden.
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
        // UINT(-1) appends, so the five bands become seven and the new ones are 5 and 6. Their
        // style is zero, which means not hidden.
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
        // Hiding every band up to the band count would hide these two as well.
        EXPECT_TRUE(BandShown(5));
        EXPECT_TRUE(BandShown(6));
        EXPECT_EQ(Flags(), (std::array<DWORD, 4>{0, 0, 0, 0}));
    });
    EXPECT_EQ(Run(), 0);
}
