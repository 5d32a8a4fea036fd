// Buttons and statics: what a click does to each kind of button, owner drawing, and what statics
// paint.
#include <vector>

#include "dialog_test_support.h"

namespace {

// The parent is filled white and sits at the screen origin, so child positions and pixel positions
// are the same numbers. Its logged WM_COMMAND messages are how the tests count clicks.
class Buttons : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_hParent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
        SetFill(m_hParent, RGB(255, 255, 255));
    }
    // For a child window the menu argument carries the control id, which comes back in the low
    // word of WM_COMMAND. Every button shares the same x and size, so two at once need different y
    // values.
    HWND Button(DWORD style, int y, UINT id = 1, LPCWSTR text = u"단추") {
        return CreateWindowExW(0, WC_BUTTONW, text, WS_CHILD | WS_VISIBLE | style, 10, y, 100, 20, m_hParent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    // Presses and releases five pixels inside the corner, then pumps, so the check state and the
    // parent's log are up to date on return.
    static void Click(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        InputMouseButton(VK_LBUTTON, TRUE, r.left + 5, r.top + 5);
        InputMouseButton(VK_LBUTTON, FALSE, r.left + 5, r.top + 5);
        PumpMessages();
    }
    // Counts by id and notification code together, so other notifications from the same button do
    // not add to the number.
    int Clicks(UINT id) const {
        int n = 0;
        for (const LoggedMsg& m : Logged(WM_COMMAND, m_hParent))
            n += LOWORD(m.wParam) == id && HIWORD(m.wParam) == BN_CLICKED;
        return n;
    }

    HWND m_hParent = nullptr;
};

}  // namespace

TEST_F(Buttons, ClicksChangeTheCheckAsTheKindSays) {
    // Check values are 0 for unchecked, 1 for checked and 2 for indeterminate. The three-state
    // kind therefore runs 1, 2, 0, while a radio button stays checked however often it is clicked.
    struct Case {
        DWORD style;
        std::vector<UINT> checks;  // after each of three clicks
    } cases[] = {
        {BS_PUSHBUTTON, {0, 0, 0}},   {BS_CHECKBOX, {0, 0, 0}},  // the parent checks it
        {BS_AUTOCHECKBOX, {1, 0, 1}}, {BS_AUTO3STATE, {1, 2, 0}}, {BS_AUTORADIOBUTTON, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        HWND h = Button(c.style, 10);
        std::vector<UINT> checks;
        for (int i = 0; i < 3; ++i) {
            Click(h);
            checks.push_back(static_cast<UINT>(SendMessageW(h, BM_GETCHECK, 0, 0)));
        }
        EXPECT_EQ(checks, c.checks) << c.style;
        EXPECT_EQ(Clicks(1), 3) << c.style;
        // The next kind is made at the same place with the same id, so the old button must go and
        // the log must be emptied for the count of 3 to hold again.
        DestroyWindow(h);
        m_log.clear();
    }
}

TEST_F(Buttons, RadioButtonsOfAGroupUncheckEachOther) {
    HWND a = Button(BS_AUTORADIOBUTTON | WS_GROUP, 10, 1);
    HWND b = Button(BS_AUTORADIOBUTTON, 35, 2);
    HWND c = Button(BS_AUTORADIOBUTTON | WS_GROUP, 60, 3);  // a group of its own
    // Made later, each is on top of the others: the group is counted in the order they were made.
    SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Clicking b last must clear a, which shares its group, and leave c checked, because WS_GROUP
    // on c starts a new group.
    Click(a);
    Click(c);
    Click(b);
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Buttons, ReleasingOutsideClicksNothingAndSpaceClicks) {
    HWND h = Button(BS_AUTOCHECKBOX, 10);
    RECT r;
    GetWindowRect(h, &r);
    InputMouseButton(VK_LBUTTON, TRUE, r.left + 5, r.top + 5);
    PumpMessages();
    EXPECT_TRUE(SendMessageW(h, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The button has to follow the pointer after it leaves, or it would miss the release outside
    // and stay pushed.
    InputMouseMove(r.right + 30, r.top + 5);
    InputMouseButton(VK_LBUTTON, FALSE, r.right + 30, r.top + 5);
    PumpMessages();
    EXPECT_EQ(Clicks(1), 0);
    // Testing both bits at once shows that the button came back up and that the check did not
    // change.
    EXPECT_EQ(SendMessageW(h, BM_GETSTATE, 0, 0) & (BST_PUSHED | BST_CHECKED), 0);
    SetFocus(h);
    DialogDriver::Key(VK_SPACE);
    PumpMessages();
    EXPECT_EQ(Clicks(1), 1);
    EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Buttons, OwnerDrawnButtonIsDrawnByItsParentInEveryState) {
    std::vector<UINT> states;
    m_hook = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg != WM_DRAWITEM) return false;
        auto dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        EXPECT_EQ(dis->CtlType, UINT(ODT_BUTTON));
        // Packs the action into the high word and the state into the low word. Masking the state
        // to two bits keeps other flags from upsetting the exact comparison.
        states.push_back(dis->itemAction << 16 | (dis->itemState & (ODS_SELECTED | ODS_FOCUS)));
        return true;
    };
    HWND h = Button(BS_OWNERDRAW, 10);
    // The first paint gives the ODA_DRAWENTIRE entry. The state and focus changes after it must
    // draw during the calls themselves, since nothing is pumped before the check, and the selected
    // bit is still set when the focus arrives.
    UpdateWindow(m_hParent);
    SendMessageW(h, BM_SETSTATE, TRUE, 0);
    SetFocus(h);
    EXPECT_EQ(states, (std::vector<UINT>{ODA_DRAWENTIRE << 16, ODA_SELECT << 16 | ODS_SELECTED,
                                         ODA_FOCUS << 16 | ODS_SELECTED | ODS_FOCUS}));
}

TEST_F(Buttons, StaticsPaintTheirTextAndColours) {
    HWND text = CreateWindowExW(0, WC_STATICW, u"글", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, m_hParent,
                                nullptr, nullptr, nullptr);
    HWND black = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 60, 10, 10, 10,
                                 m_hParent, nullptr, nullptr, nullptr);
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    // Answers for the text static alone and hands back the brush as the message result; the black
    // rectangle gets the default handling.
    m_hook = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* r) {
        if (msg != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lParam) != text) return false;
        *r = reinterpret_cast<LRESULT>(yellow);
        return true;
    };
    UpdateWindow(m_hParent);
    // The static covers 10 to 50 across and 10 to 30 down, so this point is in its far corner,
    // clear of the single character on the left.
    EXPECT_EQ(Pixel(48, 28), RGB(255, 255, 0));  // the parent's brush
    // Yellow has a full red value, so a low red value counts the dark pixels of the text and not
    // the background.
    int ink = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) ink += GetRValue(Pixel(x, y)) < 100;
    EXPECT_GT(ink, 5);
    EXPECT_EQ(Pixel(65, 15), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(SendMessageW(text, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    (void)black;
    // The window goes before the brush, because it could still ask for the brush while it exists.
    DestroyWindow(text);
    DeleteObject(yellow);
}
