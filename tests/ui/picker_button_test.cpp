// The attribute picker button: its window classes, the halves of its face, the arrow halves of the
// value, the notification and when the face is repainted.

#include <utility>

#include "picker_fixture.h"
#include "platform/win/gdi.h"
#include "platform/win/res_loaders.h"
#include "res/bitmap_ids.h"
#include "ui/color_popup.h"

namespace {

// Each class makes a button of its kind whose value is what was stored last.
TEST_F(PickerTest, ClassesMakeTheirKindAndKeepTheValue) {
    struct Case {
        LPCWSTR pszClass;
        int nKind;
        int nValue;
    };
    const Case cases[] = {
        {u"talpattern", TALPICK_PATTERN, 12},     {u"tallinestyle", TALPICK_LINESTYLE, 4},
        {u"tallinewidth", TALPICK_LINEWIDTH, 10}, {u"talarrow", TALPICK_ARROW, 0x00030005},
        {u"talcolor", TALPICK_COLOR, 0x00FF0000}, {u"talshadow", TALPICK_SHADOW, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszClass, c.pszClass + std::char_traits<char16_t>::length(c.pszClass)));
        CTalPickerButton* pButton = MakePicker(c.pszClass);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->GetKind(), c.nKind);
        ASSERT_NE(pButton->GetPopup(), nullptr);
        EXPECT_EQ(pButton->GetPopup()->GetKind(), c.nKind);
        EXPECT_EQ(GetWindowLongW(pButton->m_hWnd, GWL_STYLE) & WS_CLIPCHILDREN, WS_CLIPCHILDREN);
        pButton->SetValue(c.nValue);
        // A shadow button as well answers with the stored value, before any opening.
        EXPECT_EQ(pButton->GetValue(), c.nValue);
        DestroyWindow(Dialog());
    }
}

// A press in the right half opens the panel in the drop mode, one in the left half in the face mode
// with a sunken face while the pointer is down; both open the same panel.
TEST_F(PickerTest, HalvesOpenThePanelInTheirMode) {
    CTalPickerButton* pButton = MakePicker(u"talcolor");
    ASSERT_NE(pButton, nullptr);
    RECT rc;
    pButton->GetClientRect(&rc);
    RECT face;
    pButton->GetFaceRect(&face);
    const COLORREF crRaised = PixelOf(pButton->m_hWnd, face.left, face.top);

    struct Case {
        bool bRight;
        UINT nZone;
        bool bSunken;
    };
    for (const Case& c : {Case{true, TALPICKBTN_ZONE_DROP, false}, Case{false, TALPICKBTN_ZONE_FACE, true}}) {
        SCOPED_TRACE(c.bRight ? "right" : "left");
        POINT pt = ScreenOf(pButton->m_hWnd, c.bRight ? rc.right * 3 / 4 : rc.right / 4, rc.bottom / 2);
        Press(pt);
        EXPECT_EQ(pButton->GetPointerState(), TALPICKBTN_CAPTURED | TALPICKBTN_INSIDE | c.nZone);
        EXPECT_EQ(PixelOf(pButton->m_hWnd, face.left, face.top) != crRaised, c.bSunken);
        Release(pt);
        EXPECT_TRUE(pButton->IsPopupOpen());
        EXPECT_EQ(pButton->GetPointerState(), c.nZone);
        SendMessageW(pButton->m_hWnd, WM_CANCELMODE, 0, 0);
        EXPECT_FALSE(pButton->IsPopupOpen());
        SendMessageW(pButton->m_hWnd, WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(pButton->GetPointerState(), 0u);
    }
    EXPECT_TRUE(m_notices.empty());
}

// An arrow button's left half picks the start head (high word), its right half the end head.
TEST_F(PickerTest, ArrowHalvesChangeTheirHead) {
    struct Case {
        bool bRight;
        int nCell;
        int nExpected;
    };
    const Case cases[] = {{false, 7, 0x00070005}, {true, 9, 0x00030009}};
    for (const Case& c : cases) {
        CTalPickerButton* pButton = MakePicker(u"talarrow");
        ASSERT_NE(pButton, nullptr);
        pButton->SetValue(0x00030005);
        ClickHalf(pButton, c.bRight);
        ASSERT_TRUE(pButton->IsPopupOpen());
        // The panel is handed the head of the half it was opened from.
        EXPECT_EQ(pButton->GetPopup()->GetChosen(), c.bRight ? 5 : 3);
        ClickCell(pButton->GetPopup(), c.nCell);
        EXPECT_FALSE(pButton->IsPopupOpen());
        EXPECT_EQ(pButton->GetValue(), c.nExpected);
        EXPECT_EQ(Values(), std::vector<LONG_PTR>{c.nExpected});
        m_notices.clear();
        DestroyWindow(Dialog());
    }
}

// After a click outside closed the panel, the next press only ends that opening; the one after opens
// the panel again. A release outside the button opens and sends nothing.
TEST_F(PickerTest, PressesAfterAnOutsideCloseAndReleasesOutside) {
    CTalPickerButton* pButton = MakePicker(u"tallinestyle");
    ASSERT_NE(pButton, nullptr);
    ClickHalf(pButton, true);
    ASSERT_TRUE(pButton->IsPopupOpen());
    Click(POINT{400, 600});
    EXPECT_FALSE(pButton->IsPopupOpen());
    ClickHalf(pButton, true);
    EXPECT_FALSE(pButton->IsPopupOpen());
    EXPECT_EQ(pButton->GetPointerState() & TALPICKBTN_ZONES, 0u);
    ClickHalf(pButton, true);
    EXPECT_TRUE(pButton->IsPopupOpen());
    SendMessageW(pButton->m_hWnd, WM_CANCELMODE, 0, 0);
    SendMessageW(pButton->m_hWnd, WM_KILLFOCUS, 0, 0);

    RECT rc;
    pButton->GetClientRect(&rc);
    Press(ScreenOf(pButton->m_hWnd, rc.right / 4, rc.bottom / 2));
    Release(ScreenOf(pButton->m_hWnd, rc.right + 40, rc.bottom + 40));
    EXPECT_FALSE(pButton->IsPopupOpen());
    EXPECT_EQ(pButton->GetPointerState(), 0u);
    EXPECT_TRUE(m_notices.empty());
}

// Enter on the focused button tells the value without opening the panel.
TEST_F(PickerTest, EnterNotifiesWithoutOpening) {
    CTalPickerButton* pButton = MakePicker(u"tallinewidth");
    ASSERT_NE(pButton, nullptr);
    pButton->SetValue(6);
    SetFocus(pButton->m_hWnd);
    Key(pButton->m_hWnd, VK_RETURN);
    EXPECT_EQ(Values(), std::vector<LONG_PTR>{6});
    EXPECT_FALSE(pButton->IsPopupOpen());
    // Escape closes an open panel and tells nothing.
    ClickHalf(pButton, true);
    ASSERT_TRUE(pButton->IsPopupOpen());
    Key(pButton->m_hWnd, VK_ESCAPE);
    EXPECT_FALSE(pButton->IsPopupOpen());
    EXPECT_EQ(Values().size(), 1u);
    // The next press opens it again.
    ClickHalf(pButton, true);
    EXPECT_TRUE(pButton->IsPopupOpen());
    Key(pButton->m_hWnd, VK_ESCAPE);
    // Tab moves on to the next control.
    Key(pButton->m_hWnd, VK_TAB);
    EXPECT_EQ(GetFocus(), Item(kOtherId));
}

// Storing the value a button has repaints only a colour button.
TEST_F(PickerTest, SameValueRepaintsOnlyAColourButton) {
    for (LPCWSTR pszClass : {u"talpattern", u"talcolor"}) {
        const bool bColour = pszClass[3] == u'c';
        CTalPickerButton* pButton = MakePicker(pszClass);
        ASSERT_NE(pButton, nullptr);
        pButton->SetValue(bColour ? 0x0000FF : 7);
        UpdateWindow(pButton->m_hWnd);
        pButton->SetValue(bColour ? 0x0000FF : 7);
        EXPECT_EQ(GetUpdateRect(pButton->m_hWnd, nullptr, FALSE) != FALSE, bColour);
        UpdateWindow(pButton->m_hWnd);
        pButton->SetValue(bColour ? 0x00FF00 : 8);
        EXPECT_TRUE(GetUpdateRect(pButton->m_hWnd, nullptr, FALSE));
        DestroyWindow(Dialog());
    }
}

// The value a button shows, a line width's "0.1mm" or the shadow's "그림자 없음", stops short of the
// drop image: over the image only the image itself shows on the button's face.
TEST_F(PickerTest, TheValueLeavesTheDropImageClear) {
    HBITMAP arrow = LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDB_DROP_ARROW));
    ASSERT_NE(arrow, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, arrow);
    for (const auto& c : {std::pair{u"tallinewidth", 1}, std::pair{u"talshadow", 0}}) {
        CTalPickerButton* pButton = MakePicker(c.first);
        ASSERT_NE(pButton, nullptr);
        // Wide as the dialogs make them, so that the value reaches the right half.
        pButton->SetWindowPos(nullptr, 0, 0, 90, 24, SWP_NOMOVE | SWP_NOZORDER);
        pButton->SetValue(c.second);
        RECT image;
        ASSERT_TRUE(pButton->GetDropImageRect(&image, TRUE));
        int stray = 0;
        for (int y = image.top; y < image.bottom; ++y)
            for (int x = image.left; x < image.right; ++x) {
                const bool ink = (GetPixel(mem, x - image.left, y - image.top) & 0xFFFFFF) == 0;
                const COLORREF want = ink ? RGB(0, 0, 0) : (GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
                stray += PixelOf(pButton->m_hWnd, x, y) != want;
            }
        EXPECT_EQ(stray, 0) << c.second;
        DestroyWindow(Dialog());
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(arrow);
}

// Without a kind a button holds nothing: the operations do nothing.
TEST(PickerButton, WithoutAKindNothingHappens) {
    CTalPickerButton button;
    button.SetValue(5);
    button.EnableExtraCell(FALSE);
    button.SetExtraCell(3, FALSE);
    EXPECT_EQ(button.GetValue(), 0);
    EXPECT_EQ(button.GetPopup(), nullptr);
}

}  // namespace
