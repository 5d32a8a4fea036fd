// The colour panel: cells and colours, the tint, "투명" and the command cell, the masked cells, the
// percent label and the colour dialog behind ">".

#include "ui/color_popup.h"
#include "picker_fixture.h"
#include "platform/win/color_dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi.h"

namespace {

class ColorPickerTest : public PickerTest {
  protected:
    void SetUp() override {
        m_pButton = MakePicker(u"talcolor");
        ASSERT_NE(m_pButton, nullptr);
        m_pPopup = static_cast<CTalColorPopup*>(m_pButton->GetPopup());
    }
    void Open() {
        ClickHalf(m_pButton, true);
        ASSERT_TRUE(m_pButton->IsPopupOpen());
    }

    CTalPickerButton* m_pButton = nullptr;
    CTalColorPopup* m_pPopup = nullptr;
};

// Colours and cells: the palette untinted, "투명", custom colours marked by the top bit.
TEST_F(ColorPickerTest, ColoursToCellsAndBack) {
    struct Case {
        int nColor;
        int nCell;
    };
    const Case cases[] = {
        {0x000000, 0},
        {0x000080, 1},
        {0x00FF00FF, 17},
        {0x0033FFCC, 21},
        {TALCOLOR_TRANSPARENT, TALCOLOR_CELL_TRANSPARENT},
        {0x00123456, static_cast<int>(0x00123456 | TALCOLOR_CUSTOM)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nColor);
        m_pButton->SetValue(c.nColor);
        EXPECT_EQ(m_pPopup->ColorToCell(c.nColor), c.nCell);
        EXPECT_EQ(m_pButton->GetValue(), c.nColor);
    }
    EXPECT_EQ(m_pPopup->CellToColor(TALCOLOR_CELL_MORE), TALCOLOR_MORE);
    EXPECT_EQ(m_pPopup->CellToColor(TALCOLOR_CELL_COMMAND), TALCOLOR_COMMAND);
}

// The tint lightens every palette colour; a tinted colour stored back is a colour of the user's own.
TEST_F(ColorPickerTest, TintMakesCustomColours) {
    m_pPopup->SetTint(50);
    EXPECT_EQ(m_pPopup->CellToColor(0), 0x808080);
    m_pButton->SetValue(0x000080);
    const int nTinted = m_pButton->GetValue();
    EXPECT_EQ(nTinted, 0x8080C0);
    m_pButton->SetValue(nTinted);
    EXPECT_EQ(m_pPopup->ColorToCell(nTinted), static_cast<int>(0x8080C0 | TALCOLOR_CUSTOM));
    EXPECT_EQ(m_pButton->GetValue(), nTinted);
}

// "투명" on the face is an empty black frame; a colour is a swatch.
TEST_F(ColorPickerTest, FaceShowsTransparentAsAFrame) {
    RECT r;
    m_pButton->GetValueRect(&r);
    InflateRect(&r, -2, -2);
    // Inside the frame, in the left half (the right half holds the drop zone's edge at its middle).
    const int xMid = r.left + (r.right - r.left) / 4, yMid = (r.top + r.bottom) / 2;
    m_pButton->SetValue(TALCOLOR_TRANSPARENT);
    EXPECT_EQ(m_pButton->GetValue(), TALCOLOR_TRANSPARENT);
    EXPECT_EQ(PixelOf(m_pButton->m_hWnd, r.left, yMid), 0u);
    EXPECT_EQ(PixelOf(m_pButton->m_hWnd, xMid, yMid), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
    m_pButton->SetValue(0x0000FF);
    EXPECT_EQ(PixelOf(m_pButton->m_hWnd, xMid, yMid), 0x0000FFu);
}

// The command cell is told as -3 and the button keeps its colour; a cell the mask turns off cannot
// be chosen; a release on the percent label chooses nothing. The panel stays open for both.
TEST_F(ColorPickerTest, CommandCellMaskedCellsAndLabel) {
    m_pButton->SetValue(0x00FF0000);
    Open();
    ClickCell(m_pPopup, TALCOLOR_CELL_COMMAND);
    EXPECT_EQ(Values(), std::vector<LONG_PTR>{TALCOLOR_COMMAND});
    EXPECT_EQ(m_pButton->GetValue(), 0x00FF0000);
    m_notices.clear();

    m_pButton->SetExtraCell(TALCOLOR_DISABLE_TRANSPARENT | TALCOLOR_DISABLE_MORE, TRUE);
    Open();
    for (int nCell : {TALCOLOR_CELL_TRANSPARENT, TALCOLOR_CELL_MORE}) {
        ClickCell(m_pPopup, nCell);
        EXPECT_TRUE(m_pButton->IsPopupOpen());
    }
    RECT rc;
    m_pPopup->GetClientRect(&rc);
    Click(ScreenOf(m_pPopup->m_hWnd, rc.right - 10, rc.bottom - 5));
    EXPECT_TRUE(m_pButton->IsPopupOpen());
    EXPECT_TRUE(m_notices.empty());
    EXPECT_EQ(m_pButton->GetValue(), 0x00FF0000);
    // A palette cell still closes the panel and is told.
    ClickCell(m_pPopup, 4);
    EXPECT_FALSE(m_pButton->IsPopupOpen());
    EXPECT_EQ(Values(), std::vector<LONG_PTR>{0x800000});

    // Without the command cell the panel is a row shorter.
    const DWORD with = m_pPopup->CalcSize();
    m_pButton->SetExtraCell(0, FALSE);
    EXPECT_EQ(m_pPopup->GetCount(), TALCOLOR_CELL_COMMAND);
    EXPECT_EQ(HIWORD(with) - HIWORD(m_pPopup->CalcSize()), 20);
}

// ">" opens the colour dialog: OK gives a colour of the user's own, Cancel leaves the value.
TEST_F(ColorPickerTest, MoreColoursThroughTheColourDialog) {
    m_pButton->SetValue(0x000080);
    DialogDriver driver;
    driver.Queue([](HWND hDlg) {
        SetDlgItemTextW(hDlg, 2010, u"10");
        SetDlgItemTextW(hDlg, 2011, u"20");
        SetDlgItemTextW(hDlg, 2012, u"30");
        PumpMessages();
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
    Open();
    ClickCell(m_pPopup, TALCOLOR_CELL_MORE);
    EXPECT_EQ(driver.Started(), 1);
    EXPECT_EQ(Values(), std::vector<LONG_PTR>{RGB(10, 20, 30)});
    EXPECT_EQ(m_pButton->GetValue(), static_cast<int>(RGB(10, 20, 30)));
    m_notices.clear();

    driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL)); });
    Open();
    ClickCell(m_pPopup, TALCOLOR_CELL_MORE);
    EXPECT_EQ(driver.Started(), 2);
    EXPECT_TRUE(m_notices.empty());
    EXPECT_FALSE(m_pButton->IsPopupOpen());
    EXPECT_EQ(m_pButton->GetValue(), static_cast<int>(RGB(10, 20, 30)));
}

// The slider moves the tint and the label follows it.
TEST_F(ColorPickerTest, SliderSetsTheTint) {
    Open();
    HWND hSlider = GetDlgItem(m_pPopup->m_hWnd, 1);
    ASSERT_NE(hSlider, nullptr);
    SendMessageW(hSlider, TBM_SETPOS, TRUE, 30);
    SendMessageW(m_pPopup->m_hWnd, WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, 30),
                 reinterpret_cast<LPARAM>(hSlider));
    EXPECT_EQ(m_pPopup->GetTint(), 30);
    SendMessageW(hSlider, TBM_SETPOS, TRUE, 40);
    SendMessageW(m_pPopup->m_hWnd, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(hSlider));
    EXPECT_EQ(m_pPopup->GetTint(), 40);
    SendMessageW(m_pButton->m_hWnd, WM_CANCELMODE, 0, 0);
    SendMessageW(m_pButton->m_hWnd, WM_KILLFOCUS, 0, 0);
    // The tint lasts across openings.
    Open();
    EXPECT_EQ(SendMessageW(GetDlgItem(m_pPopup->m_hWnd, 1), TBM_GETPOS, 0, 0), 40);
}

}  // namespace
