#include <iterator>
#include <string>

#include "model/base/mem_helpers.h"
#include "platform/host/headless_host.h"
#include "platform/win/gdi.h"
#include "platform/win/host.h"
#include "platform/win/input.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "ui/num_edit.h"
#include "ui_test.h"

namespace {

constexpr WORD kEditId = 603;
constexpr WORD kNextId = 604;
const ResDialogItem kNumEditItems[] = {
    {u"talnum", u"", kEditId, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 90, 14},
    {u"edit", u"", kNextId, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 30, 90, 14},
};

class NumEditTest : public UiTest {
  protected:
    void SetUp() override {
        MakeDialog(kNumEditItems, std::size(kNumEditItems));
        m_pEdit = dynamic_cast<CTalNumEdit*>(CWnd::FromHandlePermanent(Item(kEditId)));
        ASSERT_NE(m_pEdit, nullptr);
    }

    std::u16string Text() const {
        WCHAR text[64] = {};
        GetWindowTextW(Item(kEditId), text, 64);
        return text;
    }
    // Types the text over whatever the edit holds, one character at a time.
    void Type(const std::u16string& text) {
        SetWindowTextW(Item(kEditId), u"");
        for (char16_t ch : text) SendMessageW(Item(kEditId), WM_CHAR, ch, 0);
    }
    // Presses and releases each key through the keyboard queue, then runs what they queued.
    void Keys(std::initializer_list<UINT> keys) {
        for (UINT vk : keys) {
            InputKey(vk, TRUE);
            InputKey(vk, FALSE);
            Pump();
        }
    }
    // One press and release on the upper (or lower) half of the spin.
    void ClickSpin(bool up) {
        HWND hSpin = GetDlgItem(Item(kEditId), CTalNumEdit::kSpinID);
        RECT rc;
        GetClientRect(hSpin, &rc);
        LPARAM at = MAKELPARAM(rc.right / 2, up ? 1 : rc.bottom - 2);
        SendMessageW(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(hSpin, WM_LBUTTONUP, 0, at);
    }

    CTalNumEdit* m_pEdit = nullptr;
};

TEST_F(NumEditTest, TypedTextReadInTheUnit) {
    struct Case {
        int unit;
        std::u16string typed;
        int value;
        std::u16string shown;
    } cases[] = {
        {TALUNIT_CM, u"2.5", 1417, u"2.5"},        // 141732 hundredths of a twip
        {TALUNIT_CM, u"3", 1701, u"3"},            // no ".0"
        {TALUNIT_MM, u"12.75", 680, u"12"},        // millimetres take no decimals
        {TALUNIT_INCH, u"12.75", 18288, u"12.7"},  // one decimal, further digits dropped
        {TALUNIT_POINT, u"36pt", 720, u"36"},      // a leading number read as far as it goes
        {TALUNIT_MM, u"-3", -170, u"-2"},          // a negative quotient is cut toward zero
        {TALUNIT_MM, u"1a2", 680, u"12"},          // letters are refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        m_pEdit->SetUnit(c.unit);
        m_notices.clear();
        Type(c.typed);
        EXPECT_EQ(m_pEdit->GetValue(), c.value);
        ASSERT_FALSE(m_notices.empty());
        EXPECT_EQ(m_notices.back().id, kEditId);
        EXPECT_EQ(m_notices.back().hwndFrom, Item(kEditId));
        EXPECT_EQ(m_notices.back().value, c.value);
        m_pEdit->SetUnit(c.unit);  // shown again from the stored value
        EXPECT_EQ(Text(), c.shown);
    }
}

TEST_F(NumEditTest, UnitChangesTheTextNotTheValue) {
    const struct {
        int unit;
        const char16_t* shown;
    } cases[] = {{TALUNIT_MM, u"25"},    {TALUNIT_CM, u"2.5"}, {TALUNIT_INCH, u"1"},
                 {TALUNIT_POINT, u"72"}, {TALUNIT_PICA, u"6"}, {TALUNIT_PIXEL, u"1440"}};
    m_pEdit->SetValue(1440);
    HWND hButton = GetDlgItem(Item(kEditId), CTalNumEdit::kUnitButtonID);
    for (const auto& c : cases) {
        m_pEdit->SetUnit(c.unit);
        EXPECT_EQ(Text(), c.shown);
        EXPECT_EQ(m_pEdit->GetValue(), 1440);
        WCHAR caption[16] = {};
        GetWindowTextW(hButton, caption, 16);
        WCHAR expected[16] = {};
        LoadStringW(nullptr, 4040 + UINT(c.unit), expected, 16);
        EXPECT_EQ(std::u16string(caption), std::u16string(expected));
    }
}

// Edits without a character change the value as typing does.
TEST_F(NumEditTest, DeleteAndClearReadTheText) {
    m_pEdit->SetValue(1417);  // "25" mm
    SendMessageW(Item(kEditId), EM_SETSEL, 0, 0);
    m_notices.clear();
    SendMessageW(Item(kEditId), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Text(), u"5");
    EXPECT_EQ(m_pEdit->GetValue(), 283);
    SendMessageW(Item(kEditId), EM_SETSEL, 0, -1);
    SendMessageW(Item(kEditId), WM_CLEAR, 0, 0);
    EXPECT_EQ(m_pEdit->GetValue(), 0);
    ASSERT_EQ(m_notices.size(), 2u);
    EXPECT_EQ(m_notices[0].value, 283);
    EXPECT_EQ(m_notices[1].value, 0);
}

TEST_F(NumEditTest, BoundsClampWhenTheFieldIsLeft) {
    MessageBoxRecorder recorder;
    m_pEdit->SetUnit(TALUNIT_INCH);
    m_pEdit->SetMaximum(1440);
    m_pEdit->SetValue(2880);  // shown as it is
    EXPECT_EQ(Text(), u"2");
    EXPECT_EQ(m_pEdit->GetValue(), 2880);
    EXPECT_EQ(recorder.BeepCount(), 0);

    // Typing past the bound waits; leaving the field clamps, beeps and tells the parent.
    SetFocus(Item(kEditId));
    m_notices.clear();
    SendMessageW(Item(kEditId), EM_SETSEL, 1, 1);
    SendMessageW(Item(kEditId), WM_CHAR, u'5', 0);  // "25" inches
    EXPECT_EQ(Text(), u"25");
    EXPECT_EQ(m_pEdit->GetValue(), 2880);
    EXPECT_EQ(recorder.BeepCount(), 0);
    EXPECT_TRUE(m_notices.empty());
    Keys({VK_TAB});
    EXPECT_EQ(GetFocus(), Item(kNextId));
    EXPECT_EQ(m_pEdit->GetValue(), 1440);
    EXPECT_EQ(Text(), u"1");
    EXPECT_EQ(recorder.BeepCount(), 1);
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].value, 1440);

    // Values past 21,474,836 whole units saturate instead of wrapping.
    m_pEdit->SetMaximum(30000000);
    EXPECT_EQ(m_pEdit->GetMaximum(), 21474836);
    m_pEdit->SetMinimum(-30000000);
    EXPECT_EQ(m_pEdit->GetMinimum(), -21474836);
    m_pEdit->SetUnit(TALUNIT_MM);
    Type(u"99999999999");
    EXPECT_EQ(m_pEdit->GetValue(), 21474836);
}

// With a lower bound above 0 a value can be cleared and retyped: the empty field is no value yet.
TEST_F(NumEditTest, ValueRetypedThroughAnEmptyField) {
    MessageBoxRecorder recorder;
    m_pEdit->SetMinimum(MmToTwip(10));
    m_pEdit->SetMaximum(MmToTwip(100));
    m_pEdit->SetValue(MmToTwip(40));
    SetFocus(Item(kEditId));
    SendMessageW(Item(kEditId), EM_SETSEL, 0, -1);
    Keys({VK_BACK, '2', '5'});
    EXPECT_EQ(Text(), u"25");
    Keys({VK_TAB});
    EXPECT_EQ(m_pEdit->GetValue(), MmToTwip(25));
    EXPECT_EQ(Text(), u"25");
    EXPECT_EQ(recorder.BeepCount(), 0);
}

// OK asks the field: a value in range is taken, one outside gets the message and the focus.
TEST_F(NumEditTest, ConfirmRefusesAValueOutOfRange) {
    MessageBoxRecorder recorder;
    m_pEdit->SetMinimum(MmToTwip(1));
    m_pEdit->SetMaximum(MmToTwip(50));
    m_pEdit->SetValue(MmToTwip(5));
    EXPECT_TRUE(ConfirmNumEdits(CWnd::FromHandle(Dialog()), {kEditId}));  // untouched: nothing read
    EXPECT_EQ(m_pEdit->GetValue(), MmToTwip(5));

    // Enter presses OK with the focus still in the field.
    SetFocus(Item(kEditId));
    Type(u"0");
    EXPECT_FALSE(ConfirmNumEdits(CWnd::FromHandle(Dialog()), {kEditId}));
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Boxes()[0].text, u"1에서 50mm 사이의 값을 입력하십시오.");
    EXPECT_EQ(GetFocus(), Item(kEditId));
    EXPECT_EQ(Text(), u"0");
    EXPECT_EQ(SendMessageW(Item(kEditId), EM_GETSEL, 0, 0), MAKELRESULT(0, 1));
    EXPECT_EQ(m_pEdit->GetValue(), MmToTwip(5));

    Type(u"12");
    EXPECT_TRUE(ConfirmNumEdits(CWnd::FromHandle(Dialog()), {kEditId}));
    EXPECT_EQ(m_pEdit->GetValue(), MmToTwip(12));
}

TEST_F(NumEditTest, SpinStepsInShownPrecisionAndNotifiesEveryChange) {
    MessageBoxRecorder recorder;
    m_pEdit->SetUnit(TALUNIT_MM);
    m_pEdit->SetMaximum(1440);
    struct Step {
        bool up;
        int value;
        int beeps;
        size_t notices;
    } steps[] = {
        {true, 57, 0, 1},    // 1 mm
        {false, 0, 0, 2},    // back to 0 mm
        {false, -56, 0, 3},  // -1 mm is cut toward zero
    };
    for (const Step& s : steps) {
        ClickSpin(s.up);
        EXPECT_EQ(m_pEdit->GetValue(), s.value);
        EXPECT_EQ(recorder.BeepCount(), s.beeps);
        EXPECT_EQ(m_notices.size(), s.notices);
    }
    EXPECT_EQ(SendMessageW(GetDlgItem(Item(kEditId), CTalNumEdit::kSpinID), UDM_GETPOS, 0, 0) & 0xFFFF, 0);

    // A step that clamps still tells the parent of the value it stored; one that cannot move does not.
    m_pEdit->SetValue(1417);  // 25 mm; 26 mm would pass the bound
    m_notices.clear();
    ClickSpin(true);
    EXPECT_EQ(m_pEdit->GetValue(), 1440);
    EXPECT_EQ(Text(), u"25");
    EXPECT_EQ(recorder.BeepCount(), 1);
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].value, 1440);
    ClickSpin(true);
    EXPECT_EQ(recorder.BeepCount(), 2);
    EXPECT_EQ(m_notices.size(), 1u);
}

TEST_F(NumEditTest, ChildrenFollowTheOptions) {
    HWND hEdit = Item(kEditId);
    auto rightOf = [hEdit](int id) {
        RECT rc;
        GetWindowRect(GetDlgItem(hEdit, id), &rc);
        POINT pt{rc.right, rc.top};
        ScreenToClient(hEdit, &pt);
        return pt.x;
    };
    RECT client;
    GetClientRect(hEdit, &client);
    EXPECT_EQ(rightOf(CTalNumEdit::kUnitButtonID), client.right);
    EXPECT_EQ(rightOf(CTalNumEdit::kSpinID), client.right - 24);
    m_pEdit->SetOption(FALSE);
    EXPECT_EQ(GetDlgItem(hEdit, CTalNumEdit::kUnitButtonID), nullptr);
    EXPECT_EQ(rightOf(CTalNumEdit::kSpinID), client.right);
    m_pEdit->SetSpinOption(FALSE);
    EXPECT_EQ(GetDlgItem(hEdit, CTalNumEdit::kSpinID), nullptr);
    m_pEdit->SetOption(TRUE);
    m_pEdit->SetSpinOption(TRUE);
    EXPECT_EQ(rightOf(CTalNumEdit::kUnitButtonID), client.right);
    EXPECT_EQ(rightOf(CTalNumEdit::kSpinID), client.right - 24);
    EXPECT_TRUE(GetWindowLongW(hEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

// The unit button opens the menu of allowed units; Up then Enter picks its last item.
TEST_F(NumEditTest, UnitMenuOffersTheAllowedUnits) {
    auto& host = static_cast<HeadlessHost&>(HostGet());
    HWND hButton = GetDlgItem(Item(kEditId), CTalNumEdit::kUnitButtonID);
    auto pickByKeys = [&](std::vector<UINT> keys) {
        size_t next = 0;
        host.SetIdleHandler([&] {
            if (next >= keys.size()) return false;
            InputKey(keys[next], TRUE);
            ++next;
            return true;
        });
        SendMessageW(hButton, BM_CLICK, 0, 0);
        host.SetIdleHandler(nullptr);
        Pump();
    };
    m_pEdit->SetValue(1440);
    pickByKeys({VK_UP, VK_RETURN});
    EXPECT_EQ(m_pEdit->GetUnit(), TALUNIT_PICA);  // the pixel is not offered
    m_pEdit->SetUnitAllowed(TALUNIT_PIXEL, TRUE);
    pickByKeys({VK_UP, VK_RETURN});
    EXPECT_EQ(m_pEdit->GetUnit(), TALUNIT_PIXEL);
    pickByKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // mm, cm, inch
    EXPECT_EQ(m_pEdit->GetUnit(), TALUNIT_INCH);
    EXPECT_EQ(Text(), u"1");
    EXPECT_EQ(m_pEdit->GetValue(), 1440);
    pickByKeys({VK_ESCAPE});
    EXPECT_EQ(m_pEdit->GetUnit(), TALUNIT_INCH);
}

// The unit button is flat: its face and caption, and a sunken edge only while it is pushed.
TEST_F(NumEditTest, FlatButtonSinksOnlyWhenPushed) {
    HWND hButton = GetDlgItem(Item(kEditId), CTalNumEdit::kUnitButtonID);
    auto* pButton = dynamic_cast<CTalFlatButton*>(CWnd::FromHandlePermanent(hButton));
    ASSERT_NE(pButton, nullptr);
    HDC hdcScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hdcScreen);
    HBITMAP hSurface = CreateCompatibleBitmap(hdcScreen, 24, 20);
    HGDIOBJ hOld = SelectObject(hdc, hSurface);
    for (BOOL bPushed : {FALSE, TRUE}) {
        SendMessageW(hButton, BM_SETSTATE, bPushed, 0);
        DRAWITEMSTRUCT dis{ODT_BUTTON, CTalNumEdit::kUnitButtonID, 0, ODA_DRAWENTIRE, 0, hButton,
                           hdc,        RECT{0, 0, 24, 20},         0};
        pButton->DrawItem(&dis);
        EXPECT_EQ(GetPixel(hdc, 12, 19) == GetSysColor(COLOR_BTNFACE), !bPushed);
        EXPECT_EQ(GetPixel(hdc, 1, 1), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(GetPixel(hdc, 12, 0) == GetSysColor(COLOR_BTNFACE), !bPushed);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hSurface);
    DeleteDC(hdc);
    ReleaseDC(nullptr, hdcScreen);
}

TEST_F(NumEditTest, FormatNumber) {
    EXPECT_EQ(std::u16string(CTalNumEdit::FormatNumber(25, 10)), u"2.5");
    EXPECT_EQ(std::u16string(CTalNumEdit::FormatNumber(20, 10)), u"2");
    EXPECT_EQ(std::u16string(CTalNumEdit::FormatNumber(-7, 10)), u"-0.7");
    EXPECT_EQ(std::u16string(CTalNumEdit::FormatNumber(105, 100)), u"1.05");
    EXPECT_EQ(std::u16string(CTalNumEdit::FormatNumber(INT_MIN, 1)), u"-2147483648");
}

}  // namespace
