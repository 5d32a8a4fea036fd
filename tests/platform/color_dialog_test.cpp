#include <algorithm>

#include "platform/afx/common_dialogs.h"
#include "platform/win/color_dialog.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "user_test_support.h"

namespace {

using ColorDialogs = UserTest;

CHOOSECOLORW Cc(COLORREF* custom, COLORREF init, DWORD flags) {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.lpCustColors = custom;
    cc.rgbResult = init;
    cc.Flags = flags;
    return cc;
}

// The answer comes back on OK; the custom colours the user set come back on OK and on Cancel.
TEST_F(ColorDialogs, AnswersAndCustomColours) {
    COLORREF custom[16];
    std::fill(custom, custom + 16, RGB(255, 255, 255));
    ColorDialogRecorder rec;
    rec.QueueAnswer(RGB(1, 2, 3), {{0, RGB(9, 9, 9)}});
    rec.QueueCancel({{15, RGB(7, 7, 7)}});
    CHOOSECOLORW cc = Cc(custom, RGB(200, 0, 0), CC_RGBINIT);
    ASSERT_TRUE(ChooseColorW(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
    EXPECT_EQ(custom[0], RGB(9, 9, 9));
    cc.rgbResult = RGB(5, 5, 5);
    EXPECT_FALSE(ChooseColorW(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(5, 5, 5));
    EXPECT_EQ(custom[15], RGB(7, 7, 7));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(rec.Requests().size(), 2u);
    EXPECT_EQ(rec.Requests()[0].rgbInit, RGB(200, 0, 0));
    EXPECT_EQ(rec.Requests()[1].custom[0], RGB(9, 9, 9));

    CHOOSECOLORW bad = Cc(nullptr, 0, 0);
    EXPECT_FALSE(ChooseColorW(&bad));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));

    // The class library's dialog over the program's own custom colours.
    COLORREF palette[40] = {};
    rec.QueueAnswer(RGB(0, 0, 255), {{1, RGB(0, 255, 0)}});
    CColorDialog dlg(0, 0, nullptr);
    dlg.m_cc.lpCustColors = palette + 20;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(palette[21], RGB(0, 255, 0));
    EXPECT_EQ(rec.Requests().back().rgbInit, 0u);
}

// The dialog on the screen: a basic colour clicked fills the fields, a field changes the colour, the
// colour goes among the custom ones, and OK gives it.
TEST_F(ColorDialogs, WindowPicksAndMixes) {
    const COLORREF* basic = ColorDialogBasicColors();
    EXPECT_EQ(basic[16], RGB(255, 0, 0));  // the pure hues in the middle row
    EXPECT_EQ(basic[21], RGB(0, 0, 255));
    EXPECT_EQ(basic[40], RGB(0, 0, 0));
    EXPECT_EQ(basic[47], RGB(255, 255, 255));

    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    COLORREF custom[16] = {};
    DialogDriver driver;
    UINT initial[3] = {}, clicked[3] = {};
    driver.Queue([&](HWND hDlg) {
        for (int i = 0; i < 3; ++i) initial[i] = GetDlgItemInt(hDlg, 2010 + i, nullptr, FALSE);
        // The blue cell: column 5 of the middle row.
        HWND grid = GetDlgItem(hDlg, 2000);
        RECT r, c;
        GetWindowRect(grid, &r);
        GetClientRect(grid, &c);
        int x = r.left + (c.right / 8) * 5 + c.right / 16, y = r.top + (c.bottom / 6) * 2 + c.bottom / 12;
        InputMouseButton(VK_LBUTTON, TRUE, x, y);
        InputMouseButton(VK_LBUTTON, FALSE, x, y);
        PumpMessages();
        for (int i = 0; i < 3; ++i) clicked[i] = GetDlgItemInt(hDlg, 2010 + i, nullptr, FALSE);
        SetDlgItemTextW(hDlg, 2010, u"10");
        DialogDriver::Click(GetDlgItem(hDlg, 2020));
        PumpMessages();
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    CHOOSECOLORW cc = Cc(custom, RGB(255, 0, 0), CC_RGBINIT);
    cc.hwndOwner = owner;
    ASSERT_TRUE(ChooseColorW(&cc));
    EXPECT_EQ(driver.Started(), 1);
    EXPECT_EQ((std::vector<UINT>(initial, initial + 3)), (std::vector<UINT>{255, 0, 0}));
    EXPECT_EQ((std::vector<UINT>(clicked, clicked + 3)), (std::vector<UINT>{0, 0, 255}));
    EXPECT_EQ(cc.rgbResult, RGB(10, 0, 255));
    EXPECT_EQ(custom[0], RGB(10, 0, 255));
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Headless with nothing to answer it, the dialog ends as cancelled.
    EXPECT_FALSE(ChooseColorW(&cc));
}

}  // namespace
