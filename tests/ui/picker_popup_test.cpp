// The drop-down panels: where they open, which cells answer the pointer, the command cells, and the
// drawing helpers they share with the buttons' faces.

#include "geometry/pattern_bits.h"
#include "picker_fixture.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "ui/disabled_image.h"
#include "ui/pattern_popup.h"
#include "ui/shadow_popup.h"

namespace {

// Opens below the button, centred on it; above it when its middle would pass the screen's middle;
// moved in by exactly the overhang at a screen edge.
TEST_F(PickerTest, PanelPlacement) {
    struct Case {
        const char* name;
        int xDialog, yDialog;  // where the dialog is moved
        bool bAbove;
        int nEdge;  // -1 left edge, 1 right edge, 0 centred
    };
    const Case cases[] = {
        {"below", 100, 0, false, 0},
        {"above", 100, 560, true, 0},
        {"left edge", -20, 0, false, -1},
        {"right edge", 440, 0, false, 1},
    };
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTalPickerButton* pButton = MakePicker(u"talpattern");
        ASSERT_NE(pButton, nullptr);
        SetWindowPos(Dialog(), nullptr, c.xDialog, c.yDialog, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Pump();
        ClickHalf(pButton, true);
        CTalPickerPopup* pPopup = pButton->GetPopup();
        ASSERT_TRUE(pButton->IsPopupOpen());
        RECT rb, rp;
        pButton->GetWindowRect(&rb);
        pPopup->GetWindowRect(&rp);
        const DWORD size = pPopup->CalcSize();
        EXPECT_EQ(rp.bottom - rp.top, HIWORD(size));
        if (c.bAbove)
            EXPECT_EQ(rp.bottom, rb.top - 2);
        else
            EXPECT_EQ(rp.top, rb.bottom + 2);
        const int centre = (rb.left + rb.right) / 2, half = LOWORD(size) / 2;
        if (c.nEdge < 0)
            EXPECT_EQ(rp.left, 0);
        else if (c.nEdge > 0)
            EXPECT_EQ(rp.right, cxScreen);
        else
            EXPECT_EQ(rp.left, centre - half);
        SendMessageW(pButton->m_hWnd, WM_CANCELMODE, 0, 0);
        DestroyWindow(Dialog());
    }
}

// Every kind's panel: its grid, and a cell chosen becomes the value and is told.
TEST_F(PickerTest, PanelsChooseTheirCells) {
    struct Case {
        LPCWSTR pszClass;
        int nCount, nColumns, cxCell, cyCell;
        int nCell;
    };
    const Case cases[] = {
        {u"talpattern", 65, 8, 20, 20, 37},
        {u"tallinestyle", 9, 1, 58, 24, 4},
        {u"tallinewidth", 11, 1, 66, 24, 10},
        {u"talshadow", 18, 4, 26, 26, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszClass, c.pszClass + std::char_traits<char16_t>::length(c.pszClass)));
        CTalPickerButton* pButton = MakePicker(c.pszClass);
        ASSERT_NE(pButton, nullptr);
        CTalPickerPopup* pPopup = pButton->GetPopup();
        EXPECT_EQ(pPopup->GetCount(), c.nCount);
        EXPECT_EQ(pPopup->GetColumnCount(), c.nColumns);
        EXPECT_EQ(pPopup->GetCellSize(c.nCell), static_cast<DWORD>(MAKELONG(c.cxCell, c.cyCell)));
        ClickHalf(pButton, true);
        ASSERT_TRUE(pButton->IsPopupOpen());
        ClickCell(pPopup, c.nCell);
        EXPECT_FALSE(pButton->IsPopupOpen());
        EXPECT_EQ(pButton->GetValue(), c.nCell);
        EXPECT_EQ(Values(), std::vector<LONG_PTR>{c.nCell});
        m_notices.clear();
        DestroyWindow(Dialog());
    }
}

// Pattern cells 1 and 2 have no place (cell 0 spans them); the command cell is told as 64 and the
// button keeps its pattern.
TEST_F(PickerTest, PatternCellsAndCommandCell) {
    CTalPickerButton* pButton = MakePicker(u"talpattern");
    ASSERT_NE(pButton, nullptr);
    CTalPickerPopup* pPopup = pButton->GetPopup();
    RECT r;
    for (int nCell : {1, 2}) {
        ASSERT_TRUE(pPopup->GetCellRect(&r, nCell));
        EXPECT_TRUE(IsRectEmpty(&r));
    }
    ASSERT_TRUE(pPopup->GetCellRect(&r, 0));
    EXPECT_EQ(r.right - r.left, 60);

    pButton->SetValue(5);
    ClickHalf(pButton, false);
    ASSERT_TRUE(pButton->IsPopupOpen());
    // Where cell 2 would be, cell 0 answers.
    Click(ScreenOf(pPopup->m_hWnd, 50, 10));
    EXPECT_EQ(Values(), std::vector<LONG_PTR>{0});
    m_notices.clear();

    pButton->SetValue(5);
    ClickHalf(pButton, false);
    ClickCell(pPopup, TALPATTERN_COMMAND_CELL);
    EXPECT_EQ(Values(), std::vector<LONG_PTR>{TALPATTERN_COMMAND_CELL});
    EXPECT_EQ(pButton->GetValue(), 5);
    EXPECT_EQ(pPopup->GetChosen(), 5);

    // Without the command cell the panel is a row shorter.
    const DWORD with = pPopup->CalcSize();
    pButton->EnableExtraCell(FALSE);
    EXPECT_EQ(pPopup->GetCount(), 64);
    EXPECT_EQ(HIWORD(with) - HIWORD(pPopup->CalcSize()), 20);
}

// The shadow panel holds its sixth row: the command cell can be chosen, is told as 17, and the button
// keeps its style.
TEST_F(PickerTest, ShadowCommandCellCanBeChosen) {
    CTalPickerButton* pButton = MakePicker(u"talshadow", u"more...");
    ASSERT_NE(pButton, nullptr);
    pButton->SetValue(3);
    ClickHalf(pButton, true);
    CTalPickerPopup* pPopup = pButton->GetPopup();
    ASSERT_TRUE(pButton->IsPopupOpen());
    RECT rc, r17;
    pPopup->GetClientRect(&rc);
    ASSERT_TRUE(pPopup->GetCellRect(&r17, TALSHADOW_COMMAND_CELL));
    EXPECT_LE(r17.bottom, rc.bottom);
    ClickCell(pPopup, TALSHADOW_COMMAND_CELL);
    EXPECT_EQ(Values(), std::vector<LONG_PTR>{TALSHADOW_COMMAND_CELL});
    EXPECT_EQ(pButton->GetValue(), 3);
}

// The pattern swatch: 0 bits in the foreground colour, 1 bits in the background.
TEST(PickerDrawing, PatternSwatchBits) {
    struct Case {
        int nPattern;
        int x, y;
        COLORREF expected;
    };
    const COLORREF fore = RGB(200, 0, 0), back = RGB(0, 0, 200);
    const Case cases[] = {
        {2, 3, 3, fore},                                    // all 0 bits: solid
        {0, 3, 3, back},                                    // all 1 bits
        {5, 0, 0, fore},                                    // 55 AA ...: 0101 0101 starts with 0
        {5, 1, 0, back}, {5, 0, 1, back}, {5, 9, 1, fore},  // the tile repeats
    };
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    CDC* pDC = CDC::FromHandle(hdc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPattern);
        RECT r{0, 0, 16, 16};
        DrawPatternSwatch(pDC, r, c.nPattern, fore, back, TRUE);
        EXPECT_EQ(GetPixel(hdc, c.x, c.y) & 0xFFFFFF, c.expected);
    }
    RECT r{0, 0, 16, 16};
    DrawPatternSwatch(pDC, r, 2, fore, back, FALSE);
    EXPECT_EQ(GetPixel(hdc, 3, 3) & 0xFFFFFF, GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

// Every cell of the panel paints the drawing code's screen pattern: cell 0 and cell 1 pattern 0 (cell
// 0 spans cells 1 and 2), every other cell n pattern n - 1; each pixel of two tiles across and down.
TEST(PickerDrawing, PatternCellsPaintTheDrawingPatterns) {
    const COLORREF fore = RGB(200, 0, 0), back = RGB(0, 0, 200);
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    CDC* pDC = CDC::FromHandle(hdc);
    for (int cell = 0; cell < TALPATTERN_COMMAND_CELL; ++cell) {
        SCOPED_TRACE(cell);
        TLPatternBits bits{};
        ASSERT_TRUE(MakePatternBrushBits(cell > 0 ? cell - 1 : 0, false, &bits));
        RECT r{0, 0, 16, 16};
        DrawPatternSwatch(pDC, r, cell, fore, back, TRUE);
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool one = (bits[size_t(y % 8) * 2] >> (7 - x % 8)) & 1;
                wrong += (GetPixel(hdc, x, y) & 0xFFFFFF) != (one ? back : fore);
            }
        EXPECT_EQ(wrong, 0);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

// A disabled image: its own pixels embossed, highlight one pixel right and down, shadow in place; its
// background leaves the destination alone.
TEST(PickerDrawing, DisabledImageEmbosses) {
    HDC hSrc = CreateCompatibleDC(nullptr), hDst = CreateCompatibleDC(nullptr);
    HBITMAP hbmSrc = CreateBitmap(4, 4, 1, 32, nullptr), hbmDst = CreateBitmap(8, 8, 1, 32, nullptr);
    HGDIOBJ hOldSrc = SelectObject(hSrc, hbmSrc), hOldDst = SelectObject(hDst, hbmDst);
    RECT all{0, 0, 8, 8};
    FillRect(hSrc, &all, GetSysColorBrush(COLOR_BTNFACE));
    SetPixel(hSrc, 1, 1, RGB(0, 0, 0));
    const COLORREF crMark = RGB(10, 20, 30);
    HBRUSH hMark = CreateSolidBrush(crMark);
    FillRect(hDst, &all, hMark);
    DeleteObject(hMark);
    DrawDisabledImage(CDC::FromHandle(hDst), 2, 2, 4, 4, CDC::FromHandle(hSrc), 0, 0);
    EXPECT_EQ(GetPixel(hDst, 3, 3) & 0xFFFFFF, GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
    EXPECT_EQ(GetPixel(hDst, 4, 4) & 0xFFFFFF, GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF);
    EXPECT_EQ(GetPixel(hDst, 2, 2) & 0xFFFFFF, crMark);
    EXPECT_EQ(GetPixel(hDst, 5, 5) & 0xFFFFFF, crMark);
    SelectObject(hSrc, hOldSrc);
    SelectObject(hDst, hOldDst);
    DeleteObject(hbmSrc);
    DeleteObject(hbmDst);
    DeleteDC(hSrc);
    DeleteDC(hDst);
}

}  // namespace
