// List boxes: sorted strings, selection by keys and pointer with its notifications, scrolling, and
// owner-drawn items.
#include <vector>

#include "dialog_test_support.h"

namespace {

// Only the parent is made in SetUp; each test makes its own list because the styles under test are
// given at creation. Notes reads the notifications from the message log, so tests clear m_log just
// before the input they check.
class ListBox : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_hParent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    }
    HWND MakeList(DWORD style) {
        HWND h = CreateWindowExW(0, WC_LISTBOXW, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 120, 60,
                                 m_hParent, reinterpret_cast<HMENU>(3), nullptr, nullptr);
        return h;
    }
    // The list decides where each string goes: in sorted place with LBS_SORT, at the end without
    // it.
    static void Add(HWND h, std::initializer_list<LPCWSTR> items) {
        for (LPCWSTR s : items) SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    static std::u16string ItemText(HWND h, int i) {
        // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, so the buffer has one
        // unit more, dropped again afterwards. The index must be that of an existing item.
        std::u16string s(static_cast<size_t>(SendMessageW(h, LB_GETTEXTLEN, i, 0)) + 1, u'\0');
        SendMessageW(h, LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
        s.pop_back();
        return s;
    }
    std::vector<int> Notes() const {
        std::vector<int> codes;
        // The sender isn't checked, so notifications from another child of the parent would be
        // counted too.
        for (const LoggedMsg& m : Logged(WM_COMMAND, m_hParent)) codes.push_back(HIWORD(m.wParam));
        return codes;
    }

    HWND m_hParent = nullptr;
};

}  // namespace

TEST_F(ListBox, SortedListFindsAndSelectsByKeysAndPointer) {
    HWND h = MakeList(LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER);
    Add(h, {u"다", u"가", u"Banana", u"apple", u"나", u"cherry"});
    std::vector<std::u16string> order;
    for (int i = 0; i < 6; ++i) order.push_back(ItemText(h, i));
    // Case is ignored, or "Banana" would come before "apple" by its code. Latin comes before
    // Hangul, and the syllables follow their alphabetical order.
    EXPECT_EQ(order, (std::vector<std::u16string>{u"apple", u"Banana", u"cherry", u"가", u"나", u"다"}));
    // A start of -1 searches from the top. LB_FINDSTRING matches a beginning, so "ch" finds
    // "cherry" at 2; the exact search below wants the whole string but still ignores case.
    EXPECT_EQ(SendMessageW(h, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ch")), 2);
    EXPECT_EQ(
        SendMessageW(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"BANANA")), 1);
    SetFocus(h);
    // Taking the focus can notify as well, so the log is emptied after SetFocus.
    m_log.clear();
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_END, VK_HOME}) DialogDriver::Key(vk);
    PumpMessages();
    EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 0);
    // One notification for each of the four keys, since each moves the selection.
    EXPECT_EQ(Notes(), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    // The list shows a few items; the end scrolls the last into view.
    DialogDriver::Key(VK_END);
    PumpMessages();
    EXPECT_GT(SendMessageW(h, LB_GETTOPINDEX, 0, 0), 0);
    RECT item;
    SendMessageW(h, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&item));
    RECT client;
    GetClientRect(h, &client);
    // The last item's bottom edge lies inside the client area, so the item is shown whole and not
    // just in part.
    EXPECT_LE(item.bottom, client.bottom);
    // A click on an item selects it; a double click reports it.
    SendMessageW(h, LB_SETTOPINDEX, 0, 0);
    // With the top index back at 0, item 1 is in view; a rectangle taken while the list was
    // scrolled would point elsewhere.
    SendMessageW(h, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    POINT p{item.left + 3, item.top + 2};
    // Item rectangles are in client coordinates, while mouse input takes screen coordinates.
    ClientToScreen(h, &p);
    m_log.clear();
    InputMouseButton(VK_LBUTTON, TRUE, p.x, p.y);
    InputMouseButton(VK_LBUTTON, FALSE, p.x, p.y);
    InputMouseButton(VK_LBUTTON, TRUE, p.x, p.y);
    InputMouseButton(VK_LBUTTON, FALSE, p.x, p.y);
    PumpMessages();
    EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 1);
    // The first click changes the selection from item 5 to 1. The second press at the same point
    // counts as a double click and reports no further change.
    EXPECT_EQ(Notes(), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
}

// A list made empty with a vertical bar shows the bar once its items no longer fit, and the wheel
// over it scrolls it while another control has the focus; a list that fits again hides the bar.
TEST_F(ListBox, ItemsThatDoNotFitShowTheBarAndTheWheelScrollsThem) {
    HWND h = MakeList(LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
    HWND edit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 100, 120, 20,
                                m_hParent, nullptr, nullptr, nullptr);
    SetFocus(edit);
    Add(h, {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"});
    UpdateWindow(m_hParent);
    RECT window;
    GetWindowRect(h, &window);
    // The middle of the bar, inside the one-pixel border. The list's right edge is at 130, so a
    // bar 16 pixels wide would give 130 - 1 - 8 = 121.
    const int barX = window.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2,
              midY = (window.top + window.bottom) / 2;
    EXPECT_TRUE(GetWindowLongPtrW(h, GWL_STYLE) & WS_VSCROLL);
    EXPECT_NE(Pixel(barX, midY), GetSysColor(COLOR_WINDOW));

    InputMouseWheel(-WHEEL_DELTA, (window.left + window.right) / 2, midY);
    PumpMessages();
    // One notch scrolls three items, from 0 to 3.
    EXPECT_EQ(SendMessageW(h, LB_GETTOPINDEX, 0, 0), 3);
    EXPECT_EQ(GetFocus(), edit);
    // The pointer is now over the bar itself, which is outside the client area; the wheel must
    // work there too.
    InputMouseWheel(WHEEL_DELTA, barX, midY);
    PumpMessages();
    EXPECT_EQ(SendMessageW(h, LB_GETTOPINDEX, 0, 0), 0);

    SendMessageW(h, LB_RESETCONTENT, 0, 0);
    Add(h, {u"1"});
    UpdateWindow(m_hParent);
    // The style bit follows whether the bar is shown, so it goes when the single item fits, and
    // the pixel below turns back to the list's background.
    EXPECT_FALSE(GetWindowLongPtrW(h, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(Pixel(barX, midY), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBox, OwnerDrawnVariableItemsAreMeasuredAndDrawnByTheParent) {
    std::vector<int> measured, drawn;
    // The hook must be in place before items are added, because the list asks for a height as each
    // one goes in.
    m_hook = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* r) {
        if (msg == WM_MEASUREITEM) {
            auto mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back(static_cast<int>(mis->itemID));
            // The height comes from the item's data: 5, 15 and 25 give 15, 25 and 35 pixels.
            mis->itemHeight = 10 + static_cast<UINT>(mis->itemData);
            *r = TRUE;
            return true;
        }
        if (msg == WM_DRAWITEM) {
            auto dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            drawn.push_back(static_cast<int>(dis->itemData));
            // The rectangle keeps the measured height even for the last item, which the list's
            // lower edge cuts off.
            EXPECT_EQ(dis->rcItem.bottom - dis->rcItem.top, 10 + static_cast<int>(dis->itemData));
            return true;
        }
        return false;
    };
    HWND h = MakeList(LBS_OWNERDRAWVARIABLE);
    // An owner-drawn list without LBS_HASSTRINGS stores the lParam as the item's data instead of
    // reading it as a string.
    for (LPARAM data : {5, 15, 25}) SendMessageW(h, LB_ADDSTRING, 0, data);
    EXPECT_EQ(measured, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(SendMessageW(h, LB_GETITEMDATA, 2, 0), 25);
    UpdateWindow(m_hParent);
    // The first two items take 15 + 25 = 40 of the 60 pixels, so the third is partly in view and
    // is drawn too. Each is drawn once, in order.
    EXPECT_EQ(drawn, (std::vector<int>{5, 15, 25}));
}
